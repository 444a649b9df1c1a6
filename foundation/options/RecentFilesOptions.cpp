/*
 * Maps a TRecentFilesList to numbered keys of a shared INI object and back. Paths inside the
 * program folder become relative on saving and absolute again on loading.
 */
#include "foundation/options/RecentFilesOptions.h"

#include "foundation/files/FileUtils.h"
#include "foundation/options/RecentFilesList.h"
#include "platform/ini/CustomIniFile.h"

namespace {

const QString Section = QStringLiteral("RecentFiles");

// Builds a key from its prefix and position; for example "MRU" and 3 give "MRU3".
QString Key(const char *APrefix, int APosition)
{
    return QLatin1String(APrefix) + QString::number(APosition);
}

} // namespace

TRecentFilesOptions::TRecentFilesOptions(TCustomIniFile &AIniFile, const QString &AProgramFolder)
    : FIniFile(AIniFile)
    , FProgramFolder(AProgramFolder)
{
}

void TRecentFilesOptions::LoadRecentFiles(TRecentFilesList &ARecentFiles, int AMaxCount) const
{
    ARecentFiles.SetMaxCount(AMaxCount);
    ARecentFiles.Clear();
    // Walks from the oldest position up because Add puts each file on top: MRU1=a, MRU2=b, MRU3=c
    // are added as c, b, a and leave a, b, c. A file stored twice ends at its more recent
    // position.
    for (int position = AMaxCount; position >= 1; --position) {
        QString file = FIniFile.ReadString(Section, Key("MRU", position), QString());
        if (file.isEmpty())
            file = FIniFile.ReadString(Section, Key("File", position), QString());
        if (file.isEmpty())
            continue;
        // The stored value is relative and the folder ends with "/", so "data/x.db" becomes the
        // folder's path followed by "data/x.db".
        if (TFileUtils::IsRelativePathFileName(file))
            file = FProgramFolder + file;
        ARecentFiles.Add(file);
    }
}

void TRecentFilesOptions::SaveRecentFiles(TRecentFilesList &ARecentFiles, int AMaxCount)
{
    // Trimming first keeps the list no longer than the positions the loop below writes.
    ARecentFiles.SetMaxCount(AMaxCount);
    // Holding the lock keeps the writes and deletions of one save together against other users of
    // the same INI object.
    const QMutexLocker lock(&FIniFile.Lock());
    for (int position = 1; position <= AMaxCount; ++position) {
        if (ARecentFiles.Count() < position) {
            FIniFile.DeleteKey(Section, Key("MRU", position));
            continue;
        }
        QString file = ARecentFiles.Item(position - 1);
        // File names differ by letter case here: "/opt/Book/" is not "/opt/book/".
        if (!FProgramFolder.isEmpty() && file.startsWith(FProgramFolder, Qt::CaseSensitive))
            file = file.mid(FProgramFolder.size());
        FIniFile.WriteString(Section, Key("MRU", position), file);
    }
}

QString TRecentFilesOptions::GetRecentFile(int AIndex) const
{
    return FIniFile.ReadString(Section, Key("MRU", AIndex), QString());
}
