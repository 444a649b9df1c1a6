/*
 * Tests the calendar page of the options dialog against the stores that OptionsPageStoresTest
 * provides. Each page is built with NewPage, changed through its widgets, checked with CheckData
 * and written with SaveData, whose returned kinds are the changes to announce. An empty SaveData
 * result can mean that nothing changed or that the change needs no announcement, and the tests
 * tell these apart by reading Stored or the options singletons. The suite registers the built-in
 * calendars and the calendar manager as a file observer before reopening the file. Each test gets
 * a fresh TDialogScript whose Messages collect the validation messages shown.
 */
#include "tests/tools/options/OptionsPageStoresTestSupport.h"

#include "calendar/BuiltInCalendars.h"
#include "calendar/CalendarMgr.h"
#include "calendar/eventtask/TimeUnit.h"
#include "platform/core/Exception.h"
#include "platform/editors/CxImageComboBox.h"
#include "tests/datafile/dbfile/FirebirdDBFileTestSupport.h"
#include "tools/options/CalendarOptionsFrame.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>

#include <functional>

namespace {

// The calendars of the file are known to the calendar manager, as in the
// program.
class CalendarOptionsFrameTest : public OptionsPageStoresTest
{
protected:
    static void SetUpTestSuite()
    {
        OptionsPageStoresTest::SetUpTestSuite();
        RegisterBuiltInCalendars();
        TVxDBFileBase::RegisterObserver(TCalendarMgr::Sole());
        ReopenFile();
    }
    static void TearDownTestSuite()
    {
        // The observer is removed before the base teardown runs.
        TVxDBFileBase::UnregisterObserver(TCalendarMgr::Sole());
        OptionsPageStoresTest::TearDownTestSuite();
    }

    void SetUp() override
    {
        OptionsPageStoresTest::SetUp();
        // A new script for each test, so messages from one test do not carry into the next; the
        // bad-times test also clears them for each case.
        FScript = std::make_unique<TDialogScript>();
    }
    void TearDown() override
    {
        FScript.reset();
        OptionsPageStoresTest::TearDown();
    }

    // The unit combo holds each TTimeUnit as its item value; ChosenUnit reads it back, and
    // ChooseUnit selects by that value rather than by position.
    static TTimeUnit ChosenUnit(TCalendarOptionsFrame &APage)
    {
        return TTimeUnit(APage.cbDefaultRemindBeforeTimeUnit->Value().toInt());
    }
    static void ChooseUnit(TCalendarOptionsFrame &APage, TTimeUnit AUnit)
    {
        APage.cbDefaultRemindBeforeTimeUnit->setCurrentIndex(APage.cbDefaultRemindBeforeTimeUnit->IndexOfValue(int(AUnit)));
    }

    std::unique_ptr<TDialogScript> FScript;
};

// One row of the compared-change table: a label for SCOPED_TRACE, the widget change, and a check
// that the new value reached the store.
struct TCalendarChange
{
    const char *Name;
    std::function<void(TCalendarOptionsFrame &)> Change;
    std::function<bool()> Stored;
};

} // namespace

TEST_F(CalendarOptionsFrameTest, EachComparedChangeIsStoredAndAnnounced)
{
    // Workdays expects 62, which has bits 1 to 5 set, with bit 6 added for the seventh list item,
    // giving 126. The work times fit half-hour items from midnight: item 18 is 9:00 and item 37 is
    // 18:30.
    const QList<TCalendarChange> cases = {
        {"saturday a workday",
         [](TCalendarOptionsFrame &p) { p.clbWorkdays->item(6)->setCheckState(Qt::Checked); },
         [] { return Stored("Calendar", "Workdays") == QString::number(62 | (1 << 6)); }},
        {"first day monday", [](TCalendarOptionsFrame &p) { p.cbFirstDayOfWeek->setCurrentIndex(p.cbFirstDayOfWeek->findData(1)); },
         [] { return Stored("Calendar", "FirstDayOfWeek") == QLatin1String("1"); }},
        {"first week rule",
         [](TCalendarOptionsFrame &p) {
             // Moves to the next rule and wraps past the last, so the choice differs from the
             // loaded one whatever that is; the check therefore only asks for a non-empty stored
             // value.
             p.cbFirstWeekOfYear->setCurrentIndex((p.cbFirstWeekOfYear->currentIndex() + 1) % p.cbFirstWeekOfYear->count());
         },
         [] { return !Stored("Calendar", "FirstWeekOfYear").isEmpty(); }},
        {"work start", [](TCalendarOptionsFrame &p) { p.cbWorkStart->setEditText(p.cbWorkStart->itemText(18)); },
         [] { return Stored("Calendar", "WorkStart") == QLatin1String("09:00:00"); }},
        {"work end", [](TCalendarOptionsFrame &p) { p.cbWorkFinish->setEditText(p.cbWorkFinish->itemText(37)); },
         [] { return Stored("Calendar", "WorkFinish") == QLatin1String("18:30:00"); }},
        {"time scale", [](TCalendarOptionsFrame &p) { p.cbTimeScale->setCurrentText(QStringLiteral("10")); },
         [] { return TFileOptions::Sole()->GeneralFileOptionsObj()->DayViewTimeScale() == 10; }},
        {"show option", [](TCalendarOptionsFrame &p) { p.cbCalendarShowOption->setCurrentIndex(2); },
         [] { return Stored("Calendar", "ShowLunarOption") == QLatin1String("2"); }},
    };
    for (const TCalendarChange &change : cases) {
        SCOPED_TRACE(change.Name);
        // Each case starts from reset stores.
        ResetStores();
        auto page = NewPage<TCalendarOptionsFrame>();
        // An unchanged page announces nothing.
        EXPECT_TRUE(page->SaveData().IsEmpty());
        change.Change(*page);
        // No page-showing callback is needed, since every change in the table is valid.
        page->CheckData(nullptr);
        EXPECT_EQ(page->SaveData(), TOptionsKinds{okCalendar});
        EXPECT_TRUE(change.Stored());
        // Saving again announces nothing once the value is stored, and a new page that loads the
        // stored values sees no change either.
        EXPECT_TRUE(page->SaveData().IsEmpty());
        EXPECT_TRUE(NewPage<TCalendarOptionsFrame>()->SaveData().IsEmpty());
    }
}

TEST_F(CalendarOptionsFrameTest, TheDefaultReminderIsStoredWithoutAnnouncement)
{
    auto page = NewPage<TCalendarOptionsFrame>();
    // 30 minutes by default; the units run from minute to week.
    EXPECT_EQ(ChosenUnit(*page), tuMinute);
    EXPECT_EQ(page->cbDefaultRemindBeforeTimeAmount->currentText(), QStringLiteral("30"));
    // Four units, from minute at index 0 to week at index 3.
    ASSERT_EQ(page->cbDefaultRemindBeforeTimeUnit->count(), 4);
    EXPECT_EQ(TTimeUnit(page->cbDefaultRemindBeforeTimeUnit->ItemValue(3).toInt()), tuWeek);

    ChooseUnit(*page, tuHour);
    // After the switch to hours the amount shows 1.
    EXPECT_EQ(page->cbDefaultRemindBeforeTimeAmount->currentText(), QStringLiteral("1"));
    page->cbDefaultRemindBeforeTimeAmount->setEditText(QStringLiteral("2"));
    // The reminder is stored even though SaveData returns no kinds: 2 hours become 120 minutes.
    EXPECT_TRUE(page->SaveData().IsEmpty());
    EXPECT_EQ(Stored("Event", "DefaultRemindEventBeforeMinutes"), QStringLiteral("120"));

    // Shown again in its largest whole unit; switched off it disables its boxes.
    auto again = NewPage<TCalendarOptionsFrame>();
    // The 120 minutes come back as 2 hours, the largest unit that divides them whole.
    EXPECT_EQ(ChosenUnit(*again), tuHour);
    EXPECT_EQ(again->cbDefaultRemindBeforeTimeAmount->currentText(), QStringLiteral("2"));
    again->cbDefaultReminder->setChecked(false);
    EXPECT_FALSE(again->cbDefaultRemindBeforeTimeAmount->isEnabled());
    EXPECT_FALSE(again->cbDefaultRemindBeforeTimeUnit->isEnabled());
    // With the reminder off and the amount left blank, both stored values become 0.
    again->cbDefaultRemindBeforeTimeAmount->setEditText(QString());
    EXPECT_TRUE(again->SaveData().IsEmpty());
    EXPECT_EQ(Stored("Event", "DefaultRemindEvent"), QStringLiteral("0"));
    EXPECT_EQ(Stored("Event", "DefaultRemindEventBeforeMinutes"), QStringLiteral("0"));
}

TEST_F(CalendarOptionsFrameTest, BadWorkTimesBringThePageToFrontAndStop)
{
    struct TCase
    {
        const char *Start;
        const char *Finish;
        QString Message;
        bool OnStart;
    };
    // Equal times fail just like a start after the end; only the last case marks the finish box as
    // the bad one.
    const QList<TCase> cases = {
        {"8:00 AM", "8:00 AM", QStringLiteral("The end time must be later than the start time."), true},
        {"5:00 PM", "8:00 AM", QStringLiteral("The end time must be later than the start time."), true},
        {"noon", "5:00 PM", QStringLiteral("Invalid time format."), true},
        {"8:00 AM", "25:99", QStringLiteral("Invalid time format."), false},
    };
    for (const TCase &item : cases) {
        SCOPED_TRACE(std::string(item.Start) + " - " + item.Finish);
        FScript->Messages.clear();
        auto page = NewPage<TCalendarOptionsFrame>();
        // The page is shown and activated so that the focus check below can see which box got the
        // focus.
        page->show();
        page->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
        page->cbWorkStart->setEditText(QString::fromLatin1(item.Start));
        page->cbWorkFinish->setEditText(QString::fromLatin1(item.Finish));
        TPagesShownByCheck shown;
        // CheckData aborts with EAbort after passing the page to the proc, showing the message and
        // focusing the bad box with its text selected.
        EXPECT_THROW(page->CheckData(shown.Proc()), EAbort);
        EXPECT_EQ(shown.Shown, QList<TOptionsBaseFrame *>{page.get()});
        EXPECT_EQ(FScript->Messages, QStringList{item.Message});
        QComboBox *offending = item.OnStart ? page->cbWorkStart : page->cbWorkFinish;
        // Focus may land on the combo itself or on its line edit.
        EXPECT_TRUE(QApplication::focusWidget() == offending || QApplication::focusWidget() == offending->lineEdit());
        EXPECT_EQ(offending->lineEdit()->selectedText(), offending->currentText());
    }
}

TEST_F(CalendarOptionsFrameTest, AStoredTimeScaleTheListLacksStays)
{
    TFileOptions::Sole()->GeneralFileOptionsObj()->SetDayViewTimeScale(7);
    auto page = NewPage<TCalendarOptionsFrame>();
    // 7 is not in the list, so nothing is selected, and saving the unchanged page keeps 7 instead
    // of overwriting it.
    EXPECT_EQ(page->cbTimeScale->currentIndex(), -1);
    EXPECT_TRUE(page->SaveData().IsEmpty());
    EXPECT_EQ(TFileOptions::Sole()->GeneralFileOptionsObj()->DayViewTimeScale(), 7);
}

TEST_F(CalendarOptionsFrameTest, TheAlternateCalendarIsChosenAndDropped)
{
    // The stored spare calendar GUID makes the page load with the option checked and Lunar
    // selected.
    TOptions::Sole()->SetSpareCalendarGUID(CTestLunarGUID);
    auto page = NewPage<TCalendarOptionsFrame>();
    EXPECT_TRUE(page->cbUseSpareCalendar->isChecked());
    ASSERT_GE(page->cbCalendarList->currentIndex(), 0);
    EXPECT_EQ(page->cbCalendarList->currentText(), QStringLiteral("Lunar"));
    EXPECT_TRUE(page->cbCalendarList->isEnabled());
    EXPECT_TRUE(page->SaveData().IsEmpty());

    // Unchecking disables the list and the show option; on save, the spare calendar is cleared
    // from the options and from the manager.
    page->cbUseSpareCalendar->click();
    EXPECT_FALSE(page->cbCalendarList->isEnabled());
    EXPECT_FALSE(page->cbCalendarShowOption->isEnabled());
    EXPECT_EQ(page->SaveData(), TOptionsKinds{okCalendar});
    EXPECT_FALSE(TOptions::Sole()->GetHasSpareCalendar());
    EXPECT_EQ(TCalendarMgr::Sole()->GetSpareCalendar(), nullptr);
}
