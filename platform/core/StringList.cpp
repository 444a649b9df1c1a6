/*
 * Implements TStringList over a QList of text/object pairs. Every comparison goes through
 * CompareStrings, so sorting, Find, IndexOf and the duplicates checks all follow CaseSensitive and
 * the default locale's collation. A sorted list keeps FList ordered by that comparison: single
 * adds take their slot from a binary search, bulk loads (SetText, SetDelimited, AddStrings) sort
 * and merge through AddItems, and Put, Insert and Move raise EListError. Owned objects are deleted
 * only through FreeObject and FreeObjects, after the item or object has left FList.
 */
#include "platform/core/StringList.h"

#include "platform/core/Exception.h"
#include "platform/core/TextCollation.h"

#include <QtCore/QLocale>

#include <algorithm>

namespace {

[[noreturn]] void RaiseIndexError(int AIndex)
{
    throw EListError(QStringLiteral("List index out of bounds (%1)").arg(AIndex));
}

[[noreturn]] void RaiseDuplicateError()
{
    throw EListError(QStringLiteral("String list does not allow duplicates"));
}

// Compares by the collation of the default locale.
int LocaleCompare(const QString &S1, const QString &S2, bool ACaseSensitive)
{
    return TTextCollation::CompareIn(QLocale(), S1, S2, ACaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
}

bool IsBlank(QChar C)
{
    // Every control character and the space count as blank: any code point up to U+0020.
    return C.unicode() <= ' ';
}

// Reads a quoted item starting at the quote char at APos: doubled quote chars
// stand for one, the item ends at the closing quote (or at the end of the
// text when there is none). APos is left after the closing quote.
QString ExtractQuoted(const QString &AText, qsizetype &APos, QChar AQuote)
{
    QString result;
    // Skips the opening quote; e.g. the text "a""b",c read from 0 gives a"b and leaves APos on the
    // comma.
    ++APos;
    while (true) {
        const qsizetype close = AText.indexOf(AQuote, APos);
        if (close < 0) {
            result += QStringView(AText).mid(APos);
            APos = AText.size();
            return result;
        }
        result += QStringView(AText).mid(APos, close - APos);
        APos = close + 1;
        if (APos < AText.size() && AText.at(APos) == AQuote) {
            result += AQuote;
            ++APos;
        } else {
            return result;
        }
    }
}

} // namespace

TStringList::TStringList() = default;

TStringList::TStringList(bool AOwnsObjects) : FOwnsObjects(AOwnsObjects) {}

TStringList::~TStringList()
{
    // The items are swapped out first, so the list is already empty while its owned objects are
    // deleted.
    QList<TItem> items;
    items.swap(FList);
    FreeObjects(items);
}

void TStringList::FreeObject(TObject *AObject)
{
    if (FOwnsObjects)
        delete AObject;
}

void TStringList::FreeObjects(const QList<TItem> &AItems)
{
    if (!FOwnsObjects)
        return;
    for (const TItem &item : AItems)
        delete item.FObject;
}

void TStringList::CheckItemIndex(int AIndex) const
{
    if (AIndex < 0 || AIndex >= FList.size())
        RaiseIndexError(AIndex);
}

void TStringList::CheckNotSorted() const
{
    if (FSorted)
        throw EListError(QStringLiteral("Operation not allowed on sorted list"));
}

// ---------------------------------------------------------------------------
// Items

int TStringList::Count() const
{
    return static_cast<int>(FList.size());
}

QString TStringList::Get(int AIndex) const
{
    CheckItemIndex(AIndex);
    return FList.at(AIndex).FString;
}

void TStringList::Put(int AIndex, const QString &S)
{
    // Changing a text in place could break the sort order, so sorted lists refuse it.
    CheckNotSorted();
    CheckItemIndex(AIndex);
    FList[AIndex].FString = S;
}

TObject *TStringList::GetObject(int AIndex) const
{
    CheckItemIndex(AIndex);
    return FList.at(AIndex).FObject;
}

void TStringList::PutObject(int AIndex, TObject *AObject)
{
    CheckItemIndex(AIndex);
    // Deleting only when the object changes keeps a re-assignment of the same pointer from freeing
    // an object the list still holds.
    TObject *old = FList.at(AIndex).FObject;
    FList[AIndex].FObject = AObject;
    if (old != AObject)
        FreeObject(old);
}

int TStringList::Add(const QString &S)
{
    return AddObject(S, nullptr);
}

int TStringList::AddObject(const QString &S, TObject *AObject)
{
    // An unsorted list appends at Count; a sorted one takes Find's insertion point, e.g. sorted a,
    // c with Add("b") gives Find false and index 1.
    int index = Count();
    if (FSorted && Find(S, index)) {
        switch (FDuplicates) {
        case TDuplicates::dupIgnore:
            return index;
        case TDuplicates::dupError:
            // RaiseDuplicateError never returns, so this case does not fall through into
            // dupAccept.
            RaiseDuplicateError();
        case TDuplicates::dupAccept:
            // after the equal items, so that equal texts keep the order they came in
            while (index < Count() && CompareStrings(FList.at(index).FString, S) == 0)
                ++index;
            break;
        }
    }
    InsertItem(index, S, AObject);
    return index;
}

int TStringList::AddPair(const QString &AName, const QString &AValue)
{
    // Goes through Add, so a sorted list places the pair by its whole text and applies Duplicates
    // to it.
    return Add(AName + FNameValueSeparator + AValue);
}

void TStringList::AddStrings(const TStringList &AStrings)
{
    AddItems(AStrings.FList);
}

void TStringList::AddStrings(const QStringList &AStrings)
{
    QList<TItem> items;
    items.reserve(AStrings.size());
    for (const QString &s : AStrings)
        items.append(TItem{s, nullptr});
    AddItems(std::move(items));
}

void TStringList::Append(const QString &S)
{
    Add(S);
}

void TStringList::Insert(int AIndex, const QString &S)
{
    InsertObject(AIndex, S, nullptr);
}

void TStringList::InsertObject(int AIndex, const QString &S, TObject *AObject)
{
    CheckNotSorted();
    // AIndex may equal Count, which appends.
    if (AIndex < 0 || AIndex > FList.size())
        RaiseIndexError(AIndex);
    InsertItem(AIndex, S, AObject);
}

void TStringList::InsertItem(int AIndex, const QString &S, TObject *AObject)
{
    FList.insert(AIndex, TItem{S, AObject});
}

// Adds many items at once. A sorted list sorts the new items, checks them
// for duplicates (dupError raises before anything is added) and merges them
// in, so that loading a large text stays fast.
void TStringList::AddItems(QList<TItem> AItems)
{
    if (AItems.isEmpty())
        return;
    if (!FSorted) {
        FList.append(std::move(AItems));
        return;
    }
    const auto less = [this](const TItem &A, const TItem &B) {
        return CompareStrings(A.FString, B.FString) < 0;
    };
    // The stable sort keeps equal new texts in their incoming order, and std::inplace_merge is
    // stable too, placing existing items before equal new ones.
    std::stable_sort(AItems.begin(), AItems.end(), less);
    if (FDuplicates != TDuplicates::dupAccept) {
        QList<TItem> kept;
        kept.reserve(AItems.size());
        for (TItem &item : AItems) {
            int at = 0;
            // A duplicate equals either the previous kept new item (the batch is sorted, so equals
            // are adjacent) or an item already in the list; e.g. the batch b, b against a list
            // holding b keeps nothing.
            const bool duplicate =
                (!kept.isEmpty() && CompareStrings(kept.last().FString, item.FString) == 0)
                || Find(item.FString, at);
            if (!duplicate)
                kept.append(std::move(item));
            else if (FDuplicates == TDuplicates::dupError)
                RaiseDuplicateError();
        }
        AItems = std::move(kept);
    }
    const qsizetype oldCount = FList.size();
    FList.append(std::move(AItems));
    // Both halves are already sorted by the same comparison, so merging restores the whole order
    // without sorting FList again.
    std::inplace_merge(FList.begin(), FList.begin() + oldCount, FList.end(), less);
}

void TStringList::Delete(int AIndex)
{
    CheckItemIndex(AIndex);
    // The object pointer is read before removal so that it can be freed once the item is gone.
    TObject *object = FList.at(AIndex).FObject;
    FList.removeAt(AIndex);
    FreeObject(object);
}

void TStringList::Clear()
{
    QList<TItem> items;
    // Same swap-then-free order as the destructor.
    items.swap(FList);
    FreeObjects(items);
}

void TStringList::Exchange(int AIndex1, int AIndex2)
{
    CheckItemIndex(AIndex1);
    CheckItemIndex(AIndex2);
    FList.swapItemsAt(AIndex1, AIndex2);
}

void TStringList::Move(int ACurIndex, int ANewIndex)
{
    // Equal indices return before any check, so Move(i, i) does nothing even on a sorted list or
    // with a bad index.
    if (ACurIndex == ANewIndex)
        return;
    CheckNotSorted();
    CheckItemIndex(ACurIndex);
    CheckItemIndex(ANewIndex);
    // QList::move shifts the items between the two indices; e.g. a, b, c moving 0 to 2 gives b, c,
    // a.
    FList.move(ACurIndex, ANewIndex);
}

void TStringList::Assign(const TStringList &ASource)
{
    // Self-assignment returns early, since Clear would otherwise empty the source as well.
    if (&ASource == this)
        return;
    // Clear frees this list's own objects under its current OwnsObjects, which Assign does not
    // copy; the copied items then hold the source's object pointers.
    Clear();
    FSorted = ASource.FSorted;
    FCaseSensitive = ASource.FCaseSensitive;
    FDuplicates = ASource.FDuplicates;
    FNameValueSeparator = ASource.FNameValueSeparator;
    FDelimiter = ASource.FDelimiter;
    FQuoteChar = ASource.FQuoteChar;
    FStrictDelimiter = ASource.FStrictDelimiter;
    FLineBreak = ASource.FLineBreak;
    FList = ASource.FList;
}

bool TStringList::Equals(const TStringList &AOther) const
{
    // Compares texts exactly, ignoring CaseSensitive, collation and objects.
    if (FList.size() != AOther.FList.size())
        return false;
    for (qsizetype i = 0; i < FList.size(); ++i)
        if (FList.at(i).FString != AOther.FList.at(i).FString)
            return false;
    return true;
}

// ---------------------------------------------------------------------------
// Search

int TStringList::IndexOf(const QString &S) const
{
    if (FSorted) {
        int index = 0;
        // A sorted list binary-searches, and Find answers the first of several equal items, the
        // same one a linear scan would reach.
        return Find(S, index) ? index : -1;
    }
    for (qsizetype i = 0; i < FList.size(); ++i)
        if (CompareStrings(FList.at(i).FString, S) == 0)
            return static_cast<int>(i);
    return -1;
}

int TStringList::IndexOfObject(const TObject *AObject) const
{
    // Matches by pointer identity; a null AObject finds the first item without an object.
    for (qsizetype i = 0; i < FList.size(); ++i)
        if (FList.at(i).FObject == AObject)
            return static_cast<int>(i);
    return -1;
}

bool TStringList::Find(const QString &S, int &AIndex) const
{
    // Binary search for the lowest index whose text compares greater or equal to S: on equality it
    // keeps going left, so AIndex ends at the first equal item; e.g. a, b, b, c with S = b ends
    // with low 1. The answer is only meaningful when FList is ordered by CompareStrings.
    int low = 0;
    int high = Count() - 1;
    bool found = false;
    while (low <= high) {
        // Written this way so that low + high is never computed and cannot overflow.
        const int mid = low + (high - low) / 2;
        const int c = CompareStrings(FList.at(mid).FString, S);
        if (c < 0) {
            low = mid + 1;
        } else {
            high = mid - 1;
            if (c == 0)
                found = true;
        }
    }
    AIndex = low;
    return found;
}

// ---------------------------------------------------------------------------
// Name=Value items

QString TStringList::Names(int AIndex) const
{
    CheckItemIndex(AIndex);
    const QString &s = FList.at(AIndex).FString;
    // Splits at the first separator, so a=b=c has the name a and the value b=c.
    const qsizetype sep = s.indexOf(FNameValueSeparator);
    return sep < 0 ? QString() : s.left(sep);
}

QString TStringList::ValueFromIndex(int AIndex) const
{
    // A negative index, as IndexOfName gives for a missing name, yields an empty value instead of
    // raising.
    if (AIndex < 0)
        return QString();
    CheckItemIndex(AIndex);
    const QString &s = FList.at(AIndex).FString;
    const qsizetype sep = s.indexOf(FNameValueSeparator);
    return sep < 0 ? QString() : s.mid(sep + 1);
}

void TStringList::SetValueFromIndex(int AIndex, const QString &AValue)
{
    // An empty value deletes the item, as SetValues does; with a negative index it does nothing.
    if (AValue.isEmpty()) {
        if (AIndex >= 0)
            Delete(AIndex);
        return;
    }
    if (AIndex < 0) {
        // A negative index adds an item with an empty name, e.g. the value x gives =x.
        Add(FNameValueSeparator + AValue);
        return;
    }
    // Keeps the current name and replaces everything after the first separator.
    ReplaceText(AIndex, Names(AIndex) + FNameValueSeparator + AValue);
}

// Gives an item a new text; a sorted list moves it to its new place.
void TStringList::ReplaceText(int AIndex, const QString &S)
{
    if (!FSorted) {
        FList[AIndex].FString = S;
        return;
    }
    TObject *object = FList.at(AIndex).FObject;
    // The item is removed before Find so it does not compare against its own old text; Find then
    // gives the slot for the new text, first among equals, and the object moves with it.
    FList.removeAt(AIndex);
    int at = 0;
    Find(S, at);
    InsertItem(at, S, object);
}

QString TStringList::Values(const QString &AName) const
{
    const int index = IndexOfName(AName);
    return index < 0 ? QString() : ValueFromIndex(index);
}

void TStringList::SetValues(const QString &AName, const QString &AValue)
{
    const int index = IndexOfName(AName);
    if (AValue.isEmpty()) {
        if (index >= 0)
            Delete(index);
        return;
    }
    const QString text = AName + FNameValueSeparator + AValue;
    if (index < 0)
        Add(text);
    else
        ReplaceText(index, text);
}

int TStringList::IndexOfName(const QString &AName) const
{
    // Scans every item whatever Sorted says; items without the separator never match, and names
    // compare through CompareStrings, so CaseSensitive applies.
    for (qsizetype i = 0; i < FList.size(); ++i) {
        const QString &s = FList.at(i).FString;
        const qsizetype sep = s.indexOf(FNameValueSeparator);
        if (sep >= 0 && CompareStrings(s.left(sep), AName) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

// ---------------------------------------------------------------------------
// Whole-list texts

QString TStringList::Text() const
{
    // Measures first so the result is allocated once; every item, the last included, gets a
    // trailing LineBreak, so a, b gives "a\nb\n" and an empty list gives an empty text.
    qsizetype length = 0;
    for (const TItem &item : FList)
        length += item.FString.size() + FLineBreak.size();
    QString result;
    result.reserve(length);
    for (const TItem &item : FList) {
        result += item.FString;
        result += FLineBreak;
    }
    return result;
}

void TStringList::SetText(const QString &AText)
{
    Clear();
    QList<TItem> items;
    // A LineBreak other than LF, CR LF or CR is split on literally; an empty one or any of those
    // three takes the mixed-break scan below, which splits at any of them.
    const bool customBreak = !FLineBreak.isEmpty() && FLineBreak != QLatin1String("\n")
                             && FLineBreak != QLatin1String("\r\n")
                             && FLineBreak != QLatin1String("\r");
    const qsizetype n = AText.size();
    qsizetype pos = 0;
    while (pos < n) {
        const qsizetype start = pos;
        if (customBreak) {
            qsizetype end = AText.indexOf(FLineBreak, pos);
            if (end < 0)
                end = n;
            items.append(TItem{AText.mid(start, end - start), nullptr});
            // A text ending right after a break adds no empty item, since the loop stops once pos
            // reaches n.
            pos = std::min(n, end + FLineBreak.size());
            continue;
        }
        // Stops at CR or LF; CR LF counts as one break, while LF CR counts as two and gives an
        // empty item between them.
        while (pos < n && AText.at(pos) != QLatin1Char('\n') && AText.at(pos) != QLatin1Char('\r'))
            ++pos;
        items.append(TItem{AText.mid(start, pos - start), nullptr});
        if (pos < n && AText.at(pos) == QLatin1Char('\r'))
            ++pos;
        if (pos < n && AText.at(pos) == QLatin1Char('\n'))
            ++pos;
    }
    // Adding everything after Clear lets a sorted list sort and merge the whole text at once and
    // apply Duplicates to it.
    AddItems(std::move(items));
}

QString TStringList::GetDelimited(QChar ADelimiter, QChar AQuote, bool AStrict) const
{
    // A single empty item is written as two quote chars, since an empty text would read back as no
    // items at all.
    if (FList.size() == 1 && FList.at(0).FString.isEmpty())
        return QString(2, AQuote);
    QString result;
    for (qsizetype i = 0; i < FList.size(); ++i) {
        const QString &s = FList.at(i).FString;
        // An item is quoted when it holds the quote char, the delimiter or, unless strict, any
        // blank; e.g. a b becomes "a b" and say"x becomes "say""x".
        const bool quote = std::any_of(s.begin(), s.end(), [&](QChar c) {
            return c == AQuote || c == ADelimiter || (!AStrict && IsBlank(c));
        });
        if (i > 0)
            result += ADelimiter;
        if (quote) {
            QString doubled = s;
            doubled.replace(AQuote, QString(2, AQuote));
            result += AQuote;
            result += doubled;
            result += AQuote;
        } else {
            result += s;
        }
    }
    return result;
}

void TStringList::SetDelimited(const QString &AText, QChar ADelimiter, QChar AQuote, bool AStrict)
{
    Clear();
    QList<TItem> items;
    const qsizetype n = AText.size();
    qsizetype pos = 0;
    // Outside strict mode blanks around items and delimiters are skipped, and a blank also ends an
    // unquoted item.
    const auto skipBlanks = [&] {
        if (!AStrict)
            while (pos < n && IsBlank(AText.at(pos)))
                ++pos;
    };
    skipBlanks();
    while (pos < n) {
        QString item;
        // A quote char opens a quoted item only at the item's start; elsewhere it is ordinary
        // text.
        if (AText.at(pos) == AQuote) {
            item = ExtractQuoted(AText, pos, AQuote);
        } else {
            const qsizetype start = pos;
            // In non-strict mode a b,c gives a, b and c: the blank ends a and the skipped blanks
            // lead to b. Two delimiters in a row give an empty item between them.
            while (pos < n && (AStrict || !IsBlank(AText.at(pos))) && AText.at(pos) != ADelimiter)
                ++pos;
            item = AText.mid(start, pos - start);
        }
        items.append(TItem{item, nullptr});
        skipBlanks();
        if (pos < n && AText.at(pos) == ADelimiter) {
            // A delimiter that is the text's last char adds a trailing empty item, so a, gives a
            // and an empty item.
            if (pos + 1 == n)
                items.append(TItem{});
            ++pos;
            skipBlanks();
        }
    }
    AddItems(std::move(items));
}

QString TStringList::CommaText() const
{
    return GetDelimited(QLatin1Char(','), QLatin1Char('"'), false);
}

void TStringList::SetCommaText(const QString &AText)
{
    SetDelimited(AText, QLatin1Char(','), QLatin1Char('"'), false);
}

QString TStringList::DelimitedText() const
{
    return GetDelimited(FDelimiter, FQuoteChar, FStrictDelimiter);
}

void TStringList::SetDelimitedText(const QString &AText)
{
    SetDelimited(AText, FDelimiter, FQuoteChar, FStrictDelimiter);
}

// ---------------------------------------------------------------------------
// Order and options

void TStringList::SetSorted(bool AValue)
{
    if (AValue == FSorted)
        return;
    // Sorting happens before FSorted is set; turning Sorted off keeps the current order.
    if (AValue)
        Sort();
    FSorted = AValue;
}

void TStringList::Sort()
{
    // Stable, so equal texts keep their relative order, which dupAccept adds rely on.
    std::stable_sort(FList.begin(), FList.end(), [this](const TItem &A, const TItem &B) {
        return CompareStrings(A.FString, B.FString) < 0;
    });
}

void TStringList::CustomSort(const TStringListSortCompare &ACompare)
{
    // A sorted list keeps its own order.
    if (!FSorted && FList.size() > 1 && ACompare)
        QuickSort(0, Count() - 1, ACompare);
}

// Quick sort by item indices, as the compare function expects. The inner
// scans stay inside [L, R] even for a compare function that contradicts
// itself, and the smaller part is sorted first to bound the recursion.
void TStringList::QuickSort(int L, int R, const TStringListSortCompare &ACompare)
{
    while (L < R) {
        int i = L;
        int j = R;
        int pivot = L + (R - L) / 2;
        do {
            while (i < R && ACompare(this, i, pivot) < 0)
                ++i;
            while (j > L && ACompare(this, j, pivot) > 0)
                --j;
            if (i <= j) {
                if (i != j)
                    FList.swapItemsAt(i, j);
                // The compare function sees indices, not values, so when a swap moves the pivot
                // item the pivot index follows it; e.g. swapping i = 2 with j = 5 while pivot is 2
                // makes pivot 5.
                if (pivot == i)
                    pivot = j;
                else if (pivot == j)
                    pivot = i;
                ++i;
                --j;
            }
        } while (i <= j);
        if (j - L < R - i) {
            if (L < j)
                QuickSort(L, j, ACompare);
            L = i;
        } else {
            if (i < R)
                QuickSort(i, R, ACompare);
            R = j;
        }
    }
}

void TStringList::SetCaseSensitive(bool AValue)
{
    if (AValue == FCaseSensitive)
        return;
    FCaseSensitive = AValue;
    // A new case option changes the comparison, so a sorted list re-sorts to keep Find and the
    // duplicates checks valid.
    if (FSorted)
        Sort();
}

// ---------------------------------------------------------------------------
// Qt views

QStringList TStringList::ToQStringList() const
{
    QStringList result;
    result.reserve(FList.size());
    for (const TItem &item : FList)
        result.append(item.FString);
    return result;
}

void TStringList::SetFromQStringList(const QStringList &AList)
{
    Clear();
    // Goes through AddStrings so a sorted list sorts, merges and applies Duplicates to the new
    // texts.
    AddStrings(AList);
}

int TStringList::CompareStrings(const QString &S1, const QString &S2) const
{
    // Virtual so a subclass can change the order; every sort, search and duplicates check in this
    // list calls it.
    return LocaleCompare(S1, S2, FCaseSensitive);
}
