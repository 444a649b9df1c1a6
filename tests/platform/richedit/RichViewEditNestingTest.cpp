#include "platform/richedit/RichViewEdit.h"

#include "platform/richedit/RichHtmlNesting.h"
#include "tests/platform/richedit/RichTextSamples.h"

#include <QtCore/QMimeData>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtGui/QTextFrame>
#include <QtGui/QTextTable>

#include <gtest/gtest.h>

namespace RichViewEditNestingTestRows {

using RichTextSamples::DeepestTables;

// The editor, its pasting open to the test.
class TPastingEdit : public TRichViewEdit
{
public:
    using TRichViewEdit::insertFromMimeData;
};

// Inserts tables in tables through the editor, each of a row of two cells,
// the caret going into the first cell of each.
void NestTables(TRichViewEdit &AEdit, int ACount)
{
    for (int i = 0; i < ACount; ++i) {
        const int at = AEdit.textCursor().position();
        ASSERT_TRUE(AEdit.CanInsertTable());
        ASSERT_TRUE(AEdit.InsertTable(1, 2));
        auto *table = qobject_cast<QTextTable *>(AEdit.document()->frameAt(at + 1));
        ASSERT_NE(table, nullptr);
        AEdit.setTextCursor(table->cellAt(0, 0).firstCursorPosition());
    }
}

int FramesOf(const QTextFrame *AFrame)
{
    int frames = 1;
    for (const QTextFrame *child : AFrame->childFrames())
        frames += FramesOf(child);
    return frames;
}

// In tables nested as deeply as they may be, the editor inserts no table
// (the window says so); one level up it does.
TEST(RichViewEditNestingTest, TablesGoInNoDeeperThanTheBound)
{
    TRichViewEdit edit;
    NestTables(edit, TRichHtmlNesting::MaxTables);
    EXPECT_EQ(DeepestTables(*edit.document()), TRichHtmlNesting::MaxTables);
    const int frames = FramesOf(edit.document()->rootFrame());
    EXPECT_FALSE(edit.CanInsertTable());
    EXPECT_FALSE(edit.InsertTable(2, 2));
    EXPECT_EQ(FramesOf(edit.document()->rootFrame()), frames);

    // The second cell of the table around the innermost one.
    QTextCursor cursor = edit.textCursor();
    auto *inner = qobject_cast<QTextTable *>(cursor.currentFrame());
    ASSERT_NE(inner, nullptr);
    auto *around = qobject_cast<QTextTable *>(inner->parentFrame());
    ASSERT_NE(around, nullptr);
    edit.setTextCursor(around->cellAt(0, 1).firstCursorPosition());
    EXPECT_TRUE(edit.CanInsertTable());
    EXPECT_TRUE(edit.InsertTable(2, 2));
    EXPECT_EQ(FramesOf(edit.document()->rootFrame()), frames + 1);
    EXPECT_EQ(DeepestTables(*edit.document()), TRichHtmlNesting::MaxTables);
}

// Pasted HTML (and Qt's own rich text) nests no deeper than the bound,
// counting the tables around the caret; all its text goes in.
TEST(RichViewEditNestingTest, PastedHtmlCountsTheTablesAroundTheCaret)
{
    QString html;
    for (const char *word : {"one", "two", "three"})
        html += QStringLiteral("<table border=\"1\"><tr><td>%1 ").arg(QLatin1String(word));
    html += QStringLiteral("</td></tr></table></td></tr></table></td></tr></table>");
    for (const char *format : {"text/html", "application/x-qrichtext"}) {
        SCOPED_TRACE(format);
        TPastingEdit edit;
        NestTables(edit, TRichHtmlNesting::MaxTables - 2);
        QMimeData mime;
        mime.setData(QLatin1String(format), html.toUtf8());
        mime.setText(QStringLiteral("one two three"));
        edit.insertFromMimeData(&mime);
        EXPECT_EQ(DeepestTables(*edit.document()), TRichHtmlNesting::MaxTables);
        EXPECT_EQ(edit.PlainText(true).simplified(), QStringLiteral("one two three"));
    }

    // Ten thousand levels pasted at the top.
    QString deep;
    for (int i = 0; i < 10000; ++i)
        deep += QStringLiteral("<table><tr><td>w%1 ").arg(i);
    TPastingEdit edit;
    QMimeData mime;
    mime.setHtml(deep);
    edit.insertFromMimeData(&mime);
    EXPECT_EQ(DeepestTables(*edit.document()), TRichHtmlNesting::MaxTables);
    EXPECT_TRUE(edit.PlainText(true).endsWith(QStringLiteral("w9999")));
}

// RTF read into tables nested as deeply as they may be puts its table's
// cells in as paragraphs; a level up, it inserts the table.
TEST(RichViewEditNestingTest, RtfTablesAtTheBoundBecomeParagraphs)
{
    const QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}"
                           "\\trowd\\cellx2000\\cellx4000\\pard\\intbl a1\\cell b1\\cell\\row"
                           "\\trowd\\cellx2000\\cellx4000\\pard\\intbl a2\\cell b2\\cell\\row"
                           "\\pard after\\par}";
    for (const int around : {TRichHtmlNesting::MaxTables - 1, TRichHtmlNesting::MaxTables}) {
        SCOPED_TRACE(around);
        TRichViewEdit edit;
        NestTables(edit, around);
        edit.InsertRtf(rtf);
        EXPECT_EQ(DeepestTables(*edit.document()), TRichHtmlNesting::MaxTables);
        EXPECT_EQ(edit.PlainText(true).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
                  (QStringList{QStringLiteral("a1"), QStringLiteral("b1"), QStringLiteral("a2"),
                               QStringLiteral("b2"), QStringLiteral("after")}));
    }
}

} // namespace RichViewEditNestingTestRows
