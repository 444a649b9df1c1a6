/*
 * Builds documents through TRichViewEdit's own commands, one TEditorCase per construct. Each
 * document must keep its paragraph text and its stored bytes through three rounds of LoadFromBytes
 * and SaveToBytes. The helpers first move the editor's caret to the end, so each case appends its
 * parts in order. Paragraphs flattens a document to its block texts joined by slashes, for
 * comparison with the case's PlainText. A last test loads HTML stored with a table and checks that
 * no empty paragraph appears after it.
 */
#include "platform/richedit/RichTextStore.h"
#include "platform/richedit/RichViewEdit.h"
#include "tests/platform/richedit/RichTextSamples.h"

#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextList>
#include <QtGui/QTextTable>

#include <gtest/gtest.h>

#include <functional>

// Documents made the way the rich-text editor makes them (its table, list,
// link, picture and separator commands, and typing after them) keep their
// stored form when they are loaded and saved again: nothing grows, nothing
// is lost, however often a comment is opened and saved.
namespace RichViewEditRoundTripTests {

// Build drives a fresh editor, and PlainText is the Paragraphs form its document must have both
// before saving and after each reload.
struct TEditorCase
{
    const char *Name;
    std::function<void(TRichViewEdit &)> Build;
    const char *PlainText;  // paragraphs joined by "/"
    friend void PrintTo(const TEditorCase &ACase, std::ostream *AOut) { *AOut << ACase.Name; }
};

// Sets the editor's own caret to the document end, so editor commands such as InsertTable act
// there, and returns a copy of that cursor for direct edits.
QTextCursor End(TRichViewEdit &AEdit)
{
    QTextCursor cursor(AEdit.document());
    cursor.movePosition(QTextCursor::End);
    AEdit.setTextCursor(cursor);
    return cursor;
}

void Type(TRichViewEdit &AEdit, const QString &AText)
{
    QTextCursor cursor = End(AEdit);
    cursor.insertText(AText);
}

void NewParagraph(TRichViewEdit &AEdit)
{
    End(AEdit).insertBlock();
}

// A table of two rows and columns as the editor inserts it, with "123 x" and
// "456 y" in its first and last cell; the caret then stands after the table.
void InsertTable(TRichViewEdit &AEdit)
{
    End(AEdit);
    AEdit.InsertTable(2, 2);
    const QList<QTextFrame *> frames = AEdit.document()->rootFrame()->childFrames();
    // The new table is taken as the last frame directly under the root, because it was inserted at
    // the end of the document.
    auto *table = frames.isEmpty() ? nullptr : qobject_cast<QTextTable *>(frames.last());
    ASSERT_NE(table, nullptr);
    // Text goes into the first and last cell only, so a 2 by 2 table reads as "123 x", "", "",
    // "456 y" in Paragraphs, which is "123 x///456 y".
    table->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("123 x"));
    table->cellAt(1, 1).firstCursorPosition().insertText(QStringLiteral("456 y"));
    End(AEdit);
}

void ToggleList(TRichViewEdit &AEdit, QTextListFormat::Style AStyle)
{
    QTextListFormat format;
    format.setStyle(AStyle);
    format.setIndent(1);
    // Turns the block at the editor's caret into a new list of the given style, one indent deep.
    AEdit.textCursor().createList(format);
}

void InsertLink(TRichViewEdit &AEdit, const QString &ATarget)
{
    QTextCharFormat format;
    format.setAnchor(true);
    format.setAnchorHref(ATarget);
    format.setFontUnderline(true);
    format.setForeground(QColor(Qt::darkGreen));
    End(AEdit).insertText(ATarget, format);
    // Resets the editor's current character format, so the link format is not the editor's format
    // for what follows.
    AEdit.setCurrentCharFormat(QTextCharFormat());
}

QString Paragraphs(const QTextDocument &ADocument)
{
    QStringList lines;
    for (QTextBlock block = ADocument.begin(); block.isValid(); block = block.next())
        lines << block.text().remove(QChar::ObjectReplacementCharacter);
    return lines.join(QLatin1Char('/'));
}

// The text after a table goes into the block that follows it, so TableAtTheEnd ends in an empty
// paragraph. NewParagraph after a table adds a second, empty one.
const TEditorCase CEditorCases[] = {
    {"TextAfterATable",
     [](TRichViewEdit &e) {
         Type(e, QStringLiteral("before"));
         InsertTable(e);
         Type(e, QStringLiteral("after table"));
     },
     "before/123 x///456 y/after table"},
    {"EmptyLineAfterATable",
     [](TRichViewEdit &e) {
         Type(e, QStringLiteral("before"));
         InsertTable(e);
         NewParagraph(e);
         Type(e, QStringLiteral("after a blank line"));
     },
     "before/123 x///456 y//after a blank line"},
    {"TableAtTheEnd",
     [](TRichViewEdit &e) {
         Type(e, QStringLiteral("before"));
         InsertTable(e);
     },
     "before/123 x///456 y/"},
    {"ListAfterATable",
     [](TRichViewEdit &e) {
         Type(e, QStringLiteral("before"));
         InsertTable(e);
         ToggleList(e, QTextListFormat::ListDisc);
         Type(e, QStringLiteral("one"));
         NewParagraph(e);
         Type(e, QStringLiteral("two"));
     },
     "before/123 x///456 y/one/two"},
    {"RightAlignedAfterATable",
     [](TRichViewEdit &e) {
         Type(e, QStringLiteral("before"));
         InsertTable(e);
         QTextBlockFormat right;
         right.setAlignment(Qt::AlignRight);
         End(e).mergeBlockFormat(right);
         Type(e, QStringLiteral("right"));
     },
     "before/123 x///456 y/right"},
    {"TwoTables",
     [](TRichViewEdit &e) {
         Type(e, QStringLiteral("before"));
         InsertTable(e);
         InsertTable(e);
         Type(e, QStringLiteral("end"));
     },
     "before/123 x///456 y//123 x///456 y/end"},
    {"SeparatorRightAfterATable",
     [](TRichViewEdit &e) {
         Type(e, QStringLiteral("before"));
         InsertTable(e);
         e.InsertSeparator();
         Type(e, QStringLiteral("below"));
     },
     "before/123 x///456 y//below"},
    {"TableInACell",
     [](TRichViewEdit &e) {
         Type(e, QStringLiteral("before"));
         InsertTable(e);
         const QList<QTextFrame *> frames = e.document()->rootFrame()->childFrames();
         auto *outer = qobject_cast<QTextTable *>(frames.last());
         e.setTextCursor(outer->cellAt(0, 1).firstCursorPosition());
         e.InsertTable(1, 1);
         // The outer cell's last position lies after the inner table, so the text goes into the
         // block that follows it. The cell then reads as an empty first block, the inner cell's
         // empty block, and "in the cell".
         QTextCursor cursor = outer->cellAt(0, 1).lastCursorPosition();
         cursor.insertText(QStringLiteral("in the cell"));
         Type(e, QStringLiteral("after"));
     },
     "before/123 x///in the cell//456 y/after"},
    {"Lists",
     [](TRichViewEdit &e) {
         Type(e, QStringLiteral("shopping"));
         NewParagraph(e);
         ToggleList(e, QTextListFormat::ListDisc);
         Type(e, QStringLiteral("milk"));
         NewParagraph(e);
         Type(e, QStringLiteral("bread"));
         NewParagraph(e);
         ToggleList(e, QTextListFormat::ListDecimal);
         Type(e, QStringLiteral("first"));
     },
     "shopping/milk/bread/first"},
    {"Link",
     [](TRichViewEdit &e) {
         Type(e, QStringLiteral("See "));
         InsertLink(e, QStringLiteral("https://example.org/a?b=1&c=2"));
         Type(e, QStringLiteral(" now"));
     },
     "See https://example.org/a?b=1&c=2 now"},
    {"PictureAndSeparator",
     [](TRichViewEdit &e) {
         Type(e, QStringLiteral("png "));
         End(e);
         e.InsertPictureData(RichTextSamples::SamplePictureBytes(Qt::red, "PNG"));
         Type(e, QStringLiteral(" after"));
         End(e);
         e.InsertSeparator();
         Type(e, QStringLiteral("below"));
     },
     "png  after//below"},
};

class RichViewEditRoundTrip : public ::testing::TestWithParam<TEditorCase>
{
};

TEST_P(RichViewEditRoundTrip, LoadingAndSavingAgainKeepsTheStoredForm)
{
    TRichViewEdit edit;
    GetParam().Build(edit);
    // The built document is checked before any save, so a failure here lies in the construct, not
    // in the round trip.
    ASSERT_EQ(Paragraphs(*edit.document()).toStdString(), std::string(GetParam().PlainText));
    const QByteArray saved = edit.SaveToBytes();

    QByteArray again = saved;
    // Each round reopens the bytes saved by the round before, so growth or loss that builds up
    // over repeated opening would show by round three.
    for (int round = 1; round <= 3; ++round) {
        TRichViewEdit reopened;
        reopened.LoadFromBytes(again);
        EXPECT_EQ(Paragraphs(*reopened.document()).toStdString(), std::string(GetParam().PlainText)) << "round " << round;
        again = reopened.SaveToBytes();
        EXPECT_EQ(TRichTextStore::LoadHtml(again).toStdString(), TRichTextStore::LoadHtml(saved).toStdString())
            << "round " << round;
        // The bytes themselves, not only the HTML, must equal the first save.
        EXPECT_EQ(again, saved) << "round " << round;
    }
}

// Comments stored before: the empty line that a table gained when it was
// read is not shown, and goes with the next save.
TEST(RichViewEditRoundTrip, AStoredTableDoesNotGainALineWhenRead)
{
    // A table of two one-cell rows, stored as HTML without passing through the editor.
    const QByteArray stored = TRichTextStore::SaveHtml(
        QStringLiteral("<p>before</p><table border='1'><tr><td>123 x</td></tr><tr><td>456 y</td></tr></table>"
                       "<p>after table</p>"));
    TRichViewEdit edit;
    edit.LoadFromBytes(stored);
    // Once the editor has loaded the table, no empty paragraph stands between it and "after
    // table".
    EXPECT_EQ(Paragraphs(*edit.document()), QStringLiteral("before/123 x/456 y/after table"));
    EXPECT_EQ(TRichTextStore::PlainText(stored, false), QStringLiteral("before\n123 x\n456 y\nafter table"));
}

INSTANTIATE_TEST_SUITE_P(Constructs, RichViewEditRoundTrip, ::testing::ValuesIn(CEditorCases),
                         [](const ::testing::TestParamInfo<TEditorCase> &info) { return std::string(info.param.Name); });

} // namespace RichViewEditRoundTripTests
