// The event list page: the time texts and label colours of its cells, the
// details pane, the fields it offers the importer, exporter and search, and
// the commands that work on the stored event.
#include "tests/calendarui/eventlist/EventListFixture.h"

#include "calendarui/eventlist/EventAllFieldsFrame.h"
#include "calendarui/eventlist/EventTimeTexts.h"
#include "calendarui/eventlist/EventViewEventHandler.h"
#include "datafile/options/OptionsNotificationMgr.h"
#include "persistence/views/GridViewSetting.h"
#include "platform/graphics/Color.h"
#include "platform/grid/Grid.h"
#include "platform/grid/GridTableView.h"
#include "shell/infoview/InfoViewEventHandler.h"
#include "platform/verticalgrid/VerticalGrid.h"
#include "platform/verticalgrid/VerticalGridRow.h"
#include "shell/grid/KwCxGridUtils.h"
#include "shell/tasks/EventTaskLabelColorProvider.h"
#include "tests/support/ScopedTimeZone.h"
#include "ui/KwCreateForm.h"

#include <QtCore/QDir>
#include <QtWidgets/QApplication>

namespace EventListFixture {

class EventViewFormTest : public EventListFileTest
{
protected:
    void TearDown() override
    {
        FPage.reset();
        EventListFileTest::TearDown();
    }

    TEventViewForm *NewPage()
    {
        FPage.reset(CreateForm<TEventViewForm>());
        FPage->resize(1000, 500);
        FPage->show();
        FPage->ShowAllInfos();
        if (FPage->GetViewType() != gvtTable)
            FPage->SetViewType(gvtTable);
        QApplication::processEvents();
        return FPage.get();
    }

    TcxCustomGridTableItem *Column(const char *AKey) const
    {
        return FPage->grdListMainView->FindItemByName(
            TkwCxGridUtils::MakeColumnNameOfField(FPage->grdListMainView, QLatin1String(AKey)));
    }

    int RowOf(int AKey) const
    {
        for (int row = 0; row < FPage->grdListMainView->RecordCount(); ++row)
            if (FPage->grdListMainView->RecordKey(row).toInt() == AKey)
                return row;
        return -1;
    }

    QString Text(int AKey, const char *AColumn) const
    {
        return FPage->grdListMainView->RecordDisplayText(RowOf(AKey), Column(AColumn));
    }

    // Saves a picture of the page into the folder QAB_GRAB_DIR names (when set).
    void Grab(const QString &AName) const
    {
        const QString folder = qEnvironmentVariable("QAB_GRAB_DIR");
        if (!folder.isEmpty())
            FPage->grab().save(QDir(folder).filePath(AName + QStringLiteral(".png")));
    }

    std::unique_ptr<TEventViewForm> FPage;
};

// The time columns of whole-day, multi-day and timed events, and the days
// left counted from today's midnight.
TEST_F(EventViewFormTest, TheTimeColumnsFollowWholeDayAndTimedEvents)
{
    struct TCase
    {
        const char *Subject;
        TDateTime Start;
        TDateTime End;
        QString Time;
        QString EndDate;
        QString EndTime;
        QString DaysLeft;
    };
    const std::vector<TCase> cases = {
        {"All day", At(3, 16), At(3, 17), QStringLiteral("All day"), QDate(2026, 3, 16).toString(Qt::ISODate),
         QStringLiteral("All day"), QStringLiteral("Tomorrow")},
        {"Three days", At(3, 18), At(3, 21), QStringLiteral("Multi-day"), QDate(2026, 3, 20).toString(Qt::ISODate),
         QStringLiteral("All day"), QStringLiteral("3")},
        {"Meeting", At(3, 15, 9, 30), At(3, 15, 11), QStringLiteral("09:30 - 11:00"),
         QDate(2026, 3, 15).toString(Qt::ISODate), QStringLiteral("11:00"), QStringLiteral("Today")},
    };
    QHash<QString, int> keys;
    for (const TCase &c : cases)
        keys.insert(QLatin1String(c.Subject), NewEvent(QLatin1String(c.Subject), c.Start, c.End)->GetKey());
    // Dates and times in a fixed form, whatever the machine's locale.
    NewPage();
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Subject);
        const int key = keys.value(QLatin1String(c.Subject));
        ASSERT_GE(RowOf(key), 0);
        const QString time = Text(key, "StartTime");
        EXPECT_EQ(time.contains(QLatin1String(" - ")), c.Time.contains(QLatin1String(" - ")));
        if (!c.Time.contains(QLatin1String(" - ")))
            EXPECT_EQ(time, c.Time);
        else
            EXPECT_EQ(time, TDateUtils::FormatShortTime(c.Start) + QStringLiteral(" - ")
                                + TDateUtils::FormatShortTime(c.End));
        EXPECT_EQ(Text(key, "EndDate"),
                  TEventTimeTexts::ShortDateText(TDateTimeConv::FromQDate(QDate::fromString(c.EndDate, Qt::ISODate))));
        if (c.EndTime == QStringLiteral("All day"))
            EXPECT_EQ(Text(key, "EndTime"), c.EndTime);
        else
            EXPECT_EQ(Text(key, "EndTime"), TDateUtils::FormatShortTime(c.End));
        EXPECT_EQ(Text(key, "DaysLeft"), c.DaysLeft);
        EXPECT_EQ(Text(key, "StartDate"), TEventTimeTexts::ShortDateText(c.Start));
    }
}

// Cells take the colour of the event's label, unless that colour is "none"
// or the cell is selected.
TEST_F(EventViewFormTest, CellsTakeTheLabelColour)
{
    Exec(QStringLiteral("UPDATE T_EventLabel SET C_Color = %1 WHERE C_ID = 2").arg(TColors::clYellow));
    Exec(QStringLiteral("UPDATE T_EventLabel SET C_Color = %1 WHERE C_ID = 3").arg(TColors::clNone));
    TOptionsNotificationMgr::Sole()->OptionsModified({okEventLabel});
    const int yellow = NewEvent(QStringLiteral("Yellow"), At(3, 16, 9), At(3, 16, 10), [](TEvent &AEvent) {
                           AEvent.SetLabelID(2);
                       })->GetKey();
    const int none = NewEvent(QStringLiteral("No colour"), At(3, 16, 11), At(3, 16, 12), [](TEvent &AEvent) {
                         AEvent.SetLabelID(3);
                     })->GetKey();
    const int allDay = NewEvent(QStringLiteral("Holiday"), At(3, 17), At(3, 18), [](TEvent &AEvent) {
                           AEvent.SetLabelID(2);
                       })->GetKey();
    NewPage();
    TEventViewEventHandler *handler = FPage->EventViewEventHandler();
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->CellColor(RowOf(yellow), false), TColorText::ToQColor(TColors::clYellow));
    EXPECT_FALSE(handler->CellColor(RowOf(yellow), true).isValid());
    EXPECT_FALSE(handler->CellColor(RowOf(none), false).isValid());
    EXPECT_EQ(Text(allDay, "StartTime"), QStringLiteral("All day"));
    Grab(QStringLiteral("event-list"));
}

// The handler reads the columns of the view shown: the card view's items in
// the card view, the table's columns again after switching back.
TEST_F(EventViewFormTest, TheHandlerFollowsTheViewShown)
{
    NewEvent(QStringLiteral("Holiday"), At(3, 17), At(3, 18));
    NewPage();
    TEventViewEventHandler *handler = FPage->EventViewEventHandler();
    EXPECT_EQ(handler->StartTimeColumn(), Column("StartTime"));
    EXPECT_EQ(handler->LabelIDColumn(), Column("C_LabelID"));
    FPage->SetViewType(gvtCard);
    ASSERT_NE(handler->StartTimeColumn(), nullptr);
    EXPECT_EQ(handler->StartTimeColumn()->Name(), QStringLiteral("grdListCardViewStartTime"));
    EXPECT_EQ(handler->EndTimeColumn()->Name(), QStringLiteral("grdListCardViewEndTime"));
    FPage->SetViewType(gvtTable);
    EXPECT_EQ(handler->StartTimeColumn(), Column("StartTime"));
    EXPECT_EQ(handler->EndDateColumn(), Column("EndDate"));
}

// A handler made through the registry over a copy of the page's columns (a
// list inside another window) reads that view's columns.
TEST_F(EventViewFormTest, ARegisteredHandlerReadsItsOwnViewsColumns)
{
    const int key = NewEvent(QStringLiteral("Holiday"), At(3, 17), At(3, 18))->GetKey();
    NewPage();
    TcxGrid grid;
    auto *view = new TcxGridTableView(&grid, QStringLiteral("grdOther"));
    view->SetKeyFieldNames(QStringLiteral("C_ID"));
    TInfoViewBaseForm::CopyTableViewFieldsTo(*TInfoViewBaseForm::GetInfoViewForm(EventClass()), view);
    const TInfoViewEventHandlerClass handlerClass = TInfoViewEventHandler::GetInfoViewEventHandler(EventClass());
    ASSERT_TRUE(handlerClass);
    std::unique_ptr<TInfoViewEventHandler> handler = handlerClass(view);
    auto *events = dynamic_cast<TEventViewEventHandler *>(handler.get());
    ASSERT_NE(events, nullptr);
    ASSERT_NE(events->StartTimeColumn(), nullptr);
    EXPECT_EQ(events->StartTimeColumn()->GridView(), view);
    view->SetDataSource(&FPage->dsInfo);
    int row = -1;
    for (int i = 0; i < view->RecordCount(); ++i)
        if (view->RecordKey(i).toInt() == key)
            row = i;
    ASSERT_GE(row, 0);
    EXPECT_EQ(view->RecordDisplayText(row, events->StartTimeColumn()), QStringLiteral("All day"));
    view->SetDataSource(nullptr);
}

// The details pane: the end date, end time and contacts rows never show; the
// time row says "All day", the days left count from the list's reference
// time.
TEST_F(EventViewFormTest, TheDetailsPaneShowsTheTimeTextsAndHidesTheEndRows)
{
    const int key = NewEvent(QStringLiteral("Holiday"), At(3, 17), At(3, 18))->GetKey();
    NewPage();
    ASSERT_TRUE(FPage->InfoViewDataSet()->LocateKey(key));
    QApplication::processEvents();
    auto *frame = qobject_cast<TEventAllFieldsFrame *>(FPage->InfoDetailsFrame());
    ASSERT_NE(frame, nullptr);
    const auto row = [frame](const char *AName) {
        return qobject_cast<TcxEditorRow *>(
            frame->grdAllFields->FindRow(frame->grdAllFields->objectName() + QLatin1String(AName)));
    };
    for (const char *hidden : {"EndDate", "EndTime", "C_Contacts"}) {
        ASSERT_NE(row(hidden), nullptr) << hidden;
        EXPECT_FALSE(frame->IsFieldVisible(row(hidden), nullptr)) << hidden;
    }
    EXPECT_EQ(frame->grdAllFields->RowDisplayText(row("StartTime")), QStringLiteral("All day"));
    // 17 March counted from the list's day, whatever the clock says now.
    SetNow(At(3, 17, 8));
    EXPECT_EQ(frame->grdAllFields->RowDisplayText(row("DaysLeft")), QStringLiteral("2"));
}

// An event at a wall-clock time that the local zone skips or repeats, and a
// whole-day event on that day, show their date, time and days left in the
// list and the details pane as they would in any other zone.
TEST_F(EventViewFormTest, WallTimesTheZoneSkipsOrRepeatsShowAsStored)
{
    for (const TWallTimeCase &c : WallTimeCases) {
        SCOPED_TRACE(c.Name);
        TScopedTimeZone zone(c.Zone);
        const TDateTime day = TDateTimeConv::EncodeDate(c.Year, c.Month, c.Day);
        const TDateTime start = day + TDateTimeConv::EncodeTime(c.Hour, c.Minute, 0, 0);
        const TDateTime end = start + 1.0 / 24.0;
        SetNow(day - 2 + 0.5);
        const int timed = NewEvent(QStringLiteral("Timed"), start, end)->GetKey();
        const int allDay = NewEvent(QStringLiteral("Whole day"), day, day + 1)->GetKey();
        NewPage();
        ASSERT_GE(RowOf(timed), 0);
        ASSERT_GE(RowOf(allDay), 0);
        const QString date = TEventTimeTexts::ShortDateText(day);
        ASSERT_FALSE(date.isEmpty());
        EXPECT_EQ(Text(timed, "StartDate"), date);
        EXPECT_EQ(Text(timed, "StartTime"),
                  TDateUtils::FormatShortTime(start) + QStringLiteral(" - ") + TDateUtils::FormatShortTime(end));
        EXPECT_EQ(Text(timed, "DaysLeft"), QStringLiteral("2"));
        EXPECT_EQ(Text(allDay, "StartDate"), date);
        EXPECT_EQ(Text(allDay, "StartTime"), QStringLiteral("All day"));
        EXPECT_EQ(Text(allDay, "EndDate"), date);
        EXPECT_EQ(Text(allDay, "DaysLeft"), QStringLiteral("2"));

        ASSERT_TRUE(FPage->InfoViewDataSet()->LocateKey(timed));
        QApplication::processEvents();
        auto *frame = qobject_cast<TEventAllFieldsFrame *>(FPage->InfoDetailsFrame());
        ASSERT_NE(frame, nullptr);
        const auto detail = [frame](const char *AName) {
            return frame->grdAllFields->RowDisplayText(qobject_cast<TcxEditorRow *>(
                frame->grdAllFields->FindRow(frame->grdAllFields->objectName() + QLatin1String(AName))));
        };
        EXPECT_EQ(detail("StartDate"), date);
        EXPECT_EQ(detail("StartTime"), Text(timed, "StartTime"));
        EXPECT_EQ(detail("DaysLeft"), QStringLiteral("2"));
        Grab(QStringLiteral("EventListWallTimes_") + QLatin1String(c.Name));
        FPage.reset();
        Exec(QStringLiteral("DELETE FROM T_Event"));
    }
}

// The importer and exporter get the seven pseudo-fields first, with widths
// from their columns; the search offers the start and end times among the
// date fields.
TEST_F(EventViewFormTest, ThePageOffersThePseudoFieldsAndTheDateFindFields)
{
    NewPage();
    Column("StartDate")->SetWidth(80);
    Column("StartTime")->SetWidth(120);
    Column("EndDate")->SetWidth(40);
    Column("EndTime")->SetWidth(60);
    TGridViewSetting setting;
    setting.SetAsString(FPage->GetGridViewSetting());
    TExportableFieldInfoDynArray fields;
    FPage->GetExportableFieldInfos(&setting, fields);
    ASSERT_GE(fields.size(), 8);
    const QStringList expected{"StartTime_Date", "StartTime_Time", "EndTime_Date", "EndTime_Time",
                               "ReminderOnOff",  "ReminderDate",   "ReminderTime"};
    const QList<int> widths{100, 120 + 60 + 20, 50, 60 + 30 + 10, 0, 0, 0};
    for (int i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(fields.at(i).FieldName, expected.at(i));
        EXPECT_EQ(fields.at(i).Width, widths.at(i)) << expected.at(i).toStdString();
    }
    EXPECT_EQ(fields.at(0).DisplayName, QStringLiteral("Start Date"));
    EXPECT_EQ(fields.at(0).ColumnName, QStringLiteral("grdListMainViewStartDate"));
    EXPECT_TRUE(fields.at(4).ColumnName.isEmpty());
    // The subject comes after them; the shifted times are not exported twice.
    QStringList rest;
    for (int i = expected.size(); i < fields.size(); ++i)
        rest << fields.at(i).FieldName;
    EXPECT_TRUE(rest.contains(QStringLiteral("C_Subject")));
    EXPECT_FALSE(rest.contains(QStringLiteral("C_StartTime")));

    TFieldNameDisplayNamePairDynArray pairs;
    FPage->GetFieldNameDisplayNamePairs(pairs);
    ASSERT_GE(pairs.size(), 7);
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(pairs.at(i).FieldName, expected.at(i));
    EXPECT_EQ(pairs.at(6).DisplayName, QStringLiteral("Reminder Time"));

    QStringList dateFields;
    for (const auto &info : FPage->GetFindFieldInfos(fdkDateTime))
        dateFields << info.DisplayName;
    EXPECT_TRUE(dateFields.contains(QStringLiteral("Start Time")));
    EXPECT_TRUE(dateFields.contains(QStringLiteral("End Time")));
}

// Commands on the focused event get the stored event, not the shifted row;
// the series and occurrence commands stay off; the page follows the date.
TEST_F(EventViewFormTest, CommandsWorkOnTheStoredEvent)
{
    const int key = NewDailyEvent(QStringLiteral("Stand-up"), At(2, 10, 9), At(2, 10, 10))->GetKey();
    NewPage();
    ASSERT_TRUE(FPage->InfoViewDataSet()->LocateKey(key));
    struct TProbe : TEventViewForm
    {
        using TEventViewForm::GetActualFocusedInfoObject;
    };
    TInfoObject *actual = static_cast<TProbe *>(FPage.get())->GetActualFocusedInfoObject();
    ASSERT_NE(actual, nullptr);
    std::unique_ptr<TInfoObject> owned(actual != FPage->FocusedInfoObject() ? actual : nullptr);
    ASSERT_NE(owned, nullptr);
    EXPECT_EQ(AsQt(static_cast<TEvent *>(actual)->GetStartTime()), AsQt(At(2, 10, 9)));
    EXPECT_EQ(AsQt(FPage->FocusedInfoObject()->FieldByName(QStringLiteral("C_StartTime"))->AsDateTime()),
              AsQt(At(3, 15, 9)));

    IEventViewCommands *commands = FPage.get();
    EXPECT_FALSE(commands->RecurringEventSelected());
    EXPECT_FALSE(commands->CanEditSeries());
    EXPECT_TRUE(FPage->NeedRefreshViewWhenDateChanges());
}

} // namespace EventListFixture
