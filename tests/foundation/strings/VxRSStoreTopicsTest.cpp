/*
 * Tests texts of the product catalogue used for recurrence descriptions, reminders, holidays,
 * reports and the recent-item lists. Each test reads through a fresh TVxRSStore, freed with the
 * library store and the multi-language object around each test, and most pass the texts through
 * Format to show how their indexed placeholders place the arguments. Language files installed with
 * the stub show which translations are taken and which fall back to English.
 */
#include "foundation/strings/VxRSStore.h"

#include "foundation/i18n/KwMultiLang.h"
#include "foundation/strings/KwRSStore.h"
#include "platform/core/Format.h"
#include "tests/foundation/KwLanguageStringsStub.h"

#include <gtest/gtest.h>

// The scheduling and tools texts of the product catalogue.
namespace {
class VxRSStoreTopicsTest : public ::testing::Test
{
protected:
    void SetUp() override { FreeAll(); }
    void TearDown() override { FreeAll(); }
    static void FreeAll()
    {
        // Frees the product store, the library store and the language object so each test begins
        // with none of them.
        TSole<TVxRSStore>::Free();
        TSole<TkwRSStore>::Free();
        TSole<TkwMultiLang>::Free();
    }
    static TVxRSStore *Store() { return TVxRSStore::Sole(); }
};
} // namespace

TEST_F(VxRSStoreTopicsTest, PlaceholdersDecideTheOrderNotTheArguments)
{
    // The count is argument 0 and the day text argument 1, yet the day text comes first in the
    // result.
    EXPECT_EQ(Format(Store()->DescriptionOfEveryMonthsFmt(), {3, "the 5th"}),
              QStringLiteral("the 5th of every 3 months"));
    // Arguments interval, date text and calendar name print in the order date text, interval,
    // calendar name.
    EXPECT_EQ(Format(Store()->DescriptionOfEveryCalendarYearsFmt(), {2, "the 1st of the 8th month", "Lunar"}),
              QStringLiteral("the 1st of the 8th month of every 2 years by Lunar"));
    // Arguments month, ordinal and weekday print as ordinal, weekday, month.
    EXPECT_EQ(Format(Store()->OneWeekOfMonthFmt(), {"March", "second", "Tuesday"}),
              QStringLiteral("The second Tuesday of March of the year"));
    EXPECT_EQ(Format(Store()->RemindDueTimeInfo_DayHourMinuteFmt(), {1, 2, 30}),
              QStringLiteral("1 day(s) 2 hour(s) 30 minute(s)"));
    // The file extension is placed twice, in the description and in the filter pattern.
    EXPECT_EQ(Format(Store()->OpenHolidayFileDialogFilterFmt(), {"Quelmarin", "hol"}),
              QStringLiteral("Quelmarin Holiday Files (*.hol)|*.hol"));
    EXPECT_EQ(Store()->ImportHolidaysLaterTip(),
              QStringLiteral("You have selected not to import holidays at present. You can click \"Tools -> Import "
                             "Holidays\" to import any time."));
    EXPECT_EQ(Format(Store()->ApplyToAllInfosViewCaptionFmt(), {"All Contacts"}),
              QStringLiteral("\"All Contacts\" View"));
    EXPECT_EQ(Format(Store()->InvalidImportingFileFmt(), {"a.csv", "CSV File"}),
              QStringLiteral("'a.csv' is not a valid CSV File, or there is no valid data that can be imported from "
                             "this file."));
}

TEST_F(VxRSStoreTopicsTest, YearNameIsTheBareNumberInEnglishAndMayCarryAWord)
{
    // The English text is a bare "%d", so the year prints as the number alone.
    EXPECT_EQ(Format(Store()->YearNameFmt(), {2026}), QStringLiteral("2026"));
    // The translation adds a word after the number and is taken because it still takes one
    // integer.
    TKwLanguageStringsStub::Install("Chinese_Simpl.lng", {{"Strings", "YearNameFmt", "%d年"}});
    EXPECT_EQ(Format(Store()->YearNameFmt(), {2026}), QStringLiteral("2026年"));
}

TEST_F(VxRSStoreTopicsTest, GeneralDiaryIconIsEmptyInEnglishButMayBeTranslated)
{
    // The General icon kind has an empty English text, unlike the other kinds.
    EXPECT_EQ(Store()->DiaryIconKind_General(), QString());
    EXPECT_EQ(Store()->DiaryIconKind_PartlyCloudy(), QStringLiteral("Partly Cloudy"));
    TKwLanguageStringsStub::Install("German.lng", {{"Strings", "DiaryIconKind_General", "Allgemein"}});
    EXPECT_EQ(Store()->DiaryIconKind_General(), QStringLiteral("Allgemein"));
}

TEST_F(VxRSStoreTopicsTest, RecentListNamesAreTenLinesInOrder)
{
    // The ten names are one text split at CR LF, and their order is the order of the list kinds.
    const QStringList names = Store()->MRUItemTypeNames().split(QStringLiteral("\r\n"));
    EXPECT_EQ(names, (QStringList{"Salutations", "Companies", "Job titles", "Departments", "Locations",
                                  "Sound files", "Find texts", "Servers", "Database files", "Usernames"}));
    TKwLanguageStringsStub::Install(
        "German.lng", {{"Strings", "MRUItemTypeNames",
                        "Anreden{CrLf}Firmen{CrLf}Berufe{CrLf}Abteilungen{CrLf}Orte{CrLf}Klänge{CrLf}Suchtexte"
                        "{CrLf}Server{CrLf}Dateien{CrLf}Benutzer"}});
    // The translation's "{CrLf}" markers turn into CR LF, so it splits into ten names as well.
    EXPECT_EQ(Store()->MRUItemTypeNames().split(QStringLiteral("\r\n")).size(), 10);
}

TEST_F(VxRSStoreTopicsTest, NarrowColumnTitlesAreSingleCharacters)
{
    // Both report column titles are one character wide.
    EXPECT_EQ(Store()->ReportTitle_CompletionPercent().size(), 1);
    EXPECT_EQ(Store()->ReportTitle_Priority().size(), 1);
}

TEST_F(VxRSStoreTopicsTest, LookupPathsOfTheNewEntries)
{
    // No file: the English text, also for the property named apart from its key.
    EXPECT_EQ(Store()->completed(), QStringLiteral("Completed"));
    // The key is "Completed" while the getter is spelled completed; CompletedStateName gives the
    // same English text.
    EXPECT_EQ(Store()->Get(QStringLiteral("Completed")), QStringLiteral("Completed"));
    EXPECT_EQ(Store()->CompletedStateName(), QStringLiteral("Completed"));
    EXPECT_EQ(Store()->SearchingDevice(), QStringLiteral("Searching Device..."));
    TKwLanguageStringsStub::Install("German.lng", {{"Strings", "Completed", "Erledigt"},
                                                   {"Strings", "RecycleBin", ""},
                                                   {"Strings", "SaveBeforeApplyToOtherViewsConfirmFmt",
                                                    "Zuerst speichern, dann auf %s anwenden.{CrLf}Speichern?"},
                                                   {"Strings", "DueFmt", "Fällig %d"}});
    EXPECT_EQ(Store()->completed(), QStringLiteral("Erledigt"));  // key present
    // CompletedStateName does not read the "Completed" key, so the German value reaches only
    // completed().
    EXPECT_EQ(Store()->CompletedStateName(), QStringLiteral("Completed"));  // key missing
    EXPECT_EQ(Store()->RecycleBin(), QString());  // empty value
    EXPECT_EQ(Store()->SaveBeforeApplyToOtherViewsConfirmFmt(),
              QStringLiteral("Zuerst speichern, dann auf %s anwenden.\r\nSpeichern?"));  // "{CrLf}"
    // The English "Due %s" takes a text while "Fällig %d" wants an integer, so English is
    // returned.
    EXPECT_EQ(Store()->DueFmt(), QStringLiteral("Due %s"));  // not fit for its argument
}
