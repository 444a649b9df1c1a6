/*
 * Checks the TEventTaskUtils fillers that build pick lists: string lists of times, amounts and
 * percentages, and image combo box lists of units, task states, reminder kinds, durations,
 * calendars and festivals. Most lists are seeded with a stale item first, so an exact match of the
 * result proves each filler clears the list before it adds. TCountedItems counts OnChanged calls,
 * so a test can require one notification per fill. The calendar tests use the data file from
 * EventTaskFileTest and change the spare calendar and a local ini flag. TearDown resets both, so
 * later tests start without a spare calendar or ini file.
 */
#include "calendar/eventtask/EventTaskUtils.h"

#include "calendar/Calendar.h"
#include "calendar/CalendarGUIDs.h"
#include "calendar/CalendarMgr.h"
#include "calendar/CalendarOptions.h"
#include "calendar/GregorianCalendar.h"
#include "datafile/picklists/ImageComboBoxProperties.h"
#include "foundation/app/Local.h"
#include "foundation/options/Options.h"
#include "platform/core/DateTimeFormat.h"
#include "platform/core/StringList.h"
#include "tests/calendar/eventtask/EventTaskFile.h"
#include "tests/support/TestText.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// Copies the texts in index order, so a whole fill can be compared with one QStringList.
QStringList Texts(const TStringList &AStrings)
{
    QStringList texts;
    for (int i = 0; i < AStrings.Count(); ++i)
        texts.append(AStrings.Get(i));
    return texts;
}

QStringList Descriptions(const TImageComboBoxProperties &AItems)
{
    QStringList texts;
    for (const TImageComboBoxItem &item : AItems.Items())
        texts.append(item.Description);
    return texts;
}

// Converts each Value with toLongLong, so enum values, calendar IDs and minute counts all compare
// as qint64.
QList<qint64> Values(const TImageComboBoxProperties &AItems)
{
    QList<qint64> values;
    for (const TImageComboBoxItem &item : AItems.Items())
        values.append(item.Value.toLongLong());
    return values;
}

// Properties that count the times a window would be told to repaint, and
// hold a stale item that every filler must clear away.
class TCountedItems : public TImageComboBoxProperties
{
public:
    TCountedItems()
    {
        Add(QStringLiteral("stale"), 99);
        // The handler is set after the stale Add, so Changes starts at 0 and counts only the
        // notifications a filler sends.
        OnChanged = [this] { ++Changes; };
    }
    int Changes = 0;
};

TEST(FillersTest, TimesOfTheDayInTheShortTimeFormat)
{
    TDateFormatSettings settings = TDateFormatSettings::Invariant();
    // A fixed short time format keeps the expected texts the same on every machine locale.
    settings.ShortTimeFormat = QStringLiteral("hh:nn");
    TDateFormatSettings::SetSystemOverride(settings);
    TStringList times(false);
    times.Add(QStringLiteral("stale"));
    TEventTaskUtils::FillSelectionTimeList(times);
    // The override is cleared before the first ASSERT, so a failed assertion cannot leave it set
    // for other tests.
    TDateFormatSettings::ClearSystemOverride();

    const QStringList texts = Texts(times);
    // One entry per half hour from 00:00 to 23:30 gives 48. Index 19 is 19 * 30 = 570 minutes,
    // which is 09:30.
    ASSERT_EQ(texts.size(), 48);
    EXPECT_EQ(texts.first(), S("00:00"));
    EXPECT_EQ(texts[1], S("00:30"));
    EXPECT_EQ(texts[19], S("09:30"));
    EXPECT_EQ(texts.last(), S("23:30"));
}

TEST(FillersTest, AmountsAndPercentages)
{
    TStringList amounts(false);
    amounts.Add(QStringLiteral("stale"));
    // The same list is refilled for each unit, so each call must replace the previous contents.
    // With true, the minute list gains a leading "0" that false leaves out.
    TEventTaskUtils::FillSelectionTimeAmountList(amounts, tuMinute, true);
    EXPECT_EQ(Texts(amounts), (QStringList{"0", "5", "10", "15", "30"}));
    TEventTaskUtils::FillSelectionTimeAmountList(amounts, tuMinute, false);
    EXPECT_EQ(Texts(amounts), (QStringList{"5", "10", "15", "30"}));
    TEventTaskUtils::FillSelectionTimeAmountList(amounts, tuHour, true);
    EXPECT_EQ(Texts(amounts), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "18"}));
    TEventTaskUtils::FillSelectionTimeAmountList(amounts, tuDay, false);
    EXPECT_EQ(Texts(amounts), (QStringList{"1", "2", "3", "4", "5", "6", "7"}));
    TEventTaskUtils::FillSelectionTimeAmountList(amounts, tuWeek, false);
    EXPECT_EQ(Texts(amounts), (QStringList{"1", "2"}));
    TEventTaskUtils::FillSelectionTimeAmountList(amounts, tuMonth, true);
    // Months have no preset amounts, so the list ends up empty and the old entries are still
    // removed.
    EXPECT_EQ(amounts.Count(), 0);

    TEventTaskUtils::FillSelectionCompletionPercentList(amounts);
    EXPECT_EQ(Texts(amounts), (QStringList{"0", "25", "50", "75", "100"}));
}

TEST(FillersTest, UnitsStatesAndReminderKinds)
{
    // Each case pairs a filler with the descriptions and values it must produce in order. The
    // reminder kinds list "at" (value 3) first, ahead of values 1 and 2.
    const struct
    {
        void (*Fill)(TImageComboBoxProperties &);
        QStringList Descriptions;
        QList<qint64> Values;
    } cases[] = {
        {TEventTaskUtils::FillSelectionTimeUnitList,
         {"minute(s)", "hour(s)", "day(s)", "week(s)"},
         {tuMinute, tuHour, tuDay, tuWeek}},
        {TEventTaskUtils::FillRecurrenceOnCompletionTimeUnitList,
         {"Day(s)", "Week(s)", "Month(s)", "Year(s)"},
         {tuDay, tuWeek, tuMonth, tuYear}},
        {TEventTaskUtils::FillTaskStateList,
         {"Not Started", "In Progress", "Completed", "Awaiting", "Postponed"},
         {tsNotStarted, tsInProgress, tsCompleted, tsAwaiting, tsPostponed}},
        {TEventTaskUtils::FillRemindBeforeKindList, {"at", "before start date", "before due date"}, {3, 1, 2}},
    };
    for (const auto &c : cases) {
        TCountedItems items;
        // Filling a TCountedItems also checks that the stale item is gone, since it would
        // otherwise appear in Descriptions.
        c.Fill(items);
        EXPECT_EQ(Descriptions(items), c.Descriptions);
        EXPECT_EQ(Values(items), c.Values);
        // One repaint for the whole filling.
        EXPECT_EQ(items.Changes, 1) << c.Descriptions.first().toStdString();
    }
}

TEST(FillersTest, DurationsAndTheirRenaming)
{
    TImageComboBoxProperties items;
    TEventTaskUtils::FillDurationTimeList(items);
    // There are 8 minute entries (0 to 45), then 46 entries from 60 to 1410 minutes in 30-minute
    // steps: (1410 - 60) / 30 + 1 = 46.
    ASSERT_EQ(items.Count(), 8 + 46);
    EXPECT_EQ(Values(items).mid(0, 11), (QList<qint64>{0, 5, 10, 15, 20, 25, 30, 45, 60, 90, 120}));
    EXPECT_EQ(Values(items).last(), 23 * 60 + 30);
    EXPECT_EQ(items.Item(0).Description, S("0 minute(s)"));
    EXPECT_EQ(items.Item(7).Description, S("45 minute(s)"));
    EXPECT_EQ(items.Item(8).Description, S("1 hour(s)"));
    EXPECT_EQ(items.Item(9).Description, S("1 hour(s) 30 minute(s)"));
    EXPECT_EQ(items.Item(items.Count() - 1).Description, S("23 hour(s) 30 minute(s)"));

    // Filled again (the language changed): the caller's own items stay,
    // only their texts are made anew from their values.
    TImageComboBoxProperties custom;
    // 2880 minutes is 2 days and 75 is 1 hour 15 minutes. Image index 4 must survive the renaming.
    custom.Add(QStringLiteral("old"), 2880, 4);
    custom.Add(QStringLiteral("old"), 75);
    // A string value is not a duration, so the item keeps its text "keep" and its value.
    custom.Add(QStringLiteral("keep"), QStringLiteral("none"));
    int changes = 0;
    custom.OnChanged = [&changes] { ++changes; };
    TEventTaskUtils::FillDurationTimeList(custom);
    EXPECT_EQ(Descriptions(custom), (QStringList{"2 day(s)", "1 hour(s) 15 minute(s)", "keep"}));
    EXPECT_EQ(custom.Item(0).Value.toInt(), 2880);
    EXPECT_EQ(custom.Item(0).ImageIndex, 4);
    EXPECT_EQ(custom.Item(2).Value.toString(), S("none"));
    EXPECT_EQ(changes, 1);
}

// The calendars of a real data file: the Gregorian row 1 and the lunar row 2.
class CalendarFillersTest : public EventTaskFileTest
{
protected:
    // Undoes ChooseLunarSpare and AllowAllCalendars, so no spare calendar and no ini flag leak
    // into other tests.
    void TearDown() override
    {
        TOptions::Sole()->SetHasSpareCalendar(false);
        QFile::remove(TLocal::GetLocalIniFile());
    }

    static void ChooseLunarSpare()
    {
        // Finds the lunar calendar by its GUID and makes it the spare calendar; it then counts as
        // active in the fillers.
        TCalendarOptionsFactory::SetSpareCalendar(Calendars().ItemByCalendarGUID(CLunarCalendarGUID));
    }

    // The language allows all calendars at once (as Chinese does).
    static void AllowAllCalendars()
    {
        const QString file = TLocal::GetLocalIniFile();
        // The ini folder may not exist yet. WriteOnly truncates any earlier file, and the QFile
        // destructor closes and flushes it.
        QDir().mkpath(QFileInfo(file).path());
        QFile ini(file);
        // A failed ASSERT here returns only from this helper. The caller's ASSERT on
        // GetAllowUseAllCalendars then stops the test.
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[General]\nAllowUseAllCalendars=1\n");
    }

    static QList<int> ObjectIDs(const TStringList &AStrings)
    {
        QList<int> ids;
        for (int i = 0; i < AStrings.Count(); ++i)
            ids.append(static_cast<int>(reinterpret_cast<std::intptr_t>(AStrings.GetObject(i))));
        return ids;
    }

    // Names come from the data file itself, so the expected texts follow whatever language the
    // file uses.
    static QString NameOf(int AID) { return Calendars().ItemByCalendarID(AID)->GetName(); }
};

TEST_F(CalendarFillersTest, ActiveAndAllCalendars)
{
    // The file holds exactly two calendars, with the Gregorian one as ID 1, so the IDs expected
    // below are fixed.
    ASSERT_EQ(Calendars().Count(), 2);
    ASSERT_EQ(Calendars().GetGregorianCalendarID(), 1);
    TStringList strings(false);

    // Without a spare calendar only the Gregorian one is active.
    TEventTaskUtils::FillCalendarList(strings, true);
    EXPECT_EQ(Texts(strings), QStringList{NameOf(1)});
    EXPECT_EQ(ObjectIDs(strings), QList<int>{1});
    TEventTaskUtils::FillCalendarList(strings, false);
    EXPECT_EQ(strings.Count(), 0);
    TEventTaskUtils::FillAllCalendarList(strings, false);
    EXPECT_EQ(Texts(strings), QStringList{NameOf(2)});
    EXPECT_EQ(ObjectIDs(strings), QList<int>{2});
    TEventTaskUtils::FillAllCalendarList(strings, true);
    EXPECT_EQ(ObjectIDs(strings), (QList<int>{1, 2}));

    ChooseLunarSpare();
    // Once the lunar calendar is the spare, both calendars count as active, in ID order.
    TEventTaskUtils::FillCalendarList(strings, true);
    EXPECT_EQ(Texts(strings), (QStringList{NameOf(1), NameOf(2)}));
    EXPECT_EQ(ObjectIDs(strings), (QList<int>{1, 2}));

    TImageComboBoxProperties items;
    TEventTaskUtils::FillCalendarList(items, false);
    EXPECT_EQ(Descriptions(items), (QStringList{NameOf(1), NameOf(2)}));
    EXPECT_EQ(Values(items), (QList<qint64>{1, 2}));
    // The lunar calendar has no festival in its own dates (its solar terms
    // are dated in the Gregorian calendar).
    TEventTaskUtils::FillCalendarList(items, true);
    EXPECT_EQ(Values(items), QList<qint64>{1});
}

TEST_F(CalendarFillersTest, FestivalsOfTheGregorianCalendarWithTheLunarSpare)
{
    TCalendar *gregorian = Calendars().GetGregorianCalendar();
    TCalendar *lunar = Calendars().ItemByCalendarGUID(CLunarCalendarGUID);
    ASSERT_NE(gregorian, nullptr);
    ASSERT_NE(lunar, nullptr);
    // Easter is identified as festival EasterIdentifier of calendar 1, packed into a Variant so it
    // can be compared with item values.
    const Variant easter = TEventTaskUtils::FestivalInfoToVar(
        TEventTaskUtils::MakeFestivalInfo(TGregorianCalendar::EasterIdentifier, 1));
    TImageComboBoxProperties items;

    // Alone: Easter, also when every Gregorian-dated festival is asked for.
    TEventTaskUtils::FillFestivalList(gregorian, items, true);
    ASSERT_EQ(items.Count(), 1);
    EXPECT_EQ(items.Item(0).Description, gregorian->GetCalendarArithmetic()->GetFestivalName(1));
    EXPECT_EQ(items.Item(0).Value, easter);

    // With the lunar spare: asked for all, Easter then the 24 solar terms.
    ChooseLunarSpare();
    // false leaves out festivals of other calendars even when the spare is set.
    TEventTaskUtils::FillFestivalList(gregorian, items, false);
    EXPECT_EQ(items.Count(), 1);
    TEventTaskUtils::FillFestivalList(gregorian, items, true);
    ASSERT_EQ(items.Count(), 25);
    EXPECT_EQ(items.Item(0).Value, easter);
    // Easter takes index 0, so solar term n sits at index n and carries calendar ID 2.
    for (int term = 1; term <= 24; ++term) {
        const TFestivalInfo info = TEventTaskUtils::VarToFestivalInfo(items.Item(term).Value);
        EXPECT_EQ(info.FestivalIdentifier, term);
        EXPECT_EQ(info.CalendarID, 2);
        EXPECT_EQ(items.Item(term).Description, lunar->GetCalendarArithmetic()->GetFestivalName(term));
    }
    // Guards against both sides of the name comparison being empty.
    EXPECT_FALSE(items.Item(3).Description.isEmpty());

    // A language that allows all calendars offers them without being asked.
    AllowAllCalendars();
    ASSERT_TRUE(TCalendarOptionsFactory::GetCalendarOptions().GetAllowUseAllCalendars());
    // The ini flag makes false give the same 25 items as true.
    TEventTaskUtils::FillFestivalList(gregorian, items, false);
    EXPECT_EQ(items.Count(), 25);

    // The lunar calendar lists only festivals in its own dates: none.
    TEventTaskUtils::FillFestivalList(lunar, items, true);
    EXPECT_EQ(items.Count(), 0);
    items.Add(QStringLiteral("stale"), 1);
    // A null calendar still clears the list, removing the stale item just added.
    TEventTaskUtils::FillFestivalList(nullptr, items, true);
    EXPECT_EQ(items.Count(), 0);
}

} // namespace
