#pragma once

class TRichHtmlChain;
struct TRichHtmlOpen;

// Where the lines of Qt's HTML importer go in HTML bounded in its nesting,
// and what the text shown next owes to the elements left out before it: a
// line break where a block, list item, row or table left out began or
// ended, a blank after a cell left out. What is owed is written only in
// front of text or a picture shown after something shown on the same line.
class TRichHtmlLines
{
public:
    enum TOwed { owNothing, owBlank, owLineBreak };

    // An element left out begins here, or ends (AEnds); AInTextFrame: a
    // cell of a text frame, which leaves the importer's cursor where it
    // is, but where it ends, what follows starts a line.
    void LeftOut(const TRichHtmlOpen &AOpen, bool AEnds, bool AInTextFrame);
    // The importer may start no line where it would have started one.
    void OweLineBreak() { FOwed = owLineBreak; }
    // The output's elements from AFrom on have begun.
    void Opened(const TRichHtmlChain &AOutput, int AFrom);
    // A line break or a rule is shown.
    void Broken();
    // Text or a picture is shown next: what to write in front of it.
    TOwed Shows();

    // Whether the importer shows an element on lines of its own: a block,
    // a table or a part of one.
    static bool OnLinesOfItsOwn(const TRichHtmlOpen &AOpen);

private:
    bool FLineShowsSomething = false;
    // The importer takes the block it stands in for an empty one.
    bool FBlockTakenEmpty = false;
    TOwed FOwed = owNothing;
};
