/*
 * Keeps the list's rules: a negative maximum counts as 0, an added file moves to the top without
 * duplicates, and trimming drops from the oldest end.
 */
#include "foundation/options/RecentFilesList.h"

void TRecentFilesList::SetMaxCount(int AMaxCount)
{
    FMaxCount = AMaxCount < 0 ? 0 : AMaxCount;
    Trim();
}

void TRecentFilesList::Add(const QString &AFile)
{
    FFiles.removeAll(AFile);
    FFiles.prepend(AFile);
    Trim();
}

void TRecentFilesList::Remove(const QString &AFile)
{
    FFiles.removeAll(AFile);
}

void TRecentFilesList::Trim()
{
    while (FFiles.size() > FMaxCount)
        FFiles.removeLast();
}
