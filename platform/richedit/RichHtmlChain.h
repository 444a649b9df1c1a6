#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>

#include <array>

class TRichHtmlFrames;

// The elements Qt's HTML reader treats in a way of their own; the others
// differ only by how they are shown.
enum class TRichHtmlId : quint8 {
    Other, Table, Tr, Td, Th, Thead, Tbody, Tfoot, Caption, P, Li, Dl, Dd, Dt, Body, Head, Ul, Ol,
    Void   // img, br, hr, meta: never hold anything
};

enum class TRichHtmlDisplay : quint8 { Block, Inline, Table, None };

// What the bounds on nesting count; the parts of a table (rows, cells,
// sections, caption) go with their table.
enum TRichHtmlKind { hkTables, hkLists, hkBlocks, hkInlines, hkCounted, hkTablePart = hkCounted };

struct TRichHtmlElement
{
    const char *Name;
    TRichHtmlId Id;
    TRichHtmlDisplay Display;

    // Qt's element of that name (lower case); an inline element of its own
    // for any other name.
    static const TRichHtmlElement &Named(const QString &AName);
    static const TRichHtmlElement &Unknown();
    TRichHtmlKind Kind() const;
};

using TRichHtmlCounts = std::array<int, hkCounted>;

// An open element.
struct TRichHtmlOpen
{
    QString Name;
    bool Matchable = true;   // false: no close tag can be told to close it
    TRichHtmlId Id = TRichHtmlId::Other;
    TRichHtmlKind Kind = hkInlines;
    // A table standing for the page of the document ("-qt-table-type:
    // root"): it adds no frame.
    bool RootFrame = false;
    // A table the importer makes a text frame of ("-qt-table-type: frame",
    // or root): its cells leave the cursor where it is.
    bool TextFrame = false;
    // An element that holds nothing (closed by its own tag or the next):
    // a table then holds no row and makes no frame.
    bool Empty = false;
    bool Block = false;      // shown as a block
    bool Hidden = false;     // not shown, nor anything in it
    bool Made = false;       // a table or row the reader adds around a cell
    // In the output: made around an element of the input that has none
    // made around it (it ends with that element).
    bool MadeForOutput = false;
    TRichHtmlCounts Counts{};    // of this element and those around it
    // The nearest element at or around this one of a sort; -1 for none.
    int NearestBlock = -1;
    int NearestRow = -1;
    int NearestTable = -1;
    int NearestRowHolder = -1;   // table, thead, tbody, tfoot
    int NearestDl = -1;
    // Serial numbers: a row's table (-1 when it is in none), and the table
    // of the innermost shown cell (td, th in a row of a table) at or
    // around the element; OwnCell: the element is that cell.
    int RowOwner = -1;
    int CellOwner = -1;
    bool OwnCell = false;
    // The input's elements: whether the element is in the output, and the
    // serial number of its entry there.
    bool Kept = true;
    int Link = -1;
    int Serial = -1;
};

// The open elements, outermost first, each inside the one before: where Qt's
// reader stands while reading HTML, and how it places a new element (in
// QTextHtmlParser::resolveParent). The reader closes elements by these
// rules too: a paragraph ends a paragraph and the inline elements in it, a
// list item one right around it, a cell or row what lies inside the row or
// table around it; a cell outside any row gets a table and a row made for
// it, a row outside any table a table.
class TRichHtmlChain
{
public:
    // Where a new element goes: inside the element at Parent (-1: at the
    // top), after the reader made a table (Made 1) or a table and a row
    // (Made 2) there.
    struct TPlace
    {
        int Parent = -1;
        int Made = 0;
    };

    int Size() const { return int(FOpen.size()); }
    const TRichHtmlOpen &At(int AIndex) const { return FOpen.at(AIndex); }
    TRichHtmlOpen &At(int AIndex) { return FOpen[AIndex]; }

    TPlace Place(TRichHtmlId AId) const;
    // The counts of a new element of that kind at that place.
    TRichHtmlCounts CountsAt(const TPlace &APlace, TRichHtmlKind AKind) const;
    // Whether a new element shown as ADisplay at that place is hidden.
    bool HiddenAt(const TPlace &APlace, TRichHtmlDisplay ADisplay) const;

    // Closes what lies inside the place's parent, then opens the made
    // table and row and the element there.
    void Open(const TPlace &APlace, TRichHtmlOpen AElement, TRichHtmlDisplay ADisplay);
    // The innermost open element a close tag of that name closes; -1 for
    // none.
    int Find(const QString &AName) const;
    // Closes the elements from ASize on.
    void PopTo(int ASize);

    // Gives each new entry a serial number of its own, and tells AFrames
    // of what opens and closes.
    void SetNumbered(TRichHtmlFrames *AFrames);
    // Where the entry with that serial number stands; -1 once closed.
    int IndexOf(int ASerial) const { return ASerial >= 0 ? FIndexOfSerial.at(ASerial) : -1; }

private:
    void Push(TRichHtmlOpen AElement, TRichHtmlDisplay ADisplay);

    QList<TRichHtmlOpen> FOpen;
    QHash<QString, int> FOpenByName;
    QList<int> FIndexOfSerial;
    bool FNumbered = false;
    TRichHtmlFrames *FFrames = nullptr;
};
