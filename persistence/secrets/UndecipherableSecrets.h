#pragma once

#include "platform/dataset/DataSetTypes.h"

#include <QtCore/QHash>
#include <QtCore/QString>

// The stored texts of secret columns that could not be deciphered, per row
// (by bookmark) and column (names ignore case). While a row holds an empty
// value in place of such a text, writing the row puts the stored text back
// unchanged, so that a secret read with another key is never lost.
class TUndecipherableSecrets
{
public:
    bool IsEmpty() const { return FRows.isEmpty(); }
    // The number of kept texts over all rows.
    int Count() const;

    // The text kept for the column of the row; false when none is kept.
    bool Find(const TBookmark &ARow, const QString &AFieldName, QString &AStoredText) const;
    // Keeps the text; true when it was not kept already (a new text, or
    // another text than before).
    bool Keep(const TBookmark &ARow, const QString &AFieldName, const QString &AStoredText);
    void Forget(const TBookmark &ARow, const QString &AFieldName);
    void Clear() { FRows.clear(); }
    // The texts ASource keeps for its row ASourceRow, kept here for ARow
    // (in place of what this object kept for ARow).
    void CopyRow(const TUndecipherableSecrets &ASource, const TBookmark &ASourceRow, const TBookmark &ARow);

private:
    // Row bookmark -> upper-case column name -> stored text.
    QHash<TBookmark, QHash<QString, QString>> FRows;
};
