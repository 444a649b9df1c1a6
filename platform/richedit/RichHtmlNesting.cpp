#include "platform/richedit/RichHtmlNesting.h"

#include "platform/richedit/RichHtmlChain.h"
#include "platform/richedit/RichHtmlFrames.h"
#include "platform/richedit/RichHtmlLastNode.h"
#include "platform/richedit/RichHtmlLines.h"
#include "platform/richedit/RichHtmlTags.h"

#include <QtCore/QLatin1String>
#include <QtCore/QStringView>
#include <QtGui/QTextCursor>
#include <QtGui/QTextFrame>

#include <algorithm>

namespace {

const QLatin1String StartFragmentMark("<!--StartFragment-->");
const QLatin1String EndFragmentMark("<!--EndFragment-->");

// What Qt's HTML importer reads of the HTML: with a start-of-fragment mark
// (as the clipboard's HTML has), only the part from it up to the
// end-of-fragment mark, behind the rich-text mark of Qt 3 if the HTML holds
// one anywhere.
QString PartRead(const QString &AHtml)
{
    const qsizetype start = AHtml.indexOf(StartFragmentMark);
    if (start < 0)
        return AHtml;
    const QLatin1String qt3Mark("<meta name=\"qrichtext\" content=\"1\" />");
    const qsizetype end = AHtml.indexOf(EndFragmentMark);
    QString part = start < end ? AHtml.mid(start, end - start) : AHtml.mid(start);
    if (AHtml.contains(qt3Mark))
        part.prepend(qt3Mark);
    return part;
}

// Whether a style attribute makes a table a text frame ("-qt-table-type:
// frame") or the page of the document ("root"), read as Qt reads it; any
// style beyond plain declarations counts as none.
bool DeclaresTableType(const QStringList &AStyles, QLatin1String AType)
{
    for (const QString &style : AStyles) {
        if (style.contains(u'{') || style.contains(u'}') || style.contains(u'/') || style.contains(u'\\')
            || style.contains(u'"') || style.contains(u'\''))
            continue;
        for (const QStringView declaration : QStringView(style).split(u';')) {
            const qsizetype colon = declaration.indexOf(u':');
            if (colon > 0 && declaration.left(colon).trimmed() == QLatin1String("-qt-table-type")
                && declaration.mid(colon + 1).trimmed().compare(AType, Qt::CaseInsensitive) == 0)
                return true;
        }
    }
    return false;
}

// Input elements deeper than this are read as text: only absurd HTML gets
// there, and the chain of the input stays small.
const int MaxFollowedDepth = 100000;

// Reads the HTML tag by tag and follows two chains: the input's, as Qt's
// reader would nest the HTML as it stands, and the output's, as the reader
// will nest what is written (and the frames the importer makes of it). An
// element goes to the output when the output's chain holds it within the
// bounds, and a table when its frame is within the bound too. Whatever the
// input closes is closed in the output too (by a close tag of its own where
// the output would keep it open), and a close tag of an element left out
// is left out. Where an element left out began or ended, the text shown
// next goes on a line of its own (after a cell, a blank keeps it apart),
// and text the input shows is never left inside an element the output
// does not show.
class THtmlBounder
{
public:
    THtmlBounder(const QString &AHtml, int ATablesAround)
        : FInput(AHtml)
        , FMaxTables(std::max(0, TRichHtmlNesting::MaxTables - std::max(0, ATablesAround)))
    {
        FOutputChain.SetNumbered(&FFrames);
    }

    QString Run()
    {
        TRichHtmlTagReader reader(FInput);
        FReader = &reader;
        TRichHtmlTag tag;
        while (reader.Next(tag)) {
            TextUpTo(tag.Start);
            if (tag.Kind == TRichHtmlTag::Open)
                OpenTag(tag);
            else if (tag.Kind == TRichHtmlTag::Close)
                CloseTag(tag);
            FTextFrom = tag.End;
        }
        TextUpTo(FInput.size());
        if (!FChanged)
            return FInput;
        FOutput.append(QStringView(FInput).mid(FCopied));
        return FOutput;
    }

    // Whether Run wrote anything else than the input.
    bool Changed() const { return FChanged; }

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

    // Leaves a tag out. Text after it would go to the element written
    // last: a table or row just opened does not show its own text, so a
    // node of its own (an empty "meta", not shown) starts there first.
    void LeaveTagOut(const TRichHtmlTag &ATag)
    {
        if (FLastShowsNoText && !OutputHidesText())
            WriteEmpty(ATag.Start, u"<meta />");
        FLastShowsNoText = false;
        Replace(ATag.Start, ATag.End, QStringView());
    }

    // An element of the input left out ends here (AEnds) or begins.
    void LeftOut(const TRichHtmlOpen &AOpen, bool AEnds)
    {
        FLines.LeftOut(AOpen, AEnds, AOpen.NearestTable >= 0 && FInputChain.At(AOpen.NearestTable).TextFrame);
    }

    // The input closes its elements from AFrom on. An element the output
    // has closed before (an element that hid it ended there) no longer
    // ends its line there either.
    void InputCloses(int AFrom)
    {
        for (int i = FInputChain.Size() - 1; i >= AFrom; --i) {
            const TRichHtmlOpen &open = FInputChain.At(i);
            if (!open.Kept || (FChanged && FOutputChain.IndexOf(open.Link) < 0))
                LeftOut(open, true);
        }
    }

    // Whether an element opened by ATag at those places of the input and
    // the output holds nothing: it closes itself ("<b/>"), or the tag right
    // after it closes it in both. It nests nothing, and a table then makes
    // no frame.
    bool HoldsNothing(const TRichHtmlTag &ATag, const TRichHtmlChain::TPlace &AInPlace,
                      const TRichHtmlChain::TPlace &AOutPlace) const
    {
        if (AInPlace.Made > 0 || AOutPlace.Made > 0)
            return false;
        if (ATag.SelfClosed)
            return true;
        TRichHtmlTagReader ahead = *FReader;
        TRichHtmlTag next;
        if (!ahead.Next(next) || next.Start != ATag.End || next.Kind != TRichHtmlTag::Close || !next.NameKnown
            || next.Name.isEmpty())
            return false;
        if (ATag.NameKnown && next.Name == ATag.Name)
            return true;
        const int inFound = FInputChain.Find(next.Name);
        const int outFound = FOutputChain.Find(next.Name);
        return inFound >= 0 && inFound <= AInPlace.Parent && outFound >= 0 && outFound <= AOutPlace.Parent;
    }

    // Whether the output holds the element opened by ATag at those places:
    // when it fits, or holds nothing. (Whether a table holds nothing counts
    // for its frame even where it fits.)
    bool FitsOrHoldsNothing(const TRichHtmlTag &ATag, const TRichHtmlChain::TPlace &AInPlace,
                            const TRichHtmlChain::TPlace &AOutPlace, TRichHtmlOpen &AOpen, TRichHtmlDisplay ADisplay)
    {
        AOpen.Empty = false;
        const bool fits = Fits(AOutPlace, AOpen, ADisplay);
        if (fits && AOpen.Id != TRichHtmlId::Table)
            return true;
        AOpen.Empty = HoldsNothing(ATag, AInPlace, AOutPlace);
        return fits || AOpen.Empty;
    }

    bool OutputHidesText() const { return FOutputChain.Size() > 0 && FOutputChain.At(FOutputChain.Size() - 1).Hidden; }
    TRichHtmlDisplay OutputDisplay(const TRichHtmlElement &AElement) const
    {
        return !*AElement.Name && FOutputNode.HidesNewElement() ? TRichHtmlDisplay::None : AElement.Display;
    }
    bool InputHidesText() const { return FInputChain.Size() > 0 && FInputChain.At(FInputChain.Size() - 1).Hidden; }

    // Closes in the output, by tags written at AAt, the elements that hide
    // what the output's innermost element holds.
    void ShowInOutput(qsizetype AAt)
    {
        int shown = FOutputChain.Size() - 1;
        while (shown >= 0 && FOutputChain.At(shown).Hidden)
            --shown;
        while (FOutputChain.Size() - 1 > shown) {
            // An element hidden inside a shown one is not shown of its
            // own kind (head, title, style, script) or took an empty node
            // not shown: a name of its own.
            const TRichHtmlOpen &hiding = FOutputChain.At(shown + 1);
            const QString tag = hiding.Matchable ? TRichHtmlTagReader::CloseTagFor(hiding.Name) : QString();
            if (tag.isEmpty())
                break;
            WriteCloseTag(AAt, hiding.Name, tag);
        }
    }

    // Whether a close tag of that name ends, in the output, elements not
    // shown and leaves what follows shown.
    bool ClosesToShown(const QString &AName) const
    {
        const int found = FOutputChain.Find(AName);
        return found >= 0 && OutputHidesText() && (found == 0 || !FOutputChain.At(found - 1).Hidden);
    }

    // Before a close tag of that name that leaves what follows shown: the
    // reader puts the text after a close tag into the empty node it left
    // last, and a node made inside an element not shown stays not shown.
    // An empty element opened first (inside, not shown either) takes that
    // node; the close tag ends it too. (An empty "meta" after the close
    // tag would take the node as well, but the reader would then start no
    // new line for the text after a block that ends there.)
    bool TakeEmptyNode(qsizetype AAt, const QString &AName)
    {
        if (!FOutputNode.Empty || !ClosesToShown(AName))
            return false;
        // It holds nothing: bounded again, it stays.
        Replace(AAt, AAt, AName == QLatin1String("b") ? u"<i>" : u"<b>");
        FOutputNode.Taken(true);
        return true;
    }

    // Writes at AAt an element that holds nothing (a void one, or one
    // closed by its own tag).
    void WriteEmpty(qsizetype AAt, QStringView ATag)
    {
        Replace(AAt, AAt, ATag);
        FOutputNode.Taken(OutputHidesText());
        FOutputNode.Made(OutputHidesText());
    }

    // Writes at AAt a close tag of that name, for the output to end the
    // element of that name.
    void WriteCloseTag(qsizetype AAt, const QString &AName, const QString &ATag)
    {
        // The importer starts a line after a block ends, seen where the
        // next element begins; close tags written one by one may end the
        // block before that (a div ends a line even when not shown).
        const int found = FOutputChain.Find(AName);
        for (int i = std::max(0, found); found >= 0 && i < FOutputChain.Size(); ++i) {
            const TRichHtmlOpen &closing = FOutputChain.At(i);
            if (TRichHtmlLines::OnLinesOfItsOwn(closing) || closing.Name == QLatin1String("div"))
                FLines.OweLineBreak();
        }
        TakeEmptyNode(AAt, AName);
        Replace(AAt, AAt, ATag);
        CloseInOutputChain(AName);
        FOutputNode.Made(OutputHidesText());
    }

    // Text or a picture at AAt that the input shows: never hidden in the
    // output, and on a line of its own or apart from a cell's text where
    // an element left out asks for it.
    void Shows(qsizetype AAt, bool AText)
    {
        // Text goes into the node the reader made last; a picture takes
        // it and shows all the same.
        const bool inputHides = InputHidesText() || (AText && FInputNode.Hidden);
        if (AText)
            FInputNode.Filled();
        if (!inputHides && OutputHidesText())
            ShowInOutput(AAt);
        if (inputHides || OutputHidesText()) {
            if (AText)
                FOutputNode.Filled();
            return;
        }
        if (AText && FOutputNode.Hidden) {
            // A node of its own: an empty "meta" takes that one. The
            // reader then starts no line where a block that ended before
            // asked for one.
            WriteEmpty(AAt, u"<meta />");
            FLines.OweLineBreak();
        }
        switch (FLines.Shows()) {
        case TRichHtmlLines::owLineBreak:
            WriteEmpty(AAt, u"<br />");
            break;
        case TRichHtmlLines::owBlank:
            Replace(AAt, AAt, u" ");
            break;
        case TRichHtmlLines::owNothing:
            break;
        }
        if (AText)
            FOutputNode.Filled();
    }

    // The text from the end of the last tag up to AEnd.
    void TextUpTo(qsizetype AEnd)
    {
        for (qsizetype i = FTextFrom; i < AEnd; ++i)
            if (!FInput.at(i).isSpace()) {
                Shows(FTextFrom, true);
                return;
            }
    }

    // Whether the output's chain and the importer's frames hold a new
    // element at that place within the bounds.
    bool Fits(const TRichHtmlChain::TPlace &APlace, const TRichHtmlOpen &AOpen, TRichHtmlDisplay ADisplay) const
    {
        const TRichHtmlCounts counts = FOutputChain.CountsAt(APlace, AOpen.RootFrame ? hkBlocks : AOpen.Kind);
        // What is not shown makes no frame, list or margin: only its depth
        // counts. Left out, it would change what the importer does where
        // it ends (a table, list or cell not shown ends the importer's
        // own all the same).
        if (FOutputChain.HiddenAt(APlace, ADisplay)) {
            int depth = 0;
            for (const int count : counts)
                depth += count;
            return depth <= FMaxTables + TRichHtmlNesting::MaxLists + TRichHtmlNesting::MaxBlocks
                                + TRichHtmlNesting::MaxInlines;
        }
        if (counts[hkTables] > FMaxTables || counts[hkLists] > TRichHtmlNesting::MaxLists
            || counts[hkBlocks] > TRichHtmlNesting::MaxBlocks || counts[hkInlines] > TRichHtmlNesting::MaxInlines)
            return false;
        // The frames once what the element closes has closed.
        TRichHtmlFrames frames = FFrames;
        for (int i = FOutputChain.Size() - 1; i > APlace.Parent; --i)
            frames.Closing(FOutputChain, i);
        if (APlace.Made > 0)
            return frames.NextTableDepth(false) <= FMaxTables;
        return AOpen.Id != TRichHtmlId::Table || FOutputChain.HiddenAt(APlace, ADisplay)
               || frames.NextTableDepth(AOpen.RootFrame) <= FMaxTables;
    }

    // Closes in the output, by tags written at AAt, the input's elements
    // after AFrom that the output holds open, innermost first.
    void CloseInOutput(int AFrom, qsizetype AAt)
    {
        for (int i = FInputChain.Size() - 1; i > AFrom; --i) {
            const TRichHtmlOpen &open = FInputChain.At(i);
            if (!open.Kept || FOutputChain.IndexOf(open.Link) < 0 || !open.Matchable)
                continue;
            const QString tag = TRichHtmlTagReader::CloseTagFor(open.Name);
            if (!tag.isEmpty()) {
                WriteCloseTag(AAt, open.Name, tag);
                CloseMadeForOutput(AAt);
            }
        }
    }

    // Closes by tags written at AAt the table and row the output made
    // around an element it has closed.
    void CloseMadeForOutput(qsizetype AAt)
    {
        while (FOutputChain.Size() > 0 && FOutputChain.At(FOutputChain.Size() - 1).MadeForOutput) {
            const TRichHtmlOpen &made = FOutputChain.At(FOutputChain.Size() - 1);
            WriteCloseTag(AAt, made.Name, made.Id == TRichHtmlId::Tr ? QStringLiteral("</tr>") : QStringLiteral("</table>"));
        }
    }

    // What a close tag of that name in the output does.
    void CloseInOutputChain(const QString &AName)
    {
        const int found = FOutputChain.Find(AName);
        if (found >= 0) {
            FOutputChain.PopTo(found);
            FLastShowsNoText = false;
        }
    }

    // Whether the output holds open any of the input's elements after
    // AFrom once it has placed the new element at APlace (or left it out).
    bool OutputKeepsOpen(int AFrom, const TRichHtmlChain::TPlace &APlace, bool AKept) const
    {
        const int staying = AKept ? APlace.Parent : FOutputChain.Size() - 1;
        for (int i = FInputChain.Size() - 1; i > AFrom; --i) {
            const TRichHtmlOpen &open = FInputChain.At(i);
            const int at = open.Kept ? FOutputChain.IndexOf(open.Link) : -1;
            if (at >= 0 && at <= staying)
                return true;
        }
        return false;
    }

    // Whether placing an element at APlace closes in the output an element
    // the input keeps open once it has placed it inside its element at
    // AInputParent.
    bool ClosesMore(int AInputParent, const TRichHtmlChain::TPlace &APlace) const
    {
        int closedAlike = 0;
        for (int i = FInputChain.Size() - 1; i > AInputParent; --i) {
            const TRichHtmlOpen &open = FInputChain.At(i);
            if (open.Kept && FOutputChain.IndexOf(open.Link) > APlace.Parent)
                ++closedAlike;
        }
        return FOutputChain.Size() - 1 - APlace.Parent > closedAlike;
    }

    void OpenTag(const TRichHtmlTag &ATag)
    {
        // A tag without a name opens nothing; img, br, hr and meta hold
        // nothing.
        const TRichHtmlElement &element = ATag.NameKnown ? TRichHtmlElement::Named(ATag.Name) : TRichHtmlElement::Unknown();
        if (ATag.Name.isEmpty() || element.Id == TRichHtmlId::Void) {
            FLastShowsNoText = false;
            if (element.Id != TRichHtmlId::Void) {
                // The reader makes an empty node of it.
                FInputNode.Made(InputHidesText());
                FOutputNode.Made(OutputHidesText());
                return;
            }
            const bool picture = QLatin1String(element.Name) == QLatin1String("img");
            if (picture)
                Shows(ATag.Start, false);
            else if (element.Display != TRichHtmlDisplay::None && !OutputHidesText())
                FLines.Broken();   // br, hr
            FInputNode.Taken(InputHidesText());
            FInputNode.Made(InputHidesText());
            FOutputNode.Taken(OutputHidesText());
            FOutputNode.Made(OutputHidesText());
            return;
        }
        TRichHtmlOpen open;
        open.Name = ATag.Name;
        open.Matchable = ATag.NameKnown;
        open.Id = element.Id;
        open.Kind = element.Kind();
        open.RootFrame = element.Id == TRichHtmlId::Table && DeclaresTableType(ATag.Styles, QLatin1String("root"));
        open.TextFrame = open.RootFrame
                         || (element.Id == TRichHtmlId::Table && DeclaresTableType(ATag.Styles, QLatin1String("frame")));
        // An element the reader does not know takes the empty node it made
        // last as it is.
        const bool unknown = !*element.Name;
        const TRichHtmlDisplay inDisplay = unknown && FInputNode.HidesNewElement() ? TRichHtmlDisplay::None : element.Display;

        const TRichHtmlChain::TPlace inPlace = FInputChain.Place(element.Id);
        if (inPlace.Parent + 1 + inPlace.Made >= MaxFollowedDepth) {
            LeaveTagOut(ATag);
            open.Hidden = FInputChain.HiddenAt(inPlace, inDisplay);
            open.Block = inDisplay == TRichHtmlDisplay::Block;
            FInputNode.Taken(open.Hidden);
            LeftOut(open, false);
            return;
        }
        InputCloses(inPlace.Parent + 1);
        TRichHtmlChain::TPlace outPlace = FOutputChain.Place(element.Id);
        bool keep = FitsOrHoldsNothing(ATag, inPlace, outPlace, open, OutputDisplay(element));
        if (OutputKeepsOpen(inPlace.Parent, outPlace, keep)) {
            CloseInOutput(inPlace.Parent, ATag.Start);
            outPlace = FOutputChain.Place(element.Id);
            keep = FitsOrHoldsNothing(ATag, inPlace, outPlace, open, OutputDisplay(element));
        }
        // Where the reader would close in the output more than the input
        // closes (a paragraph or list item inside a block or list left out,
        // a row or cell of a table left out), the element is left out: what
        // it holds stays where it is, in its formats.
        if (!keep || ClosesMore(inPlace.Parent, outPlace)) {
            LeaveOut(ATag, inDisplay, inPlace, std::move(open));
            return;
        }
        TRichHtmlOpen output = open;
        FOutputChain.Open(outPlace, std::move(output), OutputDisplay(element));
        FOutputNode.Taken(OutputHidesText());
        // (Where a block ends, the importer starts a new line for some of
        // what follows and not for the rest: what is owed is written all
        // the same.)
        FLines.Opened(FOutputChain, outPlace.Parent + 1);
        FInputChain.Open(inPlace, std::move(open), inDisplay);
        FInputNode.Taken(InputHidesText());
        // The input's element (and the table and row made for it, when
        // the output has them made too) stands for the output's.
        const int made = inPlace.Made == outPlace.Made ? inPlace.Made : 0;
        for (int k = 0; k <= made; ++k)
            FInputChain.At(FInputChain.Size() - 1 - k).Link = FOutputChain.At(FOutputChain.Size() - 1 - k).Serial;
        for (int k = made + 1; k <= outPlace.Made; ++k)
            FOutputChain.At(FOutputChain.Size() - 1 - k).MadeForOutput = true;
        if (ATag.SelfClosed) {
            FOutputChain.PopTo(FOutputChain.Size() - 1);
            FInputChain.PopTo(FInputChain.Size() - 1);
            FOutputNode.Made(OutputHidesText());
            FInputNode.Made(InputHidesText());
        }
        FLastShowsNoText = !ATag.SelfClosed && (element.Id == TRichHtmlId::Table || element.Id == TRichHtmlId::Tr);
    }

    void LeaveOut(const TRichHtmlTag &ATag, TRichHtmlDisplay ADisplay, const TRichHtmlChain::TPlace &APlace,
                  TRichHtmlOpen AOpen)
    {
        CloseInOutput(APlace.Parent, ATag.Start);
        LeaveTagOut(ATag);
        AOpen.Kept = false;
        FInputChain.Open(APlace, std::move(AOpen), ADisplay);
        FInputNode.Taken(InputHidesText());
        for (int k = 0; k <= APlace.Made; ++k) {
            FInputChain.At(FInputChain.Size() - 1 - k).Kept = false;
            LeftOut(FInputChain.At(FInputChain.Size() - 1 - k), false);
        }
        if (ATag.SelfClosed) {
            FInputChain.PopTo(FInputChain.Size() - 1);
            FInputNode.Made(InputHidesText());
        }
    }

    void CloseTag(const TRichHtmlTag &ATag)
    {
        // A close tag whose name is not known closes for the reader what it
        // may; the output's chain then holds more than the reader's.
        if (!ATag.NameKnown || ATag.Name.isEmpty())
            return;
        const int found = FInputChain.Find(ATag.Name);
        if (found >= 0)
            InputCloses(found);
        if (found < 0 || FInputChain.At(found).Kept) {
            // Once the output differs from the input, the empty node its
            // reader left last may not be the input's.
            if (FChanged)
                TakeEmptyNode(ATag.Start, ATag.Name);
            if (FOutputChain.Find(ATag.Name) >= 0) {
                CloseInOutputChain(ATag.Name);
                FOutputNode.Made(OutputHidesText());
            }
            CloseMadeForOutput(ATag.End);
            if (found >= 0)
                CloseInOutput(found - 1, ATag.End);
        } else {
            CloseInOutput(found, ATag.Start);
            LeaveTagOut(ATag);
        }
        if (found >= 0) {
            FInputChain.PopTo(found);
            FInputNode.Made(InputHidesText());
        }
    }

    const QString FInput;
    const int FMaxTables;
    TRichHtmlFrames FFrames;
    TRichHtmlChain FInputChain;
    TRichHtmlChain FOutputChain;
    QString FOutput;
    bool FChanged = false;
    // The element written last is a table or row just opened.
    bool FLastShowsNoText = false;
    qsizetype FCopied = 0;
    qsizetype FTextFrom = 0;   // the end of the last tag read
    const TRichHtmlTagReader *FReader = nullptr;
    TRichHtmlLastNode FInputNode;
    TRichHtmlLastNode FOutputNode;
    TRichHtmlLines FLines;
};

} // namespace

QString TRichHtmlNesting::Bounded(const QString &AHtml, int ATablesAround)
{
    THtmlBounder bounder(PartRead(AHtml), ATablesAround);
    QString bounded = bounder.Run();
    if (!bounder.Changed())
        return AHtml;
    // Read whole: the marks become plain comments.
    bounded.replace(StartFragmentMark, QLatin1String("<!---->"));
    return bounded;
}

int TRichHtmlNesting::TablesAround(const QTextCursor &ACursor)
{
    int tables = 0;
    for (QTextFrame *frame = ACursor.currentFrame(); frame && frame->parentFrame(); frame = frame->parentFrame())
        ++tables;
    return tables;
}
