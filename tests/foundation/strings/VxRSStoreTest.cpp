/*
 * Tests the product string catalogue TVxRSStore: English texts without a language file,
 * translations read from the "Strings" section, and lookups by key. Its entries are separate from
 * those of the library catalogue TkwRSStore even where a key is shared, and the fixture frees both
 * stores and the multi-language object around each test. Two rules set it apart: the product
 * family name inside a translated product name is replaced whatever its letter case, and a
 * translated format text that cannot take the English text's arguments is dropped for the English
 * text.
 */
#include "foundation/strings/VxRSStore.h"

#include "foundation/i18n/KwMultiLang.h"
#include "foundation/strings/KwRSStore.h"
#include "platform/core/Exception.h"
#include "tests/foundation/KwLanguageStringsStub.h"
#include "tests/foundation/strings/KwRSStoreFormatCheck.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QSet>

#include <gtest/gtest.h>

// Names of this file stay apart from those of the program's other files
// (they are compiled together in batches).
namespace VxRSStoreTests {

namespace {
class VxRSStoreTest : public ::testing::Test
{
protected:
    void SetUp() override { FreeAll(); }
    void TearDown() override { FreeAll(); }
    static void FreeAll()
    {
        // All three singletons are freed so no store or language survives from one test to the
        // next.
        TSole<TVxRSStore>::Free();
        TSole<TkwRSStore>::Free();
        TSole<TkwMultiLang>::Free();
    }
    static TVxRSStore *Store() { return TVxRSStore::Sole(); }
};

// Unlike the library test, Name here is also the key passed to Get.
struct TEnglishCase
{
    const char *Name;
    QString (TVxRSStore::*Getter)() const;
    QString Expected;
    friend void PrintTo(const TEnglishCase &c, std::ostream *os) { *os << c.Name; }
};

class VxRSStoreEnglishTest : public VxRSStoreTest, public ::testing::WithParamInterface<TEnglishCase>
{
};
} // namespace

TEST_P(VxRSStoreEnglishTest, BuiltInTextWithoutLanguageFile)
{
    const TEnglishCase &c = GetParam();
    EXPECT_EQ((Store()->*c.Getter)(), c.Expected);
    // Lookup by the key must give the same text as the getter.
    EXPECT_EQ(Store()->Get(QString::fromUtf8(c.Name)), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    VxRSStore, VxRSStoreEnglishTest,
    ::testing::Values(
        TEnglishCase{"Contacts", &TVxRSStore::Contacts, "Contacts"},
        TEnglishCase{"AllEvents", &TVxRSStore::AllEvents, "All Events"},
        TEnglishCase{"QueryDeleteFmt", &TVxRSStore::QueryDeleteFmt,
                     "Are you sure you want to delete '%0:s'?"},
        TEnglishCase{"DefaultFolderNameFmt", &TVxRSStore::DefaultFolderNameFmt, "Default Group"},
        TEnglishCase{"FormTransparencyFmt", &TVxRSStore::FormTransparencyFmt, "%d%% Transparent"},
        TEnglishCase{"InvalidPassword", &TVxRSStore::InvalidPassword,
                     "The password is invalid. Please re-enter it."},
        TEnglishCase{"CannotOpenVxDBFileFmt", &TVxRSStore::CannotOpenVxDBFileFmt,
                     "File '%0:s' cannot be opened.\r\nPossible cause(s):\r\n%1:s"},
        TEnglishCase{"InputPasswordForNewFilePromptFmt", &TVxRSStore::InputPasswordForNewFilePromptFmt,
                     "New file:\r\n%s\r\n\r\nTo protect your information from unauthorized access, "
                     "you are suggested to set the password to open this file.\r\nTip: Please "
                     "remember the password you set. If you forget the password, you will be unable "
                     "to open the file in the future."},
        TEnglishCase{"FileRepairInfo_SelectRestoreMethodFmt",
                     &TVxRSStore::FileRepairInfo_SelectRestoreMethodFmt,
                     "However, you can restore file data as described below:\r\n\r\n1. %0:s\r\n\r\n"
                     "2. %1:s"},
        TEnglishCase{"RemoteAccessPrompt", &TVxRSStore::RemoteAccessPrompt,
                     "When your computer is not in the same LAN with server computer (like on a "
                     "business trip), then you can check \"Remote Access\" option."},
        TEnglishCase{"QuelmarinPIMProductName", &TVxRSStore::QuelmarinPIMProductName, "Morkepane"}),
    [](const ::testing::TestParamInfo<TEnglishCase> &info) { return std::string(info.param.Name); });

TEST_F(VxRSStoreTest, SoleCreatesOnceAndAnswersNullWhenAskedNotToCreate)
{
    // Nothing exists yet because SetUp freed the store.
    EXPECT_EQ(TVxRSStore::Sole(false), nullptr);
    TVxRSStore *store = TVxRSStore::Sole();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(TVxRSStore::Sole(false), store);
}

TEST_F(VxRSStoreTest, TranslationsComeFromSectionStrings)
{
    // MyContacts is present but empty, AllContacts is absent, and InvalidPassword is put in the
    // library's section.
    TKwLanguageStringsStub::Install("German.lng",
                                    {{"Strings", "Contacts", "Kontakte"},
                                     {"Strings", "RestoreWarning", "Alle Daten gehen verloren.{CrLf}Fortfahren?"},
                                     {"Strings", "MyContacts", ""},
                                     {"kwStrings", "InvalidPassword", "Falsches Kennwort."}});
    EXPECT_EQ(Store()->Contacts(), QStringLiteral("Kontakte"));
    // "{CrLf}" becomes CR LF in this catalogue as well.
    EXPECT_EQ(Store()->RestoreWarning(), QStringLiteral("Alle Daten gehen verloren.\r\nFortfahren?"));
    EXPECT_EQ(Store()->MyContacts(), QString());
    EXPECT_EQ(Store()->AllContacts(), QStringLiteral("All Contacts"));
    // The two catalogues' entries of the same key are separate texts.
    EXPECT_EQ(Store()->InvalidPassword(), QStringLiteral("The password is invalid. Please re-enter it."));
    // The library store reads "kwStrings", so it takes the German password text that the product
    // store ignores.
    EXPECT_EQ(TkwRSStore::Sole()->InvalidPassword(), QStringLiteral("Falsches Kennwort."));
}

TEST_F(VxRSStoreTest, ProductFamilyNameIsReplacedInAnyLetterCase)
{
    TKwLanguageStringsStub::Install(
        "German.lng", {{"Strings", "QuelmarinPIMProductName", "quelmarinpim Mobil (QUELMARINPIM)"}});
    // Both spellings of the family name, lower case and upper case, become the fixed product name.
    EXPECT_EQ(Store()->QuelmarinPIMProductName(), QStringLiteral("Morkepane Mobil (Morkepane)"));
    EXPECT_EQ(Store()->Get("QuelmarinPIMProductName"), QStringLiteral("Morkepane Mobil (Morkepane)"));
    // A language file with no entries brings the English text back.
    TKwLanguageStringsStub::Install("French.lng", {});
    EXPECT_EQ(Store()->QuelmarinPIMProductName(), QStringLiteral("Morkepane"));
}

TEST_F(VxRSStoreTest, KeysAreUniqueIdentifiersAndEveryEntryAnswersItsEnglishText)
{
    const QRegularExpression identifier(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*$"));
    QSet<QString> keys;
    ASSERT_FALSE(TVxRSStore::Entries().empty());
    for (const TVxRSStore::TEntry &entry : TVxRSStore::Entries()) {
        const QString key = QString::fromUtf8(entry.Key);
        EXPECT_TRUE(identifier.match(key).hasMatch()) << entry.Key;
        EXPECT_FALSE(keys.contains(key.toLower())) << "duplicate key " << entry.Key;
        keys.insert(key.toLower());
        // Lookup here starts from an all-lowercase key, where the library test uses upper case.
        EXPECT_EQ(TVxRSStore::FindEntry(key.toLower()), &entry) << entry.Key;
        // The product name entry is left out of this getter check; its answer is covered by the
        // family-name test.
        if (key != QStringLiteral("QuelmarinPIMProductName")) {
            EXPECT_EQ((Store()->*entry.Getter)(), QString::fromUtf8(entry.EnglishText)) << entry.Name;
        }
    }
}

TEST_F(VxRSStoreTest, UnknownKeyIsAClearError)
{
    QString value;
    // MsgDlgYes belongs to the library catalogue only, so this store does not know it.
    EXPECT_FALSE(Store()->TryGet("MsgDlgYes", value));  // a library key, not a product one
    EXPECT_THROW(Store()->Get("NoSuchKey"), EListError);
}

TEST_F(VxRSStoreTest, FormatTextsFormatWithFittingArguments)
{
    for (const TVxRSStore::TEntry &entry : TVxRSStore::Entries()) {
        const QString text = QString::fromUtf8(entry.EnglishText);
        // A bare "%" is a narrow column title, never formatted.
        if (text.contains(QLatin1Char('%')) && text != QStringLiteral("%")) {
            // FormatWithSampleArgs raises the formatting error when a text's placeholders do not
            // fit together.
            EXPECT_NO_THROW(FormatWithSampleArgs(text)) << entry.Name;
        }
    }
    EXPECT_EQ(Format(Store()->FormTransparencyFmt(), {30}), QStringLiteral("30% Transparent"));
    EXPECT_EQ(Format(Store()->CopiedNameFmt(), {"Anna Berg"}), QStringLiteral("Copy of Anna Berg"));
    EXPECT_EQ(Format(Store()->VxDBFileFilterFmt(), {"Morkepane", "*.mkp"}),
              QStringLiteral("Morkepane Files (*.mkp)|*.mkp"));
    // The text holds CR LF between its three lines; splitting on them checks both arguments and
    // both breaks at once.
    const QString opened = Format(Store()->CannotOpenVxDBFileFmt(), {"/home/a/data.vxd", "Disk full"});
    EXPECT_EQ(opened.split(QStringLiteral("\r\n")),
              QStringList({"File '/home/a/data.vxd' cannot be opened.", "Possible cause(s):", "Disk full"}));
}

TEST_F(VxRSStoreTest, TranslationThatDoesNotTakeTheArgumentsGivesTheEnglishText)
{
    // Read from the table, not the getter, so the expected value never passes through translation.
    const QString english = QString::fromUtf8(TVxRSStore::FindEntry("CopiedNameFmt")->EnglishText);
    // "Kopie von %d" asks for an integer where the English text takes a text, so the translation
    // is refused.
    TKwLanguageStringsStub::Install("German.lng", {{"Strings", "CopiedNameFmt", "Kopie von %d"}});
    EXPECT_EQ(Store()->CopiedNameFmt(), english);
    // Because of the fallback, a caller passing a text argument does not make Format raise.
    EXPECT_NO_THROW(Format(Store()->CopiedNameFmt(), {"Anna"}));
}

} // namespace VxRSStoreTests
