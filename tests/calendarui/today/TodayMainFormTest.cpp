// The Today page in the main window: reached through the Today group, its
// links post the show-page message, and the window's refresh and option
// announcements reach it.
#include "tests/shell/mainform/MainFormTestSupport.h"
#include "tests/calendarui/QuestionScript.h"

#include "calendar/CalendarLayer.h"
#include "calendar/VxCalendarUtils.h"
#include "calendar/events/Event.h"
#include "calendarui/calendarview/CalendarForm.h"
#include "calendarui/today/TodayEventViewFrame.h"
#include "calendarui/today/TodayForm.h"
#include "calendarui/today/TodayLinkLabel.h"
#include "datafile/options/OptionsNotificationMgr.h"
#include "datafile/services/VxTimer.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/Field.h"
#include "platform/grid/GridTableView.h"
#include "platform/scheduler/Scheduler.h"
#include "shell/infoview/InfoViewDataSet.h"
#include "records/users/FileOptions.h"
#include "records/users/GeneralFileOptions.h"

#include <QtCore/QDateTime>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

namespace TodayMainFormTests {

TDateTime At(int ADay, int AHour)
{
    return TDateTimeConv::FromQDateTime(QDateTime(QDate(2026, 5, ADay), QTime(AHour, 0)));
}

TEST_F(MainFormTest, TheTodayPageShowsTheDaysAndFollowsItsLinksAndTheDaysOption)
{
    TVxTimer::SetClock([] { return At(5, 8); });
    auto clock = qScopeGuard([] { TVxTimer::SetClock({}); });
    // A question the page should not ask is answered, and shows below.
    TQuestionScript questions;
    RegisterCalendarLayer();
    auto layer = qScopeGuard([] { UnregisterCalendarLayer(); });
    TTestNavigators navigators;
    TTestNavigator::PageClass = &TTodayForm::Class();
    OpenFile();
    TFileOptions::Sole()->GeneralFileOptionsObj()->SetShowDaysInToday(1);
    for (int day : {5, 6, 9}) {
        auto event = TDomainObject::New<TEvent>();
        event->SetContent(QStringLiteral("Event %1").arg(day));
        event->SetStartTime(At(day, 9));
        event->SetEndTime(At(day, 10));
        event->SetRemindType(rtNoRemind);
        event->Save();
    }
    TMainForm *main = NewMainForm();
    main->show();
    main->AfterOpenFile();
    main->ShowWorkPage(wpkToday, NullID);
    QApplication::processEvents();
    auto *page = dynamic_cast<TTodayForm *>(main->CurrWorkPage());
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->lblWeekYearMonthDayInfo->text().isEmpty());
    EXPECT_FALSE(page->lblWeekNumDayNumInfo->text().isEmpty());
    EXPECT_EQ(page->EventViewFrame()->grdInfoMainView->RecordCount(), 1);

    // The Today options announced: the panes cover the new days.
    TFileOptions::Sole()->GeneralFileOptionsObj()->SetShowDaysInToday(14);
    TOptionsNotificationMgr::Sole()->OptionsModified({okToday});
    EXPECT_EQ(page->EventViewFrame()->grdInfoMainView->RecordCount(), 3);
    EXPECT_EQ(page->EventViewFrame()->grdInfoMainView->GroupTexts().size(), 3);

    // A new day: the refresh starts from it.
    TVxTimer::SetClock([] { return At(7, 8); });
    page->RefreshView();
    EXPECT_EQ(page->Today(), At(7, 0));
    EXPECT_EQ(page->EventViewFrame()->grdInfoMainView->RecordCount(), 1);

    // The Events link shows the event list after the click returned.
    QTest::mouseClick(page->lblGotoEvent, Qt::LeftButton);
    EXPECT_EQ(main->CurrWorkPage(), page);
    QApplication::processEvents();
    EXPECT_NE(main->CurrWorkPage(), page);
    EXPECT_TRUE(questions.Asked.isEmpty()) << questions.Asked.join(QStringLiteral(" / ")).toStdString();
}

// The Today page seen at 23:50 and left for the calendar page over
// midnight: the calendar page moves on at once, and the Today page shows the
// new day's rows and captions as soon as it shows again.
TEST_F(MainFormTest, APageShownAfterTheDayChangedShowsTheNewDay)
{
    TDateTime now = At(20, 23) + 50.0 / 1440;
    TVxTimer::SetClock([&now] { return now; });
    auto clock = qScopeGuard([] { TVxTimer::SetClock({}); });
    TQuestionScript questions;
    RegisterCalendarLayer();
    auto layer = qScopeGuard([] { UnregisterCalendarLayer(); });
    TTestNavigators navigators;
    OpenFile();
    TFileOptions::Sole()->GeneralFileOptionsObj()->SetShowDaysInToday(1);
    TFileOptions::Sole()->GeneralFileOptionsObj()->SetCalendarViewKind(cvkMonth);
    for (int day : {20, 21}) {
        auto event = TDomainObject::New<TEvent>();
        event->SetContent(QStringLiteral("Event %1").arg(day));
        event->SetStartTime(At(day, 9));
        event->SetEndTime(At(day, 10));
        event->SetRemindType(rtNoRemind);
        event->Save();
    }
    TMainForm *main = NewMainForm();
    main->show();
    main->AfterOpenFile();
    const auto showPage = [main](const TWorkPageClass &AClass, TWorkPageKind AKind) {
        TTestNavigator::PageClass = &AClass;
        main->ShowWorkPage(AKind, NullID);
        QApplication::processEvents();
        return main->CurrWorkPage();
    };
    const auto shownEvents = [](TTodayForm *APage) {
        QStringList subjects;
        TDataSet *rows = APage->EventViewFrame()->InfoViewDataSet()->DataSet();
        for (rows->First(); !rows->Eof(); rows->Next())
            subjects << rows->FieldByName(u"C_Subject")->AsString();
        return subjects;
    };

    auto *today = dynamic_cast<TTodayForm *>(showPage(TTodayForm::Class(), wpkToday));
    ASSERT_NE(today, nullptr);
    EXPECT_EQ(shownEvents(today), QStringList{"Event 20"});
    auto *calendar = dynamic_cast<TCalendarForm *>(showPage(TCalendarForm::Class(), wpkCalendar));
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->GetSelectedDate(), QDate(2026, 5, 20));

    now = At(21, 0) + 1.0 / 1440;
    TVxTimer::Sole()->Tick();
    EXPECT_EQ(calendar->GetSelectedDate(), QDate(2026, 5, 21));
    EXPECT_EQ(calendar->Scheduler()->Today(), At(21, 0));

    ASSERT_EQ(showPage(TTodayForm::Class(), wpkToday), today);
    EXPECT_EQ(today->Today(), At(21, 0));
    EXPECT_EQ(shownEvents(today), QStringList{"Event 21"});
    EXPECT_EQ(today->lblWeekYearMonthDayInfo->text(), TVxCalendarUtils::GetWeekYearMonthDayInfo(At(21, 0)));
    EXPECT_EQ(today->lblWeekNumDayNumInfo->text(), TVxCalendarUtils::GetWeekNumDayNumInfo(At(21, 0)));

    // Shown again the same day, it is not read again.
    showPage(TCalendarForm::Class(), wpkCalendar);
    const TInfoViewDataSet *rows = today->EventViewFrame()->InfoViewDataSet();
    showPage(TTodayForm::Class(), wpkToday);
    EXPECT_EQ(today->EventViewFrame()->InfoViewDataSet(), rows);
    EXPECT_TRUE(questions.Asked.isEmpty()) << questions.Asked.join(QStringLiteral(" / ")).toStdString();
}

} // namespace TodayMainFormTests
