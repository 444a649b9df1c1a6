/*
 * Tests the spell-checking singleton: where its per-user files lie, how a language id picks the
 * dialog's language, and a full check of a data-bound rich editor. SetUp writes a tiny dictionary
 * into a temporary folder, and TearDown frees the singleton so that each test starts with a fresh
 * one. In the editor test a presenter plays the spell-check dialog and replaces the one unknown
 * word. The test then checks that the change reaches the record.
 */
#include "ui/richedit/KwAddictSpell.h"

#include "foundation/app/AppInfo.h"
#include "foundation/app/KwVersionInfo.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Field.h"
#include "platform/richedit/RichTextStore.h"
#include "platform/spell/SpellCheckDialog.h"
#include "platform/spell/SpellChecker.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/richedit/AddictUtils.h"
#include "ui/richedit/DBRichViewEditDx.h"
#include "ui/richedit/KwDBRichViewEdit.h"
#include "ui/richedit/KwDBRichViewEditFrame.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

#include <memory>

namespace KwAddictSpellTestRows {

class KwAddictSpellTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        QDir(Dir.path()).mkpath(QStringLiteral("dict"));
        // The dictionary knows "tomorrow" but not "tomorow", so in the record's text only the
        // third word is flagged.
        Put("dict/tiny.aff", "SET UTF-8\nTRY esianrtolcdugmphbyfvkwz\n");
        Put("dict/tiny.dic", "3\ncall\nanna\ntomorrow\n");
    }
    void TearDown() override { TkwAddictSpell::FreeSole(); }
    void Put(const char *AName, const QByteArray &AText)
    {
        // Paths are relative to the temporary folder, which QTemporaryDir removes along with the
        // fixture.
        QFile file(Dir.filePath(QLatin1String(AName)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(AText);
    }
    TScopedUiLayer Ui;
    QTemporaryDir Dir;
};

TEST_F(KwAddictSpellTest, FilesLiePerUserInTheProductFolder)
{
    TSpellChecker &checker = TkwAddictSpell::Sole()->Checker();
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/')
                           + TkwVersionInfo::GetProductName();
    // ExpandPath resolves the placeholders that the checker's paths carry, such as %UserName%,
    // before they are compared.
    EXPECT_EQ(TSpellChecker::ExpandPath(checker.DictionaryFolder()), folder + QStringLiteral("/Dictionaries"));
    EXPECT_EQ(TSpellChecker::ExpandPath(checker.ConfigFile()), folder + QStringLiteral("/Spell.cfg"));
    EXPECT_TRUE(TSpellChecker::ExpandPath(checker.LearningDictionary()).startsWith(folder + QLatin1Char('/')));
    // The unexpanded path still ends with the %UserName% placeholder; only the expanded form lies
    // under the product folder.
    EXPECT_TRUE(checker.LearningDictionary().endsWith(QStringLiteral("%UserName%_sp.adl")));
}

TEST_F(KwAddictSpellTest, DialogLanguageByLanguageId)
{
    // For id 26 the second argument tells the two scripts apart; ids 54 and 4 are given no extra
    // value.
    EXPECT_EQ(TAddictUtils::LanguageName(26, {3}), QStringLiteral("Serbian (Cyrillic)"));
    EXPECT_EQ(TAddictUtils::LanguageName(26, {2}), QStringLiteral("Serbian (Latin)"));
    EXPECT_EQ(TAddictUtils::LanguageName(54, {}), QStringLiteral("Afrikaans"));
    EXPECT_EQ(TAddictUtils::LanguageName(4, {}), QStringLiteral("English"));
    // Setting the language on the singleton changes the name that its dialog reports.
    TAddictUtils::SetLanguage(*TkwAddictSpell::Sole(), 7, {});
    EXPECT_EQ(TkwAddictSpell::Sole()->DialogLanguage(), QStringLiteral("German"));
}

TEST_F(KwAddictSpellTest, SpellCheckOfAnEditorChangesItsRecord)
{
    TkwAddictSpell *spell = TkwAddictSpell::Sole();
    // Points the checker at the temporary dictionary and learning file, so the check runs on the
    // files written in SetUp.
    spell->Checker().SetDictionaryFolder(Dir.filePath(QStringLiteral("dict")));
    spell->Checker().SetLearningDictionary(Dir.filePath(QStringLiteral("learnt.adl")));

    TDataSet data;
    data.FieldDefs().Add(QStringLiteral("C_Comment"), TFieldType::ftBlob);
    data.Open();
    data.Append();
    data.FieldByName(u"C_Comment")->SetAsBytes(TRichTextStore::SavePlainText(QStringLiteral("call anna tomorow")));
    data.Post();
    TDataSource source(&data);
    TkwDBRichViewEdit edit;
    edit.SetDataField(QStringLiteral("C_Comment"));
    edit.SetDataSource(&source);
    TDBRichViewEditDx *rich = edit.GetRichView();

    QStringList asked;
    // Rejects any dialog other than the spell-check one. For the spell-check dialog it records the
    // selected word, checks that the singleton is busy with this editor, and answers Change with
    // the corrected spelling.
    TTestPresenter presenter([&](QDialog *ADialog) {
        auto *dialog = qobject_cast<TSpellCheckDialog *>(ADialog);
        if (!dialog)
            return int(QDialog::Rejected);
        asked << rich->textCursor().selectedText();
        EXPECT_TRUE(spell->ShowingDialogForm());
        EXPECT_EQ(spell->GetCheckingControl(), rich);
        dialog->edtChangeTo->setText(QStringLiteral("tomorrow"));
        return int(TSpellCheckDialog::saChange);
    });
    // Triggering the frame's spell action runs the whole check, so asked ends up holding each word
    // the dialog was shown for.
    edit.Frame()->Action(QStringLiteral("rvActionAddictSpell3"))->trigger();
    EXPECT_EQ(asked, QStringList{QStringLiteral("tomorow")});
    EXPECT_FALSE(spell->InSequenceChecking());
    // The replacement put the record into edit mode; posting writes the corrected text to the blob
    // field.
    EXPECT_EQ(data.State(), TDataSetState::dsEdit);
    data.Post();
    EXPECT_EQ(TRichTextStore::PlainText(data.FieldByName(u"C_Comment")->AsBytes(), true),
              QStringLiteral("call anna tomorrow"));
}

} // namespace KwAddictSpellTestRows
