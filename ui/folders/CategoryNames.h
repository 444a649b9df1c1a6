#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

// Category names as the user types them: a name never holds a comma (the
// record keeps its categories as one text joined with ", ").
class TCategoryNames
{
public:
    TCategoryNames() = delete;

    // The name without its commas, then trimmed.
    static QString Normalize(const QString &AName);
    // The list holds the name, letter case ignored.
    static bool Contains(const QStringList &ANames, const QString &AName);
    // The categories of a record's text, split at ", " (empty parts left out).
    static QStringList Split(const QString &ACategories);
};
