/*
 * Follows how Qt's HTML reader places and closes elements, using a sorted table of known elements.
 * A caller asks Place where a new element goes, may check CountsAt and HiddenAt for that place,
 * then calls Open. Open pops everything past the parent and pushes any made table and row, then
 * the element. Push works out each entry's Hidden, Block, Counts, Nearest* indices and row and
 * cell owners from the entry just above, so later lookups read cached fields instead of walking
 * the chain. PopTo undoes the name counts and serial indices, and both ends report to the frames
 * tracker once numbering is on.
 */
#include "platform/richedit/RichHtmlChain.h"

#include "platform/richedit/RichHtmlFrames.h"

#include <QtCore/QLatin1String>

#include <algorithm>
#include <iterator>

namespace {

using Id = TRichHtmlId;
using Display = TRichHtmlDisplay;

// Qt's elements and how its reader shows them, by name.
const TRichHtmlElement RichHtmlElements[] = {
    {"a", Id::Other, Display::Inline},
    {"address", Id::Other, Display::Inline},
    {"b", Id::Other, Display::Inline},
    {"big", Id::Other, Display::Inline},
    {"blockquote", Id::Other, Display::Block},
    {"body", Id::Body, Display::Block},
    {"br", Id::Void, Display::Inline},
    {"caption", Id::Caption, Display::Block},
    {"center", Id::Other, Display::Block},
    {"cite", Id::Other, Display::Inline},
    {"code", Id::Other, Display::Inline},
    {"dd", Id::Dd, Display::Block},
    {"dfn", Id::Other, Display::Inline},
    {"div", Id::Other, Display::Block},
    {"dl", Id::Dl, Display::Block},
    {"dt", Id::Dt, Display::Block},
    {"em", Id::Other, Display::Inline},
    {"font", Id::Other, Display::Inline},
    {"h1", Id::Other, Display::Block},
    {"h2", Id::Other, Display::Block},
    {"h3", Id::Other, Display::Block},
    {"h4", Id::Other, Display::Block},
    {"h5", Id::Other, Display::Block},
    {"h6", Id::Other, Display::Block},
    {"head", Id::Head, Display::None},
    {"hr", Id::Void, Display::Block},
    {"html", Id::Other, Display::Inline},
    {"i", Id::Other, Display::Inline},
    {"img", Id::Void, Display::Inline},
    {"kbd", Id::Other, Display::Inline},
    {"li", Id::Li, Display::Block},
    {"link", Id::Other, Display::None},
    {"meta", Id::Void, Display::None},
    {"nobr", Id::Other, Display::Inline},
    {"ol", Id::Ol, Display::Block},
    {"p", Id::P, Display::Block},
    {"pre", Id::Other, Display::Block},
    {"qt", Id::Body, Display::Block},
    {"s", Id::Other, Display::Inline},
    {"samp", Id::Other, Display::Inline},
    {"script", Id::Other, Display::None},
    {"small", Id::Other, Display::Inline},
    {"span", Id::Other, Display::Inline},
    {"strong", Id::Other, Display::Inline},
    {"style", Id::Other, Display::None},
    {"sub", Id::Other, Display::Inline},
    {"sup", Id::Other, Display::Inline},
    {"table", Id::Table, Display::Table},
    {"tbody", Id::Tbody, Display::Table},
    {"td", Id::Td, Display::Block},
    {"tfoot", Id::Tfoot, Display::Table},
    {"th", Id::Th, Display::Block},
    {"thead", Id::Thead, Display::Table},
    {"title", Id::Other, Display::None},
    {"tr", Id::Tr, Display::Table},
    {"tt", Id::Other, Display::Inline},
    {"u", Id::Other, Display::Inline},
    {"ul", Id::Ul, Display::Block},
    {"var", Id::Other, Display::Inline},
};

// Returned for any name not in the table: an inline element with no special handling.
const TRichHtmlElement UnknownRichHtmlElement = {"", Id::Other, Display::Inline};

bool IsTableSection(TRichHtmlId AId)
{
    return AId == Id::Thead || AId == Id::Tbody || AId == Id::Tfoot;
}

} // namespace

const TRichHtmlElement &TRichHtmlElement::Named(const QString &AName)
{
    const auto *begin = std::begin(RichHtmlElements);
    const auto *end = std::end(RichHtmlElements);
    // lower_bound needs RichHtmlElements in ascending order of names as QLatin1String compares
    // them; an entry out of order would make lookups miss.
    const auto *found = std::lower_bound(begin, end, AName, [](const TRichHtmlElement &AElement, const QString &AKey) {
        return QLatin1String(AElement.Name) < AKey;
    });
    // lower_bound only gives the first name not below AName; the equality test turns a near miss
    // such as "tab" landing on "table" into Unknown.
    if (found != end && QLatin1String(found->Name) == AName)
        return *found;
    return UnknownRichHtmlElement;
}

const TRichHtmlElement &TRichHtmlElement::Unknown()
{
    return UnknownRichHtmlElement;
}

TRichHtmlKind TRichHtmlElement::Kind() const
{
    // Table parts map to hkTablePart, which equals hkCounted, so they add to no count; li has
    // block display and counts as a block.
    switch (Id) {
    case Id::Table:
        return hkTables;
    case Id::Tr:
    case Id::Td:
    case Id::Th:
    case Id::Thead:
    case Id::Tbody:
    case Id::Tfoot:
    case Id::Caption:
        return hkTablePart;
    case Id::Ul:
    case Id::Ol:
        return hkLists;
    default:
        return Display == Display::Block ? hkBlocks : hkInlines;
    }
}

TRichHtmlChain::TPlace TRichHtmlChain::Place(TRichHtmlId AId) const
{
    // Starts at the innermost open element, or -1 when nothing is open.
    int parent = Size() - 1;
    // Reads one cached Nearest* index of the entry at AFrom; -1 at the top.
    const auto nearest = [this](int AFrom, int TRichHtmlOpen::*AField) {
        return AFrom >= 0 ? FOpen.at(AFrom).*AField : -1;
    };
    // A cell with no row around it makes the reader add a table and a row inside the innermost
    // element.
    if (AId == Id::Td && nearest(parent, &TRichHtmlOpen::NearestRow) < 0)
        return {parent, 2};
    if (AId == Id::Tr && nearest(parent, &TRichHtmlOpen::NearestTable) < 0)
        return {parent, 1};
    // A new paragraph closes an open paragraph as its innermost block. For body, p, b: parent is b
    // at 2, its nearest block is p at 1, so parent becomes 1, and the next step makes it 0.
    if (AId == Id::P) {
        const int block = nearest(parent, &TRichHtmlOpen::NearestBlock);
        if (block >= 0 && FOpen.at(block).Id == Id::P)
            parent = block;
    }
    // A p or li directly inside one of its own kind becomes its sibling instead.
    if ((AId == Id::P || AId == Id::Li) && parent >= 0 && FOpen.at(parent).Id == AId)
        --parent;
    switch (AId) {
    case Id::Td:
    case Id::Th:
        return {nearest(parent, &TRichHtmlOpen::NearestRow), 0};
    case Id::Tr:
        return {nearest(parent, &TRichHtmlOpen::NearestRowHolder), 0};
    case Id::Thead:
    case Id::Tbody:
    case Id::Tfoot:
    case Id::Caption:
        return {nearest(parent, &TRichHtmlOpen::NearestTable), 0};
    case Id::Dd:
    case Id::Dt:
        // With no dl open the result is -1, so Open closes every open element and the item goes at
        // the top.
        return {nearest(parent, &TRichHtmlOpen::NearestDl), 0};
    case Id::Body:
        // Body steps out of any open head, so Open closes the head.
        while (parent >= 0 && FOpen.at(parent).Id == Id::Head)
            --parent;
        return {parent, 0};
    default:
        return {parent, 0};
    }
}

TRichHtmlCounts TRichHtmlChain::CountsAt(const TPlace &APlace, TRichHtmlKind AKind) const
{
    // A new element starts from its parent's counts, or all zeros at the top.
    TRichHtmlCounts counts = APlace.Parent >= 0 ? FOpen.at(APlace.Parent).Counts : TRichHtmlCounts{};
    // A made table, with Made 1 or 2, adds one table; the made row is a table part and counts
    // nothing.
    if (APlace.Made > 0)
        ++counts[hkTables];
    if (AKind < hkCounted)
        ++counts[AKind];
    return counts;
}

bool TRichHtmlChain::HiddenAt(const TPlace &APlace, TRichHtmlDisplay ADisplay) const
{
    // The reader passes "not shown" on to what an element holds; the table
    // and row it makes are shown.
    return ADisplay == Display::None || (APlace.Made == 0 && APlace.Parent >= 0 && FOpen.at(APlace.Parent).Hidden);
}

void TRichHtmlChain::Open(const TPlace &APlace, TRichHtmlOpen AElement, TRichHtmlDisplay ADisplay)
{
    // Closes everything after the parent; Parent -1 empties the chain.
    PopTo(APlace.Parent + 1);
    const auto made = [](const char *AName, TRichHtmlId AId, TRichHtmlKind AKind) {
        TRichHtmlOpen element;
        element.Name = QLatin1String(AName);
        element.Id = AId;
        element.Kind = AKind;
        element.Made = true;
        return element;
    };
    // The reader shows the table and row it makes as inline elements.
    if (APlace.Made > 0)
        Push(made("table", Id::Table, hkTables), Display::Inline);
    if (APlace.Made > 1)
        Push(made("tr", Id::Tr, hkTablePart), Display::Inline);
    Push(std::move(AElement), ADisplay);
}

int TRichHtmlChain::Find(const QString &AName) const
{
    // FOpenByName counts matchable open entries per name, so a close tag with nothing open to
    // match returns at once without a scan.
    if (!FOpenByName.contains(AName))
        return -1;
    // Scans from the innermost outwards, so the nearest matchable entry of that name is the one
    // closed.
    for (int i = Size() - 1; i >= 0; --i)
        if (FOpen.at(i).Matchable && FOpen.at(i).Name == AName)
            return i;
    return -1;
}

void TRichHtmlChain::PopTo(int ASize)
{
    // Frames hear of each close before removal, innermost first, so Closing still finds the entry
    // at Size() - 1.
    while (Size() > ASize) {
        if (FFrames)
            FFrames->Closing(*this, Size() - 1);
        const TRichHtmlOpen &last = FOpen.constLast();
        if (last.Matchable) {
            auto it = FOpenByName.find(last.Name);
            // Drops the name when its last open entry closes, which keeps Find's quick test
            // correct.
            if (--it.value() == 0)
                FOpenByName.erase(it);
        }
        // The serial is never reused; it maps to -1, which IndexOf then reports.
        if (last.Serial >= 0)
            FIndexOfSerial[last.Serial] = -1;
        FOpen.removeLast();
    }
}

void TRichHtmlChain::SetNumbered(TRichHtmlFrames *AFrames)
{
    // Only entries pushed after this call get serials; earlier ones keep -1.
    FNumbered = true;
    FFrames = AFrames;
}

void TRichHtmlChain::Push(TRichHtmlOpen AElement, TRichHtmlDisplay ADisplay)
{
    const int index = Size();
    const TRichHtmlOpen *up = index > 0 ? &FOpen.constLast() : nullptr;
    // Made tables and rows are never hidden or blocks; any other entry is hidden if its display is
    // None or the entry above is hidden.
    AElement.Hidden = !AElement.Made && (ADisplay == Display::None || (up && up->Hidden));
    AElement.Block = !AElement.Hidden && !AElement.Made && ADisplay == Display::Block;
    if (FNumbered) {
        // Serials count every numbered push, so each stays unique after entries close, and
        // FIndexOfSerial maps each to its current index.
        AElement.Serial = int(FIndexOfSerial.size());
        FIndexOfSerial.append(index);
    }
    AElement.Counts = up ? up->Counts : TRichHtmlCounts{};
    // A table for the page counts as a block: it adds no frame.
    const TRichHtmlKind counted = AElement.RootFrame ? hkBlocks : AElement.Kind;
    // Table parts (hkTablePart == hkCounted) add to no count.
    if (counted < hkCounted)
        ++AElement.Counts[counted];
    // An entry of the sort points at its own index; any other takes the index from the entry
    // above, or -1 at the top.
    const auto nearest = [&](bool AIsOne, int TRichHtmlOpen::*AField) {
        return AIsOne ? index : (up ? up->*AField : -1);
    };
    const TRichHtmlId id = AElement.Id;
    AElement.NearestBlock = nearest(AElement.Block, &TRichHtmlOpen::NearestBlock);
    AElement.NearestRow = nearest(id == Id::Tr, &TRichHtmlOpen::NearestRow);
    AElement.NearestTable = nearest(id == Id::Table, &TRichHtmlOpen::NearestTable);
    AElement.NearestRowHolder = nearest(id == Id::Table || IsTableSection(id), &TRichHtmlOpen::NearestRowHolder);
    AElement.NearestDl = nearest(id == Id::Dl, &TRichHtmlOpen::NearestDl);
    // A row's owner is a table directly around it, or a table directly around its section. For
    // table, tbody, tr the row at 2 takes the serial of the table at 0; a row anywhere else keeps
    // -1.
    if (id == Id::Tr && up) {
        if (up->Id == Id::Table)
            AElement.RowOwner = up->Serial;
        else if (IsTableSection(up->Id) && index >= 2 && FOpen.at(index - 2).Id == Id::Table)
            AElement.RowOwner = FOpen.at(index - 2).Serial;
    }
    // A cell belongs to its table only when it is shown and sits directly in a row that has an
    // owner.
    AElement.OwnCell = (id == Id::Td || id == Id::Th) && !AElement.Hidden && up && up->Id == Id::Tr
                       && up->RowOwner >= 0;
    // Anything else inherits the cell owner from above, so content inside a cell knows that cell's
    // table.
    AElement.CellOwner = AElement.OwnCell ? up->RowOwner : (up ? up->CellOwner : -1);
    if (AElement.Matchable)
        ++FOpenByName[AElement.Name];
    FOpen.append(std::move(AElement));
    // Frames hear of the open after the append, so Opened can read the entry at index.
    if (FFrames)
        FFrames->Opened(*this, index);
}
