/*
 * Cuts key lists into IN-list-sized pieces with Split and writes each piece as IN-list text with
 * Join.
 */
#include "persistence/gateway/KeyBatches.h"

#include "platform/core/Exception.h"

QList<QList<int>> TKeyBatches::Split(const QList<int> &AKeys, int AMax)
{
    if (AMax < 1)
        throw EArgumentOutOfRangeException();
    QList<QList<int>> result;
    // Example: 3200 keys with AMax 1500 reserve (3200 + 1499) / 1500 = 3 pieces, and mid at 3000
    // yields the last 200.
    result.reserve((AKeys.size() + AMax - 1) / AMax);
    for (qsizetype i = 0; i < AKeys.size(); i += AMax)
        result.append(AKeys.mid(i, AMax));
    return result;
}

QString TKeyBatches::Join(const QList<int> &AKeys)
{
    QString result;
    for (qsizetype i = 0; i < AKeys.size(); ++i) {
        if (i > 0)
            result += QLatin1Char(',');
        result += QString::number(AKeys.at(i));
    }
    return result;
}
