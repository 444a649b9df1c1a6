#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

// Key lists cut into pieces short enough for one SQL IN list (Firebird
// refuses more than 1500 items in one).
class TKeyBatches
{
public:
    TKeyBatches() = delete;

    static constexpr int MaxInListCount = 1500;

    // The keys in order, in pieces of at most AMax keys; no pieces for no
    // keys. EArgumentOutOfRangeException when AMax is below 1.
    static QList<QList<int>> Split(const QList<int> &AKeys, int AMax = MaxInListCount);
    // "1,2,3": the keys joined by commas, no blanks.
    static QString Join(const QList<int> &AKeys);
};
