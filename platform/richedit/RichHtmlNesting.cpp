#include "platform/richedit/RichHtmlNesting.h"

#include "platform/richedit/RichHtmlTags.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtGui/QTextCursor>
#include <QtGui/QTextFrame>

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>

namespace {

// The elements Qt's HTML reader treats in a way of their own; the others
// only differ by how they are shown.
enum class THtmlId : quint8 {
    Other, Table, Tr, Td, Th, Thead, Tbody, Tfoot, Caption, P, Li, Dl, Dd, Dt, Body, Head, Ul, Ol,
    Void   // img, br, hr, meta: never holds anything
};

enum class THtmlDisplay : quint8 { Block, Inline, Table, None };

// What the bounds count.
enum THtmlKind { hkTables, hkLists, hkBlocks, hkInlines, hkCounted, hkTablePart = hkCounted };

struct THtmlElement
{
    const char *Name;
    THtmlId Id;
    THtmlDisplay Display;
};

// Qt's elements and how its reader shows them, by name; every other name
// is an inline element.
const THtmlElement HtmlElements[] = {
    {"a", THtmlId::Other, THtmlDisplay::Inline},
    {"address", THtmlId::Other, THtmlDisplay::Inline},
    {"b", THtmlId::Other, THtmlDisplay::Inline},
    {"big", THtmlId::Other, THtmlDisplay::Inline},
    {"blockquote", THtmlId::Other, THtmlDisplay::Block},
    {"body", THtmlId::Body, THtmlDisplay::Block},
    {"br", THtmlId::Void, THtmlDisplay::Inline},
    {"caption", THtmlId::Caption, THtmlDisplay::Block},
    {"center", THtmlId::Other, THtmlDisplay::Block},
    {"cite", THtmlId::Other, THtmlDisplay::Inline},
    {"code", THtmlId::Other, THtmlDisplay::Inline},
    {"dd", THtmlId::Dd, THtmlDisplay::Block},
    {"dfn", THtmlId::Other, THtmlDisplay::Inline},
    {"div", THtmlId::Other, THtmlDisplay::Block},
    {"dl", THtmlId::Dl, THtmlDisplay::Block},
    {"dt", THtmlId::Dt, THtmlDisplay::Block},
    {"em", THtmlId::Other, THtmlDisplay::Inline},
    {"font", THtmlId::Other, THtmlDisplay::Inline},
    {"h1", THtmlId::Other, THtmlDisplay::Block},
    {"h2", THtmlId::Other, THtmlDisplay::Block},
    {"h3", THtmlId::Other, THtmlDisplay::Block},
    {"h4", THtmlId::Other, THtmlDisplay::Block},
    {"h5", THtmlId::Other, THtmlDisplay::Block},
    {"h6", THtmlId::Other, THtmlDisplay::Block},
    {"head", THtmlId::Head, THtmlDisplay::None},
    {"hr", THtmlId::Void, THtmlDisplay::Block},
    {"html", THtmlId::Other, THtmlDisplay::Inline},
    {"i", THtmlId::Other, THtmlDisplay::Inline},
    {"img", THtmlId::Void, THtmlDisplay::Inline},
    {"kbd", THtmlId::Other, THtmlDisplay::Inline},
    {"li", THtmlId::Li, THtmlDisplay::Block},
    {"link", THtmlId::Other, THtmlDisplay::None},
    {"meta", THtmlId::Void, THtmlDisplay::None},
    {"nobr", THtmlId::Other, THtmlDisplay::Inline},
    {"ol", THtmlId::Ol, THtmlDisplay::Block},
    {"p", THtmlId::P, THtmlDisplay::Block},
    {"pre", THtmlId::Other, THtmlDisplay::Block},
    {"qt", THtmlId::Body, THtmlDisplay::Block},
    {"s", THtmlId::Other, THtmlDisplay::Inline},
    {"samp", THtmlId::Other, THtmlDisplay::Inline},
    {"script", THtmlId::Other, THtmlDisplay::None},
    {"small", THtmlId::Other, THtmlDisplay::Inline},
    {"span", THtmlId::Other, THtmlDisplay::Inline},
    {"strong", THtmlId::Other, THtmlDisplay::Inline},
    {"style", THtmlId::Other, THtmlDisplay::None},
    {"sub", THtmlId::Other, THtmlDisplay::Inline},
    {"sup", THtmlId::Other, THtmlDisplay::Inline},
    {"table", THtmlId::Table, THtmlDisplay::Table},
    {"tbody", THtmlId::Tbody, THtmlDisplay::Table},
    {"td", THtmlId::Td, THtmlDisplay::Block},
    {"tfoot", THtmlId::Tfoot, THtmlDisplay::Table},
    {"th", THtmlId::Th, THtmlDisplay::Block},
    {"thead", THtmlId::Thead, THtmlDisplay::Table},
    {"title", THtmlId::Other, THtmlDisplay::None},
    {"tr", THtmlId::Tr, THtmlDisplay::Table},
    {"tt", THtmlId::Other, THtmlDisplay::Inline},
    {"u", THtmlId::Other, THtmlDisplay::Inline},
    {"ul", THtmlId::Ul, THtmlDisplay::Block},
    {"var", THtmlId::Other, THtmlDisplay::Inline},
};

const THtmlElement UnknownHtmlElement = {"", THtmlId::Other, THtmlDisplay::Inline};

const THtmlElement &HtmlElementNamed(const QString &AName)
{
    const auto *begin = std::begin(HtmlElements);
    const auto *end = std::end(HtmlElements);
    const auto *found = std::lower_bound(begin, end, AName, [](const THtmlElement &AElement, const QString &AKey) {
        return QLatin1String(AElement.Name) < AKey;
    });
    if (found != end && QLatin1String(found->Name) == AName)
        return *found;
    return UnknownHtmlElement;
}

THtmlKind HtmlKindOf(const THtmlElement &AElement)
{
    switch (AElement.Id) {
    case THtmlId::Table:
        return hkTables;
    case THtmlId::Tr:
    case THtmlId::Td:
    case THtmlId::Th:
    case THtmlId::Thead:
    case THtmlId::Tbody:
    case THtmlId::Tfoot:
    case THtmlId::Caption:
        return hkTablePart;
    case THtmlId::Ul:
    case THtmlId::Ol:
        return hkLists;
    default:
        return AElement.Display == THtmlDisplay::Block ? hkBlocks : hkInlines;
    }
}

using THtmlCounts = std::array<int, hkCounted>;

// An open element.
struct THtmlOpen
{
    QString Name;
    bool Matchable = true;   // false: no close tag can be told to close it
    THtmlId Id = THtmlId::Other;
    THtmlKind Kind = hkInlines;
    bool Block = false;      // shown as a block
    bool Hidden = false;     // not shown, nor anything in it
    bool Made = false;       // a table or row the reader adds around a cell
    THtmlCounts Counts{};    // of this element and those around it
    // The nearest element at or around this one of a sort; -1 for none.
    int NearestBlock = -1;
    int NearestRow = -1;
    int NearestTable = -1;
    int NearestRowHolder = -1;    // table, thead, tbody, tfoot
    int NearestDl = -1;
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
// table around it; a cell outside any row gets a table and a row made for it.
class THtmlChain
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
    const THtmlOpen &At(int AIndex) const { return FOpen.at(AIndex); }
    THtmlOpen &At(int AIndex) { return FOpen[AIndex]; }

    TPlace Place(THtmlId AId) const
    {
        int parent = Size() - 1;
        const auto nearest = [this](int AFrom, int THtmlOpen::*AField) {
            return AFrom >= 0 ? FOpen.at(AFrom).*AField : -1;
        };
        if (AId == THtmlId::Td && nearest(parent, &THtmlOpen::NearestRow) < 0)
            return {parent, 2};
        if (AId == THtmlId::Tr && nearest(parent, &THtmlOpen::NearestTable) < 0)
            return {parent, 1};
        if (AId == THtmlId::P) {
            const int block = nearest(parent, &THtmlOpen::NearestBlock);
            if (block >= 0 && FOpen.at(block).Id == THtmlId::P)
                parent = block;
        }
        if ((AId == THtmlId::P || AId == THtmlId::Li) && parent >= 0 && FOpen.at(parent).Id == AId)
            --parent;
        switch (AId) {
        case THtmlId::Td:
        case THtmlId::Th:
            return {nearest(parent, &THtmlOpen::NearestRow), 0};
        case THtmlId::Tr:
            return {nearest(parent, &THtmlOpen::NearestRowHolder), 0};
        case THtmlId::Thead:
        case THtmlId::Tbody:
        case THtmlId::Tfoot:
        case THtmlId::Caption:
            return {nearest(parent, &THtmlOpen::NearestTable), 0};
        case THtmlId::Dd:
        case THtmlId::Dt:
            return {nearest(parent, &THtmlOpen::NearestDl), 0};
        case THtmlId::Body:
            while (parent >= 0 && FOpen.at(parent).Id == THtmlId::Head)
                --parent;
            return {parent, 0};
        default:
            return {parent, 0};
        }
    }

    // The counts of a new element of that kind at that place.
    THtmlCounts CountsAt(const TPlace &APlace, THtmlKind AKind) const
    {
        THtmlCounts counts = APlace.Parent >= 0 ? FOpen.at(APlace.Parent).Counts : THtmlCounts{};
        if (APlace.Made > 0)
            ++counts[hkTables];
        if (AKind < hkCounted)
            ++counts[AKind];
        return counts;
    }

    // Closes what lies inside the place's parent, then opens the made
    // table and row and the element there.
    void Open(const TPlace &APlace, THtmlOpen AElement, THtmlDisplay ADisplay)
    {
        PopTo(APlace.Parent + 1);
        if (APlace.Made > 0)
            Push(MadeElement(QStringLiteral("table"), THtmlId::Table, hkTables), THtmlDisplay::Inline);
        if (APlace.Made > 1)
            Push(MadeElement(QStringLiteral("tr"), THtmlId::Tr, hkTablePart), THtmlDisplay::Inline);
        Push(std::move(AElement), ADisplay);
    }

    // The innermost open element a close tag of that name closes; -1 for
    // none.
    int Find(const QString &AName) const
    {
        if (!FOpenByName.contains(AName))
            return -1;
        for (int i = Size() - 1; i >= 0; --i)
            if (FOpen.at(i).Matchable && FOpen.at(i).Name == AName)
                return i;
        return -1;
    }

    // Closes the elements from ASize on.
    void PopTo(int ASize)
    {
        while (Size() > ASize) {
            const THtmlOpen &last = FOpen.constLast();
            if (last.Matchable) {
                auto it = FOpenByName.find(last.Name);
                if (--it.value() == 0)
                    FOpenByName.erase(it);
            }
            if (last.Serial >= 0)
                FIndexOfSerial[last.Serial] = -1;
            FOpen.removeLast();
        }
    }

    // Where the entry with that serial number stands; -1 once closed.
    int IndexOf(int ASerial) const { return ASerial >= 0 ? FIndexOfSerial.at(ASerial) : -1; }

    // Gives each new entry a serial number of its own.
    void SetNumbered() { FNumbered = true; }

private:
    static THtmlOpen MadeElement(const QString &AName, THtmlId AId, THtmlKind AKind)
    {
        THtmlOpen made;
        made.Name = AName;
        made.Id = AId;
        made.Kind = AKind;
        made.Made = true;
        return made;
    }

    void Push(THtmlOpen AElement, THtmlDisplay ADisplay)
    {
        const int index = Size();
        const THtmlOpen *up = index > 0 ? &FOpen.constLast() : nullptr;
        // The reader passes "not shown" on to what an element holds; the
        // table and row it makes are shown as inline elements.
        AElement.Hidden = !AElement.Made && (ADisplay == THtmlDisplay::None || (up && up->Hidden));
        AElement.Block = !AElement.Hidden && !AElement.Made && ADisplay == THtmlDisplay::Block;
        AElement.Counts = up ? up->Counts : THtmlCounts{};
        if (AElement.Kind < hkCounted)
            ++AElement.Counts[AElement.Kind];
        const auto nearest = [&](bool AIsOne, int THtmlOpen::*AField) {
            return AIsOne ? index : (up ? up->*AField : -1);
        };
        const THtmlId id = AElement.Id;
        AElement.NearestBlock = nearest(AElement.Block, &THtmlOpen::NearestBlock);
        AElement.NearestRow = nearest(id == THtmlId::Tr, &THtmlOpen::NearestRow);
        AElement.NearestTable = nearest(id == THtmlId::Table, &THtmlOpen::NearestTable);
        AElement.NearestRowHolder = nearest(id == THtmlId::Table || id == THtmlId::Thead || id == THtmlId::Tbody
                                                || id == THtmlId::Tfoot,
                                            &THtmlOpen::NearestRowHolder);
        AElement.NearestDl = nearest(id == THtmlId::Dl, &THtmlOpen::NearestDl);
        if (FNumbered) {
            AElement.Serial = int(FIndexOfSerial.size());
            FIndexOfSerial.append(index);
        }
        if (AElement.Matchable)
            ++FOpenByName[AElement.Name];
        FOpen.append(std::move(AElement));
    }

    QList<THtmlOpen> FOpen;
    QHash<QString, int> FOpenByName;
    QList<int> FIndexOfSerial;
    bool FNumbered = false;
};

// Input elements deeper than this are read as text: only absurd HTML gets
// there, and the chain of the input stays small.
const int MaxFollowedDepth = 100000;

// Reads the HTML tag by tag and follows two chains: the input's, as Qt's
// reader would nest the HTML as it stands, and the output's, as the reader
// will nest what is written. An element goes to the output when the
// output's chain holds it within the bounds. Whatever the input closes is
// closed in the output too (by a close tag of its own where the output
// would keep it open), and a close tag of an element left out is left out.
class THtmlBounder
{
public:
    THtmlBounder(const QString &AHtml, int ATablesAround)
        : FInput(AHtml)
        , FMaxTables(std::max(0, TRichHtmlNesting::MaxTables - std::max(0, ATablesAround)))
    {
        FOutputChain.SetNumbered();
    }

    QString Run()
    {
        TRichHtmlTagReader reader(FInput);
        TRichHtmlTag tag;
        while (reader.Next(tag)) {
            if (tag.Kind == TRichHtmlTag::Open)
                OpenTag(tag);
            else if (tag.Kind == TRichHtmlTag::Close)
                CloseTag(tag);
        }
        if (!FChanged)
            return FInput;
        FOutput.append(QStringView(FInput).mid(FCopied));
        return FOutput;
    }

private:
    // Writes AText in place of the input from AFrom to ATo (all before it
    // has been written or left out).
    void Replace(qsizetype AFrom, qsizetype ATo, QStringView AText)
    {
        if (!FChanged) {
            FChanged = true;
            FOutput.reserve(FInput.size());
        }
        FOutput.append(QStringView(FInput).mid(FCopied, AFrom - FCopied));
        FOutput.append(AText);
        FCopied = ATo;
    }

    bool WithinBounds(const THtmlCounts &ACounts) const
    {
        return ACounts[hkTables] <= FMaxTables && ACounts[hkLists] <= TRichHtmlNesting::MaxLists
               && ACounts[hkBlocks] <= TRichHtmlNesting::MaxBlocks
               && ACounts[hkInlines] <= TRichHtmlNesting::MaxInlines;
    }

    // What stands for an element left out: rows and blocks keep their
    // lines apart, cells their words.
    static QStringView Separator(const THtmlElement &AElement)
    {
        switch (AElement.Id) {
        case THtmlId::Td:
        case THtmlId::Th:
            return u" ";
        case THtmlId::Tr:
        case THtmlId::Caption:
            return u"<br />";
        default:
            return HtmlKindOf(AElement) == hkBlocks ? QStringView(u"<br />") : QStringView();
        }
    }

    // Closes in the output, by tags written at AAt, the input's elements
    // after AFrom that the output holds open, innermost first.
    void CloseInOutput(int AFrom, qsizetype AAt)
    {
        for (int i = FInputChain.Size() - 1; i > AFrom; --i) {
            const THtmlOpen &open = FInputChain.At(i);
            if (!open.Kept || FOutputChain.IndexOf(open.Link) < 0 || !open.Matchable)
                continue;
            const QString tag = TRichHtmlTagReader::CloseTagFor(open.Name);
            if (tag.isEmpty())
                continue;
            Replace(AAt, AAt, tag);
            CloseInOutputChain(open.Name);
        }
    }

    // What a close tag of that name in the output does.
    void CloseInOutputChain(const QString &AName)
    {
        const int found = FOutputChain.Find(AName);
        if (found >= 0)
            FOutputChain.PopTo(found);
    }

    // Whether the output holds open any of the input's elements after
    // AFrom once it has placed the new element at APlace (or left it out).
    bool OutputKeepsOpen(int AFrom, const THtmlChain::TPlace &APlace, bool AKept) const
    {
        const int staying = AKept ? APlace.Parent : FOutputChain.Size() - 1;
        for (int i = FInputChain.Size() - 1; i > AFrom; --i) {
            const THtmlOpen &open = FInputChain.At(i);
            const int at = open.Kept ? FOutputChain.IndexOf(open.Link) : -1;
            if (at >= 0 && at <= staying)
                return true;
        }
        return false;
    }

    // Whether placing an element at APlace closes in the output an element
    // the input keeps open once it has placed it inside its element at
    // AInputParent.
    bool ClosesMore(int AInputParent, const THtmlChain::TPlace &APlace) const
    {
        int closedAlike = 0;
        for (int i = FInputChain.Size() - 1; i > AInputParent; --i) {
            const THtmlOpen &open = FInputChain.At(i);
            if (open.Kept && FOutputChain.IndexOf(open.Link) > APlace.Parent)
                ++closedAlike;
        }
        return FOutputChain.Size() - 1 - APlace.Parent > closedAlike;
    }

    void OpenTag(const TRichHtmlTag &ATag)
    {
        // A tag without a name opens nothing; img, br, hr and meta hold
        // nothing.
        if (ATag.Name.isEmpty())
            return;
        const THtmlElement &element = ATag.NameKnown ? HtmlElementNamed(ATag.Name) : UnknownHtmlElement;
        if (element.Id == THtmlId::Void)
            return;
        THtmlOpen open;
        open.Name = ATag.Name;
        open.Matchable = ATag.NameKnown;
        open.Id = element.Id;
        open.Kind = HtmlKindOf(element);

        const THtmlChain::TPlace inPlace = FInputChain.Place(element.Id);
        if (inPlace.Parent + 1 + inPlace.Made >= MaxFollowedDepth) {
            Replace(ATag.Start, ATag.End, Separator(element));
            return;
        }
        THtmlChain::TPlace outPlace = FOutputChain.Place(element.Id);
        bool keep = WithinBounds(FOutputChain.CountsAt(outPlace, open.Kind));
        if (OutputKeepsOpen(inPlace.Parent, outPlace, keep)) {
            CloseInOutput(inPlace.Parent, ATag.Start);
            outPlace = FOutputChain.Place(element.Id);
            keep = WithinBounds(FOutputChain.CountsAt(outPlace, open.Kind));
        }
        // Where the reader would close in the output more than the input
        // closes (a paragraph or list item inside a block or list left out,
        // a row or cell of a table left out), the element is left out: what
        // it holds stays where it is, in its formats.
        if (!keep || ClosesMore(inPlace.Parent, outPlace)) {
            LeaveOut(ATag, element, inPlace, std::move(open));
            return;
        }
        THtmlOpen output = open;
        FOutputChain.Open(outPlace, std::move(output), element.Display);
        FInputChain.Open(inPlace, std::move(open), element.Display);
        // The input's element (and the table and row made for it, when
        // the output has them made too) stands for the output's.
        const int made = inPlace.Made == outPlace.Made ? inPlace.Made : 0;
        for (int k = 0; k <= made; ++k)
            FInputChain.At(FInputChain.Size() - 1 - k).Link = FOutputChain.At(FOutputChain.Size() - 1 - k).Serial;
        if (ATag.SelfClosed) {
            FOutputChain.PopTo(FOutputChain.Size() - 1);
            FInputChain.PopTo(FInputChain.Size() - 1);
        }
    }

    void LeaveOut(const TRichHtmlTag &ATag, const THtmlElement &AElement, const THtmlChain::TPlace &APlace,
                  THtmlOpen AOpen)
    {
        CloseInOutput(APlace.Parent, ATag.Start);
        Replace(ATag.Start, ATag.End, Separator(AElement));
        AOpen.Kept = false;
        FInputChain.Open(APlace, std::move(AOpen), AElement.Display);
        for (int k = 1; k <= APlace.Made; ++k)
            FInputChain.At(FInputChain.Size() - 1 - k).Kept = false;
        if (ATag.SelfClosed)
            FInputChain.PopTo(FInputChain.Size() - 1);
    }

    void CloseTag(const TRichHtmlTag &ATag)
    {
        // A close tag whose name is not known closes for the reader what it
        // may; the output's chain then holds more than the reader's.
        if (!ATag.NameKnown || ATag.Name.isEmpty())
            return;
        const int found = FInputChain.Find(ATag.Name);
        if (found < 0) {
            CloseInOutputChain(ATag.Name);
            return;
        }
        if (FInputChain.At(found).Kept) {
            CloseInOutputChain(ATag.Name);
            CloseInOutput(found - 1, ATag.End);
        } else {
            CloseInOutput(found, ATag.Start);
            Replace(ATag.Start, ATag.End, QStringView());
        }
        FInputChain.PopTo(found);
    }

    const QString FInput;
    const int FMaxTables;
    THtmlChain FInputChain;
    THtmlChain FOutputChain;
    QString FOutput;
    bool FChanged = false;
    qsizetype FCopied = 0;
};

} // namespace

QString TRichHtmlNesting::Bounded(const QString &AHtml, int ATablesAround)
{
    return THtmlBounder(AHtml, ATablesAround).Run();
}

int TRichHtmlNesting::TablesAround(const QTextCursor &ACursor)
{
    int tables = 0;
    for (QTextFrame *frame = ACursor.currentFrame(); frame && frame->parentFrame(); frame = frame->parentFrame())
        ++tables;
    return tables;
}
