/*
 * Tests the library's string catalogue TkwRSStore: its single instance reached through Sole, the
 * English texts it answers without a language file, and how translations from the "kwStrings"
 * section of an installed language file replace them entry by entry. The fixture frees the store
 * and the multi-language object before and after each test, so every test starts with no store and
 * no language loaded. Texts are read either through a named getter or through Get and TryGet by
 * key. The table from Entries ties each key to its getter and its English text.
 */
#include "foundation/strings/KwRSStore.h"

#include "foundation/i18n/KwMultiLang.h"
#include "platform/core/Exception.h"
#include "tests/foundation/KwLanguageStringsStub.h"
#include "tests/foundation/strings/KwRSStoreFormatCheck.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QSet>

#include <gtest/gtest.h>

// Names of this file stay apart from those of the program's other files
// (they are compiled together in batches).
namespace KwRSStoreTests {

namespace {
class KwRSStoreTest : public ::testing::Test
{
protected:
    void SetUp() override { FreeAll(); }
    void TearDown() override { FreeAll(); }
    // Both singletons are freed, so a language stub installed by one test cannot reach the next
    // one.
    static void FreeAll()
    {
        TSole<TkwRSStore>::Free();
        TSole<TkwMultiLang>::Free();
    }
    // Sole with no argument creates the store on first use, as the Sole test below shows.
    static TkwRSStore *Store() { return TkwRSStore::Sole(); }
};

// One row of the parameterised English test: Name labels the test, Getter is the named accessor,
// and Key is the catalogue key for Get, which need not equal the getter's name.
struct TEnglishCase
{
    const char *Name;
    QString (TkwRSStore::*Getter)() const;
    const char *Key;
    QString Expected;
    // Makes gtest print a case by its name instead of dumping its bytes when a check fails.
    friend void PrintTo(const TEnglishCase &c, std::ostream *os) { *os << c.Name; }
};

class KwRSStoreEnglishTest : public KwRSStoreTest, public ::testing::WithParamInterface<TEnglishCase>
{
};
} // namespace

TEST_P(KwRSStoreEnglishTest, BuiltInTextWithoutLanguageFile)
{
    const TEnglishCase &c = GetParam();
    EXPECT_EQ((Store()->*c.Getter)(), c.Expected);
    // Lookup by key must reach the same entry and text as the getter.
    EXPECT_EQ(Store()->Get(QString::fromUtf8(c.Key)), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    KwRSStore, KwRSStoreEnglishTest,
    ::testing::Values(
        TEnglishCase{"MsgDlgYes", &TkwRSStore::MsgDlgYes, "MsgDlgYes", "&Yes"},
        TEnglishCase{"MsgDlgYesToAll", &TkwRSStore::MsgDlgYesToAll, "YesToAll", "Yes to &All"},
        TEnglishCase{"OrdinalNumberFmt", &TkwRSStore::OrdinalNumberFmt, "OrdinalNumberFmt", "%dth"},
        TEnglishCase{"InvalidPassword", &TkwRSStore::InvalidPassword, "InvalidPassword",
                     "Invalid password."},
        TEnglishCase{"StrFieldSizeTooLongFmt", &TkwRSStore::StrFieldSizeTooLongFmt,
                     "StrFieldSizeTooLongFmt",
                     "%0:s cannot be more than %1:d characters in size!"},
        TEnglishCase{"DBLostConnectErrMsg", &TkwRSStore::DBLostConnectErrMsg, "DBLostConnectErrMsg",
                     "Sorry, the connection to the server has lost. Please check whether your network "
                     "works well, and the server is running normally.\r\nThe software will exit "
                     "automatically, please restart it after the related problems have been solved."},
        TEnglishCase{"RepairADOPrompt", &TkwRSStore::RepairADOPrompt, "RepairADOPrompt",
                     "Some components in your system's ActiveX Data Objects are corrupt. The software "
                     "will try to fix them automatically.\r\nIf you are prompted to select a user to "
                     "run the fixes, please select one with administrator privileges. Select \"Yes\" "
                     "when you are prompted whether to allow running the fixes."},
        TEnglishCase{"OpenSoundFileDialogFilter", &TkwRSStore::OpenSoundFileDialogFilter,
                     "OpenSoundFileDialogFilter",
                     "All Music Files (*.wav;*.mp3;*.wma)|*.wav;*.mp3;*.wma|Wave Files (*.wav)|*.wav|"
                     "All Files (*.*)|*.*"},
        TEnglishCase{"ConditionName_StartsWith", &TkwRSStore::ConditionName_StartsWith,
                     "ConditionName_StartsWith", "Starts with"},
        TEnglishCase{"DatePopupToday", &TkwRSStore::DatePopupToday, "DatePopupToday", "Today"}),
    [](const ::testing::TestParamInfo<TEnglishCase> &info) { return std::string(info.param.Name); });

TEST_F(KwRSStoreTest, SoleCreatesOnceAndAnswersNullWhenAskedNotToCreate)
{
    // Asked not to create, Sole returns null: nothing exists yet because SetUp freed it.
    EXPECT_EQ(TkwRSStore::Sole(false), nullptr);
    TkwRSStore *store = TkwRSStore::Sole();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(TkwRSStore::Sole(false), store);
}

TEST_F(KwRSStoreTest, YesToAllIsReadUnderItsOwnKey)
{
    // The value filed under the getter's name is a decoy; only the key YesToAll is read.
    TKwLanguageStringsStub::Install("German.lng", {{"kwStrings", "YesToAll", "Ja, &alle"},
                                                   {"kwStrings", "MsgDlgYesToAll", "falscher Schluessel"}});
    EXPECT_EQ(Store()->MsgDlgYesToAll(), QStringLiteral("Ja, &alle"));
    EXPECT_EQ(Store()->GetMsgDlgBtnCaptions(mbYesToAll), QStringLiteral("Ja, &alle"));
    // Key lookup ignores letter case, so "yestoall" finds the entry.
    EXPECT_EQ(Store()->Get("yestoall"), QStringLiteral("Ja, &alle"));
    // FindEntry matches keys, not getter names, so the getter's name finds nothing.
    EXPECT_EQ(TkwRSStore::FindEntry("MsgDlgYesToAll"), nullptr);
}

TEST_F(KwRSStoreTest, PartialTranslationFallsBackEntryByEntry)
{
    // NoName is present but empty, MsgDlgNo sits in the wrong section, and OrdinalNumberFmt is
    // absent, so each entry takes its own path.
    TKwLanguageStringsStub::Install("German.lng",
                                    {{"kwStrings", "MsgDlgYes", "&Ja"},
                                     {"kwStrings", "DBLostConnectErrMsg", "Verbindung verloren.{CrLf}Neu starten."},
                                     {"kwStrings", "NoName", ""},
                                     {"Strings", "MsgDlgNo", "Nein (falscher Abschnitt)"}});
    EXPECT_EQ(Store()->MsgDlgYes(), QStringLiteral("&Ja"));
    // The "{CrLf}" marker in the file becomes CR LF in the text.
    EXPECT_EQ(Store()->DBLostConnectErrMsg(), QStringLiteral("Verbindung verloren.\r\nNeu starten."));
    EXPECT_EQ(Store()->NoName(), QString());  // present but empty
    // This store reads only "kwStrings", so the entry in "Strings" is ignored and English remains.
    EXPECT_EQ(Store()->MsgDlgNo(), QStringLiteral("&No"));
    EXPECT_EQ(Store()->OrdinalNumberFmt(), QStringLiteral("%dth"));
}

TEST_F(KwRSStoreTest, LoadedEnglishFileKeepsTheBuiltInTexts)
{
    // With the English file loaded, the built-in texts win over the file's values.
    TKwLanguageStringsStub::Install("English.lng", {{"kwStrings", "MsgDlgYes", "&Yep"}});
    EXPECT_EQ(Store()->MsgDlgYes(), QStringLiteral("&Yes"));
}

// The store keeps no cached text: a language installed after the first read shows up on the next
// read through the same store pointer.
TEST_F(KwRSStoreTest, EveryReadLooksTheKeyUpAgain)
{
    TkwRSStore *store = Store();
    TKwLanguageStringsStub::Install("German.lng", {{"kwStrings", "Yes", "Ja"}});
    EXPECT_EQ(store->Yes(), QStringLiteral("Ja"));
    TKwLanguageStringsStub::Install("French.lng", {{"kwStrings", "Yes", "Oui"}});
    EXPECT_EQ(store->Yes(), QStringLiteral("Oui"));
}

TEST_F(KwRSStoreTest, MessageBoxButtonCaptions)
{
    // mbClose, an unknown value 42 and a negative value all give an empty caption.
    const struct
    {
        TMsgDlgBtn Button;
        const char *Caption;
    } cases[] = {{mbYes, "&Yes"},       {mbNo, "&No"},          {mbOK, "OK"},
                 {mbCancel, "Cancel"},  {mbAbort, "&Abort"},    {mbRetry, "&Retry"},
                 {mbIgnore, "&Ignore"}, {mbAll, "&All"},        {mbNoToAll, "N&o to All"},
                 {mbYesToAll, "Yes to &All"}, {mbHelp, "&Help"}, {mbClose, ""},
                 {static_cast<TMsgDlgBtn>(42), ""}, {static_cast<TMsgDlgBtn>(-1), ""}};
    for (const auto &c : cases)
        EXPECT_EQ(Store()->GetMsgDlgBtnCaptions(c.Button), QString::fromUtf8(c.Caption))
            << "button " << int(c.Button);
}

TEST_F(KwRSStoreTest, KeysAreUniqueIdentifiersAndEveryEntryAnswersItsEnglishText)
{
    const QRegularExpression identifier(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*$"));
    QSet<QString> keys;
    ASSERT_FALSE(TkwRSStore::Entries().empty());
    for (const TkwRSStore::TEntry &entry : TkwRSStore::Entries()) {
        const QString key = QString::fromUtf8(entry.Key);
        EXPECT_TRUE(identifier.match(key).hasMatch()) << entry.Key;
        // Keys are compared in lower case, so two keys that differ only by letter case count as
        // duplicates.
        EXPECT_FALSE(keys.contains(key.toLower())) << "duplicate key " << entry.Key;
        keys.insert(key.toLower());
        // An all-uppercase key must find the entry, and FindEntry must return the table's own
        // element, not a copy.
        EXPECT_EQ(TkwRSStore::FindEntry(key.toUpper()), &entry) << entry.Key;
        EXPECT_EQ((Store()->*entry.Getter)(), QString::fromUtf8(entry.EnglishText)) << entry.Name;
        EXPECT_FALSE(QString::fromUtf8(entry.EnglishText).isEmpty()) << entry.Name;
    }
}

TEST_F(KwRSStoreTest, UnknownKeyIsAClearError)
{
    // TryGet must leave the output string untouched when the key is unknown.
    QString value = QStringLiteral("unchanged");
    EXPECT_FALSE(Store()->TryGet("NoSuchKey", value));
    EXPECT_EQ(value, QStringLiteral("unchanged"));
    EXPECT_THROW(Store()->Get("NoSuchKey"), EListError);
    // An empty key is unknown too and raises the same error.
    EXPECT_THROW(Store()->Get(QString()), EListError);
}

TEST_F(KwRSStoreTest, FormatTextsFormatWithFittingArguments)
{
    for (const TkwRSStore::TEntry &entry : TkwRSStore::Entries()) {
        const QString text = QString::fromUtf8(entry.EnglishText);
        // Only texts with a "%" are formatted; FormatWithSampleArgs raises the formatting error
        // when their placeholders do not fit together.
        if (text.contains(QLatin1Char('%'))) {
            EXPECT_NO_THROW(FormatWithSampleArgs(text)) << entry.Name;
        }
    }
    // The English text is a plain "%dth", so 21 becomes "21th", with no other suffix chosen.
    EXPECT_EQ(Format(Store()->OrdinalNumberFmt(), {21}), QStringLiteral("21th"));
    // The indexed placeholders take "Name" as %0:s and 50 as %1:d.
    EXPECT_EQ(Format(Store()->StrFieldSizeTooLongFmt(), {"Name", 50}),
              QStringLiteral("Name cannot be more than 50 characters in size!"));
    EXPECT_EQ(Format(Store()->GridSizeMsgFmt(), {3, 4}), QStringLiteral("3 x 4"));
}

} // namespace KwRSStoreTests
