/*
 * Converts doubles to and from locale-independent stored text: the shortest round-trip form on
 * write, and C-locale parsing on read.
 */
#include "platform/core/StoredFloat.h"

#include <QtCore/QLocale>

QString FloatToStoredText(double AValue)
{
    return QString::number(AValue, 'g', QLocale::FloatingPointShortest);
}

bool StoredTextToFloat(const QString &AText, double &AValue)
{
    QString text = AText.trimmed();
    if (text.isEmpty())
        return false;
    // One decimal separator at most, and no group separators.
    if (text.count(QLatin1Char('.')) + text.count(QLatin1Char(',')) > 1)
        return false;
    // After the count check at most one comma is left to swap, so "1,5" reads as 1.5.
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = QLocale::c().toDouble(text, &ok);
    if (!ok)
        return false;
    AValue = value;
    return true;
}
