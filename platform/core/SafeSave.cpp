#include "platform/core/SafeSave.h"

#include "platform/core/Exception.h"
#include "platform/core/Format.h"
#include "platform/core/PlatformTexts.h"
#include "platform/core/SafeSaveStream.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <fcntl.h>
#include <unistd.h>

void TSafeSave::WriteFile(const QString &AFileName, const QByteArray &AData)
{
    TSafeSaveStream stream(AFileName);
    // A short write marks the file as failed: Commit then raises with the reason.
    stream.Write(AData.constData(), AData.size());
    stream.Commit();
}

bool TSafeSave::TryWriteFile(const QString &AFileName, const QByteArray &AData,
                             QString *AErrorMessage)
{
    try {
        WriteFile(AFileName, AData);
        return true;
    } catch (const Exception &e) {
        if (AErrorMessage)
            *AErrorMessage = e.Message();
        return false;
    }
}

QString TSafeSave::CreateErrorMessage(const QString &AFileName, const QString &AReason)
{
    const QString path = AFileName.isEmpty()
                             ? QString()
                             : QDir::cleanPath(QFileInfo(AFileName).absoluteFilePath());
    return Format(TPlatformTexts::CannotCreateFileFmt(), {path, AReason});
}

void TSafeSave::SyncFolderOf(const QString &AFileName)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(AFileName).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}
