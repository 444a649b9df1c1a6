/*
 * Keeps each recently-used list as a text file in one folder and serves as the store behind
 * TMRUItemsManager. FileName turns a kind into "<folder><kind>.txt" after refusing kinds that have
 * separators or a leading dot. Loading, saving and clearing all go through FileName, so every path
 * stays inside the folder. Register creates one program-wide instance, held by a function-local
 * owner, and hands the manager a plain pointer to it; UnRegister takes that pointer back before
 * the store is destroyed.
 */
#include "foundation/options/MRUItemsFileStore.h"

#include "foundation/app/AppInfo.h"
#include "foundation/files/FileTextCoding.h"
#include "foundation/files/FileUtils.h"
#include "foundation/strings/KwRSStore.h"
#include "platform/core/Exception.h"
#include "platform/core/Format.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <memory>

namespace {

// Owns the registered store; the manager holds only a raw pointer to it.
std::unique_ptr<TMRUItemsFileStore> &RegisteredMRUItemsFileStore()
{
    static std::unique_ptr<TMRUItemsFileStore> store;
    return store;
}

// Letter case is ignored, so "ACME" counts as present when "Acme" is.
bool ContainsMRUText(const QStringList &AItems, const QString &AText)
{
    for (const QString &item : AItems)
        if (item.compare(AText, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The lines of the file; false when it is missing or cannot be read.
bool ReadMRUItemsFile(const QString &AFileName, QStringList &AItems)
{
    QFile file(AFileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    // Blank lines are skipped, but the lines that are kept are appended untrimmed.
    for (const QString &line : TFileTextCoding::SplitLines(TFileTextCoding::DecodeLines(bytes)))
        if (!line.trimmed().isEmpty())
            AItems.append(line);
    return true;
}

} // namespace

TMRUItemsFileStore::TMRUItemsFileStore(const QString &AFolder)
    : FFolder(AFolder)
{
}

QString TMRUItemsFileStore::Folder() const
{
    if (FFolder.isEmpty())
        return TAppInfo::MRUItemsPath();
    // A given folder is created on each call and is returned with a trailing slash.
    QDir().mkpath(FFolder);
    return FFolder.endsWith(QLatin1Char('/')) ? FFolder : FFolder + QLatin1Char('/');
}

QString TMRUItemsFileStore::FileName(const QString &AKind) const
{
    // The kinds are the program's own names; anything that would leave the
    // folder is refused.
    if (AKind.isEmpty() || AKind.contains(QLatin1Char('/')) || AKind.contains(QLatin1Char('\\'))
        || AKind.startsWith(QLatin1Char('.')))
        throw Exception(QStringLiteral("\"%1\" is no kind of recently-used list.").arg(AKind));
    return Folder() + AKind + QStringLiteral(".txt");
}

void TMRUItemsFileStore::LoadMRUItems(const QString &AKind, QStringList &AItems)
{
    // Reading into a separate list means AItems gains nothing when the file cannot be read.
    QStringList items;
    if (ReadMRUItemsFile(FileName(AKind), items))
        AItems.append(items);
}

void TMRUItemsFileStore::SaveMRUItems(const QString &AKind, const QStringList &AItems, bool AClearExisting)
{
    const QString fileName = FileName(AKind);
    QStringList lines;
    // Merge example: a file holding "Acme" and AItems "acme", "Beta", "beta", "" give "Acme",
    // "Beta". Each appended text joins the lines before the next check, so a text repeated within
    // AItems is added once. With AClearExisting, AItems are written as they are, blank entries
    // included.
    if (AClearExisting || !QFileInfo::exists(fileName)) {
        lines = AItems;
    } else {
        ReadMRUItemsFile(fileName, lines);
        for (const QString &item : AItems)
            if (!item.trimmed().isEmpty() && !ContainsMRUText(lines, item))
                lines.append(item);
    }
    TFileUtils::WriteUTF8File(fileName, TFileTextCoding::JoinLines(lines));
}

void TMRUItemsFileStore::ClearMRUItems(const QString &AKind)
{
    const QString fileName = FileName(AKind);
    QFile file(fileName);
    // A missing file counts as already cleared.
    if (!file.exists())
        return;
    if (!file.remove())
        throw Exception(Format(TkwRSStore::Sole()->CannotDeleteFileFmt(),
                               {QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath()), file.errorString()}));
}

void TMRUItemsFileStore::Register()
{
    std::unique_ptr<TMRUItemsFileStore> &store = RegisteredMRUItemsFileStore();
    // The store is built once and reused by later calls.
    if (!store)
        store = std::make_unique<TMRUItemsFileStore>();
    TMRUItemsManager::RegisterStore(store.get());
}

void TMRUItemsFileStore::UnRegister()
{
    // The pointer is withdrawn from the manager before the store is freed, so the manager never
    // refers to a destroyed store.
    TMRUItemsManager::RegisterStore(nullptr);
    RegisteredMRUItemsFileStore().reset();
}
