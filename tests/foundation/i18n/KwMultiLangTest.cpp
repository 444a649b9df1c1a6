/*
 * Tests the language engine singleton with TKwLanguageStringsStub in place of a language file, so
 * each test sets the file name and the strings directly. SetUp and TearDown free the singleton, so
 * every test starts with an engine in its built-in English state. The tests cover when the engine
 * counts as English, which section each lookup reads, line-break markers, and the platform texts
 * served through the library catalogue.
 */
#include "foundation/i18n/KwMultiLang.h"

#include "foundation/strings/KwRSStore.h"
#include "platform/core/PlatformTexts.h"
#include "tests/foundation/KwLanguageStringsStub.h"

#include <gtest/gtest.h>

namespace {
class KwMultiLangTest : public ::testing::Test
{
protected:
    // Freed before and after each test, because a stub installed by one test would otherwise serve
    // the next.
    void SetUp() override { TSole<TkwMultiLang>::Free(); }
    void TearDown() override { TSole<TkwMultiLang>::Free(); }
};

const QString CGerman = QStringLiteral("German.lng");
} // namespace

TEST_F(KwMultiLangTest, SoleCreatesOnceAndAnswersNullWhenAskedNotToCreate)
{
    // Sole(false) does not create the engine, so it answers null here.
    EXPECT_EQ(TkwMultiLang::Sole(false), nullptr);
    TkwMultiLang *engine = TkwMultiLang::Sole();
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(TkwMultiLang::Sole(), engine);
    EXPECT_EQ(TkwMultiLang::Sole(false), engine);
}

TEST_F(KwMultiLangTest, BeforeAnyChoiceTheEngineIsBuiltInEnglish)
{
    TkwMultiLang *engine = TkwMultiLang::Sole();
    EXPECT_EQ(engine->CurrLanguageFileName(), QStringLiteral("English.lng"));
    EXPECT_TRUE(engine->CurrIsEnglishLanguage());
    EXPECT_FALSE(engine->LanguageFileLoaded());
    EXPECT_EQ(engine->GetString("Yes", "Yes"), QStringLiteral("Yes"));
    EXPECT_EQ(engine->GetKwString("MsgDlgYes", "&Yes"), QStringLiteral("&Yes"));
    EXPECT_EQ(engine->GetSectionValue("TMainForm", "Caption", "Main"), QStringLiteral("Main"));
}

namespace {
struct TEnglishCase
{
    const char *Name;
    const char *FileName;
    bool Loaded;
    bool English;
    friend void PrintTo(const TEnglishCase &c, std::ostream *os) { *os << c.Name; }
};

class KwMultiLangEnglishTest : public KwMultiLangTest,
                               public ::testing::WithParamInterface<TEnglishCase>
{
};
} // namespace

TEST_P(KwMultiLangEnglishTest, EnglishByMissingFileOrByName)
{
    const TEnglishCase &c = GetParam();
    // An empty stub stands for a loaded file and nullptr for none; whether the engine counts as
    // English depends on both.
    TkwMultiLang::Sole()->SetLanguageFile(
        QString::fromUtf8(c.FileName),
        c.Loaded ? std::make_unique<TKwLanguageStringsStub>(
                       std::initializer_list<TKwLanguageStringsStub::TValue>{})
                 : nullptr);
    EXPECT_EQ(TkwMultiLang::Sole()->CurrIsEnglishLanguage(), c.English);
}

INSTANTIATE_TEST_SUITE_P(
    KwMultiLang, KwMultiLangEnglishTest,
    ::testing::Values(TEnglishCase{"GermanNameWithoutFile", "German.lng", false, true},
                      TEnglishCase{"GermanFileLoaded", "German.lng", true, false},
                      TEnglishCase{"EnglishFileLoaded", "English.lng", true, true},
                      TEnglishCase{"EnglishNameInOtherCase", "eNGLISH.LNG", true, true},
                      TEnglishCase{"EmptyNameCountsAsEnglish", "", true, true},
                      TEnglishCase{"EnglishPrefixIsNotEnough", "English2.lng", true, false}),
    [](const ::testing::TestParamInfo<TEnglishCase> &info) { return std::string(info.param.Name); });

TEST_F(KwMultiLangTest, EnglishLookupsReadNothingEvenWithEnglishFileLoaded)
{
    int reads = 0;
    // reads counts the stub's lookups; Install gives the engine this file name and these strings.
    TKwLanguageStringsStub::Install("ENGLISH.lng",
                                    {{"Strings", "Contacts", "Kontakte"},
                                     {"kwStrings", "MsgDlgYes", "&Ja"},
                                     {"TMainForm", "Caption", "Haupt"}},
                                    &reads);
    TkwMultiLang *engine = TkwMultiLang::Sole();
    EXPECT_EQ(engine->CurrLanguageFileName(), QStringLiteral("ENGLISH.lng"));
    // For English, GetString and GetKwString give the built-in text and do not consult the file at
    // all, as the zero count below shows.
    EXPECT_EQ(engine->GetString("Contacts", "Contacts"), QStringLiteral("Contacts"));
    EXPECT_EQ(engine->GetKwString("MsgDlgYes", "&Yes"), QStringLiteral("&Yes"));
    EXPECT_EQ(reads, 0);
    // Windows still borrow raw texts from a loaded English file.
    EXPECT_EQ(engine->GetSectionValue("TMainForm", "Caption", "Main"), QStringLiteral("Haupt"));
}

TEST_F(KwMultiLangTest, TranslationsComeFromTheirOwnSection)
{
    TKwLanguageStringsStub::Install(CGerman, {{"Strings", "Yes", "Ja (Produkt)"},
                                              {"kwStrings", "Yes", "Ja (Bibliothek)"},
                                              {"STRINGS", "OnlyProduct", "Nur Produkt"}});
    TkwMultiLang *engine = TkwMultiLang::Sole();
    EXPECT_FALSE(engine->CurrIsEnglishLanguage());
    // GetString reads section Strings and GetKwString reads kwStrings, so the same key gives two
    // texts.
    EXPECT_EQ(engine->GetString("Yes", "Yes"), QStringLiteral("Ja (Produkt)"));
    EXPECT_EQ(engine->GetKwString("Yes", "Yes"), QStringLiteral("Ja (Bibliothek)"));
    // Section names and keys are matched without regard to case.
    EXPECT_EQ(engine->GetString("onlyproduct", "Only"), QStringLiteral("Nur Produkt"));
    // GetKwString does not fall back to the Strings section.
    EXPECT_EQ(engine->GetKwString("OnlyProduct", "Only"), QStringLiteral("Only"));
}

TEST_F(KwMultiLangTest, LookupsExpandLineBreakMarkersAndKeepEmptyTranslations)
{
    TKwLanguageStringsStub::Install(CGerman, {{"Strings", "TwoLines", "Eins{CrLf}Zwei"},
                                              {"Strings", "Blank", "{CrLf}{CrLf}"},
                                              {"Strings", "WrongCase", "Eins{crlf}Zwei"},
                                              {"Strings", "Empty", ""},
                                              {"kwStrings", "Lines", "A{CrLf}B{CrLf}C"}});
    TkwMultiLang *engine = TkwMultiLang::Sole();
    EXPECT_EQ(engine->GetString("TwoLines", "x"), QStringLiteral("Eins\r\nZwei"));
    EXPECT_EQ(engine->GetString("Blank", "x"), QStringLiteral("\r\n\r\n"));
    // Only the exact marker {CrLf} is expanded; another case stays as written.
    EXPECT_EQ(engine->GetString("WrongCase", "x"), QStringLiteral("Eins{crlf}Zwei"));
    EXPECT_EQ(engine->GetString("Empty", "English"), QString());
    EXPECT_EQ(engine->GetString("Missing", "English"), QStringLiteral("English"));
    EXPECT_EQ(engine->GetKwString("Lines", "x"), QStringLiteral("A\r\nB\r\nC"));
    // Raw values keep their markers.
    EXPECT_EQ(engine->GetSectionValue("Strings", "TwoLines", "x"), QStringLiteral("Eins{CrLf}Zwei"));
    EXPECT_EQ(engine->GetSectionValue("Strings", "Empty", "x"), QString());
    // A missing section gives the default, like a missing key.
    EXPECT_EQ(engine->GetSectionValue("NoSuchSection", "TwoLines", "x"), QStringLiteral("x"));
}

TEST_F(KwMultiLangTest, NothingIsCachedAcrossLanguageChanges)
{
    TkwMultiLang *engine = TkwMultiLang::Sole();
    TKwLanguageStringsStub::Install(CGerman, {{"Strings", "Yes", "Ja"}});
    EXPECT_EQ(engine->GetString("Yes", "Yes"), QStringLiteral("Ja"));
    TKwLanguageStringsStub::Install("French.lng", {{"Strings", "Yes", "Oui"}});
    EXPECT_EQ(engine->GetString("Yes", "Yes"), QStringLiteral("Oui"));
    // English by name wins over loaded strings, so the default comes back although the stub holds
    // "Oui".
    TKwLanguageStringsStub::Install("English.lng", {{"Strings", "Yes", "Oui"}});
    EXPECT_EQ(engine->GetString("Yes", "Yes"), QStringLiteral("Yes"));
}

TEST_F(KwMultiLangTest, FormatAndUnFormatSwapLineBreaksAndMarkers)
{
    const QString text = QStringLiteral("A\r\nB\r\n\r\nC\nD");
    // Only CR LF pairs become markers; the bare LF before D stays as it is.
    EXPECT_EQ(TkwMultiLang::Format(text), QStringLiteral("A{CrLf}B{CrLf}{CrLf}C\nD"));
    EXPECT_EQ(TkwMultiLang::UnFormat(TkwMultiLang::Format(text)), text);
    // UnFormat expands only the exact {CrLf}, so {CRLF} survives.
    EXPECT_EQ(TkwMultiLang::UnFormat(QStringLiteral("{CRLF}{CrLf}")), QStringLiteral("{CRLF}\r\n"));
}

// The platform's texts are entries of the library catalogue: while the
// engine exists they come from the language in use (section "kwStrings"),
// and once it is gone they are English again.
TEST_F(KwMultiLangTest, ThePlatformsTextsComeFromTheLibraryCatalogueOfTheLanguage)
{
    EXPECT_EQ(TPlatformTexts::SchedulerNextResource(), QStringLiteral("Next resource"));
    TKwLanguageStringsStub::Install(
        CGerman, {{"kwStrings", "SchedulerNextResource", QStringLiteral("Nächste Ressource")},
                  {"Strings", "CannotOpenFileFmt", QStringLiteral("not the library catalogue's key")}});
    EXPECT_EQ(TPlatformTexts::SchedulerNextResource(), QStringLiteral("Nächste Ressource"));
    EXPECT_EQ(TkwRSStore::Sole()->SchedulerNextResource(), QStringLiteral("Nächste Ressource"));
    // The key sits only in Strings, which the platform texts do not read, so the English text is
    // expected.
    EXPECT_EQ(TPlatformTexts::CannotOpenFileFmt(), QStringLiteral("Cannot open file \"%0:s\". %1:s"));

    TSole<TkwMultiLang>::Free();
    // With the engine freed the platform texts are English again.
    EXPECT_EQ(TPlatformTexts::SchedulerNextResource(), QStringLiteral("Next resource"));
}
