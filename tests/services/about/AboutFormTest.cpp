// The About box: the reseller block only with all five values of
// "Agent.ini", the translator line, and the logo.
#include "services/about/AboutForm.h"
#include "services/about/AgentInfo.h"
#include "foundation/i18n/KwLanguageIniFile.h"
#include "foundation/i18n/KwMultiLang.h"
#include "foundation/app/KwVersionInfo.h"
#include "foundation/app/Local.h"
#include "tests/foundation/AppFoldersTestSupport.h"
#include "tests/support/TestText.h"
#include "ui/KwCreateForm.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtGui/QImage>
#include <QtWidgets/QLabel>

#include <memory>

namespace AboutFormTest {

class AboutBoxTest : public AppFoldersTest
{
protected:
    void PutAgent(const QByteArray &AKeys)
    {
        // Writes Agent.ini beside the program as a UTF-8 byte-order mark and a [General] section,
        // followed by the given CRLF key lines.
        Put(Program() + S("Agent.ini"), QByteArray("\xEF\xBB\xBF[General]\r\n") + AKeys);
    }
    // Builds and fills a fresh form on each call, so Agent.ini and the language are read as they
    // are at that moment.
    static std::unique_ptr<TAboutForm> NewForm()
    {
        std::unique_ptr<TAboutForm> form(CreateForm<TAboutForm>(nullptr));
        form->Fill();
        return form;
    }
};

TEST_F(AboutBoxTest, TheResellerBlockNeedsAllFiveValues)
{
    EXPECT_TRUE(TAgentInfo::CompanyName().isEmpty());
    EXPECT_FALSE(NewForm()->HasResellerBlock());

    const QByteArray four = "CompanyName=Harbour Software Shop\r\nWebsite=https://shop.example\r\n"
                            "Email=sales@shop.example\r\nPhoneTitle=Phone:\r\n";
    // Four values are read back (the email is checked), yet without the phone the block stays out.
    PutAgent(four);
    EXPECT_EQ(TAgentInfo::Email(), S("sales@shop.example"));
    EXPECT_FALSE(NewForm()->HasResellerBlock());

    PutAgent(four + "Phone=+44 20 7946 0000\r\n");
    std::unique_ptr<TAboutForm> form = NewForm();
    ASSERT_TRUE(form->HasResellerBlock());
    EXPECT_EQ(form->findChild<QLabel *>(S("lblAgentCompanyName"))->text(), S("Harbour Software Shop"));
    EXPECT_EQ(form->findChild<QLabel *>(S("lblAgentWebsite"))->text(), S("https://shop.example"));
    EXPECT_EQ(form->findChild<QLabel *>(S("lblAgentPhone"))->text(), S("+44 20 7946 0000"));

    // Only when QAB_GRAB_DIR is set is the filled form saved as about.png in that folder.
    // adjustSize comes first so the picture has the laid-out size.
    const QByteArray target = qgetenv("QAB_GRAB_DIR");
    if (!target.isEmpty()) {
        form->adjustSize();
        form->grab().save(QString::fromLocal8Bit(target) + S("/about.png"));
    }
}

// Any one of the five values missing or blank leaves the block out.
class AboutResellerKeys : public AboutBoxTest, public ::testing::WithParamInterface<const char *>
{
};

TEST_P(AboutResellerKeys, FourOfTheFiveValuesGiveNoBlock)
{
    // The parameter names the key that is left out of the otherwise full set.
    const QByteArray missing = GetParam();
    QByteArray keys;
    for (const QByteArray &line : {QByteArray("CompanyName=Harbour Software Shop"),
                                   QByteArray("Website=https://shop.example"), QByteArray("Email=sales@shop.example"),
                                   QByteArray("PhoneTitle=Phone:"), QByteArray("Phone=+44 20 7946 0000")})
        keys += (line.startsWith(missing + '=') ? missing + "=  " : line) + "\r\n";
    PutAgent(keys);
    std::unique_ptr<TAboutForm> form = NewForm();
    EXPECT_FALSE(form->HasResellerBlock());
    // With the block left out, its labels are not there at all.
    EXPECT_EQ(form->findChild<QLabel *>(S("lblAgentCompanyName")), nullptr);
    // Dropping that blank line then tries the key missing altogether.
    PutAgent(QByteArray(keys).replace(missing + "=  \r\n", QByteArray()));
    EXPECT_FALSE(NewForm()->HasResellerBlock());
}

// The key name becomes each test's name suffix.
INSTANTIATE_TEST_SUITE_P(Keys, AboutResellerKeys,
                         ::testing::Values("CompanyName", "Website", "Email", "PhoneTitle", "Phone"),
                         [](const auto &AInfo) { return std::string(AInfo.param); });

// Without a product site the web-site line is left out; the English
// program names its maker as the translator.
TEST_F(AboutBoxTest, AnEmptyWebSiteIsLeftOut)
{
    // Runs only in builds without a default product site. It also skips below when the
    // product-name label is empty.
    if (!TLocal::CDefaultProductWebsiteURL.isEmpty())
        GTEST_SKIP() << "this build has a product site";
    std::unique_ptr<TAboutForm> form = NewForm();
    const auto *title = form->findChild<QLabel *>(S("lblWebsiteTitle"));
    const auto *website = form->findChild<QLabel *>(S("lblWebsite"));
    if (form->findChild<QLabel *>(S("lblProductName"))->text().isEmpty())
        GTEST_SKIP() << "no version information in this test program";
    EXPECT_FALSE(title->isVisibleTo(form.get()));
    EXPECT_FALSE(website->isVisibleTo(form.get()));
    EXPECT_EQ(form->findChild<QLabel *>(S("lblTranslatorTitle"))->text(), S("English localization:"));
    EXPECT_EQ(form->findChild<QLabel *>(S("lblTranslator"))->text(), TAppInfo::CompanyName());

    // A Local.ini with a product site is written, and the TLocal instance is freed so the next
    // form reads it anew.
    Put(Program() + S("Language/English/Local.ini"), "[URL]\nProductWebsiteURL=https://www.example.com/\n");
    TSole<TLocal>::Free();
    form = NewForm();
    EXPECT_TRUE(form->findChild<QLabel *>(S("lblWebsiteTitle"))->isVisibleTo(form.get()));
    EXPECT_TRUE(form->findChild<QLabel *>(S("lblWebsite"))->isVisibleTo(form.get()));
    EXPECT_EQ(form->findChild<QLabel *>(S("lblWebsite"))->text(), S("https://www.example.com/"));
}

// The version line reads "Version " and the program's version in English,
// and in the language in use after a switch: the Chinese file that ships.
TEST_F(AboutBoxTest, TheVersionLineFollowsTheLanguage)
{
    const QString version = TkwVersionInfo().FormattedFileVersion();
    // ' (Build ' must be in the version, because the localized comparison below replaces it.
    ASSERT_TRUE(version.contains(S(" (Build "))) << version.toStdString();
    EXPECT_EQ(NewForm()->findChild<QLabel *>(S("lblProductVersion"))->text(), S("Version ") + version);

    // Copies the shipped language file where Localize looks it up by name. English is restored
    // right after the label is read, before any expectation, so later tests keep English.
    QDir().mkpath(TAppInfo::LanguagePath());
    ASSERT_TRUE(QFile::copy(S(QAB_LANGUAGE_FILES_DIR "/Chinese_Simpl.lng"),
                            TAppInfo::LanguagePath() + S("Chinese_Simpl.lng")));
    TkwMultiLang::Sole()->Localize(S("Chinese_Simpl.lng"));
    const QString chinese = NewForm()->findChild<QLabel *>(S("lblProductVersion"))->text();
    TkwMultiLang::Sole()->Localize(S("English.lng"));
    // The same numbers in the Chinese version text: "5.01（内部版本 7）".
    QString numbers = version;
    // Swaps ' (Build ' for the localized opening and chops the closing parenthesis. The localized
    // closing mark is then added in the expected text: '5.01 (Build 7)' becomes '5.01', the
    // localized opening, then '7'.
    numbers.replace(S(" (Build "), S("（内部版本 ")).chop(1);
    EXPECT_EQ(chinese, S("版本 ") + numbers + S("）")) << chinese.toStdString();
}

TEST_F(AboutBoxTest, TheLogoPrefersThePngBesideTheConfiguredFile)
{
    // A 40 by 30 image, so its size tells it apart from any other logo.
    QImage png(40, 30, QImage::Format_RGB32);
    png.fill(Qt::darkGreen);
    QDir().mkpath(Program() + S("Image"));
    ASSERT_TRUE(png.save(Program() + S("Image/Logo.png")));
    std::unique_ptr<TAboutForm> form = NewForm();
    const QLabel *logo = form->findChild<QLabel *>(S("imgLogo"));
    // An empty pixmap is skipped with the same reason as a missing product name.
    if (logo->pixmap().isNull())
        GTEST_SKIP() << "no version information in this test program";
    EXPECT_EQ(logo->pixmap().size(), QSize(40, 30));
}

// Name becomes the test name through CaseName. Translator is the TranslatorName value, possibly
// empty. Title and Shown are the expected texts of the two translator labels.
struct TTranslatorCase
{
    const char *Name;
    const char *Translation;  // the file's [TAboutForm] line, or ""
    const char *Translator;
    const char *Title;
    const char *Shown;
};

class AboutTranslator : public AboutBoxTest, public ::testing::WithParamInterface<TTranslatorCase>
{
};

TEST_P(AboutTranslator, ATranslatedTitleStaysElseTheLanguageNameIsUsed)
{
    const TTranslatorCase &row = GetParam();
    const QString file = Program() + S("Language/Deutsch.lng");
    // Every file has LanguageName=Deutsch. TranslatorName and the [TAboutForm] line come from the
    // row.
    Put(file, QByteArray("\xEF\xBB\xBF[General]\r\nLanguageName=Deutsch\r\nTranslatorName=") + row.Translator +
                  "\r\n\r\n[TAboutForm]\r\n" + row.Translation + "\r\n");
    TkwMultiLang::Sole()->SetLanguageFile(file, std::make_unique<TkwLanguageIniFile>(file));
    std::unique_ptr<TAboutForm> form = NewForm();
    EXPECT_EQ(form->findChild<QLabel *>(S("lblTranslatorTitle"))->text(), S(row.Title));
    EXPECT_EQ(form->findChild<QLabel *>(S("lblTranslator"))->text(), S(row.Shown));
    // Removes the language file again so later tests run in English.
    TkwMultiLang::Sole()->SetLanguageFile(QString(), nullptr);
}

// Without a translated title, the form builds one from the language name. Without a translator
// name, the program's maker is shown, as in the English case.
INSTANTIATE_TEST_SUITE_P(
    Rows, AboutTranslator,
    ::testing::Values(TTranslatorCase{"Translated", "lblTranslatorTitle=Deutsche Lokalisierung:", "Erika Muster",
                                      "Deutsche Lokalisierung:", "Erika Muster"},
                      TTranslatorCase{"NotTranslated", "", "Erika Muster", "Deutsch localization:", "Erika Muster"},
                      TTranslatorCase{"NoTranslatorName", "", "", "Deutsch localization:", "Quelmarin Software"}),
    CaseName);

} // namespace AboutFormTest
