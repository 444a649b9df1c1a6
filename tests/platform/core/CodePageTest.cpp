#include "platform/core/CodePage.h"

#include "platform/core/PlatformSettings.h"
#include "tests/support/TestText.h"

#include <gtest/gtest.h>

#include <QtCore/QList>
#include <QtCore/QStringList>

#include <thread>

namespace {

class CodePage : public ::testing::Test
{
protected:
    void TearDown() override { TPlatformSettings::Instance().Reset(); }
};

const QString China = QStringLiteral("\u4E2D\u56FD");
const QByteArray ChinaGbk("\xD6\xD0\xB9\xFA", 4);

TEST_F(CodePage, Cp1252EuroSignRoundTrip)
{
    const QString text = QStringLiteral("5 \u20AC caf\u00E9");
    const QByteArray bytes("5 \x80 caf\xE9");
    EXPECT_EQ(TCodePage::Encode(text, QStringLiteral("CP1252")), bytes);
    EXPECT_EQ(TCodePage::Decode(bytes, QStringLiteral("CP1252")), text);
    // A number alone names the same code page.
    EXPECT_EQ(TCodePage::Encode(text, QStringLiteral("1252")), bytes);
}

TEST_F(CodePage, GbkAndCp936)
{
    for (const QString &codePage : {QStringLiteral("GBK"), QStringLiteral("CP936")}) {
        EXPECT_TRUE(TCodePage::IsKnown(codePage)) << qPrintable(codePage);
        EXPECT_EQ(TCodePage::Encode(QStringLiteral("a") + China, codePage), "a" + ChinaGbk);
        EXPECT_EQ(TCodePage::Decode("a" + ChinaGbk, codePage), QStringLiteral("a") + China);
    }
}

TEST_F(CodePage, UnmappableCharactersBecomeOneQuestionMarkEach)
{
    // U+1F600 is a surrogate pair in the text, still one character.
    const QString text = QStringLiteral("a") + China + QStringLiteral("b\U0001F600c");
    EXPECT_EQ(TCodePage::Encode(text, QStringLiteral("CP1252")), QByteArray("a??b?c"));
    // A lone surrogate is no character of any code page either.
    EXPECT_EQ(TCodePage::Encode(QString(QChar(0xD800)) + QStringLiteral("x"), QStringLiteral("GBK")),
              QByteArray("?x"));
}

TEST_F(CodePage, UndecodableBytesBecomeReplacementCharacters)
{
    const QChar bad(0xFFFD);
    EXPECT_EQ(TCodePage::Decode(QByteArray("a\x81" "b"), QStringLiteral("CP1252")),
              QStringLiteral("a") + bad + QStringLiteral("b"));
    // An invalid byte after a character, and a lead byte cut off at the end.
    EXPECT_EQ(TCodePage::Decode(ChinaGbk.left(2) + "\xFF", QStringLiteral("GBK")),
              China.left(1) + bad);
    EXPECT_EQ(TCodePage::Decode(QByteArray("x\xD6"), QStringLiteral("GBK")),
              QStringLiteral("x") + bad);
}

// A text decoded a piece at a time reads as the text decoded whole,
// however it is cut: into three pieces at any two places (empty pieces
// among them) and a byte at a time. What the end of a piece leaves open is
// taken up by the next: a double-byte character cut off, a four-byte one of
// GB18030 whose second byte is a digit, a letter that a combining mark
// after it joins, a shift into another character set, the byte order that
// a mark sets, and a lead byte the text ends with.
struct TPiecesCase
{
    const char *Name;
    const char *CodePage;
    QString Text;     // the text decoded whole
    QByteArray Bytes; // empty: the text in the code page
    friend void PrintTo(const TPiecesCase &ACase, std::ostream *AOut) { *AOut << ACase.Name; }
};

class CodePagePieces : public CodePage, public ::testing::WithParamInterface<TPiecesCase>
{
};

// ABytes decoded in pieces that begin at ACuts.
QString DecodedInPieces(const QByteArray &ABytes, const QString &ACodePage, const QList<qsizetype> &ACuts)
{
    TCodePageDecoder decoder(ACodePage);
    QString text;
    qsizetype from = 0;
    for (const qsizetype cut : ACuts) {
        text += decoder.Decode(ABytes.mid(from, cut - from), false);
        from = cut;
    }
    return text + decoder.Decode(ABytes.mid(from), true);
}

TEST_P(CodePagePieces, DecodeAsTheWholeText)
{
    const QString codePage = S(GetParam().CodePage);
    const QString &text = GetParam().Text;
    ASSERT_TRUE(TCodePage::IsKnown(codePage));
    const QByteArray bytes = GetParam().Bytes.isEmpty() ? TCodePage::Encode(text, codePage) : GetParam().Bytes;
    ASSERT_EQ(TCodePage::Decode(bytes, codePage), text);

    EXPECT_EQ(DecodedInPieces(bytes, codePage, {}), text);
    for (qsizetype first = 0; first <= bytes.size(); ++first) {
        for (qsizetype second = first; second <= bytes.size(); ++second)
            ASSERT_EQ(DecodedInPieces(bytes, codePage, {first, second}), text)
                << "cut before bytes " << first << " and " << second;
    }
    QList<qsizetype> everyByte;
    for (qsizetype cut = 1; cut < bytes.size(); ++cut)
        everyByte << cut;
    EXPECT_EQ(DecodedInPieces(bytes, codePage, everyByte), text);
}

INSTANTIATE_TEST_SUITE_P(
    CodePages, CodePagePieces,
    ::testing::Values(
        TPiecesCase{"Gbk", "GBK", S("a中国1中国"), {}},
        TPiecesCase{"Cp932", "CP932", S("xアイ漢字y"), {}},
        TPiecesCase{"Cp950", "CP950", S("9中國"), {}},
        TPiecesCase{"Gb18030", "GB18030", S("a\U0001F600中é"), {}},
        TPiecesCase{"Cp1252", "CP1252", S("café €"), {}},
        // a and a combining acute are á; â and a dot below are ậ.
        TPiecesCase{"Cp1258LetterAndMark", "CP1258", S("\u00E1b\u1EADx"), QByteArray("a\xEC" "b\xE2\xF2" "x")},
        // Shin and a shin dot, shin and a sin dot.
        TPiecesCase{"Cp1255LetterAndMark", "CP1255", S("\uFB2A\uFB2B"), QByteArray("\xF9\xD1\xF9\xD2")},
        TPiecesCase{"Iso2022JpShift", "ISO-2022-JP", S("aア亜b"), {}},
        // A byte no character set has, inside the shift.
        TPiecesCase{"Iso2022JpByteInShift", "ISO-2022-JP", S("亜\uFFFD亜"), QByteArray("\x1B$B0!\xFF" "0!\x1B(B")},
        TPiecesCase{"Utf7Shift", "UTF-7", S("aé亜b+"), {}},
        // Big-endian after its mark, whatever the machine's order.
        TPiecesCase{"Utf16ByteOrderMark", "UTF-16", S("a中"), QByteArray("\xFE\xFF\x00" "a\x4E\x2D", 6)},
        // Bytes no character is made of, and a lead byte at the end.
        TPiecesCase{"GbkBrokenBytes", "GBK", S("中\uFFFD y\uFFFD"), QByteArray("\xD6\xD0\x81 y\xD6")}),
    CaseName);

TEST_F(CodePage, EmptyInput)
{
    EXPECT_TRUE(TCodePage::Encode(QString(), QStringLiteral("GBK")).isEmpty());
    EXPECT_TRUE(TCodePage::Decode(QByteArray(), QStringLiteral("GBK")).isEmpty());
    EXPECT_FALSE(TCodePage::HasMultiByteChar(QString(), QStringLiteral("GBK")));
}

QStringList g_warnings;

void CollectWarning(QtMsgType AType, const QMessageLogContext &, const QString &AMessage)
{
    if (AType == QtWarningMsg)
        g_warnings << AMessage;
}

TEST_F(CodePage, UnknownCodePageFallsBackToLatin1WithWarning)
{
    g_warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(CollectWarning);
    const QString unknown = QStringLiteral("NO-SUCH-PAGE-42");
    const QByteArray encoded = TCodePage::Encode(QStringLiteral("\u00E9\u20AC"), unknown);
    const QString decoded = TCodePage::Decode(QByteArray("\xE9"), unknown);
    const bool known = TCodePage::IsKnown(unknown);
    const bool emptyKnown = TCodePage::IsKnown(QString());
    qInstallMessageHandler(previous);

    EXPECT_EQ(encoded, QByteArray("\xE9?"));
    EXPECT_EQ(decoded, QStringLiteral("\u00E9"));
    EXPECT_FALSE(known);
    EXPECT_FALSE(emptyKnown);
    ASSERT_FALSE(g_warnings.isEmpty());
    EXPECT_TRUE(g_warnings.first().contains(unknown));
    EXPECT_TRUE(TCodePage::IsKnown(QStringLiteral("CP1252")));
}

TEST_F(CodePage, AnsiFollowsTheSetting)
{
    EXPECT_EQ(TCodePage::ToAnsi(QStringLiteral("\u20AC") + China), QByteArray("\x80??"));
    TPlatformSettings::Instance().SetAnsiCodePage(QStringLiteral("GBK"));
    EXPECT_EQ(TCodePage::ToAnsi(China), ChinaGbk);
    EXPECT_EQ(TCodePage::FromAnsi(ChinaGbk), China);
}

TEST_F(CodePage, HasMultiByteChar)
{
    const QString mixed = QStringLiteral("abc") + China;
    EXPECT_TRUE(TCodePage::HasMultiByteChar(mixed, QStringLiteral("GBK")));
    EXPECT_FALSE(TCodePage::HasMultiByteChar(mixed, QStringLiteral("CP1252")));
    EXPECT_FALSE(TCodePage::HasMultiByteChar(QStringLiteral("abc"), QStringLiteral("GBK")));
    EXPECT_FALSE(TCodePage::HasMultiByteChar(QStringLiteral("\U0001F600"), QStringLiteral("CP1252")));
}

TEST_F(CodePage, UsableFromAnotherThread)
{
    QByteArray fromThread;
    std::thread worker([&] { fromThread = TCodePage::Encode(China, QStringLiteral("GBK")); });
    const QByteArray here = TCodePage::Encode(China, QStringLiteral("GBK"));
    worker.join();
    EXPECT_EQ(fromThread, ChinaGbk);
    EXPECT_EQ(here, ChinaGbk);
}

} // namespace

TEST_F(CodePage, AFontCharacterSetNamesTheCodePageOfItsText)
{
    const struct
    {
        int Charset;
        const char *CodePage;
    } cases[] = {{134, "GBK"}, {136, "CP950"}, {128, "CP932"}, {129, "CP949"}, {204, "CP1251"},
                 {238, "CP1250"}, {0, ""}, {1, ""}, {2, ""}, {77, ""}};
    for (const auto &c : cases) {
        EXPECT_EQ(TCodePage::OfCharset(c.Charset), QString::fromLatin1(c.CodePage)) << c.Charset;
        if (c.CodePage[0])
            EXPECT_TRUE(TCodePage::IsKnown(TCodePage::OfCharset(c.Charset))) << c.CodePage;
    }
}
