/*
 * Tests TRtfReader::Read, which parses RTF bytes and inserts the result into a QTextDocument at a
 * given cursor. Most tests read into an empty document and compare the untrimmed text from
 * TRichTextStore::DocumentPlainText. They then inspect block, character, list, table and image
 * formats at words found in the document. A parameterised suite checks that groups the reader
 * drops take no text with them on either side. Further tests check that input that is not RTF, or
 * that nests too deeply, throws ERtfError, and that insertion happens at the cursor.
 */
#include "platform/richedit/RtfReader.h"

#include "platform/richedit/RichTextStore.h"
#include "platform/richedit/RichViewImages.h"
#include "tests/platform/richedit/RichTextSamples.h"

#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtGui/QTextList>
#include <QtGui/QTextTable>

#include <gtest/gtest.h>

namespace RtfReaderTestRows {

// Hex picture data spliced into the \pict group below; the test expects its first pixel to read
// back red.
const char RedPixelsHex[] = "89504e470d0a1a0a0000000d4948445200000002000000020802000000fdd49a730000001049444154789c63f8"
                            "cfc000440c100a001fee03fd8b5f14d40000000049454e44ae426082";

QString ReadRtf(const QByteArray &ARtf, QTextDocument &ADocument)
{
    QTextCursor cursor(&ADocument);
    TRtfReader::Read(ARtf, cursor);
    // Untrimmed, so blanks and empty paragraphs at the ends stay visible to the tests.
    return TRichTextStore::DocumentPlainText(ADocument, false);
}

QTextCharFormat FormatAt(QTextDocument &ADocument, const QString &AText)
{
    const QTextCursor found = ADocument.find(AText);
    QTextCursor cursor(&ADocument);
    // charFormat reports the character before the cursor, so one past the match start gives the
    // format of the match's first character.
    cursor.setPosition(found.selectionStart() + 1);
    return cursor.charFormat();
}

// What a word processor writes: a style sheet, document information, a
// header, code-page text in a font of its own charset, a list table, a
// hyperlink field, a merged table row and a picture.
TEST(RtfReaderTest, ReadsWhatAWordProcessorWrites)
{
    const QByteArray rtf = QByteArray(
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1"
        "{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}{\\f1\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}"
        "{\\f2\\fnil\\fcharset2 Symbol;}}"
        "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
        "{\\stylesheet{\\s0 Normal;}{\\s1 heading 1;}}"
        "{\\info{\\title Secret title}{\\author Someone}}"
        "{\\*\\generator Writer 1.0;}"
        "{\\header \\pard Header text\\par}"
        "{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc23{\\leveltext\\'01\\u-3913 ?;}}"
        "{\\listlevel\\levelnfc0{\\leveltext\\'02\\'00.;}}\\listid100}"
        "{\\list{\\listlevel\\levelnfc0{\\leveltext\\'02\\'00.;}}\\listid200}}"
        "{\\*\\listoverridetable{\\listoverride\\listid100\\listoverridecount0\\ls1}"
        "{\\listoverride\\listid200\\listoverridecount0\\ls2}}"
        "\\pard\\qc\\sb120\\sa240 {\\b\\fs32 Title}\\par"
        "\\pard\\f0\\fs20 Caf\\'e9 \\cf1 red\\cf0  {\\f1\\'d6\\'d0\\'ce\\'c4} \\u8364?uro"
        " {\\super 2}{\\sub x}{\\strike gone}{\\ul under\\ulnone plain}\\par"
        "{\\listtext\\f2\\'b7\\tab}\\pard\\ls1\\li720\\fi-360 milk\\par"
        "{\\listtext\\f2\\'b7\\tab}\\pard\\ls1\\li720\\fi-360 bread\\par"
        "{\\listtext 1.\\tab}\\pard\\ls2\\li720\\fi-360 first\\par"
        "\\pard {\\field{\\*\\fldinst{HYPERLINK \"http://example.com/\" \\\\o \"tip\"}}"
        "{\\fldrslt{\\ul\\cf2 link text}}} and {\\field{\\*\\fldinst PAGE}{\\fldrslt 7}}\\par"
        "\\trowd\\trgaph108\\clmgf\\cellx2000\\clmrg\\cellx4000\\cellx6000"
        "\\pard\\intbl wide\\cell\\cell right\\cell\\row"
        "\\trowd\\cellx2000\\cellx4000\\cellx6000\\pard\\intbl a\\cell b\\cell c\\cell\\row"
        "\\pard {\\*\\shppict{\\pict\\pngblip\\picw2\\pich2\\picwgoal300\\pichgoal300 ")
        + RedPixelsHex
        + "}}{\\nonshppict{\\pict\\wmetafile8 0102}} end\\par}";

    QTextDocument doc;
    const QString text = ReadRtf(rtf, doc);
    EXPECT_EQ(text.toStdString(), QStringLiteral("Title\nCafé red 中文 €uro 2xgoneunderplain\nmilk\nbread\nfirst\nlink text and 7\n"
                                   "wide\nright\na\nb\nc\n end").toStdString());
    EXPECT_FALSE(text.contains(QStringLiteral("Header")));
    EXPECT_FALSE(text.contains(QStringLiteral("Secret")));

    const QTextBlock title = doc.begin();
    EXPECT_EQ(title.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // \sb120 and \sa240 are twips: 6 pt and 12 pt, which give 8 and 16 at four pixels per three
    // points.
    EXPECT_EQ(qRound(title.blockFormat().topMargin()), 8);
    EXPECT_EQ(qRound(title.blockFormat().bottomMargin()), 16);
    EXPECT_EQ(FormatAt(doc, QStringLiteral("Title")).fontWeight(), QFont::Bold);
    // \fs32 counts half points, so the title is 16 pt.
    EXPECT_EQ(FormatAt(doc, QStringLiteral("Title")).fontPointSize(), 16);

    EXPECT_EQ(FormatAt(doc, QStringLiteral("Café")).fontFamilies().toStringList().value(0),
              QStringLiteral("Times New Roman"));
    // Colour table entries count from the empty first one as 0, so \cf1 is 255,0,0 and \cf2, used
    // for the link, is blue.
    EXPECT_EQ(FormatAt(doc, QStringLiteral("red")).foreground().color(), QColor(Qt::red));
    // The \'xx bytes of font 1, in its name and in the run alike, are decoded through its
    // \fcharset134 code page.
    EXPECT_EQ(FormatAt(doc, QStringLiteral("中文")).fontFamilies().toStringList().value(0), QStringLiteral("宋体"));
    EXPECT_EQ(FormatAt(doc, QStringLiteral("2")).verticalAlignment(), QTextCharFormat::AlignSuperScript);
    EXPECT_EQ(FormatAt(doc, QStringLiteral("x")).verticalAlignment(), QTextCharFormat::AlignSubScript);
    EXPECT_TRUE(FormatAt(doc, QStringLiteral("gone")).fontStrikeOut());
    EXPECT_TRUE(FormatAt(doc, QStringLiteral("under")).fontUnderline());
    EXPECT_FALSE(FormatAt(doc, QStringLiteral("plain")).fontUnderline());

    const QTextBlock one = doc.find(QStringLiteral("milk")).block();
    ASSERT_NE(one.textList(), nullptr);
    // \ls1 leads through the override table to list 100, whose first level has \levelnfc23, a
    // bullet, read as a disc. \ls2 leads to list 200, whose \levelnfc0 gives a decimal list.
    EXPECT_EQ(one.textList()->format().style(), QTextListFormat::ListDisc);
    EXPECT_EQ(doc.find(QStringLiteral("bread")).block().textList(), one.textList());
    const QTextBlock first = doc.find(QStringLiteral("first")).block();
    ASSERT_NE(first.textList(), nullptr);
    EXPECT_EQ(first.textList()->format().style(), QTextListFormat::ListDecimal);

    const QTextCharFormat link = FormatAt(doc, QStringLiteral("link text"));
    EXPECT_TRUE(link.isAnchor());
    // The target comes from the HYPERLINK instruction, while the visible text and its blue colour
    // come from the field result.
    EXPECT_EQ(link.anchorHref(), QStringLiteral("http://example.com/"));
    EXPECT_EQ(link.foreground().color(), QColor(Qt::blue));
    // A PAGE field gives only its result, "7", as ordinary text; FormatAt on " 7" reads the blank
    // just before it.
    EXPECT_FALSE(FormatAt(doc, QStringLiteral(" 7")).isAnchor());

    QTextCursor inTable = doc.find(QStringLiteral("wide"));
    QTextTable *table = inTable.currentTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), 2);
    EXPECT_EQ(table->columns(), 3);
    // \clmgf starts a merge and \clmrg joins the next cell to it, so row 0 has one cell over
    // columns 0 and 1 and "right" in column 2. The merged-away cell adds no line of text.
    EXPECT_EQ(table->cellAt(0, 0).columnSpan(), 2);
    EXPECT_EQ(table->cellAt(0, 2).firstCursorPosition().block().text(), QStringLiteral("right"));
    EXPECT_EQ(table->cellAt(1, 1).firstCursorPosition().block().text(), QStringLiteral("b"));

    // The picture is kept as PNG at its shown size; the metafile stand-in is not read.
    const QTextBlock last = doc.lastBlock();
    int pictures = 0;
    for (auto it = last.begin(); !it.atEnd(); ++it)
        if (it.fragment().charFormat().isImageFormat()) {
            ++pictures;
            const QTextImageFormat image = it.fragment().charFormat().toImageFormat();
            EXPECT_TRUE(image.name().startsWith(QStringLiteral("data:image/png;base64,")));
            // \picwgoal300 is 300 twips, which is 15 pt, or 20 pixels at four per three points.
            EXPECT_EQ(qRound(image.width()), 20);
            EXPECT_EQ(TRichViewImages::Image(doc, image.name()).pixelColor(0, 0), QColor(Qt::red));
        }
    // Only the \shppict picture is inserted; the \nonshppict group is skipped.
    EXPECT_EQ(pictures, 1);
}

TEST(RtfReaderTest, OldStyleNumberingSeparatorAndLineSpacing)
{
    const QByteArray rtf =
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}"
        "\\pard{\\pntext\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf1{\\pntxtb\\'b7}}\\sl360\\slmult1 dot\\par"
        "\\pard{\\pntext 1.\\tab}{\\*\\pn\\pnlvlbody\\pndec}\\sl-300\\slmult0 num\\par"
        "\\pard\\brdrb\\brdrs\\brdrw15 \\par"
        "\\pard\\qr\\sl280\\slmult0 after}";
    QTextDocument doc;
    // The \pntext groups add no text, and the bordered empty paragraph reads as "-".
    EXPECT_EQ(ReadRtf(rtf, doc), QStringLiteral("dot\nnum\n-\nafter"));
    const QTextBlock dot = doc.begin();
    ASSERT_NE(dot.textList(), nullptr);
    EXPECT_EQ(dot.textList()->format().style(), QTextListFormat::ListDisc);
    EXPECT_EQ(dot.blockFormat().lineHeightType(), int(QTextBlockFormat::ProportionalHeight));
    // \sl360 with \slmult1 means 360/240 = 1.5 lines, kept as a proportional height of 150.
    EXPECT_EQ(qRound(dot.blockFormat().lineHeight()), 150);
    const QTextBlock num = dot.next();
    ASSERT_NE(num.textList(), nullptr);
    EXPECT_EQ(num.textList()->format().style(), QTextListFormat::ListDecimal);
    EXPECT_EQ(num.blockFormat().lineHeightType(), int(QTextBlockFormat::FixedHeight));
    // A negative \sl with \slmult0 is an exact height: 300 twips = 15 pt = 20 pixels, stored as
    // fixed.
    EXPECT_EQ(qRound(num.blockFormat().lineHeight()), 20);
    EXPECT_TRUE(num.next().blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth));
    const QTextBlock after = doc.lastBlock();
    EXPECT_TRUE(after.blockFormat().alignment() & Qt::AlignRight);
    // A positive \sl with \slmult0 becomes a minimum height.
    EXPECT_EQ(after.blockFormat().lineHeightType(), int(QTextBlockFormat::MinimumHeight));
}

// An RTF snippet and the exact untrimmed plain text it must read as.
struct TSkippedCase
{
    const char *Name;
    const char *Rtf;
    const char *Text;
    friend void PrintTo(const TSkippedCase &ACase, std::ostream *AOut) { *AOut << ACase.Name; }
};

class RtfReaderSkipsTest : public ::testing::TestWithParam<TSkippedCase>
{
};

// Features we do not read leave the text around them intact.
TEST_P(RtfReaderSkipsTest, KeepsTheTextAround)
{
    QTextDocument doc;
    EXPECT_EQ(ReadRtf(QByteArray(GetParam().Rtf), doc).toStdString(), std::string(GetParam().Text));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RtfReaderSkipsTest,
    ::testing::Values(
        TSkippedCase{"UnknownDestination", "{\\rtf1 a{\\*\\unknowndest hidden {nested}}b}", "ab"},
        TSkippedCase{"Footnote", "{\\rtf1 word{\\footnote \\pard note\\par} end}", "word end"},
        TSkippedCase{"Metafile", "{\\rtf1 x{\\pict\\wmetafile8\\picw10\\pich10 0102ff}y}", "xy"},
        TSkippedCase{"ObjectShowsItsResult",
                     "{\\rtf1 {\\object\\objemb{\\*\\objclass Excel}{\\*\\objdata 0102}{\\result shown}}}", "shown"},
        TSkippedCase{"UnicodeSkipsItsFallback", "{\\rtf1\\uc2 \\u21704\\'c4\\'e3\\u22909?" "?!}", "哈好!"},
        TSkippedCase{"Binary", "{\\rtf1 a{\\pict\\pngblip\\bin3 {}\\}b}", "ab"},
        TSkippedCase{"EscapedCharacters", "{\\rtf1 \\{x\\} \\\\ \\~y\\_z\\-w \\emdash\\endash}",
                     "{x} \\  y\u2011zw \u2014\u2013"},
        TSkippedCase{"UnbalancedEnd", "{\\rtf1 {\\b open text", "open text"},
        TSkippedCase{"BrokenHexEscape", "{\\rtf1 a\\'zzb}", "azzb"},
        TSkippedCase{"DamagedPicture", "{\\rtf1 a{\\pict\\pngblip 0011223344}b}", "ab"}),
    [](const ::testing::TestParamInfo<TSkippedCase> &info) { return std::string(info.param.Name); });

TEST(RtfReaderTest, RefusesWhatIsNoRtf)
{
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("kept"));
    QTextCursor cursor(&doc);
    // Both plain text and empty bytes are refused before anything is inserted, so "kept" remains
    // the whole document.
    EXPECT_THROW(TRtfReader::Read(QByteArray("plain text, no RTF"), cursor), ERtfError);
    EXPECT_THROW(TRtfReader::Read(QByteArray(), cursor), ERtfError);
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("kept"));
    // Blanks and line breaks may come before the opening {\rtf.
    EXPECT_TRUE(TRtfReader::LooksLikeRtf(QByteArray("\r\n  {\\rtf1 x}")));

    // Nesting beyond any real document is refused, not followed to a crash.
    const QByteArray deep = "{\\rtf1 " + QByteArray(100000, '{') + "x" + QByteArray(100000, '}') + "}";
    QTextDocument other;
    QTextCursor otherCursor(&other);
    // A hundred thousand nested groups are refused with ERtfError.
    EXPECT_THROW(TRtfReader::Read(deep, otherCursor), ERtfError);
}

TEST(RtfReaderTest, InsertsAtTheCursor)
{
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("start end"));
    QTextCursor cursor(&doc);
    cursor.setPosition(6);
    // Position 6 is after "start ". The RTF inserts "bold ", a paragraph break and "second ", and
    // the remaining "end" follows in the new paragraph.
    TRtfReader::Read("{\\rtf1 {\\b bold} \\par second }", cursor);
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("start bold \nsecond end"));
}

} // namespace RtfReaderTestRows
