/*
 * Keeps category names free of commas and compares and splits them the way records store them,
 * joined with ", ".
 */
#include "ui/folders/CategoryNames.h"

QString TCategoryNames::Normalize(const QString &AName)
{
    QString name = AName;
    // Commas are removed, not replaced, so " a,b " becomes "ab".
    name.remove(QLatin1Char(','));
    return name.trimmed();
}

bool TCategoryNames::Contains(const QStringList &ANames, const QString &AName)
{
    return ANames.contains(AName, Qt::CaseInsensitive);
}

QStringList TCategoryNames::Split(const QString &ACategories)
{
    QStringList names;
    // For "A, B,  , C" the split gives "A", "B", " " and "C"; the blank part trims to empty and is
    // dropped.
    for (const QString &part : ACategories.split(QStringLiteral(", "), Qt::SkipEmptyParts)) {
        const QString name = part.trimmed();
        if (!name.isEmpty())
            names.append(name);
    }
    return names;
}
