/*
 * Wraps one INI object that either writes each change straight to its file or, for a file on a
 * removable drive, keeps the text in memory. Save and the destructor write that memory copy back,
 * and only when its text differs from the snapshot taken at load or at the last successful write.
 */
#include "foundation/options/OptionsFile.h"

#include "foundation/files/FileUtils.h"
#include "platform/core/Exception.h"
#include "platform/ini/IniFile.h"
#include "platform/ini/MemIniFile.h"

#include <QtCore/QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(lcOptionsFile, "qab.foundation.options")
} // namespace

TOptionsFile::TOptionsFile(const QString &AFileName)
    : TOptionsFile(AFileName, TFileUtils::FileInRemovableDrive(AFileName))
{
}

TOptionsFile::TOptionsFile(const QString &AFileName, bool AInMemory)
    : FFileName(AFileName)
    , FInMemory(AInMemory)
{
    // The snapshot taken here is what Save compares against, so an unchanged file is never
    // rewritten.
    if (FInMemory) {
        auto ini = std::make_unique<TMemIniFile>(AFileName);
        FOldOptions = ini->Text();
        FIniFile = std::move(ini);
    } else {
        FIniFile = std::make_unique<TIniFile>(AFileName);
    }
}

TOptionsFile::~TOptionsFile()
{
    // A file-backed INI has already written every change, so only the memory copy needs flushing
    // here.
    if (!FInMemory)
        return;
    try {
        Save();
    } catch (const Exception &e) {
        qCWarning(lcOptionsFile, "The options were not saved: %s", qUtf8Printable(e.Message()));
    }
}

void TOptionsFile::Save()
{
    if (!FInMemory) {
        FIniFile->UpdateFile();
        return;
    }
    auto &ini = static_cast<TMemIniFile &>(*FIniFile);
    // Holding the INI's own lock keeps other threads from changing the text between the comparison
    // and the write.
    const QMutexLocker lock(&ini.Lock());
    const QString text = ini.Text();
    if (text == FOldOptions)
        return;
    // The snapshot moves only after UpdateFile returns, so a write that throws is retried by the
    // next Save.
    ini.UpdateFile();
    FOldOptions = text;
}
