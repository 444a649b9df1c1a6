/*
 * Keeps stored texts in a two-level hash from row bookmark to upper-cased column name to text;
 * every method upper-cases the name, so names differing only in letter case share one entry.
 */
#include "persistence/secrets/UndecipherableSecrets.h"

// Sums the column entries of each row, so the cost grows with the number of rows.
int TUndecipherableSecrets::Count() const
{
    int count = 0;
    for (const QHash<QString, QString> &columns : FRows)
        count += static_cast<int>(columns.size());
    return count;
}

bool TUndecipherableSecrets::Find(const TBookmark &ARow, const QString &AFieldName, QString &AStoredText) const
{
    const auto row = FRows.constFind(ARow);
    if (row == FRows.cend())
        return false;
    const auto column = row->constFind(AFieldName.toUpper());
    if (column == row->cend())
        return false;
    AStoredText = *column;
    return true;
}

bool TUndecipherableSecrets::Keep(const TBookmark &ARow, const QString &AFieldName, const QString &AStoredText)
{
    // Gives true for a new cell and for a changed text; only the same text again gives false.
    QHash<QString, QString> &columns = FRows[ARow];
    const QString key = AFieldName.toUpper();
    const auto column = columns.constFind(key);
    if (column != columns.cend() && *column == AStoredText)
        return false;
    columns.insert(key, AStoredText);
    return true;
}

void TUndecipherableSecrets::Forget(const TBookmark &ARow, const QString &AFieldName)
{
    const auto row = FRows.find(ARow);
    if (row == FRows.end())
        return;
    row->remove(AFieldName.toUpper());
    // An emptied row is erased, so IsEmpty turns true once every cell is forgotten.
    if (row->isEmpty())
        FRows.erase(row);
}

void TUndecipherableSecrets::CopyRow(const TUndecipherableSecrets &ASource, const TBookmark &ASourceRow,
                                     const TBookmark &ARow)
{
    const auto source = ASource.FRows.constFind(ASourceRow);
    // An absent or empty source row removes this object's entry for ARow instead of storing an
    // empty one.
    if (source == ASource.FRows.cend() || source->isEmpty())
        FRows.remove(ARow);
    else
        FRows.insert(ARow, *source);
}
