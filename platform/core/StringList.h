#pragma once

#include "platform/core/TObject.h"

#include <QtCore/QChar>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

enum class TDuplicates { dupIgnore, dupAccept, dupError };

class TStringList;
using TStringListSortCompare = std::function<int(TStringList *AList, int AIndex1, int AIndex2)>;

// A list of texts with an object slot beside each: "Name=Value" items,
// optional sorting with duplicates handling, case options, and delimited and
// comma text. Index errors raise EListError.
//
// With OwnsObjects the list deletes an item's object when the item is deleted,
// cleared, destroyed or given another object. Some callers keep plain integers
// in the object slot (reinterpret_cast); that is only allowed while
// OwnsObjects is false. Copying operations (AddStrings, Assign) copy object
// pointers, never the objects: at most one of two lists may own them.
class TStringList : public TObject
{
public:
    TStringList();
    explicit TStringList(bool AOwnsObjects);
    TStringList(const TStringList &) = delete;
    TStringList &operator=(const TStringList &) = delete;
    ~TStringList() override;

    // Items
    int Count() const;
    QString Get(int AIndex) const;                  // Strings[i]
    void Put(int AIndex, const QString &S);         // EListError on a sorted list
    TObject *GetObject(int AIndex) const;           // Objects[i]
    void PutObject(int AIndex, TObject *AObject);
    int Add(const QString &S);                      // sorted: at its place (dupIgnore: index of the existing item)
    int AddObject(const QString &S, TObject *AObject); // an ignored duplicate's object stays the caller's
    int AddPair(const QString &AName, const QString &AValue);
    // Sorted lists merge the new items in; dupError raises before any is added.
    void AddStrings(const TStringList &AStrings);
    void AddStrings(const QStringList &AStrings);
    void Append(const QString &S);
    void Insert(int AIndex, const QString &S);      // EListError on a sorted list
    void InsertObject(int AIndex, const QString &S, TObject *AObject);
    void Delete(int AIndex);
    void Clear();
    void Exchange(int AIndex1, int AIndex2);
    void Move(int ACurIndex, int ANewIndex);        // EListError on a sorted list
    void Assign(const TStringList &ASource);        // strings, objects and options
    bool Equals(const TStringList &AOther) const;   // same strings in the same order

    // Search
    int IndexOf(const QString &S) const;            // by CaseSensitive; binary search when sorted
    int IndexOfObject(const TObject *AObject) const;
    bool Find(const QString &S, int &AIndex) const; // sorted lists: found, or where it would go

    // Name=Value items
    QString Names(int AIndex) const;                // "" for an item without the separator
    QString ValueFromIndex(int AIndex) const;
    void SetValueFromIndex(int AIndex, const QString &AValue);
    QString Values(const QString &AName) const;     // "" when absent
    void SetValues(const QString &AName, const QString &AValue);  // empty value deletes the item
                                                    // (sorted: the item moves to its new place)
    int IndexOfName(const QString &AName) const;
    QChar NameValueSeparator() const { return FNameValueSeparator; }
    void SetNameValueSeparator(QChar AValue) { FNameValueSeparator = AValue; }

    // Whole-list texts
    QString Text() const;                           // every item followed by LineBreak
    void SetText(const QString &AText);             // splits at CR LF, LF or CR (or at a custom LineBreak)
    QString CommaText() const;                      // DelimitedText with ',' and '"', never strict
    void SetCommaText(const QString &AText);
    QString DelimitedText() const;
    void SetDelimitedText(const QString &AText);
    QChar Delimiter() const { return FDelimiter; }
    void SetDelimiter(QChar AValue) { FDelimiter = AValue; }
    QChar QuoteChar() const { return FQuoteChar; }
    void SetQuoteChar(QChar AValue) { FQuoteChar = AValue; }
    bool StrictDelimiter() const { return FStrictDelimiter; }
    void SetStrictDelimiter(bool AValue) { FStrictDelimiter = AValue; }
    QString LineBreak() const { return FLineBreak; }
    void SetLineBreak(const QString &AValue) { FLineBreak = AValue; }

    // Order and options
    bool Sorted() const { return FSorted; }
    void SetSorted(bool AValue);
    void Sort();
    void CustomSort(const TStringListSortCompare &ACompare);
    bool CaseSensitive() const { return FCaseSensitive; }
    void SetCaseSensitive(bool AValue);
    TDuplicates Duplicates() const { return FDuplicates; }
    void SetDuplicates(TDuplicates AValue) { FDuplicates = AValue; }
    bool OwnsObjects() const { return FOwnsObjects; }
    void SetOwnsObjects(bool AValue) { FOwnsObjects = AValue; }

    // Kept for callers that batch their changes; the list sends no change events.
    void BeginUpdate() {}
    void EndUpdate() {}

    // Qt views
    QStringList ToQStringList() const;
    void SetFromQStringList(const QStringList &AList);

    // Compares two texts by the list's CaseSensitive option in the default
    // locale's collation: the order of a sorted list, which Find and the
    // duplicates check rely on, and not the language's (TTextCollation),
    // which a switch may change while a sorted list lives. Texts shown to a
    // person are put in order through TTextCollation instead.
    virtual int CompareStrings(const QString &S1, const QString &S2) const;

private:
    struct TItem
    {
        QString FString;
        TObject *FObject = nullptr;
    };

    void InsertItem(int AIndex, const QString &S, TObject *AObject);
    void FreeObject(TObject *AObject);
    void FreeObjects(const QList<TItem> &AItems);
    void CheckItemIndex(int AIndex) const;
    void CheckNotSorted() const;
    void ReplaceText(int AIndex, const QString &S);
    void AddItems(QList<TItem> AItems);
    void QuickSort(int L, int R, const TStringListSortCompare &ACompare);
    QString GetDelimited(QChar ADelimiter, QChar AQuote, bool AStrict) const;
    void SetDelimited(const QString &AText, QChar ADelimiter, QChar AQuote, bool AStrict);

    QList<TItem> FList;
    bool FOwnsObjects = false;
    bool FSorted = false;
    bool FCaseSensitive = false;
    TDuplicates FDuplicates = TDuplicates::dupIgnore;
    QChar FNameValueSeparator = QLatin1Char('=');
    QChar FDelimiter = QLatin1Char(',');
    QChar FQuoteChar = QLatin1Char('"');
    bool FStrictDelimiter = false;
    QString FLineBreak = QStringLiteral("\n");
};
