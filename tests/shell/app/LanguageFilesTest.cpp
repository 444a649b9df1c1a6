// The language files that ship in the program's language folder: the
// English file the program makes of its own texts, and the translations of
// it, read as they stand in the source tree.
#include "foundation/i18n/KwFormatFit.h"
#include "foundation/i18n/KwLanguageIniFile.h"
#include "foundation/i18n/KwMultiLang.h"
#include "foundation/strings/KwRSStore.h"
#include "foundation/strings/VxRSStore.h"
#include "tests/shell/app/ShellProcess.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <span>

namespace LanguageFilesTest {

const QString CEnglish = QStringLiteral("English.lng");
const QString CGeneral = QStringLiteral("General");
const QString CStrings = QStringLiteral("Strings");
const QString CKwStrings = QStringLiteral("kwStrings");
const QString CRegenerate = QStringLiteral("(scripts/language-file.sh writes the English file anew and lists what a "
                                           "translation lacks)");

QString LanguageFolder()
{
    return QStringLiteral(QAB_LANGUAGE_FILES_DIR "/");
}

// The translations beside the English file.
QStringList Translations()
{
    QStringList names = QDir(LanguageFolder()).entryList({QStringLiteral("*.lng")}, QDir::Files, QDir::Name);
    names.removeAll(CEnglish);
    return names;
}

QString ValueOf(const TkwLanguageIniFile &AFile, const QString &ASection, const QString &AKey)
{
    QString value;
    AFile.ReadString(ASection, AKey, value);
    return value;
}

// Calls AVisit(section, key, English value) for every key of the English
// file but its header.
void ForEachEnglishKey(const std::function<void(const QString &, const QString &, const QString &)> &AVisit)
{
    TkwLanguageIniFile english(LanguageFolder() + CEnglish);
    for (const QString &section : english.ReadSections()) {
        if (section == CGeneral)
            continue;
        for (const QString &key : english.ReadSection(section))
            AVisit(section, key, ValueOf(english, section, key));
    }
}

bool IsCatalogue(const QString &ASection)
{
    return ASection == CStrings || ASection == CKwStrings;
}

// The placeholders of a format text: "%s", "%0:d", "%%" ...
QStringList Placeholders(const QString &AText)
{
    static const QRegularExpression placeholder(QStringLiteral("%(?:\\d+:)?-?\\d*(?:\\.\\d+)?[sdufxegnmp%]"));
    QStringList result;
    for (const QRegularExpressionMatch &match : placeholder.globalMatch(AText))
        result << match.captured();
    return result;
}

// The accelerators of a text: the letters after a single "&".
QString Accelerators(const QString &AText)
{
    QString result;
    for (qsizetype i = 0; i + 1 < AText.size(); ++i) {
        if (AText[i] != u'&')
            continue;
        if (AText[i + 1] != u'&')
            result += AText[i + 1];
        ++i;
    }
    return result;
}

// Whether a value still reads as English: a word of Latin letters is left
// once placeholders, line-break markers, colour codes and the names of the
// product family are taken out.
bool StillEnglish(QString AValue)
{
    for (const QString &placeholder : Placeholders(AValue))
        AValue.remove(placeholder);
    AValue.replace(QStringLiteral("{CrLf}"), QStringLiteral(" "));
    AValue.remove(QRegularExpression(QStringLiteral("#[0-9A-Fa-f]{6}")));
    for (const char *name : {"QuelmarinPIM", "Quelmarin Software", "Morkepane", "Quelmarin"})
        AValue.remove(QString::fromLatin1(name));
    return AValue.contains(QRegularExpression(QStringLiteral("[A-Za-z]{2}")));
}

template <class TEntry>
void ExpectCatalogue(const TkwLanguageIniFile &AEnglish, const QString &ASection, std::span<const TEntry> AEntries,
                     QStringList &AFaults)
{
    for (const TEntry &entry : AEntries) {
        QString value;
        const QString key = QString::fromUtf8(entry.Key);
        QString english = QString::fromUtf8(entry.EnglishText);
        english.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        english.replace(u'\n', QStringLiteral("\r\n"));
        if (!AEnglish.ReadString(ASection, key, value))
            AFaults << QStringLiteral("[%1] %2 is missing").arg(ASection, key);
        else if (TkwMultiLang::UnFormat(value) != english.trimmed())
            AFaults << QStringLiteral("[%1] %2=%3 is not the catalogue's text").arg(ASection, key, value);
    }
}

// --- The English file -----------------------------------------------------------------

TEST(LanguageFilesTest, TheEnglishFileHoldsEveryCatalogueTextAsTheProgramHasIt)
{
    const TkwLanguageIniFile english(LanguageFolder() + CEnglish);
    EXPECT_EQ(english.LanguageName(), QStringLiteral("English"));
    EXPECT_EQ(english.LangID(), 0x09);
    QStringList faults;
    ExpectCatalogue(english, CStrings, TVxRSStore::Entries(), faults);
    ExpectCatalogue(english, CKwStrings, TkwRSStore::Entries(), faults);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString() << '\n' << CRegenerate.toStdString();
}

// The program makes its English file anew (the catalogues and every window's
// texts) the way it was made for the program folder: a text added to the
// program since shows here until the file is made again.
TEST(LanguageFilesTest, TheEnglishFileIsCurrent)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString made = folder.filePath(CEnglish);
    TShellProcess generator(QStringLiteral(QAB_LANGUAGE_FILE_PROGRAM), {made});
    ASSERT_TRUE(generator.Start());
    ASSERT_TRUE(generator.WaitForEnd(300000));
    ASSERT_EQ(generator.ExitCode(), 0) << generator.ErrorOutput().toStdString();

    QFile madeFile(made);
    QFile shipped(LanguageFolder() + CEnglish);
    ASSERT_TRUE(madeFile.open(QIODevice::ReadOnly));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    const QStringList now = QString::fromUtf8(madeFile.readAll()).split(QStringLiteral("\r\n"));
    const QStringList before = QString::fromUtf8(shipped.readAll()).split(QStringLiteral("\r\n"));
    if (now == before)
        return;
    const QSet<QString> nowLines(now.begin(), now.end());
    const QSet<QString> beforeLines(before.begin(), before.end());
    QStringList differences;
    for (const QString &line : now)
        if (!beforeLines.contains(line))
            differences << QStringLiteral("+ ") + line;
    for (const QString &line : before)
        if (!nowLines.contains(line))
            differences << QStringLiteral("- ") + line;
    ADD_FAILURE() << "shell/Language/English.lng is not the program's texts as they are now "
                  << CRegenerate.toStdString() << ":\n"
                  << (differences.isEmpty() ? QStringLiteral("(the same lines in another order)")
                                            : differences.join(u'\n'))
                         .toStdString();
}

// A source tree in which a window class is made by no window of the
// generator: the generator refuses to write the English file and names every
// such class. A class that only serves as a base, one the generator makes,
// and classes named in comments, texts or outside the program's layers are
// not asked for.
TEST(LanguageFilesTest, TheGeneratorRefusesAWindowClassNoneOfItsWindowsMakes)
{
    QTemporaryDir sources;
    ASSERT_TRUE(sources.isValid());
    const auto write = [&sources](const QString &APath, const char *AText) {
        const QString path = sources.filePath(APath);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(AText);
    };
    write(QStringLiteral("tools/forgotten/ForgottenForm.h"),
          "#pragma once\n"
          "// class TCommentedForm : public TkwBaseForm {\n"
          "/* class TBlockCommentedForm : public TkwBaseForm { */\n"
          "class TForgottenForm : public TkwBaseForm\n{\n    Q_OBJECT\n};\n"
          "class TForgottenBaseFrame : public TkwBaseFrame, public IAppLanguageChangedListener {};\n"
          "class TForgottenFrame final\n    : public TForgottenBaseFrame\n{\n};\n"
          "class TAboutForm : public TkwBaseForm {};\n"
          "class TNotAWindow : public QWidget {};\n");
    write(QStringLiteral("tools/forgotten/ForgottenForm.cpp"),
          "#include \"tools/forgotten/ForgottenForm.h\"\n"
          "const char *Text = \"class TQuotedForm : public TkwBaseForm {\";\n"
          "void Show() { delete CreateForm<TForgottenForm>(nullptr); }\n");
    write(QStringLiteral("tests/tools/ForgottenFormTest.cpp"), "class TTestOnlyForm : public TkwBaseForm {};\n");

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString made = folder.filePath(CEnglish);
    TShellProcess generator(QStringLiteral(QAB_LANGUAGE_FILE_PROGRAM), {QStringLiteral("--sources"), sources.path(), made});
    ASSERT_TRUE(generator.Start());
    ASSERT_TRUE(generator.WaitForEnd(300000));
    const QString errors = generator.ErrorOutput();
    EXPECT_EQ(generator.ExitStatus(), QProcess::NormalExit) << errors.toStdString();
    EXPECT_EQ(generator.ExitCode(), 1) << errors.toStdString();
    EXPECT_FALSE(QFile::exists(made));
    static const QRegularExpression refusal(QStringLiteral("window classes? (T\\w+(?:, T\\w+)*) of"));
    const QRegularExpressionMatch match = refusal.match(errors);
    ASSERT_TRUE(match.hasMatch()) << errors.toStdString();
    EXPECT_EQ(match.captured(1), QStringLiteral("TForgottenForm, TForgottenFrame")) << errors.toStdString();
}

// --- The translations ---------------------------------------------------------------

TEST(LanguageFilesTest, ATranslationHasEveryKeyOfTheEnglishFileAndNoOther)
{
    ASSERT_FALSE(Translations().isEmpty());
    for (const QString &name : Translations()) {
        const TkwLanguageIniFile translation(LanguageFolder() + name);
        EXPECT_FALSE(translation.LanguageName().isEmpty()) << name.toStdString();
        QStringList missing;
        QSet<QString> known;
        ForEachEnglishKey([&](const QString &ASection, const QString &AKey, const QString &AEnglish) {
            known.insert(ASection.toLower() + u'/' + AKey.toLower());
            QString value;
            if (!translation.ReadString(ASection, AKey, value) || (value.isEmpty() && !AEnglish.isEmpty()))
                missing << QStringLiteral("[%1] %2=%3").arg(ASection, AKey, AEnglish);
        });
        QStringList unknown;
        TkwLanguageIniFile file(LanguageFolder() + name);
        for (const QString &section : file.ReadSections()) {
            if (section == CGeneral)
                continue;
            for (const QString &key : file.ReadSection(section))
                if (!known.contains(section.toLower() + u'/' + key.toLower()))
                    unknown << QStringLiteral("[%1] %2").arg(section, key);
        }
        EXPECT_TRUE(missing.isEmpty()) << name.toStdString() << " lacks " << missing.size() << " keys "
                                       << CRegenerate.toStdString() << ":\n"
                                       << missing.join(u'\n').toStdString();
        EXPECT_TRUE(unknown.isEmpty()) << name.toStdString() << " has keys the program does not:\n"
                                       << unknown.join(u'\n').toStdString();
    }
}

// A translated text keeps what the program relies on: the arguments of a
// format text, its placeholders (sequential ones in their order), the number
// of elements of a window's list, one accelerator where the English text has
// one; and it is translated.
TEST(LanguageFilesTest, ATranslatedTextKeepsItsPlaceholdersListsAndAccelerators)
{
    for (const QString &name : Translations()) {
        const TkwLanguageIniFile translation(LanguageFolder() + name);
        QStringList faults;
        ForEachEnglishKey([&](const QString &ASection, const QString &AKey, const QString &AEnglish) {
            QString value;
            if (!translation.ReadString(ASection, AKey, value) || value.isEmpty())
                return;  // reported by the test above
            const QString place = QStringLiteral("[%1] %2=%3").arg(ASection, AKey, value);
            const QStringList english = Placeholders(AEnglish);
            QStringList translated = Placeholders(value);
            if (IsCatalogue(ASection)
                && !TkwFormatFit::Fits(TkwMultiLang::UnFormat(value), TkwMultiLang::UnFormat(AEnglish)))
                faults << place + QStringLiteral(": does not take the English text's arguments");
            const auto sequential = [](const QStringList &AList) {
                QStringList result;
                for (const QString &placeholder : AList)
                    if (!placeholder.contains(u':'))
                        result << placeholder;
                return result;
            };
            QStringList sortedEnglish = english;
            sortedEnglish.sort();
            translated.sort();
            if (translated != sortedEnglish || sequential(Placeholders(value)) != sequential(english))
                faults << place + QStringLiteral(": placeholders %1 where the English text has %2")
                                      .arg(Placeholders(value).join(u' '), english.join(u' '));
            if (!IsCatalogue(ASection) && value.count(QStringLiteral("{CrLf}")) != AEnglish.count(QStringLiteral("{CrLf}")))
                faults << place + QStringLiteral(": another number of list elements");
            const int accelerators = Accelerators(value).size();
            if (Accelerators(AEnglish).isEmpty() ? accelerators != 0 : accelerators != Accelerators(AEnglish).size())
                faults << place + QStringLiteral(": %1 accelerators where the English text has %2")
                                      .arg(accelerators)
                                      .arg(Accelerators(AEnglish).size());
            if (value == AEnglish && StillEnglish(value))
                faults << place + QStringLiteral(": not translated");
        });
        EXPECT_TRUE(faults.isEmpty()) << name.toStdString() << ":\n" << faults.join(u'\n').toStdString();
    }
}

TEST(LanguageFilesTest, TheSimplifiedChineseFileNamesItsLanguage)
{
    const TkwLanguageIniFile chinese(LanguageFolder() + QStringLiteral("Chinese_Simpl.lng"));
    EXPECT_EQ(chinese.LanguageName(), QStringLiteral("简体中文"));
    EXPECT_EQ(chinese.LangID(), 0x04);
    // Mainland China and Singapore write the simplified characters.
    EXPECT_EQ(chinese.SubLangIDs(), (QList<int>{0x02, 0x04}));
    EXPECT_TRUE(chinese.UseSystemFont());
}

// --- The program folder -----------------------------------------------------------------

// The build puts the language files in the program's language folder, as
// they stand in the source tree (an installation does the same).
TEST(LanguageFilesTest, TheProgramFolderHoldsTheLanguageFiles)
{
    const QString programLanguages = QFileInfo(QStringLiteral(QAB_PROGRAM)).absolutePath() + QStringLiteral("/Language/");
    const QStringList shipped = QDir(LanguageFolder()).entryList({QStringLiteral("*.lng")}, QDir::Files, QDir::Name);
    EXPECT_TRUE(shipped.contains(CEnglish));
    EXPECT_TRUE(shipped.contains(QStringLiteral("Chinese_Simpl.lng")));
    for (const QString &name : shipped) {
        QFile source(LanguageFolder() + name);
        QFile copy(programLanguages + name);
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly)) << copy.fileName().toStdString();
        EXPECT_EQ(copy.readAll(), source.readAll()) << name.toStdString();
    }
}

} // namespace LanguageFilesTest
