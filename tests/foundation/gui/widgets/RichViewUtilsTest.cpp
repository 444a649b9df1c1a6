/*
 * Exercises TRichViewUtils on three targets: a TRichViewEdit, a TDataSet record with content,
 * plain-text and brief fields, and a TMemoryStream. Import picks the reader from the file's
 * extension, ignoring case; text files are decoded by their byte-order mark and otherwise in the
 * ANSI code page. Export writes RTF only for ".rtf" names and UTF-16 text for any other name. The
 * record tests require an imported text to be stored byte for byte as the editor saves the same
 * typed text, with plain text and brief derived from it. Every file written lives in the fixture's
 * temporary directory.
 */
#include "foundation/widgets/RichViewUtils.h"

#include "foundation/i18n/KwMenuFont.h"
#include "foundation/text/StrUtils.h"
#include "platform/core/MemoryStream.h"
#include "platform/core/PlatformSettings.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/Field.h"
#include "platform/richedit/RichTextStore.h"
#include "platform/richedit/RichViewEdit.h"
#include "platform/richedit/RVAControlPanel.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>

#include <gtest/gtest.h>

namespace RichViewUtilsTestRows {

class RichViewUtilsTest : public ::testing::Test
{
protected:
    // Writes the bytes to a file of that name in Dir and returns its path; a failed open is
    // reported, but the path is still returned so that the import under test fails on its own.
    QString Write(const char *AName, const QByteArray &ABytes)
    {
        const QString file = Dir.filePath(QString::fromUtf8(AName));
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(ABytes);
        return file;
    }
    QTemporaryDir Dir;
};

// One import case; Name also becomes the generated test name, so it must be unique and contain
// only letters, digits and underscores.
struct TImportCase
{
    const char *Name;
    const char *File;
    QByteArray Bytes;
    const char *Text;
    friend void PrintTo(const TImportCase &ACase, std::ostream *AOut) { *AOut << ACase.Name; }
};

class RichViewUtilsImportTest : public RichViewUtilsTest, public ::testing::WithParamInterface<TImportCase>
{
};

TEST_P(RichViewUtilsImportTest, FileIsReadByItsKind)
{
    TRichViewEdit edit;
    // Earlier text is set so that success shows the document was replaced rather than appended to.
    edit.setPlainText(QStringLiteral("replaced"));
    EXPECT_TRUE(TRichViewUtils::ImportFromFile(Write(GetParam().File, GetParam().Bytes), &edit));
    // Plain text is read with true, which, as the blank-line test shows, drops leading and
    // trailing blank paragraphs.
    EXPECT_EQ(TRichViewUtils::GetPlainText(&edit, true).toStdString(), std::string(GetParam().Text));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RichViewUtilsImportTest,
    ::testing::Values(
        TImportCase{"UpperCaseRtf", "note.RTF", "{\\rtf1 {\\b Bold} text}", "Bold text"},
        TImportCase{"Utf8WithMark", "note.txt", "\xEF\xBB\xBFGr\xC3\xBC\xC3\x9F" "e\r\nline", "Grüße\nline"},
        TImportCase{"Utf16WithMark", "note.txt", QByteArray("\xFF\xFE" "h\0i\0\r\0\n\0\x42\x04", 12), "hi\nт"},
        // Without a mark, UTF-8 bytes are read in the ANSI code page.
        TImportCase{"Utf8WithoutMark", "note.txt", "Gr\xC3\xBC\xC3\x9F" "e", "GrÃ¼ÃŸe"},
        TImportCase{"AnsiText", "note.log", "Caf\xE9", "Café"}),
    [](const ::testing::TestParamInfo<TImportCase> &info) { return std::string(info.param.Name); });

// A failed import empties the editor instead of keeping "old", and a missing file also returns
// false.
TEST_F(RichViewUtilsTest, ImportThatFailsLeavesAnEmptyDocument)
{
    TRichViewEdit edit;
    edit.setPlainText(QStringLiteral("old"));
    EXPECT_FALSE(TRichViewUtils::ImportFromFile(Write("bad.rtf", "not rtf at all"), &edit));
    EXPECT_TRUE(TRichViewUtils::GetPlainText(&edit, false).isEmpty());
    EXPECT_FALSE(TRichViewUtils::ImportFromFile(Dir.filePath(QStringLiteral("missing.txt")), &edit));
}

TEST_F(RichViewUtilsTest, PlainTextAndFirstParagraphSkipBlankLines)
{
    TRichViewEdit edit;
    // The second paragraph holds only a space and a tab and counts as blank, just like the empty
    // ones.
    edit.setHtml(QStringLiteral("<p></p><p> \t</p><p>First real</p><p>second</p><p></p>"));
    EXPECT_EQ(TRichViewUtils::GetPlainText(&edit, true), QStringLiteral("First real\nsecond"));
    EXPECT_EQ(TRichViewUtils::GetFirstParagraph(&edit), QStringLiteral("First real"));
}

// The mixed-case ".Rtf" still counts as RTF, while ".doc" gets plain UTF-16 text that has lost the
// bold formatting.
TEST_F(RichViewUtilsTest, ExportWritesRtfOnlyForRtfNames)
{
    TRichViewEdit edit;
    edit.setHtml(QStringLiteral("<p><b>Hello</b> world</p>"));
    const QString rtf = Dir.filePath(QStringLiteral("out.Rtf"));
    const QString doc = Dir.filePath(QStringLiteral("out.doc"));
    ASSERT_TRUE(TRichViewUtils::ExportToFile(&edit, rtf));
    ASSERT_TRUE(TRichViewUtils::ExportToFile(&edit, doc));
    QFile rtfFile(rtf);
    ASSERT_TRUE(rtfFile.open(QIODevice::ReadOnly));
    EXPECT_TRUE(rtfFile.readAll().startsWith("{\\rtf1"));
    QFile docFile(doc);
    ASSERT_TRUE(docFile.open(QIODevice::ReadOnly));
    const QByteArray text = docFile.readAll();
    EXPECT_TRUE(text.startsWith("\xFF\xFE"));
    // The two mark bytes are skipped, and the remaining byte count is halved to get the number of
    // UTF-16 units.
    EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t *>(text.constData() + 2), (text.size() - 2) / 2),
              QStringLiteral("Hello world"));

    // Long lines are wrapped at 80 characters.
    edit.setPlainText(QString(50, QLatin1Char('a')) + QLatin1Char(' ') + QString(50, QLatin1Char('b')));
    // The 101-character line (50 a's, one space, 50 b's) is broken at its only space, so reading
    // it back gives two blocks.
    ASSERT_TRUE(TRichViewUtils::ExportToFile(&edit, doc));
    TRichViewEdit back;
    ASSERT_TRUE(TRichViewUtils::ImportFromFile(doc, &back));
    EXPECT_EQ(back.document()->blockCount(), 2);
}

// A record of a note: content, plain text and brief.
class RichViewUtilsRecordTest : public RichViewUtilsTest
{
protected:
    // Defines content, plain-text and a 20-character brief field, then opens the set and appends a
    // row so every field write goes into that new record.
    void SetUp() override
    {
        Data.FieldDefs().Add(QStringLiteral("C_Content"), TFieldType::ftBlob);
        Data.FieldDefs().Add(QStringLiteral("C_ContentPlainText"), TFieldType::ftMemo);
        Data.FieldDefs().Add(QStringLiteral("C_ContentBrief"), TFieldType::ftString, 20);
        Data.Open();
        Data.Append();
    }
    TDataSet Data;
};

TEST_F(RichViewUtilsRecordTest, ImportFillsContentPlainTextAndBrief)
{
    // The leading newline and the trailing newline are dropped, but the spaces inside the first
    // line stay in the plain text; the brief is that first line without its trailing spaces, and
    // its 13 characters fit the 20-character field.
    TRichViewUtils::ImportFromText(QStringLiteral("\n  Meeting notes  \nsecond line\n"), &Data, nullptr,
                                   QStringLiteral("C_ContentPlainText"), QStringLiteral("C_ContentBrief"),
                                   QStringLiteral("C_Content"));
    EXPECT_EQ(Data.FieldByName(u"C_ContentPlainText")->AsString(), QStringLiteral("Meeting notes  \nsecond line"));
    EXPECT_EQ(Data.FieldByName(u"C_ContentBrief")->AsString(), QStringLiteral("Meeting notes"));
    // The stored content can be read back both through TRichTextStore and through the field-based
    // GetPlainText.
    EXPECT_EQ(TRichTextStore::PlainText(Data.FieldByName(u"C_Content")->AsBytes(), true),
              QStringLiteral("Meeting notes  \nsecond line"));
    EXPECT_EQ(TRichViewUtils::GetPlainText(&Data, QStringLiteral("C_Content"), true),
              QStringLiteral("Meeting notes  \nsecond line"));

    // Only a brief: the first paragraph.
    TRichViewUtils::ImportFromFile(Write("n.rtf", "{\\rtf1 \\par \\par Title\\par body}"), &Data, nullptr, QString(),
                                   QStringLiteral("C_ContentBrief"), QStringLiteral("C_Content"));
    // An empty plain-text field name leaves only the brief to write, and it skips the two empty
    // RTF paragraphs to reach "Title".
    EXPECT_EQ(Data.FieldByName(u"C_ContentBrief")->AsString(), QStringLiteral("Title"));

    // A file that does not import leaves an empty document and texts.
    EXPECT_FALSE(TRichViewUtils::ImportFromFile(Write("x.rtf", "garbage"), &Data, nullptr,
                                                QStringLiteral("C_ContentPlainText"), QStringLiteral("C_ContentBrief"),
                                                QStringLiteral("C_Content")));
    // The failed import also clears the plain-text and brief values left by the earlier imports.
    EXPECT_TRUE(Data.FieldByName(u"C_ContentPlainText")->AsString().isEmpty());
    EXPECT_TRUE(Data.FieldByName(u"C_ContentBrief")->AsString().isEmpty());

    // The stream form writes the stored document.
    TMemoryStream stream;
    // The stream starts with other bytes, so the read-back text shows the import replaced them
    // instead of appending.
    stream.WriteBytes("old bytes");
    EXPECT_TRUE(TRichViewUtils::ImportFromFile(Write("s.txt", "streamed"), stream, nullptr));
    QString text;
    TRichViewUtils::GetPlainText(&stream, nullptr, text, true);
    EXPECT_EQ(text, QStringLiteral("streamed"));
}

// A typed text is stored as the editor stores the same text typed into it:
// the same document, the same plain text and brief.
TEST_F(RichViewUtilsRecordTest, ImportedTextIsStoredAsTheEditorStoresIt)
{
    // The italic serif font is the explicit font case; a null font means the editor's default,
    // TkwMenuFont::Font(), as the reference editor below shows.
    QFont serif(QStringLiteral("Serif"), 14);
    serif.setItalic(true);
    // The texts cover empty input, CRLF and lone CR line ends, characters that must stay literal
    // rather than become markup, characters outside the BMP, Unicode line and paragraph
    // separators, a no-break space, and a 3000-character line followed by a line of spaces.
    const QString texts[] = {
        QString(),
        QStringLiteral("one line"),
        QStringLiteral("Met in 2004.\r\nCall in the morning."),
        QStringLiteral("\n\n  indented\tand tabbed  \r\rmac lines\n"),
        QStringLiteral("<b>not bold</b> & \"quoted\" <!-- -->"),
        QStringLiteral("Gr\u00fc\u00dfe \u0442\u0435\u043a\u0441\u0442 \u4e2d\u6587 \U0001F600"),
        QStringLiteral("soft\u2028break\u2029paragraph\u00a0space"),
        QString(3000, QLatin1Char('x')) + QStringLiteral("\n") + QString(40, QLatin1Char(' ')),
    };
    for (const QFont *font : {static_cast<const QFont *>(nullptr), static_cast<const QFont *>(&serif)}) {
        for (const QString &text : texts) {
            // Only the first 40 characters are traced, enough to tell the cases apart without
            // flooding the output.
            SCOPED_TRACE(text.left(40).toStdString());
            TRichViewUtils::ImportFromText(text, &Data, font, QStringLiteral("C_ContentPlainText"),
                                           QStringLiteral("C_ContentBrief"), QStringLiteral("C_Content"));
            TRichViewEdit edit;
            edit.document()->setDefaultFont(font ? *font : TkwMenuFont::Font());
            // Inserting through a cursor is the reference: the text as if typed into the editor
            // with that default font.
            edit.textCursor().insertText(text);
            const QByteArray stored = Data.FieldByName(u"C_Content")->AsBytes();
            // Comparing the loaded HTML first gives a readable difference when the byte-exact
            // comparison that follows fails.
            EXPECT_EQ(TRichTextStore::LoadHtml(stored), TRichTextStore::LoadHtml(edit.SaveToBytes()));
            EXPECT_EQ(stored, edit.SaveToBytes());
            EXPECT_EQ(Data.FieldByName(u"C_ContentPlainText")->AsString(), edit.PlainText(true));
            EXPECT_EQ(Data.FieldByName(u"C_ContentBrief")->AsString(),
                      TStrUtils::GetFirstLine(edit.PlainText(true)));

            // Without a plain-text field the brief is the first paragraph.
            TRichViewUtils::ImportFromText(text, &Data, font, QString(), QStringLiteral("C_ContentBrief"),
                                           QString());
            EXPECT_EQ(Data.FieldByName(u"C_ContentBrief")->AsString(), edit.FirstParagraph());
        }
    }
}

TEST_F(RichViewUtilsRecordTest, ExportOfAField)
{
    // Only the content field is filled, since the export reads nothing else.
    TRichViewUtils::ImportFromText(QStringLiteral("exported"), &Data, nullptr, QString(), QString(),
                                   QStringLiteral("C_Content"));
    const QString file = Dir.filePath(QStringLiteral("f.rtf"));
    ASSERT_TRUE(TRichViewUtils::ExportToFile(&Data, QStringLiteral("C_Content"), file));
    TRichViewEdit back;
    ASSERT_TRUE(TRichViewUtils::ImportFromFile(file, &back));
    EXPECT_EQ(back.PlainText(true), QStringLiteral("exported"));
    // A field name that is not in the set makes the export return false.
    EXPECT_FALSE(TRichViewUtils::ExportToFile(&Data, QStringLiteral("C_Missing"), file));
}

TEST(RichViewUtilsLanguageTest, PackLanguageByLanguageId)
{
    // The second argument picks a variant within a language id: for 4, {2} gives the simplified
    // name and {1} the Big5 one.
    EXPECT_EQ(TRichViewUtils::LanguageName(4, {2}), QStringLiteral("Chinese (Simplified)"));
    EXPECT_EQ(TRichViewUtils::LanguageName(4, {1}), QStringLiteral("Chinese (Big5)"));
    EXPECT_EQ(TRichViewUtils::LanguageName(12, {}), QStringLiteral("Francais"));
    EXPECT_EQ(TRichViewUtils::LanguageName(9, {}), QStringLiteral("English (US)"));
    // SetLanguage changes the shared control panel, so the test sets it back to 9 to leave English
    // (US) for the tests that follow.
    TRichViewUtils::SetLanguage(TRVAControlPanel::Instance(), 7, {});
    EXPECT_EQ(TRVAControlPanel::Instance().Language(), QStringLiteral("German"));
    TRichViewUtils::SetLanguage(TRVAControlPanel::Instance(), 9, {});
}

} // namespace RichViewUtilsTestRows
