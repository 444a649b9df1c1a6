#include "platform/richedit/RichHtmlFrames.h"

#include "platform/richedit/RichHtmlChain.h"

#include <algorithm>

void TRichHtmlFrames::Opened(const TRichHtmlChain &AChain, int AIndex)
{
    const TRichHtmlOpen &element = AChain.At(AIndex);
    // The importer passes over what is not shown. An empty table makes no
    // frame, and its cursor goes back no deeper than it stood.
    if (element.Hidden || (element.Empty && element.Id == TRichHtmlId::Table))
        return;
    switch (element.Id) {
    case TRichHtmlId::Table: {
        const int depth = NextTableDepth(element.RootFrame);
        FTables.append(TTable{element.Serial, depth, false});
        // Inside a text frame the cursor is there at once.
        FCursor = depth;
        break;
    }
    case TRichHtmlId::Td:
    case TRichHtmlId::Th:
        // Into the table's current cell, if it has one (in a text frame
        // the cursor stays where it is).
        if (!FTables.isEmpty())
            FCursor = std::max(FCursor, FTables.constLast().Depth);
        break;
    default:
        break;
    }
}

void TRichHtmlFrames::Closing(const TRichHtmlChain &AChain, int AIndex)
{
    if (FTables.isEmpty())
        return;
    const TRichHtmlOpen &element = AChain.At(AIndex);
    // An empty table shown began and ends one of the importer's tables
    // (which Opened passed over); one not shown ends one all the same.
    if (element.Empty && element.Id == TRichHtmlId::Table && !element.Hidden)
        return;
    TTable &last = FTables.last();
    switch (element.Id) {
    case TRichHtmlId::Td:
    case TRichHtmlId::Th:
        // The importer steps on to the next cell of its table, whose cell
        // this may not be.
        if (!(element.OwnCell && element.CellOwner == last.Serial))
            last.Unsettled = true;
        break;
    case TRichHtmlId::Tr:
        if (element.Hidden || element.RowOwner != last.Serial)
            last.Unsettled = true;
        break;
    case TRichHtmlId::Table: {
        // Whichever table ends, the importer drops its innermost.
        FTables.removeLast();
        if (FTables.isEmpty()) {
            FCursor = 0;
            break;
        }
        const TTable &around = FTables.constLast();
        const int below = AIndex - 1;
        const bool inItsCell = below >= 0 && AChain.At(below).CellOwner == around.Serial;
        FCursor = inItsCell && !around.Unsettled ? around.Depth : std::max(FCursor, around.Depth);
        break;
    }
    default:
        break;
    }
}
