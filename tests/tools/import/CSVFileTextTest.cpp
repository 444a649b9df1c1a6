// The code page that text without a Unicode mark is read in: the one of the
// language in use, so that a file of a Chinese spreadsheet program (GBK, no
// mark) reads as Chinese when the program speaks Chinese, while English keeps
// the process-wide code page.
#include "tools/import/CSVFileText.h"

#include "foundation/i18n/KwLanguageIniFile.h"
#include "foundation/i18n/KwMultiLang.h"
#include "platform/core/CodePage.h"
#include "platform/core/PlatformSettings.h"
#include "tests/support/TestText.h"
#include "tools/import/CSVReadProgress.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace CSVFileTextTests {

class CSVFileTextTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        TkwMultiLang::Sole()->SetLanguageFile(QStringLiteral("English.lng"), nullptr);
        TPlatformSettings::Instance().SetAnsiCodePage(FAnsiCodePage);
    }

    // The language in use: a loaded file whose header names the character
    // set (134: GB2312, Chinese Simplified).
    void UseLanguage(const char *AFileName, int ACharset)
    {
        const QString path = FDir.filePath(QString::fromLatin1(AFileName));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("\xEF\xBB\xBF[General]\r\nFontCharset=" + QByteArray::number(ACharset) + "\r\n");
        file.close();
        TkwMultiLang::Sole()->SetLanguageFile(QString::fromLatin1(AFileName),
                                              std::make_unique<TkwLanguageIniFile>(path));
    }

    // The text of a file of these bytes, and what was said about it.
    std::pair<QString, QStringList> Read(const QByteArray &ABytes)
    {
        const QString path = FDir.filePath(QStringLiteral("t.csv"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(ABytes);
        file.close();
        TCSVReadProgress progress{TOnProgressEvent()};
        const TCSVFileText text(path, progress);
        return {QString::fromUtf8(text.Data(), text.Size()), text.Notes()};
    }

    static QByteArray Gbk(const char *AText) { return TCodePage::Encode(S(AText), QStringLiteral("GBK")); }

    // Long texts: where they first differ, rather than both in full.
    static void ExpectSameText(const QString &AText, const QString &AExpected)
    {
        EXPECT_EQ(AText.size(), AExpected.size());
        qsizetype at = 0;
        while (at < AText.size() && at < AExpected.size() && AText.at(at) == AExpected.at(at))
            ++at;
        EXPECT_EQ(at, std::min(AText.size(), AExpected.size()))
            << "\"" << AText.mid(at, 2).toStdString() << "\" instead of \"" << AExpected.mid(at, 2).toStdString()
            << "\"";
    }

    QTemporaryDir FDir;
    const QString FAnsiCodePage = TPlatformSettings::Instance().AnsiCodePage();
};

TEST_F(CSVFileTextTest, UnmarkedTextIsReadInTheCodePageOfTheLanguageInUse)
{
    const char *chinese = "姓,名,手机,单位,地址\r\n王,小明,13800138000,北京星光科技有限公司,朝阳区建国路88号\r\n";
    const QByteArray gbk = Gbk(chinese);
    ASSERT_EQ(TCodePage::Decode(gbk, QStringLiteral("GBK")), S(chinese));

    UseLanguage("Chinese_Simpl.lng", 134);
    EXPECT_EQ(Read(gbk).first, S(chinese));
    EXPECT_TRUE(Read(gbk).second.isEmpty());
    // UTF-8 stays UTF-8 whatever the language, with its mark or without.
    EXPECT_EQ(Read(S(chinese).toUtf8()).first, S(chinese));
    EXPECT_EQ(Read("\xEF\xBB\xBF" + S(chinese).toUtf8()).first, S(chinese));

    // English, and a language whose file names no code page: the
    // process-wide one (CP1252 unless set).
    const QByteArray western("Name,Stra\xDF" "e\r\nJ\xFCrgen,\x80 5\r\n");
    const QString westernText = S("Name,Straße\r\nJürgen,€ 5\r\n");
    TkwMultiLang::Sole()->SetLanguageFile(QStringLiteral("English.lng"), nullptr);
    EXPECT_EQ(Read(western).first, westernText);
    EXPECT_TRUE(Read(western).second.isEmpty());
    UseLanguage("German.lng", 1);
    EXPECT_EQ(Read(western).first, westernText);
    UseLanguage("English.lng", 0);
    EXPECT_EQ(Read(western).first, westernText);
    EXPECT_EQ(TPlatformSettings::Instance().AnsiCodePage(), QStringLiteral("CP1252"));
}

// What the language's code page cannot decode is still said, naming it.
TEST_F(CSVFileTextTest, BytesTheLanguagesCodePageLacksAreNotedWithItsName)
{
    UseLanguage("Chinese_Simpl.lng", 134);
    // 0x81 0x20 is no GBK character: a lead byte without its second byte.
    const auto [broken, brokenNotes] = Read("\xD0\xD5\xC3\xFB\r\n\xCD\xF5\r\nx\x81 y\r\n");
    EXPECT_EQ(broken, S("姓名\r\n王\r\nx\uFFFD y\r\n"));
    EXPECT_EQ(brokenNotes, QStringList{S("Line 3 holds bytes that are no characters of the system code page (GBK). "
                                         "Each of them is read as a replacement character.")});
    // GBK after a UTF-8 mark: read as GBK, as if the mark were not there.
    const auto [marked, markedNotes] = Read("\xEF\xBB\xBF" "a\r\n" + Gbk("王小明\r\n"));
    EXPECT_EQ(marked, S("a\r\n王小明\r\n"));
    EXPECT_EQ(markedNotes, QStringList{S("The file begins with the mark of UTF-8 text, but line 2 is not UTF-8. The "
                                         "file is read in the system code page (GBK), as a file without the mark.")});
}

// A long run of double-byte characters without a byte below 0x40 is decoded
// a piece at a time: no character is split where one piece ends and the
// next begins, and only what the code page truly lacks is noted.
struct TLongRunCase
{
    const char *Name;
    QByteArray Bytes;
    QString Expected;
    QStringList Notes;
    friend void PrintTo(const TLongRunCase &ACase, std::ostream *AOut) { *AOut << ACase.Name; }
};

class CSVFileTextLongRunTest : public CSVFileTextTest, public ::testing::WithParamInterface<TLongRunCase>
{
};

// 中 (D6 D0 in GBK) 600,000 times: 1.2 MB, more than one piece.
const QByteArray CMiddleRun = QByteArray("\xD6\xD0").repeated(600000);
const QString CMiddleRunText = S("中").repeated(600000);

TEST_P(CSVFileTextLongRunTest, NoCharacterIsSplitBetweenTwoPieces)
{
    UseLanguage("Chinese_Simpl.lng", 134);
    const auto [text, notes] = Read(GetParam().Bytes);
    ExpectSameText(text, GetParam().Expected);
    EXPECT_EQ(notes, GetParam().Notes);
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, CSVFileTextLongRunTest,
    ::testing::Values(
        // A value "x" on the second line, then 中 repeated: the first piece
        // would end one byte into a character.
        TLongRunCase{"OddStart", "N\nx" + CMiddleRun + "\n", S("N\nx") + CMiddleRunText + S("\n"), {}},
        TLongRunCase{"EvenStart", CMiddleRun + "\r\n", CMiddleRunText + S("\r\n"), {}},
        // A lead byte without its second byte at the very end is still
        // no character.
        TLongRunCase{"LoneLeadByteAtTheEnd", "x" + CMiddleRun + "\xD6", S("x") + CMiddleRunText + QChar(0xFFFD),
                     {S("Line 1 holds bytes that are no characters of the system code page (GBK). "
                        "Each of them is read as a replacement character.")}}),
    CaseName);

// Code pages whose decoder joins a letter with the combining mark after it
// (CP1258, CP1255) or keeps a shift state (ISO-2022-JP, UTF-7): what one
// piece of the text leaves open at its end is taken up by the next, so the
// file reads as its text decoded whole. The reader decodes a mebibyte at a
// time; the two parts of each case meet there.
struct TOpenAtPieceEndCase
{
    const char *Name;
    int Charset; // of the language file in use; 0: English, CodePage set
    const char *CodePage;
    QByteArray Before; // the first piece ends with these bytes
    QByteArray After;  // and the next begins with these
    QString Expected;  // the text of Before + After
    friend void PrintTo(const TOpenAtPieceEndCase &ACase, std::ostream *AOut) { *AOut << ACase.Name; }
};

class CSVFileTextOpenAtPieceEndTest : public CSVFileTextTest,
                                      public ::testing::WithParamInterface<TOpenAtPieceEndCase>
{
};

constexpr qsizetype CPiece = qsizetype(1) << 20;

TEST_P(CSVFileTextOpenAtPieceEndTest, FileReadsAsItsTextDecodedWhole)
{
    const TOpenAtPieceEndCase &c = GetParam();
    const QString codePage = S(c.CodePage);
    if (c.Charset != 0)
        UseLanguage("Language.lng", c.Charset);
    else
        TPlatformSettings::Instance().SetAnsiCodePage(codePage);
    ASSERT_EQ(TkwMultiLang::Sole()->CurrAnsiCodePage(), codePage);
    // A byte that is no UTF-8 at the start (0xFF, no character of a 7-bit
    // code page either) has the file read in the code page.
    const QByteArray head("N\xFF\r\n");
    const qsizetype filler = CPiece - head.size() - c.Before.size();
    const QByteArray bytes = head + QByteArray(filler, 'x') + c.Before + c.After + "\r\n";
    ASSERT_EQ(bytes.mid(CPiece, c.After.size()), c.After);
    const QString expected =
        TCodePage::Decode(head, codePage) + QString(filler, u'x') + c.Expected + S("\r\n");
    ASSERT_EQ(TCodePage::Decode(bytes, codePage), expected);

    const auto [text, notes] = Read(bytes);
    ExpectSameText(text, expected);
    // The value holds the character a search types.
    EXPECT_TRUE(text.contains(c.Expected));
    // Only the byte at the start is noted, where the code page lacks it.
    EXPECT_EQ(notes.size(), expected.contains(QChar(0xFFFD)) ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, CSVFileTextOpenAtPieceEndTest,
    ::testing::Values(
        // Vietnamese: a and a combining acute (0xEC) are á.
        TOpenAtPieceEndCase{"Cp1258LetterThenMark", 163, "CP1258", "a", "\xEC", S("\u00E1")},
        // Hebrew: shin and shin dot (0xD1) are one character.
        TOpenAtPieceEndCase{"Cp1255LetterThenMark", 177, "CP1255", "\xF9", "\xD1", S("\uFB2A")},
        // 亜 twice after the shift into JIS X 0208, the second past the
        // piece end.
        TOpenAtPieceEndCase{"Iso2022JpShifted", 0, "ISO-2022-JP", "\x1B$B0!", "0!\x1B(B", S("\u4E9C\u4E9C")},
        // é in UTF-7, its base64 cut in the middle.
        TOpenAtPieceEndCase{"Utf7Shifted", 0, "UTF-7", "+AO", "k-", S("\u00E9")}),
    CaseName);

} // namespace CSVFileTextTests
