// What other parts of the program ask the main window: record navigation
// for the editors, the status bar, the status prompt, the day change.
#include "foundation/app/AppInfo.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/core/Format.h"
#include "shell/infoview/InfoViewBaseForm.h"
#include "shell/mainform/KwTrayIcon.h"
#include "shell/taskpane/CalendarTaskPaneFrame.h"
#include "tests/shell/mainform/MainFormTestSupport.h"

#include <QtWidgets/QLabel>

namespace {

// A record list of five rows keyed 1 to 5.
class TTestListPage : public TInfoViewBaseForm
{
    Q_OBJECT

public:
    using TInfoViewBaseForm::TInfoViewBaseForm;

    // Five rows keyed 1 to 5. The next record exists only below 5, so CanGoToNextRecord(4) is true
    // and (5) false, and GoToNextRecord(4) gives 5 while GoToNextRecord(5) gives NullID.
    int RecordCount() const override { return 5; }
    bool CanGoToNextRecord(int AKey) override { return AKey < 5; }
    int GoToNextRecord(int AKey) override { return AKey < 5 ? AKey + 1 : NullID; }
    bool NeedRefreshViewWhenDateChanges() const override { return true; }
    // Refreshes counts the day changes that reached the page. Editing stands for an edit in
    // progress and makes the page refuse the day change.
    void RefreshView() override { ++Refreshes; }
    bool CanProcessDateChangedEventNow() const override { return !Editing; }
    // Makes the protected record-changed notice callable from the test.
    void ListChanged() { DoInfoRecordChanged(); }

    static const TWorkPageClass &Class()
    {
        // Built once and kept for the run. The contact class given here is what the window reports
        // through InfoClass and GetInfoTypeID.
        static const TWorkPageClass pageClass(
            QStringLiteral("TTestListPage"), [](QWidget *AOwner) { return CreateForm<TTestListPage>(AOwner); },
            static_cast<const TInfoObjectClass *>(&TContact::ClassType()));
        return pageClass;
    }

    int Refreshes = 0;
    bool Editing = false;
};

// An editor listening to the record navigation.
class TTestEditor
{
public:
    // Keeps each navigator that announced a change, in order, so the test can count the notices
    // and check who sent them.
    void Changed(IInfoRecordNavigator *ASender) { Senders << ASender; }
    QList<IInfoRecordNavigator *> Senders;
};

} // namespace

TEST_F(MainFormTest, TheEditorsNavigateTheCurrentRecordListOnly)
{
    TTestNavigators navigators;
    OpenFile();
    TMainForm *main = NewMainForm();
    TTestEditor editor;
    // Registered before any page is shown, so the editor also hears the first page change.
    main->AddInfoRecordOnChangedListener(TInfoRecordOnChangedEvent(&editor, &TTestEditor::Changed));

    // Before any page: no record list.
    EXPECT_EQ(main->GetInfoTypeID(), NullID);
    EXPECT_FALSE(main->CanGoToNextRecord(1));
    EXPECT_EQ(main->GoToNextRecord(1), NullID);

    TTestNavigator::PageClass = &TTestListPage::Class();
    main->AfterOpenFile();
    auto *page = qobject_cast<TTestListPage *>(main->CurrWorkPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->InfoClass(), &TContact::ClassType());
    EXPECT_EQ(page->InfoViewListPopupMenu(), main->pmInfoViewList2);
    EXPECT_EQ(page->InfoViewFilterInfo(), static_cast<IInfoViewFilterInfo *>(main));
    EXPECT_EQ(main->GetInfoTypeID(), InfoTypeIDOf(TContact::ClassType()));
    EXPECT_TRUE(main->CanGoToNextRecord(4));
    EXPECT_FALSE(main->CanGoToNextRecord(5));
    EXPECT_EQ(main->GoToNextRecord(4), 5);
    EXPECT_FALSE(main->CanGoToFirstRecord(4));  // the list's own answer
    // The status bar shows the count text formatted with the page's 5 rows.
    EXPECT_EQ(main->lblStatusText->text(), Format(TVxRSStore::Sole()->RecordCountInfoFmt(), {5}));

    // The editor hears of the page change and of the list's changes, with
    // the main window as the navigator.
    ASSERT_FALSE(editor.Senders.isEmpty());
    // Cleared so that only the notices after this point are counted.
    editor.Senders.clear();
    page->ListChanged();
    EXPECT_EQ(editor.Senders, QList<IInfoRecordNavigator *>{main});

    // A page that is no record list answers as none.
    TTestNavigator::PageClass = nullptr;
    ASSERT_TRUE(main->nbMain->SetActiveGroup(Group(QStringLiteral("pnlRecycleBin"))));
    EXPECT_EQ(main->GetInfoTypeID(), NullID);
    EXPECT_FALSE(main->CanGoToNextRecord(1));
    EXPECT_EQ(main->lblStatusText->text(), TVxRSStore::Sole()->NeedHelpPressF1());
    // Two notices since the clear: the list's own change and the switch to the Recycle Bin.
    EXPECT_EQ(editor.Senders.size(), 2);

    main->RemoveInfoRecordOnChangedListener(TInfoRecordOnChangedEvent(&editor, &TTestEditor::Changed));
    ASSERT_TRUE(main->nbMain->SetActiveGroup(Group(QStringLiteral("pnlContact"))));
    // The listener is gone, so the switch back to Contacts adds no notice.
    EXPECT_EQ(editor.Senders.size(), 2);
}

TEST_F(MainFormTest, TheDayChangeReachesTheCurrentPageWhenItAgrees)
{
    TTestNavigators navigators;
    TTestNavigator::PageClass = &TTestListPage::Class();
    OpenFile();
    TMainForm *main = NewMainForm();
    // Before AfterOpenFile the window holds its empty page, which agrees to the day change.
    EXPECT_TRUE(main->CanProcessDateChangedEventNow());  // the empty page
    // This day change comes before the list page exists. The page made next therefore starts with
    // Refreshes at zero.
    main->DateChanged();
    main->AfterOpenFile();
    auto *page = qobject_cast<TTestListPage *>(main->CurrWorkPage());
    ASSERT_NE(page, nullptr);
    page->Editing = true;
    EXPECT_FALSE(main->CanProcessDateChangedEventNow());
    page->Editing = false;
    EXPECT_TRUE(main->CanProcessDateChangedEventNow());
    main->DateChanged();
    // One refresh: only the day change sent after Editing was cleared reached the page.
    EXPECT_EQ(page->Refreshes, 1);
}

TEST_F(MainFormTest, TheStatusPromptIsTheTrayBalloonWhereThereIsOne)
{
    // The window's tray icon is the test's. The guard restores the creator, empties the recorded
    // balloons and turns balloons back on for the tests that follow.
    TkwTrayIcon::SetCreator([](QObject *) { return std::make_unique<TTestTrayIcon>(); });
    auto desktopTray = qScopeGuard([] {
        TkwTrayIcon::SetCreator({});
        TTestTrayIcon::Shown.clear();
        TTestTrayIcon::Balloons = true;
    });
    TMainForm *main = NewMainForm();
    // Creating the window makes it the program's status shower.
    EXPECT_EQ(GetAppStatusShower(), static_cast<IAppStatusShower *>(main));
    EXPECT_TRUE(main->TrayIcon()->Enabled());
    EXPECT_FALSE(main->TrayIcon()->Identity().isEmpty());
    EXPECT_EQ(main->TrayIcon()->Hint(), QCoreApplication::applicationName());

    GetAppStatusShower()->ShowAppStatus(QStringLiteral("Backing up"));
    GetAppStatusShower()->HideAppStatus();
    // Each balloon is recorded as product name, text, the number the window passed and the icon
    // kind, joined with '|'. Hiding records "hidden".
    EXPECT_EQ(TTestTrayIcon::Shown,
              (QStringList{QStringLiteral("%1|Backing up|30|%2").arg(TAppInfo::ProductName()).arg(IkwTrayIcon::biInformation),
                           QStringLiteral("hidden")}));
    TTestTrayIcon::Balloons = false;
    GetAppStatusShower()->ShowAppStatus(QStringLiteral("Encrypting"));
    // With balloons off, showing a status records nothing, so the list stays at two.
    EXPECT_EQ(TTestTrayIcon::Shown.size(), 2);

    delete main;
    // Deleting the window withdraws it as status shower.
    EXPECT_EQ(GetAppStatusShower(), nullptr);
}

TEST_F(MainFormTest, ANewFilesTaskPaneLayoutIsThatOfTheTaskPane)
{
    // The default layout comes from the window: empty before one exists, then the task pane
    // frame's own layout, which names its content column.
    EXPECT_TRUE(TCalendarTaskPaneDefaults::GetDefaultGridViewSetting().isEmpty());  // no window yet
    TMainForm *main = NewMainForm();
    const QString layout = TCalendarTaskPaneDefaults::GetDefaultGridViewSetting();
    EXPECT_EQ(layout, TCalendarTaskPaneFrame::GetDefaultGridViewSetting());
    EXPECT_TRUE(layout.contains(QStringLiteral("grdListMainViewC_Content"))) << layout.toStdString();
    delete main;
}

#include "MainFormInterfacesTest.moc"
