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

// The string list of the original platform: texts with an object slot beside
// each, "Name=Value" items, optional sorting with duplicates handling, case
// options, and delimited and comma text. Index errors raise EListError.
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
    int AddObject(const QString &S, TObject *AObject);
    void AddStrings(const TStringList &AStrings);
    void AddStrings(const QStringList &AStrings);
    void Append(const QString &S);
    void Insert(int AIndex, const QString &S);      // EListError on a sorted list
    void InsertObject(int AIndex, const QString &S, TObject *AObject);
    void Delete(int AIndex);
    void Clear();
    void Exchange(int AIndex1, int AIndex2);
    void Move(int ACurIndex, int ANewIndex);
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
    int IndexOfName(const QString &AName) const;
    QChar NameValueSeparator() const { return FNameValueSeparator; }
    void SetNameValueSeparator(QChar AValue) { FNameValueSeparator = AValue; }

    // Whole-list texts
    QString Text() const;                           // every item followed by a line break ("\n")
    void SetText(const QString &AText);             // splits at CR LF, LF or CR
    QString CommaText() const;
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

    // Qt views
    QStringList ToQStringList() const;
    void SetFromQStringList(const QStringList &AList);

    // Compares two texts by the list's CaseSensitive option (locale-aware).
    virtual int CompareStrings(const QString &S1, const QString &S2) const;

private:
    struct TItem
    {
        QString FString;
        TObject *FObject = nullptr;
    };

    void InsertItem(int AIndex, const QString &S, TObject *AObject);
    void FreeObject(TObject *AObject);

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
