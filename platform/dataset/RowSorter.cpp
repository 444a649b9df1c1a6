/*
 * Sorts slot numbers of a row store by several keys, and compares two packed rows by the same
 * rules. Compare walks the keys through CompareKey and reads each field from the rows on every
 * call. Sort instead reads each key of every row once into TColumnKeys, stable-sorts a permutation
 * of positions over those columns, and then applies it to the slots. Text compares by code points
 * when the collation is the C locale and through collator sort keys otherwise; the constructor
 * fixes that choice.
 */
#include "platform/dataset/RowSorter.h"

#include "platform/core/TextCollation.h"
#include "platform/dataset/RowStore.h"

#include <algorithm>
#include <numeric>
#include <optional>

namespace {

// Decides how a field compares; any type not listed falls to Text and is read as UTF-8 from the
// field's bytes.
enum class TKeyKind { Integer, Float, Text, Bytes };

TKeyKind KindOf(TFieldType AType)
{
    switch (AType) {
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftLargeint:
    case TFieldType::ftBoolean:
        return TKeyKind::Integer;
    case TFieldType::ftFloat:
    case TFieldType::ftDate:
    case TFieldType::ftTime:
    case TFieldType::ftDateTime:
        return TKeyKind::Float;
    case TFieldType::ftBlob:
        return TKeyKind::Bytes;
    default:
        return TKeyKind::Text;
    }
}

template <typename T>
int Cmp(const T &A, const T &B)
{
    // Uses only operator<, so the answer is always -1, 0 or 1.
    return A < B ? -1 : (B < A ? 1 : 0);
}

// The keys of one sort field, taken from every row once.
struct TColumnKeys
{
    // One entry per position in ASlots. Only the vector of the key's kind is filled, and the
    // comparator in Sort tells the kind by which vector is non-empty.
    std::vector<char> Null;
    std::vector<qint64> Integers;
    std::vector<double> Floats;
    std::vector<std::optional<QCollatorSortKey>> CollatorKeys;   // made when first compared
    std::vector<QString> Texts;          // C locale
    std::vector<QByteArrayView> Bytes;
};

} // namespace

TRowSorter::TRowSorter(const TRowLayout &ALayout, std::vector<TRowSortKey> AKeys)
    : FLayout(ALayout), FKeys(std::move(AKeys))
{
    FCollator = TTextCollation::Collator(Qt::CaseSensitive);
    FCollatorNoCase = TTextCollation::Collator(Qt::CaseInsensitive);
    // With the C locale, text compares by code points in both CompareText and Sort, and the
    // collators are not used.
    FCLocale = FCollator.locale().language() == QLocale::C;
}

int TRowSorter::CompareText(const TRowSortKey &AKey, const QString &A, const QString &B) const
{
    if (FCLocale) {
        const int r = A.compare(B, AKey.CaseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
        return r;
    }
    return Collator(AKey.CaseInsensitive).compare(A, B);
}

int TRowSorter::CompareKey(const TRowSortKey &AKey, const unsigned char *A, const unsigned char *B) const
{
    const bool nullA = FLayout.IsNull(A, AKey.Field);
    const bool nullB = FLayout.IsNull(B, AKey.Field);
    // NULL sorts before any value because Cmp(false, true) is -1. Two NULLs tie, so the next key
    // decides.
    if (nullA || nullB)
        return Cmp(!nullA, !nullB);
    switch (KindOf(FLayout.FieldType(AKey.Field))) {
    case TKeyKind::Integer:
        return Cmp(FLayout.IntValue(A, AKey.Field), FLayout.IntValue(B, AKey.Field));
    case TKeyKind::Float:
        return Cmp(FLayout.FloatValue(A, AKey.Field), FLayout.FloatValue(B, AKey.Field));
    case TKeyKind::Bytes:
        // QByteArrayView::compare may answer any negative or positive number; comparing that with
        // 0 brings it to -1, 0 or 1.
        return Cmp(FLayout.Bytes(A, AKey.Field).compare(FLayout.Bytes(B, AKey.Field)), 0);
    case TKeyKind::Text:
        break;
    }
    return CompareText(AKey, QString::fromUtf8(FLayout.Bytes(A, AKey.Field)),
                       QString::fromUtf8(FLayout.Bytes(B, AKey.Field)));
}

int TRowSorter::Compare(const unsigned char *A, const unsigned char *B) const
{
    for (const TRowSortKey &key : FKeys) {
        int r = CompareKey(key, A, B);
        // The answer is negated only after the NULL test, so on a descending key NULLs come last.
        if (r != 0)
            return key.Descending ? -r : r;
    }
    return 0;
}

void TRowSorter::Sort(std::vector<quint32> &ASlots, const TRowStore &AStore) const
{
    // With no keys or fewer than two slots, the order is left as it is.
    if (FKeys.empty() || ASlots.size() < 2)
        return;
    const std::size_t n = ASlots.size();
    std::vector<TColumnKeys> columns(FKeys.size());
    for (std::size_t k = 0; k < FKeys.size(); ++k) {
        const TRowSortKey &key = FKeys[k];
        TColumnKeys &column = columns[k];
        // n is at least 2 here, so a vector sized below never looks empty to the comparator.
        column.Null.resize(n);
        const TKeyKind kind = KindOf(FLayout.FieldType(key.Field));
        switch (kind) {
        case TKeyKind::Integer:
            column.Integers.resize(n);
            break;
        case TKeyKind::Float:
            column.Floats.resize(n);
            break;
        case TKeyKind::Bytes:
            column.Bytes.resize(n);
            break;
        case TKeyKind::Text:
            if (FCLocale)
                column.Texts.resize(n);
            else
                column.CollatorKeys.resize(n);
            break;
        }
        // Collator texts get only their NULL flags now; CollatorKey makes their sort keys when a
        // comparison first needs them.
        if (kind == TKeyKind::Text && !FCLocale) {
            for (std::size_t i = 0; i < n; ++i)
                column.Null[i] = FLayout.IsNull(AStore.Data(ASlots[i]), key.Field);
            continue;
        }
        for (std::size_t i = 0; i < n; ++i) {
            const unsigned char *row = AStore.Data(ASlots[i]);
            column.Null[i] = FLayout.IsNull(row, key.Field);
            switch (kind) {
            case TKeyKind::Integer:
                column.Integers[i] = FLayout.IntValue(row, key.Field);
                break;
            case TKeyKind::Float:
                column.Floats[i] = FLayout.FloatValue(row, key.Field);
                break;
            case TKeyKind::Bytes:
                column.Bytes[i] = FLayout.Bytes(row, key.Field);
                break;
            case TKeyKind::Text: {
                const QString text = QString::fromUtf8(FLayout.Bytes(row, key.Field));
                // Folding once here lets the comparator use a plain compare: "Abc" and "abc" both
                // become "abc" and tie.
                if (key.CaseInsensitive)
                    column.Texts[i] = text.toCaseFolded();
                else
                    column.Texts[i] = text;
                break;
            }
            }
        }
    }

    // Sort keys of the collation are costly: each is made when a comparison
    // first needs it, so a later key is made only for rows that tie before it.
    std::vector<const QCollator *> collators;
    for (const TRowSortKey &key : FKeys)
        collators.push_back(&Collator(key.CaseInsensitive));
    // AIndex is a position in ASlots, the same index the columns use.
    const auto CollatorKey = [&](std::size_t AKey, quint32 AIndex) -> const QCollatorSortKey & {
        std::optional<QCollatorSortKey> &slot = columns[AKey].CollatorKeys[AIndex];
        if (!slot) {
            const unsigned char *row = AStore.Data(ASlots[AIndex]);
            slot.emplace(collators[AKey]->sortKey(QString::fromUtf8(FLayout.Bytes(row, FKeys[AKey].Field))));
        }
        return *slot;
    };

    // Positions 0..n-1 are sorted rather than slots, so they index the columns directly.
    // stable_sort keeps rows that tie on every key in their incoming order.
    std::vector<quint32> index(n);
    std::iota(index.begin(), index.end(), 0u);
    std::stable_sort(index.begin(), index.end(), [&](quint32 a, quint32 b) {
        for (std::size_t k = 0; k < FKeys.size(); ++k) {
            const TColumnKeys &column = columns[k];
            int r;
            if (column.Null[a] || column.Null[b]) {
                r = Cmp(!column.Null[a], !column.Null[b]);
            } else if (!column.Integers.empty()) {
                r = Cmp(column.Integers[a], column.Integers[b]);
            } else if (!column.Floats.empty()) {
                r = Cmp(column.Floats[a], column.Floats[b]);
            } else if (!column.Bytes.empty()) {
                r = Cmp(column.Bytes[a].compare(column.Bytes[b]), 0);
            } else if (!column.Texts.empty()) {
                r = column.Texts[a].compare(column.Texts[b]);
            } else {
                r = CollatorKey(k, a).compare(CollatorKey(k, b));
            }
            if (r != 0)
                return FKeys[k].Descending ? r > 0 : r < 0;
        }
        return false;
    });
    // Applies the permutation: index {2,0,1} over slots {7,8,9} gives {9,7,8}.
    std::vector<quint32> sorted(n);
    for (std::size_t i = 0; i < n; ++i)
        sorted[i] = ASlots[index[i]];
    ASlots.swap(sorted);
}
