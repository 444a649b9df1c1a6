/*
 * Checks the diary gateway's queries against a records file fixture: the keys of one day's
 * entries, the same entries as rows, and the distinct list of years and months. Each test stores
 * entries through AddEntry, which saves a TDiary with a date and a recycle-bin flag. It then
 * compares the gateway's answers with the keys AddEntry returned. Every query must leave out
 * entries in the recycle bin, and a day query must also leave out entries of other days.
 */
#include "platform/core/DateTime.h"
#include "records/notes/Diary.h"
#include "records/notes/DiaryGateway.h"
#include "tests/records/RecordsFileFixture.h"

#include <algorithm>

namespace DiaryGatewayTests
{

class DiaryGatewayTest : public RecordsFileFixture
{
protected:
    // A saved entry of that day (a time of day given is dropped by the
    // record); in the recycle bin when asked.
    static int AddEntry(TDateTime ADate, bool ADeleted = false)
    {
        auto diary = TDomainObject::New<TDiary>();
        diary->SetDate(ADate);
        diary->SetDeletedFlag(ADeleted);
        diary->Save();
        return diary->GetKey();
    }
    // Builds a date with no time of day, so the value is a whole number of days and adding a
    // fraction adds part of a day.
    static TDateTime D(int AYear, int AMonth, int ADay) { return TDateTimeConv::EncodeDate(AYear, AMonth, ADay); }
};

TEST_F(DiaryGatewayTest, AFileWithoutEntriesHasNoMonthsAndNoEntriesOfADay)
{
    EXPECT_TRUE(TDiaryGateway::GetDiaryYearMonthList().isEmpty());
    EXPECT_TRUE(TDiaryGateway::GetDiaryIDsOfDate(D(2024, 3, 10)).isEmpty());
    // Even when nothing matches, FindByDate returns a non-null row source; an empty result is one
    // that is already at Eof.
    const IDataSetSourcePtr rows = TDiaryGateway::FindByDate(dstOffline, D(2024, 3, 10));
    ASSERT_TRUE(rows);
    EXPECT_TRUE(rows->Eof());
}

TEST_F(DiaryGatewayTest, EntriesOfADayLeaveOutTheRecycleBinAndOtherDays)
{
    const int first = AddEntry(D(2024, 2, 29));
    // Adding 0.75 of a day gives 18:00 on the same day, so this entry must still be found by a
    // query for that day.
    const int second = AddEntry(D(2024, 2, 29) + 0.75);
    AddEntry(D(2024, 2, 29), true);
    AddEntry(D(2024, 2, 28));
    AddEntry(D(2024, 3, 1));

    QList<int> ids = TDiaryGateway::GetDiaryIDsOfDate(D(2024, 2, 29));
    // The test does not fix the order in which the gateway returns keys, so they are sorted before
    // the comparison.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (QList<int>{first, second}));
    // A time of day in the asked date does not matter.
    EXPECT_EQ(TDiaryGateway::GetDiaryIDsOfDate(D(2024, 2, 29) + 0.5).size(), 2);

    const IDataSetSourcePtr rows = TDiaryGateway::FindByDate(dstOffline, D(2024, 2, 29));
    int count = 0;
    for (; !rows->Eof(); rows->Next()) {
        ++count;
        // Each row carries the default title that a new diary entry gets.
        EXPECT_EQ(rows->FieldByName(u"C_Title")->AsString(), QStringLiteral("Diary Entry"));
        EXPECT_FALSE(rows->FieldByName(u"C_DeletedFlag")->AsBoolean());
    }
    EXPECT_EQ(count, 2);
}

TEST_F(DiaryGatewayTest, YearsAndMonthsAreDistinctInOrderAndLeaveOutTheRecycleBin)
{
    AddEntry(D(2024, 3, 10));
    AddEntry(D(2023, 12, 31));
    AddEntry(D(2024, 3, 1));
    AddEntry(D(2024, 2, 29));
    AddEntry(D(2022, 7, 4), true);  // only in the recycle bin
    AddEntry(D(2023, 1, 15));

    // Two entries share one month and show up as a single pair. The pairs come in ascending order
    // of year and then month. The year of the entry that is only in the recycle bin is absent.
    EXPECT_EQ(TDiaryGateway::GetDiaryYearMonthList(),
              (TYearMonthPairDynArray{{2023, 1}, {2023, 12}, {2024, 2}, {2024, 3}}));
}

} // namespace DiaryGatewayTests
