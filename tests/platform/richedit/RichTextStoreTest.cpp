/*
 * Checks the byte form TRichTextStore gives a rich-text document. Save and SaveHtml write
 * Marker(), then a four-byte big-endian length of the UTF-8 HTML, then that HTML compressed by
 * zlib. Load, LoadHtml, PlainText and FirstParagraph read that form back. Bytes that do not start
 * with the marker are read as UTF-8 plain text. Marked bytes that are damaged make every reader
 * throw ERichTextError and leave the target document as it was. Further tests run shared samples
 * and page layouts through a save and load, compare the bytes with a fresh zlib compression, and
 * check which foreign bytes Decodes accepts.
 */
#include "platform/richedit/RichTextStore.h"

#include "platform/richedit/RichViewLayout.h"
#include "tests/platform/richedit/RichTextSamples.h"

#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>

#include <gtest/gtest.h>

#include <zlib.h>

TEST(RichTextStoreTest, DocumentSurvivesTheStoredForm)
{
    QTextDocument doc;
    doc.setHtml(QStringLiteral("<p>Call <b>Anna</b> about the <i>contract</i></p><p>Second line</p>"));
    const QByteArray data = TRichTextStore::Save(doc);

    ASSERT_TRUE(data.startsWith(TRichTextStore::Marker()));
    EXPECT_TRUE(TRichTextStore::IsStoredRichText(data));
    // The document is compressed: the words do not show in the bytes.
    EXPECT_FALSE(data.contains("Anna"));

    QTextDocument back;
    TRichTextStore::Load(data, back);
    EXPECT_EQ(back.toPlainText(), QStringLiteral("Call Anna about the contract\nSecond line"));
    EXPECT_EQ(back.blockCount(), 2);
    // The formatting is kept: the second word is bold.
    QTextCursor cursor(&back);
    // charFormat gives the format of the character before the cursor; "Call " takes positions 0 to
    // 4, so position 6 reads the first letter of the second word, inside the bold run.
    cursor.setPosition(6);
    EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Bold);

    // The stored form holds HTML, so LoadHtml gives back markup that still contains the words.
    EXPECT_TRUE(TRichTextStore::LoadHtml(data).contains(QStringLiteral("Anna")));
}

TEST(RichTextStoreTest, PlainTextAndFirstParagraph)
{
    const QByteArray data = TRichTextStore::SaveHtml(
        QStringLiteral("<p>  </p><p>&nbsp;Shopping list&nbsp;</p><p>milk</p><p>bread<br>butter</p><p></p>"));
    // Trimming works on the ends of the whole text only. The leading non-breaking space goes,
    // while the one after the first line's words stays as a plain blank. The empty last paragraph
    // is dropped, and the soft break in the fourth paragraph comes out as a newline.
    EXPECT_EQ(TRichTextStore::PlainText(data, true), QStringLiteral("Shopping list \nmilk\nbread\nbutter"));
    const QString untrimmed = TRichTextStore::PlainText(data, false);
    // Untrimmed, the non-breaking spaces around the first line stay (as blanks).
    EXPECT_TRUE(untrimmed.startsWith(QStringLiteral(" Shopping list \n")));
    // Untrimmed, the empty last paragraph shows as a final newline.
    EXPECT_TRUE(untrimmed.endsWith(QStringLiteral("butter\n")));
    // FirstParagraph passes over the paragraph of blanks and trims the one it returns, so neither
    // non-breaking space is left.
    EXPECT_EQ(TRichTextStore::FirstParagraph(data), QStringLiteral("Shopping list"));

    // A soft line break keeps the paragraph on one line.
    EXPECT_EQ(TRichTextStore::FirstParagraph(TRichTextStore::SaveHtml(QStringLiteral("<p>one<br>two</p>"))),
              QStringLiteral("one two"));
    // Nothing but blanks: no paragraph.
    EXPECT_TRUE(TRichTextStore::FirstParagraph(TRichTextStore::SavePlainText(QStringLiteral(" \n\t\n"))).isEmpty());
}

TEST(RichTextStoreTest, BytesWithoutTheMarkerArePlainText)
{
    // With no marker at the start, these bytes are read as UTF-8 text as they stand: the umlauts
    // decode and the tags stay literal characters, not formatting.
    const QByteArray data = QStringLiteral("  Grüße\nzweite Zeile <b>not bold</b> ").toUtf8();
    EXPECT_FALSE(TRichTextStore::IsStoredRichText(data));
    EXPECT_EQ(TRichTextStore::PlainText(data, true), QStringLiteral("Grüße\nzweite Zeile <b>not bold</b>"));
    EXPECT_EQ(TRichTextStore::FirstParagraph(data), QStringLiteral("Grüße"));

    QTextDocument doc;
    // Load puts unmarked bytes in as plain text, one block per line, so the single newline gives
    // two blocks.
    TRichTextStore::Load(data, doc);
    EXPECT_EQ(doc.blockCount(), 2);
    EXPECT_TRUE(doc.toPlainText().contains(QStringLiteral("<b>not bold</b>")));

    // Empty bytes are an empty document.
    EXPECT_TRUE(TRichTextStore::PlainText(QByteArray(), true).isEmpty());
    EXPECT_TRUE(TRichTextStore::FirstParagraph(QByteArray()).isEmpty());
    // Even empty HTML is stored with the marker in front; the next check reads it back as empty
    // text.
    EXPECT_EQ(TRichTextStore::SaveHtml(QString()).left(TRichTextStore::Marker().size()), TRichTextStore::Marker());
    EXPECT_TRUE(TRichTextStore::PlainText(TRichTextStore::SaveHtml(QString()), true).isEmpty());
}

// One way of spoiling good stored bytes: Name labels the case in test names and output, and Make
// turns the good bytes into bad ones.
struct DamagedCase
{
    const char *Name;
    QByteArray (*Make)(const QByteArray &AGood);
    friend void PrintTo(const DamagedCase &c, std::ostream *os) { *os << c.Name; }
};

class RichTextStoreDamagedTest : public ::testing::TestWithParam<DamagedCase>
{
};

// Every damaged form must make all four readers throw, and Load must throw before it changes the
// document it was given.
TEST_P(RichTextStoreDamagedTest, RaisesAndLeavesTheDocumentAlone)
{
    // This HTML is 36 bytes long, so its size field reads 00 00 00 24.
    const QByteArray good = TRichTextStore::SaveHtml(QStringLiteral("<p>Some text that is long enough</p>"));
    const QByteArray bad = GetParam().Make(good);
    EXPECT_THROW(TRichTextStore::LoadHtml(bad), ERichTextError);
    EXPECT_THROW(TRichTextStore::PlainText(bad, true), ERichTextError);
    EXPECT_THROW(TRichTextStore::FirstParagraph(bad), ERichTextError);
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("before"));
    EXPECT_THROW(TRichTextStore::Load(bad, doc), ERichTextError);
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("before"));
}

// MarkerOnly lacks the four size bytes and ShortSize has only two of them. Truncated cuts the last
// six bytes of the zlib stream, and TrailingBytes adds three after it. Offsets in the other cases
// count from the end of the marker, where the size field starts.
INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextStoreDamagedTest,
    ::testing::Values(
        DamagedCase{"MarkerOnly", [](const QByteArray &) { return TRichTextStore::Marker(); }},
        DamagedCase{"ShortSize", [](const QByteArray &) { return TRichTextStore::Marker() + QByteArray("\0\0", 2); }},
        DamagedCase{"Truncated", [](const QByteArray &g) { return g.left(g.size() - 6); }},
        DamagedCase{"FlippedByte",
                    [](const QByteArray &g) {
                        QByteArray b = g;
                        // Offset 8 is past the four size bytes, inside the compressed data, so XOR
                        // with 0x5A spoils the stream itself.
                        b[TRichTextStore::Marker().size() + 8] = char(b[TRichTextStore::Marker().size() + 8] ^ 0x5A);
                        return b;
                    }},
        DamagedCase{"WrongSize",
                    [](const QByteArray &g) {
                        QByteArray b = g;
                        // Offset 3 is the low byte of the big-endian size, so for this 36-byte
                        // HTML the field says 37 while the zlib stream stays intact.
                        b[TRichTextStore::Marker().size() + 3] = char(b[TRichTextStore::Marker().size() + 3] + 1);
                        return b;
                    }},
        DamagedCase{"HugeSize",
                    [](const QByteArray &g) {
                        QByteArray b = g;
                        // Offset 0 is the top byte of the size; 0x7F there makes the stated length
                        // at least 0x7F000000, about 2.1 billion bytes.
                        b[TRichTextStore::Marker().size()] = char(0x7F);
                        return b;
                    }},
        DamagedCase{"TrailingBytes", [](const QByteArray &g) { return g + QByteArray("xyz"); }},
        DamagedCase{"NotZlib",
                    [](const QByteArray &) {
                        // A correct size of 5 followed by five bytes that are not a zlib stream.
                        return TRichTextStore::Marker() + QByteArray("\0\0\0\x05hello", 9);
                    }}),
    [](const ::testing::TestParamInfo<DamagedCase> &info) { return std::string(info.param.Name); });

namespace RichTextStoreTestRows {

using RichTextSamples::TSample;

class RichTextStoreRoundTripTest : public ::testing::TestWithParam<TSample>
{
};

TEST_P(RichTextStoreRoundTripTest, DocumentPlainTextAndBriefSurvive)
{
    QTextDocument doc;
    GetParam().Build(doc);
    const QByteArray data = TRichTextStore::Save(doc);
    ASSERT_TRUE(TRichTextStore::Decodes(data));

    QTextDocument back;
    TRichTextStore::Load(data, back);
    EXPECT_EQ(RichTextSamples::Describe(back).toStdString(), RichTextSamples::Describe(doc).toStdString());
    EXPECT_EQ(TRichTextStore::DocumentPlainText(back, true), QString::fromUtf8(GetParam().PlainText));
    EXPECT_EQ(TRichTextStore::PlainText(data, true), QString::fromUtf8(GetParam().PlainText));
    // A sample without its own Brief expects the first line of its plain text with the blanks
    // around it trimmed.
    const QString brief = GetParam().Brief
                              ? QString::fromUtf8(GetParam().Brief)
                              : QString::fromUtf8(GetParam().PlainText).section(QLatin1Char('\n'), 0, 0).trimmed();
    EXPECT_EQ(TRichTextStore::FirstParagraph(data), brief);

    // Once loaded, saving and loading again changes nothing more.
    const QByteArray again = TRichTextStore::Save(back);
    QTextDocument third;
    TRichTextStore::Load(again, third);
    // The first reload may change the HTML; from then on, saving a loaded document must give the
    // same HTML as the save before it.
    EXPECT_EQ(TRichTextStore::LoadHtml(TRichTextStore::Save(third)).toStdString(),
              TRichTextStore::LoadHtml(again).toStdString());
}

INSTANTIATE_TEST_SUITE_P(Samples, RichTextStoreRoundTripTest, ::testing::ValuesIn(RichTextSamples::Samples),
                         [](const ::testing::TestParamInfo<TSample> &info) { return std::string(info.param.Name); });

TEST(RichTextStoreLayoutTest, BackgroundAndMarginsAreKept)
{
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("page"));
    TRichViewLayout layout;
    layout.BackgroundColor = QColor(0x12, 0x34, 0x56);
    layout.BackgroundStyle = TRichViewLayout::bsTiled;
    layout.BackgroundImage = RichTextSamples::SamplePicture(Qt::green, 4);
    layout.LeftMargin = 0;
    layout.TopMargin = 7;
    layout.RightMargin = 20;
    layout.BottomMargin = 3;
    // Every margin differs, one of them zero, so a value read into the wrong side would show.
    layout.ApplyTo(doc);

    QTextDocument back;
    TRichTextStore::Load(TRichTextStore::Save(doc), back);
    const TRichViewLayout read = TRichViewLayout::Of(back);
    EXPECT_EQ(read.BackgroundColor, layout.BackgroundColor);
    EXPECT_EQ(read.BackgroundStyle, TRichViewLayout::bsTiled);
    // A pixel inside the picture must come back green, so the image itself is kept and not only
    // the tiling style.
    EXPECT_EQ(read.BackgroundImage.pixelColor(1, 1), QColor(Qt::green));
    EXPECT_EQ(read.LeftMargin, 0);
    EXPECT_EQ(read.TopMargin, 7);
    EXPECT_EQ(read.RightMargin, 20);
    EXPECT_EQ(read.BottomMargin, 3);

    // A document without a layout of its own has the editor's.
    QTextDocument plain;
    TRichTextStore::Load(TRichTextStore::SaveHtml(QStringLiteral("<p>x</p>")), plain);
    // HTML saved without a layout reads back with no background colour of its own.
    EXPECT_FALSE(TRichViewLayout::Of(plain).BackgroundColor.isValid());
}

TEST(RichTextStoreLayoutTest, PageGivenInPlaceOfTheDocumentsOwn)
{
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("page"));
    TRichViewLayout own;
    own.TopMargin = 11;
    own.ApplyTo(doc);
    TRichViewLayout given;
    given.BackgroundColor = QColor(Qt::yellow);
    given.LeftMargin = 2;

    // A default layout on either side of the given one checks two things: a given layout replaces
    // even the document's own top margin, and nothing of the yellow layout is left over for the
    // next save.
    for (const TRichViewLayout &layout : {TRichViewLayout(), given, TRichViewLayout()}) {
        QTextDocument back;
        TRichTextStore::Load(TRichTextStore::Save(doc, layout), back);
        EXPECT_TRUE(TRichViewLayout::Of(back) == layout);
    }
    QTextDocument back;
    TRichTextStore::Load(TRichTextStore::Save(doc), back);
    // Without a layout argument, Save keeps the layout applied to the document itself.
    EXPECT_TRUE(TRichViewLayout::Of(back) == own);
}

// The stored bytes are zlib's best compression of the HTML, whatever the
// thread compressed before.
TEST(RichTextStoreCompressionTest, SameBytesAsAFreshCompression)
{
    QString big;
    // Numbers from i*7919 % 1009, with a <br> after every thirteenth one from i = 0: i = 0 gives
    // "0<br>" and i = 1 gives "856 ".
    for (int i = 0; i < 40000; ++i)
        big += QString::number(i * 7919 % 1009) + (i % 13 == 0 ? QStringLiteral("<br>") : QStringLiteral(" "));
    // The big text comes round three times, with small and empty texts in between, so output that
    // depended on earlier compressions would differ.
    const QString texts[] = {QStringLiteral("<p>Met in 2004.</p><p>Call in the morning.</p>"), big, QString(),
                             QStringLiteral("<p>Met in 2004.</p>"), big.left(300), big};
    for (const QString &html : texts) {
        const QByteArray utf8 = html.toUtf8();
        // compressBound is zlib's worst-case size for the input, so compress2 fits in one call and
        // sets length to the bytes it actually wrote.
        uLongf length = compressBound(static_cast<uLong>(utf8.size()));
        QByteArray expected(static_cast<qsizetype>(length), Qt::Uninitialized);
        ASSERT_EQ(compress2(reinterpret_cast<Bytef *>(expected.data()), &length,
                            reinterpret_cast<const Bytef *>(utf8.constData()), static_cast<uLong>(utf8.size()),
                            Z_BEST_COMPRESSION),
                  Z_OK);
        expected.resize(static_cast<qsizetype>(length));
        const quint32 size = static_cast<quint32>(utf8.size());
        // Most significant byte first: 300 bytes of HTML give 00 00 01 2C, and the empty text
        // gives four zero bytes.
        const char sizeBytes[] = {char(size >> 24), char((size >> 16) & 0xFF), char((size >> 8) & 0xFF),
                                  char(size & 0xFF)};
        expected.prepend(sizeBytes, 4);
        const QByteArray stored = TRichTextStore::SaveHtml(html);
        EXPECT_EQ(stored, TRichTextStore::Marker() + expected) << utf8.size() << " bytes of HTML";
        // LoadHtml must give back exactly the HTML that was saved, the empty string included.
        EXPECT_EQ(TRichTextStore::LoadHtml(stored), html);
    }
}

TEST(RichTextStoreDecodesTest, ForeignBytesDoNotDecode)
{
    // Empty bytes decode, matching their reading as an empty document.
    EXPECT_TRUE(TRichTextStore::Decodes(QByteArray()));
    EXPECT_TRUE(TRichTextStore::Decodes(QByteArray("plain text\r\nsecond line")));
    // What another program wrote: binary bytes, or text in a legacy code page.
    EXPECT_FALSE(TRichTextStore::Decodes(QByteArray("-8\0\x03\x01RVF", 8)));
    // The byte 0xFC never occurs in UTF-8, so these bytes fail as text.
    EXPECT_FALSE(TRichTextStore::Decodes(QByteArray("Gr\xfc\xdf" "e")));
    // A marker followed by a body that is not zlib does not decode either; this is the same body
    // as the NotZlib damaged case.
    EXPECT_FALSE(TRichTextStore::Decodes(TRichTextStore::Marker() + QByteArray("\0\0\0\x05hello", 9)));
}

} // namespace RichTextStoreTestRows
