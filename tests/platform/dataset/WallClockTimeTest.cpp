// A date-time field keeps the wall-clock time it holds in every local zone:
// also inside the hour the clocks skip (at 02:00 or at midnight) and the hour
// they repeat. The value reads back, compares, sorts and filters as that
// wall-clock time.
#include "DataSetTestSupport.h"

#include "platform/core/VariantKind.h"
#include "tests/support/ScopedTimeZone.h"
#include "tests/support/TestText.h"

#include <QtCore/QDateTime>

#include <gtest/gtest.h>


namespace WallClockTimeTest {

class WallClockTimeField : public ::testing::TestWithParam<TWallTimeCase>
{
};

void AddRow(TDataSet &ADataSet, int AId, const Variant &AAt)
{
    ADataSet.Append();
    ADataSet.FieldByName(u"ID")->SetAsInteger(AId);
    ADataSet.FieldByName(u"AT")->SetValue(AAt);
    ADataSet.Post();
}

TEST_P(WallClockTimeField, ReadsComparesSortsAndFiltersAsTheStoredWallTime)
{
    const TWallTimeCase &c = GetParam();
    TScopedTimeZone zone(c.Zone);
    const QDate day(c.Year, c.Month, c.Day);
    const QTime time(c.Hour, c.Minute);
    const TDateTime wall = TDateTimeConv::FromQDate(day) + TDateTimeConv::EncodeTime(c.Hour, c.Minute, 0, 0);
    const TDateTime hour = 1.0 / 24.0;

    auto ds = std::make_unique<TDataSet>();
    ds->FieldDefs().Add(QStringLiteral("ID"), TFieldType::ftInteger, 0, true);
    ds->FieldDefs().Add(QStringLiteral("AT"), TFieldType::ftDateTime);
    ds->Open();
    AddRow(*ds, 1, wall + hour);
    AddRow(*ds, 2, wall);
    AddRow(*ds, 3, wall - hour);
    // A local QDateTime made of the same date and time (Qt holds it invalid
    // inside a gap) writes that wall-clock time too.
    AddRow(*ds, 4, QDateTime(day, time));

    const QString text = day.toString(u"yyyy-MM-dd") + time.toString(u" HH:mm");
    ASSERT_TRUE(ds->Locate(QStringLiteral("ID"), 2, {}));
    TField *at = ds->FieldByName(u"AT");
    const QDateTime value = at->Value().toDateTime();
    EXPECT_TRUE(value.isValid());
    EXPECT_EQ(value.date(), day);
    EXPECT_EQ(value.time(), time);
    EXPECT_EQ(value.toString(u"yyyy-MM-dd HH:mm"), text);
    TDateTime back = 0;
    EXPECT_TRUE(VariantToDateTime(at->Value(), back));
    EXPECT_DOUBLE_EQ(back, wall);
    EXPECT_TRUE(at->AsString().startsWith(text.left(10)));

    ASSERT_TRUE(ds->Locate(QStringLiteral("ID"), 4, {}));
    EXPECT_DOUBLE_EQ(at->AsDateTime(), wall);

    // The values of the rows as a grid groups and orders them.
    const int field = at->Index();
    const auto rowValue = [&](int AId) {
        for (int i = 0; i < ds->RecordCount(); ++i)
            if (ds->RowValue(i, 0).toInt() == AId)
                return ds->RowValue(i, field);
        return Variant();
    };
    EXPECT_EQ(QVariant::compare(rowValue(3), rowValue(2)), QPartialOrdering::Less);
    EXPECT_EQ(QVariant::compare(rowValue(2), rowValue(1)), QPartialOrdering::Less);
    EXPECT_EQ(QVariant::compare(rowValue(2), rowValue(4)), QPartialOrdering::Equivalent);

    ds->SetSortFieldNames(QStringLiteral("AT; ID"));
    EXPECT_EQ(Ids(*ds), (QList<int>{3, 2, 4, 1}));

    ds->SetFilter(QStringLiteral("AT >= '%1'").arg(text));
    ds->SetFiltered(true);
    EXPECT_EQ(Ids(*ds), (QList<int>{2, 4, 1}));
}

INSTANTIATE_TEST_SUITE_P(Zones, WallClockTimeField, ::testing::ValuesIn(WallTimeCases), CaseName);

} // namespace WallClockTimeTest
