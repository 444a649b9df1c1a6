// The event list's filter strip: its texts at a fixed today, the events
// they leave in a list at the edges of their ranges, the strip's clicks and
// its stored form.
#include "tests/calendarui/eventlist/ViewFilterFileFixture.h"

#include "calendar/events/Event.h"
#include "calendarui/CalendarUiLayer.h"
#include "calendarui/eventlist/EventViewFilter.h"
#include "calendarui/eventlist/EventViewFilterFrame.h"
#include "calendarui/eventlist/EventViewForm.h"
#include "shell/InfoClassOf.h"
#include "shell/infoview/InfoViewDataSet.h"
#include "ui/KwCreateForm.h"

#include <QtTest/QTest>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

#include <memory>

using namespace ViewFilterFileFixture;

namespace EventViewFilterTest {

struct TKindCase
{
    int Kind;
    QString Expected;
};

void PrintTo(const TKindCase &ACase, std::ostream *AOut)
{
    *AOut << "kind " << ACase.Kind;
}

class EventViewFilterTextTest : public ViewFilterFileTest, public ::testing::WithParamInterface<TKindCase>
{
};

TEST_P(EventViewFilterTextTest, TextOfTheKindAtAFixedToday)
{
    // A fresh filter for each case, so that only the kind set here decides the text; the expected
    // dates are counted from the fixed today of 15 March.
    TEventViewFilter filter;
    filter.SetFilterKind(GetParam().Kind);
    EXPECT_EQ(filter.GetAsSQL(), GetParam().Expected);
}

// Today is 15 March 2026.
INSTANTIATE_TEST_SUITE_P(
    Kinds, EventViewFilterTextTest,
    ::testing::Values(TKindCase{efkAll, QString()},
                      TKindCase{efkToday, "C_StartTime >= " + Day(3, 15) + " AND C_StartTime < " + Day(3, 16)},
                      TKindCase{efkLater7Days, "C_StartTime >= " + Day(3, 15) + " AND C_StartTime < " + Day(3, 22)},
                      TKindCase{efkLater30Days, "C_StartTime >= " + Day(3, 15) + " AND C_StartTime < " + Day(4, 14)},
                      TKindCase{efkNotOverdue, "C_StartTime >= " + Day(3, 15)},
                      TKindCase{efkOverdue, "C_StartTime < " + Day(3, 15)},
                      TKindCase{efkHighPriority, QStringLiteral("C_Priority >= 3")},
                      // Stored values outside the kinds filter nothing.
                      TKindCase{7, QString()}, TKindCase{-1, QString()}));

// Each test starts from an empty T_EventItem, so that the lists below hold only the events the
// test itself saves.
class EventViewFilterListTest : public ViewFilterFileTest
{
protected:
    void SetUp() override
    {
        ViewFilterFileTest::SetUp();
        Exec(QStringLiteral("DELETE FROM T_EventItem"));
        TEventViewForm::Register();
    }
    // The page is released before the base fixture's TearDown, while everything it was built over
    // still exists.
    void TearDown() override
    {
        FPage.reset();
        ViewFilterFileTest::TearDown();
    }

    // TDateTime counts in days, so 1.0 / 1440 makes every event last one minute; the reminder is
    // switched off, and the priority is normal unless a case asks for another.
    static std::unique_ptr<TEvent> NewEvent(const char *ASubject, TDateTime AStart,
                                            TVxPriority APriority = vxpNormal)
    {
        std::unique_ptr<TEvent> event = TDomainObject::New<TEvent>();
        event->SetContent(QString::fromLatin1(ASubject));
        event->SetStartTime(AStart);
        event->SetEndTime(AStart + 1.0 / 1440);
        event->SetPriority(APriority);
        event->SetRemindType(rtNoRemind);
        return event;
    }

    // The event is saved and then freed when the statement ends; the tests only read it back
    // through the page.
    static void SaveEvent(const char *ASubject, TDateTime AStart, TVxPriority APriority = vxpNormal)
    {
        NewEvent(ASubject, AStart, APriority)->Save();
    }

    // The events at the edges of the ranges around 15 March, and two daily
    // ones: one since last week (listed at today's occurrence), one that
    // ended on the 10th (listed at its last occurrence).
    static void NewEdgeEvents()
    {
        // The events come in pairs around each upper bound the filters use (< 16, < 22 and < 14
        // April) and around the lower bound of the 15th, at 23:59 before the boundary and at 00:00
        // on it.
        SaveEvent("yesterday 23:59", At(3, 14, 23, 59));
        SaveEvent("today 00:00", At(3, 15));
        // vxpHigh and vxpHighest are the two priorities that the high-priority case below expects
        // to keep; vxpLow on day 8 is expected to drop out.
        SaveEvent("today 23:59", At(3, 15, 23, 59), vxpHigh);
        SaveEvent("tomorrow 00:00", At(3, 16), vxpHighest);
        SaveEvent("day 7 23:59", At(3, 21, 23, 59));
        SaveEvent("day 8 00:00", At(3, 22), vxpLow);
        SaveEvent("day 30 23:59", At(4, 13, 23, 59));
        SaveEvent("day 31 00:00", At(4, 14));
        // With ended false, the series starts on 8 March at 09:00 and is given no end date. With
        // ended true, it starts on 1 March at 09:00 and ends by date on the 10th.
        for (const bool ended : {false, true}) {
            std::unique_ptr<TEvent> daily =
                NewEvent(ended ? "daily until the 10th" : "daily since the 8th", At(3, ended ? 1 : 8, 9));
            daily->SetRecurrencePattern(rpDaily);
            daily->SetRecurrenceFrequency(1);
            daily->SetRecurrenceStartDate(At(3, ended ? 1 : 8));
            if (ended) {
                daily->SetRecurrenceRangeType(rrtEndByDate);
                daily->SetRecurrenceEndDate(At(3, 10));
            }
            daily->Save();
        }
    }

    // What the event page shows with the text as its filter.
    QStringList Shown(const QString &AFilter)
    {
        // The first call builds and shows the page; later calls reuse the same page and only list
        // and filter again.
        if (!FPage) {
            FPage.reset(CreateForm<TEventViewForm>());
            FPage->resize(900, 500);
            FPage->show();
            FPage->ShowAllInfos();
        } else {
            // The day may have changed: the page lists again from the new today.
            FPage->ShowAllInfos();
        }
        FPage->SetInfoViewBaseFilter(AFilter);
        // The expected lists in the tests are written in alphabetical order.
        return Subjects(FPage->InfoViewDataSet()->DataSet());
    }

    // Kept across the Shown calls of one test, so the page is built only once per test.
    std::unique_ptr<TEventViewForm> FPage;
};

TEST_F(EventViewFilterListTest, EachKindKeepsTheEventsOfItsRange)
{
    NewEdgeEvents();
    const QStringList all{"daily since the 8th", "daily until the 10th", "day 30 23:59",   "day 31 00:00",
                          "day 7 23:59",         "day 8 00:00",          "today 00:00",    "today 23:59",
                          "tomorrow 00:00",      "yesterday 23:59"};
    const struct
    {
        int Kind;
        QStringList Expected;
    } cases[] = {
        {efkAll, all},
        {efkToday, {"daily since the 8th", "today 00:00", "today 23:59"}},
        {efkLater7Days, {"daily since the 8th", "day 7 23:59", "today 00:00", "today 23:59", "tomorrow 00:00"}},
        {efkLater30Days,
         {"daily since the 8th", "day 30 23:59", "day 7 23:59", "day 8 00:00", "today 00:00", "today 23:59",
          "tomorrow 00:00"}},
        {efkNotOverdue,
         {"daily since the 8th", "day 30 23:59", "day 31 00:00", "day 7 23:59", "day 8 00:00", "today 00:00",
          "today 23:59", "tomorrow 00:00"}},
        {efkOverdue, {"daily until the 10th", "yesterday 23:59"}},
        {efkHighPriority, {"today 23:59", "tomorrow 00:00"}},
    };
    TEventViewFilter filter;
    // One filter object serves every case: SetFilterKind alone switches the text GetAsSQL returns.
    for (const auto &c : cases) {
        filter.SetFilterKind(c.Kind);
        // For example, efkToday gives >= 15 March and < 16 March. That drops "yesterday 23:59" and
        // "tomorrow 00:00", and keeps the daily series through its 09:00 occurrence on the 15th.
        EXPECT_EQ(Shown(filter.GetAsSQL()), c.Expected) << "kind " << c.Kind;
    }

    // Just before midnight the ranges still count from the 15th; a minute
    // later from the 16th, where the daily event has its next occurrence.
    SetNow(At(3, 15, 23, 59));
    // GetAsSQL is called again after each SetNow, so the text is rebuilt from the new today. At
    // the 16th the range becomes 16 to 17 March, which keeps "tomorrow 00:00" and the 09:00
    // occurrence of the daily series on the 16th.
    filter.SetFilterKind(efkToday);
    EXPECT_EQ(Shown(filter.GetAsSQL()), (QStringList{"daily since the 8th", "today 00:00", "today 23:59"}));
    SetNow(At(3, 16));
    EXPECT_EQ(Shown(filter.GetAsSQL()), (QStringList{"daily since the 8th", "tomorrow 00:00"}));
}

TEST_F(EventViewFilterListTest, TheStripReportsTheClickedRangeAndStoresItsKind)
{
    NewEdgeEvents();
    std::unique_ptr<TEventViewFilterFrame> frame(CreateForm<TEventViewFilterFrame>());
    frame->show();
    // A new strip starts on All, and All has the empty text, so nothing is filtered.
    EXPECT_TRUE(frame->rbAll->isChecked());
    EXPECT_EQ(frame->GetFilterAsSQL(), QString());
    QStringList reported;
    // The callback collects every text the strip reports, in order.
    frame->SetOnFilterChanged([&reported](const QString &ASQL) { reported << ASQL; });

    const struct
    {
        QRadioButton *Button;
        int Kind;
    } buttons[] = {{frame->rbToday, efkToday},           {frame->rbLater7Days, efkLater7Days},
                   {frame->rbLater30Days, efkLater30Days}, {frame->rbNotOverdue, efkNotOverdue},
                   {frame->rbOverdue, efkOverdue},         {frame->rbHighPriority, efkHighPriority},
                   {frame->rbAll, efkAll}};
    // Each click must report exactly one text: takeLast takes it, and the list must then be empty.
    // The loop ends on rbAll, so the keyboard part below starts from All.
    for (const auto &b : buttons) {
        ClickButton(b.Button);
        EXPECT_EQ(frame->EventViewFilter()->FilterKind(), b.Kind);
        TEventViewFilter expected;
        expected.SetFilterKind(b.Kind);
        ASSERT_FALSE(reported.isEmpty());
        EXPECT_EQ(reported.takeLast(), expected.GetAsSQL()) << b.Kind;
        EXPECT_TRUE(reported.isEmpty());
    }

    // The keyboard moves along the column and reports each range.
    frame->activateWindow();
    // Key presses reach the buttons only in the active window, so the test stops here if the
    // window never becomes active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    frame->rbAll->setFocus();
    QTest::keyClick(frame->rbAll, Qt::Key_Down);
    EXPECT_TRUE(frame->rbToday->isChecked());
    QTest::keyClick(frame->rbToday, Qt::Key_Down);
    EXPECT_TRUE(frame->rbLater7Days->isChecked());
    // The list was emptied in the loop, so it holds just the two texts from the Down presses,
    // Today and then Later7Days.
    EXPECT_EQ(reported, (QStringList{"C_StartTime >= " + Day(3, 15) + " AND C_StartTime < " + Day(3, 16),
                                     "C_StartTime >= " + Day(3, 15) + " AND C_StartTime < " + Day(3, 22)}));

    // The stored form: the kind as its integer.
    ClickButton(frame->rbLater30Days);
    // The stored form keeps the kind as a number: efkLater30Days appears as 3.
    EXPECT_EQ(frame->FilterInfo(), QStringLiteral("<TEventViewFilter FilterKind=\"3\"/>"));
}

TEST_F(EventViewFilterListTest, AStoredFilterShowsQuietlyAndUnknownKindsAsAll)
{
    std::unique_ptr<TEventViewFilterFrame> frame(CreateForm<TEventViewFilterFrame>());
    int reports = 0;
    // Counts every report; loading stored text must not cause any.
    frame->SetOnFilterChanged([&reports](const QString &) { ++reports; });
    const struct
    {
        const char *Stored;
        QRadioButton *Shown;
        QString Text;
    } cases[] = {
        {"<TEventViewFilter FilterKind=\"1\"/>", frame->rbToday,
         "C_StartTime >= " + Day(3, 15) + " AND C_StartTime < " + Day(3, 16)},
        {"<TEventViewFilter FilterKind=\"5\"/>", frame->rbOverdue, "C_StartTime < " + Day(3, 15)},
        {"<TEventViewFilter FilterKind=\"6\"/>", frame->rbHighPriority, QStringLiteral("C_Priority >= 3")},
        {"<TEventViewFilter FilterKind=\"9\"/>", frame->rbAll, QString()},
        {"<TEventViewFilter FilterKind=\"2\"/>", frame->rbLater7Days,
         "C_StartTime >= " + Day(3, 15) + " AND C_StartTime < " + Day(3, 22)},
        // Unreadable text leaves the filter as it was.
        {"<TEventViewFilter FilterKind=", frame->rbLater7Days,
         "C_StartTime >= " + Day(3, 15) + " AND C_StartTime < " + Day(3, 22)},
    };
    // The cases run in order, so the unreadable text is read while Later7Days, set by the case
    // before it, is checked. An unknown kind such as 9 checks All.
    for (const auto &c : cases) {
        frame->SetFilterInfo(QString::fromLatin1(c.Stored));
        EXPECT_TRUE(c.Shown->isChecked()) << c.Stored;
        EXPECT_EQ(frame->GetFilterAsSQL(), c.Text) << c.Stored;
    }
    EXPECT_EQ(reports, 0);
}

TEST_F(EventViewFilterListTest, TheLayerRegistersTheStripForEvents)
{
    RegisterCalendarUiLayer();
    const TInfoViewFilterFrameClass frameClass =
        TInfoViewFilterFrame::GetInfoViewFilterFrameClass(TEvent::ClassType());
    ASSERT_TRUE(frameClass);
    // The registered class is called as a factory; it gets nullptr, so the frame has no parent,
    // and the unique_ptr owns it.
    std::unique_ptr<TInfoViewFilterFrame> frame(frameClass(nullptr));
    auto *eventFrame = qobject_cast<TEventViewFilterFrame *>(frame.get());
    ASSERT_NE(eventFrame, nullptr);
    // The navigator sizes its strip to the buttons' column.
    frame->resize(frame->sizeHint());
    frame->show();
    // The pending events are processed so that the layout settles before the button geometry is
    // read.
    QApplication::processEvents();
    // QRect::bottom() is top + height - 1, so adding 1 gives the first row below the last button;
    // the best fixed height is 2 more than that.
    const int bottom = eventFrame->rbHighPriority->geometry().bottom() + 1;
    EXPECT_EQ(frame->GetBestFixHeight(), bottom + 2);
    // rbHighPriority sits below rbLater30Days, which makes it the button whose bottom sets the
    // height.
    EXPECT_GT(eventFrame->rbHighPriority->geometry().bottom(), eventFrame->rbLater30Days->geometry().bottom());
    GrabAtPaneWidth(frame.get(), frame->GetBestFixHeight(), QStringLiteral("EventViewFilterFrame"));
}

} // namespace EventViewFilterTest
