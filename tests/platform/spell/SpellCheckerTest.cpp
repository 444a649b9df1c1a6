/*
 * Tests the spell checker against a six-word Hunspell dictionary written into a temporary folder,
 * and a check run over a QTextEdit whose dialog is answered by a lambda instead of being shown.
 * The checker's paths use the %AppDir%, %AppData% and %UserName% placeholders, which
 * SetPlaceholders maps to the temporary folder, its "data" subfolder and a fixed user name, so the
 * learnt words and the configuration file are written under the temporary folder. SetUp empties
 * the system dictionary folders so only the tiny dictionary is found, and TearDown sets them to
 * /usr/share/hunspell. To prove that what went to disk is read back, a second checker is
 * configured the same way.
 */
#include "platform/spell/SpellChecker.h"

#include "platform/core/PlatformTexts.h"
#include "platform/spell/SpellCheckDialog.h"
#include "platform/spell/SpellCheckRun.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextEdit>

#include <gtest/gtest.h>

namespace SpellCheckerTestRows {

// A tiny dictionary of our own in a temporary dictionaries folder.
class SpellCheckerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        QDir(Dir.path()).mkpath(QStringLiteral("Dictionaries"));
        // The affix file declares only the encoding and the letters to try for suggestions. With
        // UTF-8 declared, "café" is read as one word. The word file starts with its word count, 6.
        Put(QStringLiteral("Dictionaries/tiny.aff"), "SET UTF-8\nTRY esianrtolcdugmphbyfvkwz\n");
        Put(QStringLiteral("Dictionaries/tiny.dic"), "6\nhello\nworld\nnote\nmeeting\ncafé\ntomorrow\n");
        // With this mapping, "%AppData%/…/%UserName%_sp.adl" becomes "<temporary
        // folder>/data/…/<user>_sp.adl", which is the path the learning test looks for.
        TSpellChecker::SetPlaceholders(Dir.path(), Dir.path() + QStringLiteral("/data"), QStringLiteral("anna"));
        TSpellChecker::SetSystemDictionaryFolders({});
        Configure(Checker);
    }
    void TearDown() override
    {
        TSpellChecker::SetSystemDictionaryFolders({QStringLiteral("/usr/share/hunspell")});
    }
    void Put(const QString &AName, const QByteArray &AText)
    {
        QFile file(Dir.filePath(AName));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(AText);
    }
    static void Configure(TSpellChecker &AChecker)
    {
        // The folder path uses a backslash where the other paths use slashes. The first test
        // requires "tiny" to be found through it.
        AChecker.SetDictionaryFolder(QStringLiteral("%AppDir%\\Dictionaries"));
        AChecker.SetLearningDictionary(QStringLiteral("%AppData%/Quelmarin Address Book/%UserName%_sp.adl"));
        AChecker.SetConfigFile(QStringLiteral("%AppData%/Quelmarin Address Book/Spell.cfg"));
    }
    // Declared before Checker, so it is built first and destroyed last: the checker is gone before
    // the temporary folder is removed.
    QTemporaryDir Dir;
    TSpellChecker Checker;
};

// The ignore options start on, so the all-capitals "ABCXYZ" and "x2y", which contains a digit,
// pass until SetIgnoreUpperCase(false) makes "ABCXYZ" fail.
TEST_F(SpellCheckerTest, FindsMisspeltWordsAndSuggests)
{
    EXPECT_EQ(Checker.AvailableDictionaries(), QStringList{QStringLiteral("tiny")});
    ASSERT_TRUE(Checker.Ready());
    EXPECT_TRUE(Checker.IsCorrect(QStringLiteral("hello")));
    EXPECT_TRUE(Checker.IsCorrect(QStringLiteral("café")));
    EXPECT_FALSE(Checker.IsCorrect(QStringLiteral("helo")));
    EXPECT_TRUE(Checker.Suggestions(QStringLiteral("helo")).contains(QStringLiteral("hello")));
    // The options skip words in capitals and words with digits.
    EXPECT_TRUE(Checker.IsCorrect(QStringLiteral("ABCXYZ")));
    EXPECT_TRUE(Checker.IsCorrect(QStringLiteral("x2y")));
    Checker.SetIgnoreUpperCase(false);
    EXPECT_FALSE(Checker.IsCorrect(QStringLiteral("ABCXYZ")));
}

// Learn writes the word to the expanded learning-dictionary file, which a new checker reads back.
// Forget then removes it for that checker. IgnoreAll only changes the checker it is called on.
TEST_F(SpellCheckerTest, LearntWordIsNotFoundAgainAndIsKept)
{
    EXPECT_FALSE(Checker.IsCorrect(QStringLiteral("Quelmarin")));
    ASSERT_TRUE(Checker.Learn(QStringLiteral("Quelmarin")));
    EXPECT_TRUE(Checker.IsCorrect(QStringLiteral("Quelmarin")));
    const QString learnt = Dir.path() + QStringLiteral("/data/Quelmarin Address Book/anna_sp.adl");
    ASSERT_TRUE(QFile::exists(learnt));

    // A new checker reads the user's words back.
    TSpellChecker again;
    Configure(again);
    EXPECT_TRUE(again.IsCorrect(QStringLiteral("Quelmarin")));
    EXPECT_EQ(again.LearntWords(), QStringList{QStringLiteral("Quelmarin")});
    ASSERT_TRUE(again.Forget(QStringLiteral("Quelmarin")));
    EXPECT_FALSE(again.IsCorrect(QStringLiteral("Quelmarin")));

    // Ignored words are only ignored for this run of the program.
    Checker.IgnoreAll(QStringLiteral("zzzq"));
    EXPECT_TRUE(Checker.IsCorrect(QStringLiteral("zzzq")));
}

// Only the numbers option and the dictionary are changed. IgnoreUpperCase, left untouched, comes
// back true after the save and load.
TEST_F(SpellCheckerTest, ConfigurationIsSavedAndRead)
{
    Checker.SetIgnoreWordsWithNumbers(false);
    Checker.SetDictionary(QStringLiteral("tiny"));
    ASSERT_TRUE(Checker.SaveConfig());
    TSpellChecker again;
    Configure(again);
    again.LoadConfig();
    EXPECT_EQ(again.Dictionary(), QStringLiteral("tiny"));
    EXPECT_FALSE(again.IgnoreWordsWithNumbers());
    EXPECT_TRUE(again.IgnoreUpperCase());
}

// With no Configure call and a folder that does not exist, the checker is not Ready, every word
// counts as correct and no suggestions are made.
TEST_F(SpellCheckerTest, WithoutDictionaryNothingIsMisspelt)
{
    TSpellChecker empty;
    empty.SetDictionaryFolder(Dir.filePath(QStringLiteral("none")));
    EXPECT_FALSE(empty.Ready());
    EXPECT_TRUE(empty.IsCorrect(QStringLiteral("helo")));
    EXPECT_TRUE(empty.Suggestions(QStringLiteral("helo")).isEmpty());
}

// ExecDialog stands in for showing the dialog: it returns the chosen button, and the word being
// asked about is the editor's current selection. Trace: "helo" is answered Change All with
// "hello", so both "helo"s are replaced; "meetng" is added to the learnt words and left as it is;
// Cancel on "tomorow" ends the run, and Run returns false. BeforeChange fires once per
// replacement, which makes 2.
TEST_F(SpellCheckerTest, RunAsksAboutEachUnknownWordAndChangesText)
{
    QTextEdit editor;
    editor.setPlainText(QStringLiteral("helo world, helo note\nmeetng tomorow"));
    QStringList asked;
    int changes = 0;
    TSpellCheckRun run(Checker, &editor, TSpellCheckRun::ctAll);
    run.BeforeChange = [&] { ++changes; };
    run.ExecDialog = [&](QDialog *ADialog) {
        auto *dialog = static_cast<TSpellCheckDialog *>(ADialog);
        const QString word = editor.textCursor().selectedText();
        asked << word;
        if (word == QLatin1String("helo")) {
            dialog->edtChangeTo->setText(QStringLiteral("hello"));
            return int(TSpellCheckDialog::saChangeAll);
        }
        if (word == QLatin1String("meetng"))
            return int(TSpellCheckDialog::saAdd);
        return int(TSpellCheckDialog::saCancel);
    };
    EXPECT_FALSE(run.Run());
    // The second "helo" is changed without asking; the learnt word is not asked again.
    EXPECT_EQ(asked, (QStringList{QStringLiteral("helo"), QStringLiteral("meetng"), QStringLiteral("tomorow")}));
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("hello world, hello note\nmeetng tomorow"));
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(Checker.IsCorrect(QStringLiteral("meetng")));

    // A read-only control is checked but never changed.
    editor.setReadOnly(true);
    editor.setPlainText(QStringLiteral("worlld"));
    TSpellCheckRun readOnly(Checker, &editor, TSpellCheckRun::ctAll);
    readOnly.ExecDialog = [](QDialog *) { return int(TSpellCheckDialog::saChange); };
    // Every answer is Change, yet the read-only text stays as it was and Run returns true.
    EXPECT_TRUE(readOnly.Run());
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("worlld"));
}

// In "aaaa bbbb cccc", positions 5 to 9 select "bbbb", and ctSmart checks only that selection.
// Position 11, with no anchor kept, lies inside "cccc", which ctCurrent checks alone. Each word is
// answered Ignore.
TEST_F(SpellCheckerTest, SelectionAndCurrentWordLimitTheCheck)
{
    QTextEdit editor;
    editor.setPlainText(QStringLiteral("aaaa bbbb cccc"));
    QTextCursor cursor = editor.textCursor();
    cursor.setPosition(5);
    cursor.setPosition(9, QTextCursor::KeepAnchor);
    editor.setTextCursor(cursor);
    QStringList asked;
    const auto record = [&](QDialog *) {
        asked << editor.textCursor().selectedText();
        return int(TSpellCheckDialog::saIgnore);
    };
    TSpellCheckRun selected(Checker, &editor, TSpellCheckRun::ctSmart);
    selected.ExecDialog = record;
    selected.Run();
    EXPECT_EQ(asked, QStringList{QStringLiteral("bbbb")});

    asked.clear();
    cursor.setPosition(11);
    editor.setTextCursor(cursor);
    TSpellCheckRun current(Checker, &editor, TSpellCheckRun::ctCurrent);
    current.ExecDialog = record;
    current.Run();
    EXPECT_EQ(asked, QStringList{QStringLiteral("cccc")});
}

// The dialog a check shows speaks the language in use: its caption, the
// word not found, its labels and its buttons come from the platform's texts.
TEST_F(SpellCheckerTest, TheDialogSpeaksTheLanguageInUse)
{
    // The lookup gets a key and its English text and falls back to the English one, so the Add
    // button, which has no entry, keeps "&Add". The not-found format's %s is filled with the word.
    TPlatformTexts::SetLookup([](const QString &AKey, const QString &AEnglishText) {
        static const QHash<QString, QString> chinese = {
            {QStringLiteral("SpellCheckCaption"), QStringLiteral("拼写检查")},
            {QStringLiteral("SpellCheckNotInDictionaryFmt"), QStringLiteral("不在词典中：<b>%s</b>")},
            {QStringLiteral("SpellCheckIgnoreAll"), QStringLiteral("全部忽略(&G)")},
            {QStringLiteral("SpellCheckCancel"), QStringLiteral("取消")}};
        return chinese.value(AKey, AEnglishText);
    });
    QTextEdit editor;
    editor.setPlainText(QStringLiteral("hello wrold"));
    QStringList shown;
    TSpellCheckRun run(Checker, &editor, TSpellCheckRun::ctAll);
    run.ExecDialog = [&shown](QDialog *ADialog) {
        auto *dialog = static_cast<TSpellCheckDialog *>(ADialog);
        shown << dialog->windowTitle() << dialog->lblNotFound->text() << dialog->btnIgnoreAll->text()
              << dialog->btnCancel->text() << dialog->btnAdd->text();
        return int(TSpellCheckDialog::saCancel);
    };
    run.Run();
    // The lookup is reset after the run so the translated texts do not reach later tests.
    TPlatformTexts::SetLookup({});
    EXPECT_EQ(shown, (QStringList{QStringLiteral("拼写检查"), QStringLiteral("不在词典中：<b>wrold</b>"),
                                  QStringLiteral("全部忽略(&G)"), QStringLiteral("取消"), QStringLiteral("&Add")}));
}

} // namespace SpellCheckerTestRows
