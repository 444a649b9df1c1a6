#pragma once

#include "platform/core/Variant.h"
#include "platform/dataset/DataSetTypes.h"
#include "platform/dataset/RowLayout.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <vector>

// Tests packed rows against the key values of a locate: NULL matches NULL
// only; texts compare whole, or as a prefix with loPartialKey, and ignore case
// with loCaseInsensitive; other types compare by value after the key was
// converted to the field's type (a key that cannot be converted matches no row).
class TRowMatcher
{
public:
    // AFields: field indexes; AValues: one value (public or stored form) per field.
    TRowMatcher(const TRowLayout &ALayout, const std::vector<int> &AFields, const QList<Variant> &AValues,
                TLocateOptions AOptions);

    // False when some key could not be converted: no row can match.
    bool CanMatch() const { return FCanMatch; }
    bool Matches(const unsigned char *ARow) const;

private:
    struct TKey
    {
        int Field = 0;
        bool Null = false;
        bool Text = false;
        bool Bytes = false;
        bool Integer = false;
        qint64 IntValue = 0;
        double FloatValue = 0;
        QString TextValue;
        QByteArray Utf8Value;
    };

    const TRowLayout &FLayout;
    std::vector<TKey> FKeys;
    bool FCaseInsensitive;
    bool FPartial;
    bool FCanMatch = true;
};
