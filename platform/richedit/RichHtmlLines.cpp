#include "platform/richedit/RichHtmlLines.h"

#include "platform/richedit/RichHtmlChain.h"

#include <algorithm>

namespace {

bool IsCell(TRichHtmlId AId)
{
    return AId == TRichHtmlId::Td || AId == TRichHtmlId::Th;
}

} // namespace

bool TRichHtmlLines::OnLinesOfItsOwn(const TRichHtmlOpen &AOpen)
{
    return !AOpen.Hidden && (AOpen.Block || AOpen.Kind == hkTables || AOpen.Kind == hkTablePart);
}

void TRichHtmlLines::LeftOut(const TRichHtmlOpen &AOpen, bool AEnds, bool AInTextFrame)
{
    if (AOpen.Hidden)
        return;
    if (IsCell(AOpen.Id)) {
        if (!AInTextFrame)
            FOwed = std::max(FOwed, owBlank);
        else if (AEnds)
            FOwed = owLineBreak;
    } else if (OnLinesOfItsOwn(AOpen)) {
        FOwed = owLineBreak;
    }
}

// The importer's cursor goes into a table's cell, on a line of its own.
// Another block starts a line, unless the importer takes the block it
// stands in for an empty one, as it does once a block has begun and until
// text or a picture comes or a table begins: in a cell of a text frame (its
// cursor stays where it was), what follows stays on the line. A list
// starts no line (its items do).
void TRichHtmlLines::Opened(const TRichHtmlChain &AOutput, int AFrom)
{
    for (int i = AFrom; i < AOutput.Size(); ++i) {
        const TRichHtmlOpen &open = AOutput.At(i);
        if (open.Hidden)
            continue;
        if (open.Id == TRichHtmlId::Table) {
            FBlockTakenEmpty = false;
            continue;
        }
        if (!open.Block || open.Id == TRichHtmlId::Ul || open.Id == TRichHtmlId::Ol)
            continue;
        const bool inTextFrame = open.NearestTable >= 0 && AOutput.At(open.NearestTable).TextFrame;
        if (IsCell(open.Id) ? !inTextFrame : !FBlockTakenEmpty) {
            FLineShowsSomething = false;
            FOwed = owNothing;
        }
        FBlockTakenEmpty = true;
    }
}

void TRichHtmlLines::Broken()
{
    FLineShowsSomething = false;
    FBlockTakenEmpty = false;
    FOwed = owNothing;
}

TRichHtmlLines::TOwed TRichHtmlLines::Shows()
{
    const TOwed owed = FLineShowsSomething ? FOwed : owNothing;
    FOwed = owNothing;
    FLineShowsSomething = true;
    FBlockTakenEmpty = false;
    return owed;
}
