// The calendar page in the main window: reached through the calendar group,
// driven by the window's view, navigation and Date Navigator commands, and
// read again after an import.
#include "tests/shell/mainform/MainFormTestSupport.h"

#include "calendar/events/Event.h"
#include "calendarui/calendarview/CalendarForm.h"
#include "calendarui/calendarview/VxCxSchedulerStorage.h"
#include "datafile/services/VxTimer.h"
#include "platform/bars/BarAction.h"
#include "platform/scheduler/Scheduler.h"
#include "platform/scheduler/SchedulerDateNavigator.h"
#include "records/users/FileOptions.h"
#include "records/users/GeneralFileOptions.h"
#include "shell/InfoClassOf.h"
#include "shell/Service.h"
#include "shell/ToolsServices.h"

#include <QtCore/QDateTime>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>

namespace CalendarMainFormTests {

// An import that "imports" records of the type it is given.
class TTestImport : public IImportForm
{
public:
    TTestImport() { TService<IImportForm>::Register(this); }
    ~TTestImport() override { TService<IImportForm>::Register(nullptr); }
    bool Execute(int &AInfoTypeID, int, QWidget *) override
    {
        if (ImportedTypeID)
            AInfoTypeID = ImportedTypeID;
        return true;
    }
    int ImportedTypeID = 0;
};

TDateTime Noon(int AYear, int AMonth, int ADay)
{
    return TDateTimeConv::FromQDateTime(QDateTime(QDate(AYear, AMonth, ADay), QTime(12, 0)));
}

TEST_F(MainFormTest, TheCalendarPageFollowsTheWindowsCommands)
{
    TVxTimer::SetClock([] { return Noon(2026, 3, 15); });
    auto clock = qScopeGuard([] { TVxTimer::SetClock({}); });
    TTestNavigators navigators;
    TTestNavigator::PageClass = &TCalendarForm::Class();
    OpenFile();
    TFileOptions::Sole()->GeneralFileOptionsObj()->SetCalendarViewKind(cvkMonth);
    TFileOptions::Sole()->GeneralFileOptionsObj()->SetShowCalendarDateNavigator(true);
    TMainForm *main = NewMainForm();
    main->show();
    main->AfterOpenFile();
    main->ShowWorkPage(wpkCalendar, NullID);
    QApplication::processEvents();
    auto *page = dynamic_cast<TCalendarForm *>(main->CurrWorkPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetCalendarViewKind(), cvkMonth);

    // The view commands switch the kind; the window hears of it.
    main->Act("actViewCalendarDay")->trigger();
    EXPECT_EQ(page->GetCalendarViewKind(), cvkDay);
    EXPECT_EQ(page->Scheduler()->ViewMode(), TcxSchedulerViewMode::vmDay);
    EXPECT_TRUE(main->Act("actViewCalendarDay")->isChecked());
    main->Act("actViewCalendarYear")->trigger();
    EXPECT_EQ(page->GetCalendarViewKind(), cvkYear);
    main->Act("actViewCalendarDay")->trigger();

    // Navigation.
    main->Act("actActionCalendarGotoNextDay")->trigger();
    EXPECT_EQ(page->GetSelectedDate(), QDate(2026, 3, 16));
    main->Act("actActionCalendarGotoNextMonth")->trigger();
    EXPECT_EQ(page->GetSelectedDate(), QDate(2026, 4, 16));
    main->Act("actActionCalendarToday")->trigger();
    EXPECT_EQ(page->GetSelectedDate(), QDate(2026, 3, 15));

    // The Date Navigator command hides the navigator at once and shows it
    // again; the date captions follow the selection either way.
    main->Act("actViewCalendarDateNavigator")->trigger();
    EXPECT_FALSE(page->Scheduler()->DateNavigator()->isVisibleTo(page));
    main->Act("actActionCalendarGotoNextDay")->trigger();
    EXPECT_TRUE(page->lblWeekNumDayNumInfo->text().contains(QLatin1String("75")))
        << page->lblWeekNumDayNumInfo->text().toStdString();
    main->Act("actViewCalendarDateNavigator")->trigger();
    EXPECT_TRUE(page->Scheduler()->DateNavigator()->isVisibleTo(page));

    // An import of events reloads the page: a new bridge.
    TTestImport import;
    import.ImportedTypeID = InfoClassOf<TEvent>()->InfoTypeID();
    const TVxCxSchedulerStorage *before = page->VxCxSchedulerStorage();
    main->Act("actToolsImport")->trigger();
    EXPECT_NE(page->VxCxSchedulerStorage(), before);
    EXPECT_EQ(page->GetCalendarViewKind(), cvkDay);
    EXPECT_EQ(page->GetSelectedDate(), QDate(2026, 3, 16));
}

} // namespace CalendarMainFormTests
