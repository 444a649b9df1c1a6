#include "platform/richedit/RichHtmlNesting.h"

#include "platform/richedit/RichHtmlChain.h"
#include "platform/richedit/RichHtmlFrames.h"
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

// Whether a style attribute makes a table the page of the document
// ("-qt-table-type: root"), read as Qt reads it; any style beyond plain
// declarations counts as none.
bool DeclaresRootFrame(const QStringList &AStyles)
{
    for (const QString &style : AStyles) {
        if (style.contains(u'{') || style.contains(u'}') || style.contains(u'/') || style.contains(u'\\')
            || style.contains(u'"') || style.contains(u'\''))
            continue;
        for (const QStringView declaration : QStringView(style).split(u';')) {
            const qsizetype colon = declaration.indexOf(u':');
            if (colon > 0 && declaration.left(colon).trimmed() == QLatin1String("-qt-table-type")
                && declaration.mid(colon + 1).trimmed().compare(QLatin1String("root"), Qt::CaseInsensitive) == 0)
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
// is left out.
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

    // Leaves a tag out, writing ASeparator in its place. Text after it
    // would go to the element written last: a table or row just opened
    // does not show its own text, so a node of its own (an empty "meta",
    // not shown) starts there first.
    void LeaveTagOut(const TRichHtmlTag &ATag, QStringView ASeparator)
    {
        if (FLastShowsNoText) {
            Replace(ATag.Start, ATag.Start, u"<meta />");
            FLastShowsNoText = false;
        }
        Replace(ATag.Start, ATag.End, ASeparator);
        if (!ASeparator.isEmpty() && ASeparator.front() == u'<')
            FLastShowsNoText = false;
    }

    // Whether the output's chain and the importer's frames hold a new
    // element at that place within the bounds.
    bool Fits(const TRichHtmlChain::TPlace &APlace, const TRichHtmlOpen &AOpen, TRichHtmlDisplay ADisplay) const
    {
        const TRichHtmlCounts counts = FOutputChain.CountsAt(APlace, AOpen.RootFrame ? hkBlocks : AOpen.Kind);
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

    // What stands for an element left out: rows and blocks keep their
    // lines apart, cells their words.
    static QStringView Separator(const TRichHtmlElement &AElement)
    {
        switch (AElement.Id) {
        case TRichHtmlId::Td:
        case TRichHtmlId::Th:
            return u" ";
        case TRichHtmlId::Tr:
        case TRichHtmlId::Caption:
            return u"<br />";
        default:
            return AElement.Kind() == hkBlocks ? QStringView(u"<br />") : QStringView();
        }
    }

    // Closes in the output, by tags written at AAt, the input's elements
    // after AFrom that the output holds open, innermost first.
    void CloseInOutput(int AFrom, qsizetype AAt)
    {
        bool hidden = false;
        for (int i = FInputChain.Size() - 1; i > AFrom; --i) {
            const TRichHtmlOpen &open = FInputChain.At(i);
            if (!open.Kept || FOutputChain.IndexOf(open.Link) < 0 || !open.Matchable)
                continue;
            const QString tag = TRichHtmlTagReader::CloseTagFor(open.Name);
            if (tag.isEmpty())
                continue;
            hidden = hidden || FOutputChain.At(FOutputChain.IndexOf(open.Link)).Hidden;
            Replace(AAt, AAt, tag);
            CloseInOutputChain(open.Name);
        }
        // After an element that is not shown, the reader may take the
        // empty node it left for the text that follows, which then is not
        // shown either: a node of its own starts there.
        if (hidden)
            Replace(AAt, AAt, u"<meta />");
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
            return;
        }
        TRichHtmlOpen open;
        open.Name = ATag.Name;
        open.Matchable = ATag.NameKnown;
        open.Id = element.Id;
        open.Kind = element.Kind();
        open.RootFrame = element.Id == TRichHtmlId::Table && DeclaresRootFrame(ATag.Styles);

        const TRichHtmlChain::TPlace inPlace = FInputChain.Place(element.Id);
        if (inPlace.Parent + 1 + inPlace.Made >= MaxFollowedDepth) {
            LeaveTagOut(ATag, Separator(element));
            return;
        }
        TRichHtmlChain::TPlace outPlace = FOutputChain.Place(element.Id);
        bool keep = Fits(outPlace, open, element.Display);
        if (OutputKeepsOpen(inPlace.Parent, outPlace, keep)) {
            CloseInOutput(inPlace.Parent, ATag.Start);
            outPlace = FOutputChain.Place(element.Id);
            keep = Fits(outPlace, open, element.Display);
        }
        // Where the reader would close in the output more than the input
        // closes (a paragraph or list item inside a block or list left out,
        // a row or cell of a table left out), the element is left out: what
        // it holds stays where it is, in its formats.
        if (!keep || ClosesMore(inPlace.Parent, outPlace)) {
            LeaveOut(ATag, element, inPlace, std::move(open));
            return;
        }
        TRichHtmlOpen output = open;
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
        FLastShowsNoText = !ATag.SelfClosed && (element.Id == TRichHtmlId::Table || element.Id == TRichHtmlId::Tr);
    }

    void LeaveOut(const TRichHtmlTag &ATag, const TRichHtmlElement &AElement, const TRichHtmlChain::TPlace &APlace,
                  TRichHtmlOpen AOpen)
    {
        CloseInOutput(APlace.Parent, ATag.Start);
        LeaveTagOut(ATag, Separator(AElement));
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
            // What follows a table left out keeps apart from its last cell.
            LeaveTagOut(ATag, FInputChain.At(found).Id == TRichHtmlId::Table ? QStringView(u" ") : QStringView());
        }
        FInputChain.PopTo(found);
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
