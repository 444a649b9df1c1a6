#include "platform/core/CodePage.h"

#include "platform/core/PlatformSettings.h"

#include <gtest/gtest.h>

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

// A text decoded a piece at a time, cut between any two bytes: the piece
// leaves the character its end cuts off to the next, and the pieces give
// the text decoded whole (each piece holds more than the character cut
// off). Double-byte code pages, and the four-byte characters of GB18030
// whose second byte is a digit.
TEST_F(CodePage, PiecesCutAnywhereDecodeAsTheWholeText)
{
    const QList<QPair<QString, QString>> texts = {
        {QStringLiteral("GBK"), QStringLiteral("a") + China + QStringLiteral("1") + China},
        {QStringLiteral("CP932"), QStringLiteral("x\u30A2\u30A4\u6F22\u5B57y")},
        {QStringLiteral("CP950"), QStringLiteral("9\u4E2D\u570B")},
        {QStringLiteral("GB18030"), QStringLiteral("a\U0001F600\u4E2D\u00E9")},
        {QStringLiteral("CP1252"), QStringLiteral("caf\u00E9 \u20AC")}};
    for (const auto &[codePage, text] : texts) {
        ASSERT_TRUE(TCodePage::IsKnown(codePage)) << qPrintable(codePage);
        const QByteArray bytes = TCodePage::Encode(text, codePage);
        ASSERT_EQ(TCodePage::Decode(bytes, codePage), text) << qPrintable(codePage);
        for (qsizetype cut = 1; cut < bytes.size(); ++cut) {
            qsizetype unfinished = -1;
            const QString head = TCodePage::DecodePiece(bytes.left(cut), codePage, unfinished);
            ASSERT_GE(unfinished, 0);
            ASSERT_LT(unfinished, cut);
            EXPECT_EQ(head + TCodePage::Decode(bytes.mid(cut - unfinished), codePage), text)
                << qPrintable(codePage) << " cut after byte " << cut;
        }
    }
    // What no further byte can complete is decoded at once.
    qsizetype unfinished = -1;
    EXPECT_EQ(TCodePage::DecodePiece(ChinaGbk.left(2) + "\xFF", QStringLiteral("GBK"), unfinished),
              China.left(1) + QChar(0xFFFD));
    EXPECT_EQ(unfinished, 0);
    EXPECT_EQ(TCodePage::DecodePiece(QByteArray("x\xD6"), QStringLiteral("GBK"), unfinished), QStringLiteral("x"));
    EXPECT_EQ(unfinished, 1);
}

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
