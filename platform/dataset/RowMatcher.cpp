/*
 * Matches packed rows against a locate key of field indexes and search values. The constructor
 * converts each search value once into its field's stored form and sorts the key as text, blob,
 * integer (Boolean included) or float. A value that cannot be converted turns matching off
 * altogether. Matches then compares each key with the row's packed slots and UTF-8 bytes, and
 * builds a QString only for case-insensitive text.
 */
#include "platform/dataset/RowMatcher.h"

#include "platform/core/Exception.h"
#include "platform/dataset/FieldValue.h"

TRowMatcher::TRowMatcher(const TRowLayout &ALayout, const std::vector<int> &AFields, const QList<Variant> &AValues,
                         TLocateOptions AOptions)
    : FLayout(ALayout),
      FCaseInsensitive(AOptions & loCaseInsensitive),
      FPartial(AOptions & loPartialKey)
{
    // AValues is read in step with AFields, so it needs at least as many entries.
    for (std::size_t i = 0; i < AFields.size(); ++i) {
        TKey key;
        key.Field = AFields[i];
        const TFieldType type = ALayout.FieldType(key.Field);
        Variant stored;
        try {
            stored = TFieldValue::ToStored(type, AValues[static_cast<qsizetype>(i)], QString());
        } catch (const EConvertError &) {
            FCanMatch = false;
            return;
        }
        // A key counts as NULL when its stored form is either an invalid or a null Variant.
        key.Null = !stored.isValid() || stored.isNull();
        if (IsTextFieldType(type)) {
            key.Text = true;
            key.TextValue = stored.toString();
            key.Utf8Value = key.TextValue.toUtf8();
        } else if (type == TFieldType::ftBlob) {
            key.Bytes = true;
            key.Utf8Value = stored.toByteArray();
        } else if (IsIntegerFieldType(type) || type == TFieldType::ftBoolean) {
            key.Integer = true;
            key.IntValue = stored.toLongLong();
        } else {
            // All other types, such as Float, dates and times, are compared as doubles.
            key.FloatValue = stored.toDouble();
        }
        FKeys.push_back(std::move(key));
    }
}

bool TRowMatcher::Matches(const unsigned char *ARow) const
{
    if (!FCanMatch)
        return false;
    for (const TKey &key : FKeys) {
        const bool null = FLayout.IsNull(ARow, key.Field);
        // NULL matches only NULL. When both sides are NULL the field matches; when only one side
        // is NULL the row fails.
        if (key.Null || null) {
            if (key.Null != null)
                return false;
            continue;
        }
        if (key.Text) {
            const QByteArrayView bytes = FLayout.Bytes(ARow, key.Field);
            if (!FCaseInsensitive) {
                // A UTF-8 prefix of whole characters is a byte prefix.
                if (FPartial ? !bytes.startsWith(key.Utf8Value) : bytes != QByteArrayView(key.Utf8Value))
                    return false;
                continue;
            }
            // Case-insensitive matching decodes the field's text for each row it tests.
            const QString text = QString::fromUtf8(bytes);
            if (FPartial ? !text.startsWith(key.TextValue, Qt::CaseInsensitive)
                         : text.compare(key.TextValue, Qt::CaseInsensitive) != 0)
                return false;
        } else if (key.Bytes) {
            // Partial matching applies only to text. Blobs, integers and floats must match
            // exactly.
            if (FLayout.Bytes(ARow, key.Field) != QByteArrayView(key.Utf8Value))
                return false;
        } else if (key.Integer) {
            if (FLayout.IntValue(ARow, key.Field) != key.IntValue)
                return false;
        } else if (FLayout.FloatValue(ARow, key.Field) != key.FloatValue) {
            return false;
        }
    }
    return true;
}
