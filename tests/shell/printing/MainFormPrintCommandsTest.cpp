// Page Setup, Print, Print Preview and Export of the current page, over
// pages and higher-layer services made for the test: which way each command
// goes, the report data handed on, and the run's temporaries.
#include "calendar/events/Event.h"
#include "calendar/events/EventsRegistration.h"
#include "calendar/tasks/Task.h"
#include "calendar/tasks/TasksRegistration.h"
#include "datafile/DataFileLayer.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "datafile/services/VxTimer.h"
#include "persistence/connection/CurrConnection.h"
#include "persistence/views/GridViewSetting.h"
#include "platform/core/DateTime.h"
#include "platform/core/DateTimeFormat.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/grid/Grid.h"
#include "platform/grid/GridColumn.h"
#include "platform/grid/GridLevel.h"
#include "platform/grid/GridTableView.h"
#include "records/contacts/Contact.h"
#include "records/users/FileOptions.h"
#include "records/users/GeneralFileOptions.h"
#include "records/RecordsLayer.h"
#include "shell/CalendarViewServices.h"
#include "shell/InfoClassOf.h"
#include "shell/infoview/InfoViewBaseForm.h"
#include "shell/infoview/InfoViewDataSet.h"
#include "shell/Service.h"
#include "shell/ToolsServices.h"
#include "shell/workpage/WorkPageBaseForm.h"
#include "shell/workpage/WorkPageCommandTargets.h"
#include "shell/printing/MainFormPrintCommands.h"
#include "shell/printing/VxDxPS.h"
#include "tests/datafile/dbfile/FirebirdDBFileTestSupport.h"
#include "tests/shell/printing/PrintTestSupport.h"
#include "ui/richedit/DBRichViewEditDx.h"
#include "ui/KwCreateForm.h"
#include "ui/richedit/KwDBRichViewEdit.h"
#include "ui/KwUiLayer.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QScopeGuard>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrintPreviewDialog>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

#include <stdexcept>

namespace MainFormPrintCommandsTest {

// Holds, in order, what the fake pages and services were asked; SetUp clears it before each test
// and the tests compare it entry by entry. Being a function-local static, it exists before any
// fake first writes to it.
QStringList &Calls()
{
    static QStringList calls;
    return calls;
}

// A page of no particular kind; its pending data is saved when asked.
class TPrintPage : public TWorkPageBaseForm
{
public:
    using TWorkPageBaseForm::TWorkPageBaseForm;
    // Logging the save lets the export tests check that it comes before the export dialog, and
    // that there is none when no export dialog is registered.
    void SaveData() override { Calls() << QStringLiteral("page: save"); }
};

// The calendar page: its scheduler is a grid of one column, its view shows
// the dates the test sets, its task pad lists what the test gives.
class TPrintCalendarPage : public TWorkPageBaseForm, public ICalendarViewCommands
{
public:
    // The scheduler gets one string column bound to a one-row data set, so a print of it has a
    // known subject to look for; the note test expects that subject to be missing when a rich text
    // editor has the focus.
    explicit TPrintCalendarPage(QWidget *AOwner = nullptr)
        : TWorkPageBaseForm(AOwner)
    {
        Data.FieldDefs().Add(QStringLiteral("C_Subject"), TFieldType::ftString, 60);
        Data.Open();
        // The row is loaded between BeginLoad and EndLoad on the already opened data set.
        Data.BeginLoad();
        Data.LoadRow({QStringLiteral("Dentist at nine")});
        Data.EndLoad();
        Source.SetDataSet(&Data);
        // Scheduler is already made by its member initializer, so the view, level and column can
        // hang from it here.
        auto *view = new TcxGridTableView(Scheduler, QStringLiteral("SchedulerView"));
        Scheduler->CreateLevel(QStringLiteral("SchedulerLevel"))->SetGridView(view);
        TcxGridColumn *column = view->CreateColumn(QStringLiteral("SchedulerViewC_Subject"));
        column->SetFieldName(QStringLiteral("C_Subject"));
        column->SetCaption(QStringLiteral("Subject"));
        column->SetWidth(200);
        view->SetDataSource(&Source);
    }
    // Scheduler is a child widget and is deleted by the QWidget base only after Data and Source,
    // as members, are gone; unbinding here keeps the view from holding the freed source.
    ~TPrintCalendarPage() override { static_cast<TcxGridTableView *>(Scheduler->Views(0))->SetDataSource(nullptr); }

    bool IsCalendarWorkPage() const override { return true; }
    // Logs 1 for a preview and 0 otherwise; the calendar test expects 0 for Print and Page Setup
    // and 1 for Print Preview.
    QObject *GetComponentToPrint(bool APreview) override
    {
        Calls() << QStringLiteral("calendar: component %1").arg(APreview ? 1 : 0);
        return Scheduler;
    }
    TCalendarViewKind GetCalendarViewKind() override { return cvkDay; }
    void SetCalendarViewKind(TCalendarViewKind) override {}
    void GotoToday() override {}
    void GotoDate() override {}
    // The selected date is the start of the range the test sets.
    QDate GetSelectedDate() override { return Start; }
    void GotoDateValue(const QDate &) override {}
    bool CanQuickGotoNextDay() override { return true; }
    bool CanQuickGotoNextWeek() override { return true; }
    bool CanQuickGotoNextMonth() override { return true; }
    void SaveDateNavigatorRowCount() override {}
    void ShowTaskPane(bool) override {}
    void RefreshTaskPane() override {}
    void DetermineIfShowDateNavigator() override {}
    void Reload() override {}
    // The tests expect the report title to show one short date when start and end are equal and
    // both ends joined by "to" when they differ.
    void GetCalendarViewDateRange(QDate &AStartDate, QDate &AEndDate) override
    {
        AStartDate = Start;
        AEndDate = End;
    }
    // Switching this flag makes the commands take the task pad's list and selection instead of a
    // date-range event list.
    bool TaskPadIsFocused() override { return TaskPadFocused; }
    TInfoViewDataSet *TaskPadViewDataSet() override { return TaskPad.get(); }
    // The keys are fixed and not in order; the test expects them handed on unchanged.
    QList<int> TaskPadSelectedRecordIDs() override { return {4, 2}; }

    TDataSet Data;
    TDataSource Source;
    // Data and Source are declared before Scheduler, so they already exist when the grid is
    // created as a child of the page.
    TcxGrid *Scheduler = new TcxGrid(this);
    // Start and End default to one day, which gives the single-day title.
    QDate Start = QDate(2026, 3, 10);
    QDate End = QDate(2026, 3, 10);
    bool TaskPadFocused = false;
    // Null until a test assigns a list; the page owns it, and ClearTemporaries is expected to
    // leave it alone.
    std::unique_ptr<TInfoViewDataSet> TaskPad;
};

// What the report builder, the print system, the export dialog, the Today
// page's question and the date-range lists were asked; the builder may
// answer a report, nothing, or fail.
class TPrintServices : public IReportBuilderForm,
                       public IHtmlPrintSystemFactory,
                       public IExportForm,
                       public ISelectEventOrTaskTypeForm,
                       public IDateRangeViewDataSetFactory
{
public:
    // Only the parameterless Print and PrintPreview are logged, as those are the calls the report
    // path is expected to make; the page layout is stored and handed back.
    class TPrintSystem : public IHtmlPrintSystem
    {
    public:
        void Print() override { Calls() << QStringLiteral("print system: print"); }
        void PrintPreview() override { Calls() << QStringLiteral("print system: preview"); }
        void Navigate(const QString &) override {}
        void Print(const QString &) override {}
        void PrintPreview(const QString &) override {}
        void PageSetup() override {}
        QPageLayout PageLayout() const override { return Layout; }
        void SetPageLayout(const QPageLayout &AValue) override { Layout = AValue; }
        QPageLayout Layout;
        void AddOnReadyListener(const THtmlPrintSystemReadyEvent &) override {}
        void RemoveOnReadyListener(const THtmlPrintSystemReadyEvent &) override {}
        void AddOnProgressChangeListener(const THtmlPrintSystemProgressChange &) override {}
        void RemoveOnProgressChangeListener(const THtmlPrintSystemProgressChange &) override {}
    };

    // The object serves as all five services for as long as it lives; tests that unregister one
    // early keep the other four.
    TPrintServices()
    {
        TService<IReportBuilderForm>::Register(this);
        TService<IHtmlPrintSystemFactory>::Register(this);
        TService<IExportForm>::Register(this);
        TService<ISelectEventOrTaskTypeForm>::Register(this);
        TService<IDateRangeViewDataSetFactory>::Register(this);
    }
    ~TPrintServices() override
    {
        // Each registration is cleared so that a later test without services finds none.
        TService<IReportBuilderForm>::Register(nullptr);
        TService<IHtmlPrintSystemFactory>::Register(nullptr);
        TService<IExportForm>::Register(nullptr);
        TService<ISelectEventOrTaskTypeForm>::Register(nullptr);
        TService<IDateRangeViewDataSetFactory>::Register(nullptr);
    }

    // --- IReportBuilderForm
    QString Execute(IHtmlPrintSystem *APrintSystem, int AInfoTypeID, QWidget *AOwner, const QList<int> &ASelectedKeys,
                    TGridViewSetting *AGridViewSetting, TDataSource *ADataSource, int AFolderID,
                    const QString &ATitle) override
    {
        // Every argument is recorded before the failure check, so a test can see what was handed
        // on even when the builder throws.
        Calls() << QStringLiteral("builder");
        Received = {AInfoTypeID, ATitle, ADataSource, AGridViewSetting, ASelectedKeys, AFolderID};
        // The data set is read while the source still lives, since the command is expected to free
        // its temporaries before it returns.
        ReceivedSource = ADataSource ? ADataSource->DataSet() : nullptr;
        // -1 marks that no grid view setting was passed.
        ReceivedColumns = AGridViewSetting ? AGridViewSetting->ColumnCount() : -1;
        PrintSystemGiven = APrintSystem;
        OwnerGiven = AOwner;
        if (Fail)
            throw std::runtime_error("the report could not be written");
        // An empty Report stands for a builder that was cancelled; the test expects nothing
        // printed then.
        return Report;
    }
    // --- IHtmlPrintSystemFactory
    std::unique_ptr<IHtmlPrintSystem> Create(QWidget *AOwner) override
    {
        // A new print system is made on each call; the tests expect the commands to ask once and
        // keep reusing it.
        Calls() << QStringLiteral("print system: made");
        OwnerGiven = AOwner;
        return std::make_unique<TPrintSystem>();
    }
    // --- IExportForm
    void Execute(int AInfoTypeID, const QString &ATitle, QWidget *AOwner, const QList<int> &ASelectedKeys,
                 TGridViewSetting *AGridViewSetting, TDataSource *ADataSource, int AFolderID) override
    {
        Calls() << QStringLiteral("export");
        // Unlike the builder, the export dialog records no column count or print system.
        Received = {AInfoTypeID, ATitle, ADataSource, AGridViewSetting, ASelectedKeys, AFolderID};
        ReceivedSource = ADataSource ? ADataSource->DataSet() : nullptr;
        OwnerGiven = AOwner;
    }
    // --- ISelectEventOrTaskTypeForm
    TAnswer Execute(TReason AReason) override
    {
        // The reason is logged as a number, which the Today test compares with the enum's values.
        Calls() << QStringLiteral("select: %1").arg(AReason);
        return Answer;
    }
    // --- IDateRangeViewDataSetFactory
    std::unique_ptr<TInfoViewDataSet> CreateEventViewDataSet(TDateTime AFromDate, TDateTime AToDate,
                                                             const QString &AWhereClause, const QString &AColumns,
                                                             const QString &AOrderByColumns, bool AReadOnly) override
    {
        // All the range and query arguments go into one line, so the tests can match the exact
        // text.
        Calls() << QStringLiteral("events %1 to %2 where '%3' columns '%4' order '%5' read-only %6")
                       .arg(DateText(AFromDate), DateText(AToDate), AWhereClause, AColumns, AOrderByColumns)
                       .arg(AReadOnly);
        // Returns an empty event list whose data set is remembered by NewList.
        return NewList(*InfoClassOf<TEvent>());
    }
    std::unique_ptr<TInfoViewDataSet> CreateTaskViewDataSet(TDateTime AFromDate, TDateTime AToDate,
                                                            bool AIncludeNoEndTimeTask,
                                                            bool AHideCompletedTask) override
    {
        Calls() << QStringLiteral("tasks %1 to %2 no-end %3 hide-completed %4")
                       .arg(DateText(AFromDate), DateText(AToDate))
                       .arg(AIncludeNoEndTimeTask)
                       .arg(AHideCompletedTask);
        return NewList(*InfoClassOf<TTask>());
    }

    // Makes an empty list for the class with no condition and keeps its data set, so a test can
    // check that the report got this very list.
    std::unique_ptr<TInfoViewDataSet> NewList(const TInfoObjectClass &AClass)
    {
        std::unique_ptr<TInfoViewDataSet> list = TInfoViewDataSet::CreateForCondition(QString(), AClass, QString());
        MadeSource = list->DataSet();
        return list;
    }
    // hh:nn shows hours and minutes, so a bound at midnight logs as 00:00.
    static QString DateText(TDateTime ADate) { return FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn"), ADate); }

    TReportData Received;
    TDataSet *ReceivedSource = nullptr;
    TDataSet *MadeSource = nullptr;
    int ReceivedColumns = -1;
    IHtmlPrintSystem *PrintSystemGiven = nullptr;
    QWidget *OwnerGiven = nullptr;
    // A non-empty path means the builder produced a report; a test clears it to make the builder
    // answer nothing.
    QString Report = QStringLiteral("/tmp/report.html");
    bool Fail = false;
    // The Today page's question answers events unless a test changes the answer.
    TAnswer Answer = seottEvents;
};

class MainFormPrintCommandsTest : public ::testing::Test
{
protected:
    // Starts the layers once for the whole suite and opens a single new data file shared by every
    // test; all registrations come before the file is opened.
    static void SetUpTestSuite()
    {
        TkwUiLayer::Start();
        TFirebirdTestSupport::PrepareEngine();
        RegisterDataFileLayer();
        RegisterRecordsLayer();
        RegisterEvents();
        RegisterTasks();
        RegisterTestCalendars();
        TVxDBFileBase::InstallCurrConnectionProvider();
        File() = NewCurrentFormatFile(QStringLiteral("printcommands"), QString());
        TVxDBFileBase::Sole()->Open(File(), QString());
    }
    static void TearDownTestSuite()
    {
        // The file is freed before its layers are unregistered, and then removed from disk.
        TVxDBFileBase::FreeSole();
        UnregisterRecordsLayer();
        TCalendarServices::Register({});
        SetCurrConnectionProvider({});
        QFile::remove(File());
    }
    static QString &File()
    {
        static QString file;
        return file;
    }

    // The host reads Page and Kind through lambdas when they are called, so a test can change the
    // current page after the commands exist.
    void SetUp() override
    {
        Calls().clear();
        TMainFormPrintCommands::THost host;
        host.Owner = &Window;
        host.CurrWorkPage = [this] { return Page.get(); };
        host.CurrWorkPageKind = [this] { return Kind; };
        // Calendar and Today pages give the event type; every other kind gives the contact type.
        host.CurrInfoTypeID = [this] {
            return Kind == wpkCalendar || Kind == wpkToday ? InfoClassOf<TEvent>()->InfoTypeID()
                                                           : InfoClassOf<TContact>()->InfoTypeID();
        };
        // No navigator is ever active in these tests.
        host.ActiveNavigator = [] { return nullptr; };
        Commands = std::make_unique<TMainFormPrintCommands>(std::move(host));
    }
    void TearDown() override
    {
        // The commands are reset before the page because they reach it through the host.
        Commands.reset();
        Page.reset();
        TVxDxPS::Free();
    }

    // Window is the widget parent, but Page owns the page; resetting Page deletes the page it held
    // before.
    TPrintCalendarPage *ShowCalendar()
    {
        auto *calendar = CreateForm<TPrintCalendarPage>(&Window);
        Page.reset(calendar);
        Kind = wpkCalendar;
        return calendar;
    }
    void ShowPlainPage(TWorkPageKind AKind)
    {
        Page.reset(CreateForm<TPrintPage>(&Window));
        Kind = AKind;
    }
    // Formats a date the way the expected titles show it.
    static QString ShortDate(const QDate &ADate)
    {
        return FormatDateTime(QStringLiteral("ddddd"), TDateTimeConv::FromQDate(ADate));
    }
    // The run left no temporaries behind.
    void ExpectTemporariesFreed() const
    {
        EXPECT_EQ(Commands->TempInfoViewDataSetForExport(), nullptr);
        EXPECT_EQ(Commands->TempGridViewSettingForExport(), nullptr);
    }

    // Window is declared first, so it is destroyed last; Page deletes its page before Window would
    // delete its children.
    QWidget Window;
    std::unique_ptr<TWorkPageBaseForm> Page;
    TWorkPageKind Kind = wpkInfo;
    std::unique_ptr<TMainFormPrintCommands> Commands;
};

int EventTypeID()
{
    return InfoClassOf<TEvent>()->InfoTypeID();
}

int TaskTypeID()
{
    return InfoClassOf<TTask>()->InfoTypeID();
}

} // namespace MainFormPrintCommandsTest

using namespace MainFormPrintCommandsTest;

TEST_F(MainFormPrintCommandsTest, ANotesFocusedRichTextEditorPrintsTheNoteNotThePage)
{
    TPdfPrinting printing;
    TPrintServices services;
    ShowCalendar();
    // The note's editor sits on the page and has the cursor.
    TDataSet note;
    note.FieldDefs().Add(QStringLiteral("C_Comment"), TFieldType::ftBlob);
    note.Open();
    note.Append();
    note.Post();
    TDataSource noteSource(&note);
    auto *edit = new TkwDBRichViewEdit(Page.get());
    edit->SetDataField(QStringLiteral("C_Comment"));
    edit->SetDataSource(&noteSource);
    Page->layout()->addWidget(edit);
    Window.resize(640, 480);
    Page->resize(640, 480);
    Window.show();
    Window.activateWindow();
    edit->GetRichView()->setPlainText(QStringLiteral("Remember the milk"));
    edit->GetRichView()->setFocus();
    QElapsedTimer timer;
    timer.start();
    // Focus is set through the event loop, so the loop runs for up to five seconds until the
    // editor's view has it.
    while (QApplication::focusWidget() != edit->GetRichView() && timer.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_EQ(QApplication::focusWidget(), edit->GetRichView());

    // Only the print dialog is accepted, so Print goes through and any other dialog is turned
    // down.
    printing.Answer = [](QDialog *ADialog) {
        return qobject_cast<QPrintDialog *>(ADialog) ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
    EXPECT_TRUE(Commands->CanPrint());
    EXPECT_TRUE(Commands->CanPageSetup());
    Commands->Print();
    EXPECT_EQ(printing.Dialogs, QStringList{QStringLiteral("QPrintDialog")});
    const QString printed = printing.Pages().join(QString());
    EXPECT_TRUE(printed.contains(QStringLiteral("Remember the milk"))) << printed.toStdString();
    EXPECT_FALSE(printed.contains(QStringLiteral("Dentist at nine")));
    // Nothing reaches the calendar page or the services while the note has the focus.
    EXPECT_TRUE(Calls().isEmpty()) << Calls().join(QLatin1Char('|')).toStdString();

    printing.Reset();
    Commands->PrintPreview();
    Commands->PageSetup();
    EXPECT_EQ(printing.Dialogs, (QStringList{QStringLiteral("QPrintPreviewDialog"), QStringLiteral("QPageSetupDialog")}));
    EXPECT_TRUE(Calls().isEmpty());
    // The editor lives on with the page until TearDown, so it is unbound before note and
    // noteSource leave scope.
    edit->SetDataSource(nullptr);
}

// The scheduler is printed without a dialog, previewed in a modal dialog, and Page Setup opens a
// second dialog.
TEST_F(MainFormPrintCommandsTest, TheCalendarPrintsItsSchedulerAtOnceAndPreviewsItModally)
{
    TPdfPrinting printing;
    TPrintServices services;
    ShowCalendar();
    Commands->Print();
    EXPECT_TRUE(printing.Dialogs.isEmpty());
    EXPECT_TRUE(printing.Pages().join(QString()).contains(QStringLiteral("Dentist at nine")))
        << printing.Pages().join(QString()).toStdString();
    Commands->PrintPreview();
    EXPECT_EQ(printing.Dialogs, QStringList{QStringLiteral("QPrintPreviewDialog")});
    Commands->PageSetup();
    EXPECT_EQ(printing.Dialogs.size(), 2);
    // The component of a print, of a preview and of the page setup; the
    // report builder is not asked.
    EXPECT_EQ(Calls(), (QStringList{QStringLiteral("calendar: component 0"), QStringLiteral("calendar: component 1"),
                                    QStringLiteral("calendar: component 0")}));
    // The test expects one print link to remain after the three commands.
    EXPECT_EQ(TVxDxPS::LinkCount(), 1);
}

// One day gives one date in the title and a seven-day range gives both ends; each gather makes a
// date-range event list and a temporary grid view setting with the event class's default columns.
TEST_F(MainFormPrintCommandsTest, TheCalendarsReportDataNamesTheDaysShownOrTheTaskPad)
{
    TPrintServices services;
    TPrintCalendarPage *calendar = ShowCalendar();
    struct TCase
    {
        QDate Start;
        QDate End;
        QString Title;
    };
    const QDate day(2026, 3, 10);
    const TCase cases[] = {
        {day, day, QStringLiteral("Calendar: ") + ShortDate(day)},
        {day, day.addDays(6), QStringLiteral("Calendar: %1 to %2").arg(ShortDate(day), ShortDate(day.addDays(6)))},
    };
    for (const TCase &c : cases) {
        calendar->Start = c.Start;
        calendar->End = c.End;
        TReportData data;
        // Export and Print both gather through the same path; rdrExport is used here and rdrPrint
        // for the task pad.
        ASSERT_TRUE(Commands->GatherReportData(rdrExport, data));
        EXPECT_EQ(data.Title, c.Title);
        EXPECT_EQ(data.InfoTypeID, EventTypeID());
        ASSERT_NE(data.DataSource, nullptr);
        EXPECT_EQ(data.DataSource->DataSet(), services.MadeSource);
        ASSERT_NE(data.GridViewSetting, nullptr);
        EXPECT_EQ(data.GridViewSetting, Commands->TempGridViewSettingForExport());
        EXPECT_EQ(data.GridViewSetting->AsString(),
                  TGridViewSetting(QString(), TInfoViewBaseForm::GetDefaultGridViewSetting(*InfoClassOf<TEvent>()))
                      .AsString());
        EXPECT_TRUE(data.SelectedKeys.isEmpty());
        EXPECT_EQ(data.FolderID, NullID);
    }
    // Only the last gather is checked here: it runs from the start to six days later, each bound
    // at midnight.
    EXPECT_EQ(Calls().last(), QStringLiteral("events 2026-03-10 00:00 to 2026-03-16 00:00 where '' columns '*' order '' "
                                             "read-only 0"));

    // The task pad has the focus: its own tasks and selection.
    calendar->TaskPadFocused = true;
    calendar->TaskPad = TInfoViewDataSet::CreateForCondition(QString(), *InfoClassOf<TTask>(), QString());
    Calls().clear();
    TReportData data;
    ASSERT_TRUE(Commands->GatherReportData(rdrPrint, data));
    EXPECT_EQ(data.Title, QStringLiteral("TaskPad"));
    EXPECT_EQ(data.InfoTypeID, TaskTypeID());
    ASSERT_NE(data.DataSource, nullptr);
    EXPECT_EQ(data.DataSource->DataSet(), calendar->TaskPad->DataSet());
    EXPECT_EQ(data.SelectedKeys, (QList<int>{4, 2}));
    EXPECT_EQ(data.GridViewSetting->AsString(),
              TGridViewSetting(QString(), TInfoViewBaseForm::GetDefaultGridViewSetting(*InfoClassOf<TTask>()))
                  .AsString());
    EXPECT_TRUE(Calls().isEmpty()) << "no date-range list is made";
    // ClearTemporaries frees the grid view setting and leaves the pad's list, which the page owns.
    Commands->ClearTemporaries();
    ExpectTemporariesFreed();
    // The task pad's own list stays.
    EXPECT_NE(calendar->TaskPad->DataSet(), nullptr);
}

TEST_F(MainFormPrintCommandsTest, TodayAsksForEventsOrTasksOverItsDays)
{
    TPdfPrinting printing;
    TPrintServices services;
    ShowPlainPage(wpkToday);
    TGeneralFileOptions *options = TFileOptions::Sole()->GeneralFileOptionsObj();
    options->SetShowDaysInToday(6);
    options->SetShowNoEndTimeTaskInTodayTaskView(false);
    options->SetHideCompletedTaskInTodayTaskView(true);
    // The days follow the program's clock, not the system's.
    const QDate today(2031, 2, 26);
    // The program clock is set to 0.75 of a day, which is six in the evening; the guard puts the
    // system clock back even when an assertion ends the test early.
    TVxTimer::SetClock([today] { return TDateTimeConv::FromQDate(today) + 0.75; });
    const auto systemClock = qScopeGuard([] { TVxTimer::SetClock({}); });
    // ShowDaysInToday 6 covers today and five more days, so the range ends at today plus 5.
    const QString range = QStringLiteral("%1 to %2").arg(ShortDate(today), ShortDate(today.addDays(5)));
    const QString days = QStringLiteral("%1 00:00 to %2 00:00")
                             .arg(today.toString(QStringLiteral("yyyy-MM-dd")),
                                  today.addDays(5).toString(QStringLiteral("yyyy-MM-dd")));

    // Preview of the events.
    Commands->PrintPreview();
    // Five calls: the question, the event list, the print system, the builder and the preview.
    ASSERT_EQ(Calls().size(), 5) << Calls().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Calls().at(0), QStringLiteral("select: %1").arg(ISelectEventOrTaskTypeForm::rfseottPrintPreview));
    EXPECT_EQ(Calls().at(1), QStringLiteral("events %1 where '' columns '*' order '' read-only 0").arg(days));
    EXPECT_EQ(Calls().mid(2), (QStringList{QStringLiteral("print system: made"), QStringLiteral("builder"),
                                           QStringLiteral("print system: preview")}));
    EXPECT_EQ(services.Received.Title, QStringLiteral("Events: ") + range);
    EXPECT_EQ(services.Received.InfoTypeID, EventTypeID());
    EXPECT_EQ(services.ReceivedSource, services.MadeSource);
    EXPECT_GT(services.ReceivedColumns, 0);
    EXPECT_EQ(services.OwnerGiven, &Window);
    ExpectTemporariesFreed();

    // Export of the tasks, with the Today page's two task settings.
    Calls().clear();
    services.Answer = ISelectEventOrTaskTypeForm::seottTasks;
    Commands->Export();
    // Export saves the page before it asks; the task list carries the two Today task options as 0
    // and 1.
    EXPECT_EQ(Calls(), (QStringList{QStringLiteral("page: save"),
                                    QStringLiteral("select: %1").arg(ISelectEventOrTaskTypeForm::rfseottExport),
                                    QStringLiteral("tasks %1 no-end 0 hide-completed 1").arg(days),
                                    QStringLiteral("export")}));
    EXPECT_EQ(services.Received.Title, QStringLiteral("Tasks: ") + range);
    EXPECT_EQ(services.Received.InfoTypeID, TaskTypeID());
    ExpectTemporariesFreed();

    // Cancelled: nothing more, and no message.
    Calls().clear();
    services.Answer = ISelectEventOrTaskTypeForm::seottNone;
    Commands->Print();
    // A None answer stops after the question: no list, no builder, no dialog.
    EXPECT_EQ(Calls(), QStringList{QStringLiteral("select: %1").arg(ISelectEventOrTaskTypeForm::rfseottPrint)});
    EXPECT_TRUE(printing.Dialogs.isEmpty());
    ExpectTemporariesFreed();
    // The day count is put back because the file options belong to the one file shared by the
    // suite.
    options->SetShowDaysInToday(7);
}

// A plain page hands the builder only the record type: no title, source, grid view setting or
// folder.
TEST_F(MainFormPrintCommandsTest, TheReportIsPrintedOnlyWhenTheBuilderAnswersOne)
{
    TPdfPrinting printing;
    TPrintServices services;
    ShowPlainPage(wpkInfo);

    // Another page: the record type alone.
    Commands->Print();
    EXPECT_EQ(Calls(), (QStringList{QStringLiteral("print system: made"), QStringLiteral("builder"),
                                    QStringLiteral("print system: print")}));
    EXPECT_EQ(services.Received.InfoTypeID, InfoClassOf<TContact>()->InfoTypeID());
    EXPECT_TRUE(services.Received.Title.isEmpty());
    EXPECT_EQ(services.Received.DataSource, nullptr);
    EXPECT_EQ(services.Received.GridViewSetting, nullptr);
    EXPECT_EQ(services.Received.FolderID, NullID);
    IHtmlPrintSystem *printSystem = Commands->HtmlPrintSystem();
    EXPECT_EQ(services.PrintSystemGiven, printSystem);

    // Cancelled in the builder: nothing printed; one print system for all.
    Calls().clear();
    // An empty report makes only the builder run, and the print system made earlier is reused.
    services.Report.clear();
    Commands->PrintPreview();
    EXPECT_EQ(Calls(), QStringList{QStringLiteral("builder")});
    EXPECT_EQ(Commands->HtmlPrintSystem(), printSystem);
    EXPECT_TRUE(printing.Dialogs.isEmpty());
}

TEST_F(MainFormPrintCommandsTest, TheTemporariesAreFreedWhenTheBuilderFails)
{
    TPrintServices services;
    // The calendar shown first is replaced by Today, whose print goes through the builder.
    ShowCalendar();
    services.Fail = true;
    // The calendar prints itself; the builder is reached from Today.
    ShowPlainPage(wpkToday);
    TPdfPrinting printing;
    // The builder's exception is expected to leave Print, after the Today list was handed to it
    // and the temporaries were freed.
    EXPECT_THROW(Commands->Print(), std::runtime_error);
    EXPECT_EQ(services.ReceivedSource, services.MadeSource);
    ASSERT_NE(services.ReceivedSource, nullptr);
    ExpectTemporariesFreed();
    EXPECT_FALSE(Calls().contains(QStringLiteral("print system: print")));
}

TEST_F(MainFormPrintCommandsTest, ExportSavesThePagesPendingDataFirst)
{
    TPrintServices services;
    ShowPlainPage(wpkInfo);
    Commands->Export();
    EXPECT_EQ(Calls(), (QStringList{QStringLiteral("page: save"), QStringLiteral("export")}));
    EXPECT_EQ(services.OwnerGiven, &Window);

    // Without the export dialog nothing happens, not even the save.
    TService<IExportForm>::Register(nullptr);
    Calls().clear();
    Commands->Export();
    EXPECT_TRUE(Calls().isEmpty());
}

// With printing built without a printer, the scheduler's print goes through the print dialog;
// every dialog is accepted and any message box text is collected, and none is expected.
TEST_F(MainFormPrintCommandsTest, WithoutAPrinterEachCommandStillRuns)
{
    TPdfPrinting printing(false);
    TPrintServices services;
    ShowCalendar();
    QStringList messages;
    printing.Answer = [&messages](QDialog *ADialog) {
        if (auto *box = qobject_cast<QMessageBox *>(ADialog))
            messages << box->text();
        return int(QDialog::Accepted);
    };
    // The scheduler, printed at once where a printer is, goes through the
    // print dialog (its PDF file) here.
    Commands->Print();
    EXPECT_TRUE(printing.Printed());
    Commands->PrintPreview();
    Commands->PageSetup();
    EXPECT_EQ(printing.Dialogs, (QStringList{QStringLiteral("QPrintDialog"), QStringLiteral("QPrintPreviewDialog"),
                                             QStringLiteral("QPageSetupDialog")}));
    // A list's report is built and handed to the print system.
    ShowPlainPage(wpkInfo);
    Calls().clear();
    Commands->Print();
    EXPECT_EQ(Calls(), (QStringList{QStringLiteral("print system: made"), QStringLiteral("builder"),
                                    QStringLiteral("print system: print")}));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
}

// The builder alone enables Print but not Page Setup; the calendar alone enables both; with
// neither, both stay off.
TEST_F(MainFormPrintCommandsTest, TheCommandsAreEnabledWhereTheyReachSomething)
{
    struct TCase
    {
        const char *Name;
        bool Calendar;
        bool Services;
        bool CanPrint;
        bool CanPageSetup;
    };
    const TCase cases[] = {
        {"a page with nothing to print", false, false, false, false},
        {"a page whose report the builder makes", false, true, true, false},
        {"the calendar alone", true, false, true, true},
    };
    for (const TCase &c : cases) {
        // The services live only for their case and unregister when the pointer is destroyed at
        // the end of the pass.
        std::unique_ptr<TPrintServices> services(c.Services ? new TPrintServices : nullptr);
        if (c.Calendar)
            ShowCalendar();
        else
            ShowPlainPage(wpkInfo);
        EXPECT_EQ(Commands->CanPrint(), c.CanPrint) << c.Name;
        EXPECT_EQ(Commands->CanPageSetup(), c.CanPageSetup) << c.Name;
    }
}
