// The main window's "Date View" and "Group View" over the real diary pane:
// shown on the diary list only (not in its recycle bin, not on other
// pages), and switching the pane.
#include "calendar/events/EventsRegistration.h"
#include "calendar/tasks/TasksRegistration.h"
#include "calendarui/diary/DiaryNavigatorFrame.h"
#include "calendarui/diary/DiaryViewForm.h"
#include "datafile/services/CalendarServices.h"
#include "datafile/DataFileLayer.h"
#include "datafile/services/MainWindowServices.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "persistence/connection/CurrConnection.h"
#include "platform/bars/BarAction.h"
#include "records/contacts/Contact.h"
#include "records/notes/Diary.h"
#include "records/RecordsLayer.h"
#include "shell/InfoClassOf.h"
#include "shell/infoview/InfoViewBaseForm.h"
#include "shell/mainform/MainForm.h"
#include "shell/workpage/NavigatorFactory.h"
#include "shell/workpage/NullWorkPageForm.h"
#include "shell/Service.h"
#include "shell/ToolsServices.h"
#include "shell/workpage/WorkPageClass.h"
#include "tests/datafile/dbfile/FirebirdDBFileTestSupport.h"
#include "tests/records/RecordTypesTestFile.h"
#include "ui/KwCreateForm.h"
#include "ui/KwUiLayer.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QPointer>

#include <gtest/gtest.h>

namespace MainFormDiaryViewsTest {

// The search panel of a list page, as the tools layer would give it: an
// empty panel.
class TTestSearchPanels : public IAdvancedFindForms
{
public:
    // For its lifetime the object is registered as the advanced-find service; each panel it makes
    // is an empty widget parented to the page, so the page owns and frees it.
    TTestSearchPanels() { TService<IAdvancedFindForms>::Register(this); }
    ~TTestSearchPanels() override { TService<IAdvancedFindForms>::Register(nullptr); }
    QWidget *CreateAdvancedFindForm(QWidget *APage, const TInfoObjectClass *, IFindFieldInfoProvider *,
                                    IFindExecutor *, const QString &) override
    {
        return new QWidget(APage);
    }
    void FocusAdvancedFindForm(QWidget *) override {}
    const TWorkPageClass &GlobalSearchResultFormClass() override { return WorkPageBaseFormClass(); }
};

class MainFormDiaryViewsTest : public ::testing::Test
{
protected:
    // The layers, record types, the diary page and the diary navigator are registered before the
    // data file is created once for the whole suite; TearDownTestSuite undoes these registrations,
    // frees the file object, deletes the file and stops the UI layer last.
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
        TAppSplitUtils::RegisterDefaultInfoType(&TContact::ClassType());
        TDiaryViewForm::Register();
        TDiaryNavigatorFrame::Register();
        File() = NewCurrentFormatFile(QStringLiteral("maindiary"), QString());
    }
    static void TearDownTestSuite()
    {
        TNavigatorFactory::RegisterNavigatorCreator(cnkDiary, {});
        TInfoViewBaseForm::UnRegisterInfoViewForm(*InfoClassOf<TDiary>());
        TVxDBFileBase::FreeSole();
        UnregisterRecordsLayer();
        TCalendarServices::Register({});
        SetCurrConnectionProvider({});
        TAppSplitUtils::RegisterDefaultInfoType(nullptr);
        TNullWorkPageForm::Free();
        QFile::remove(File());
        TkwUiLayer::Stop();
    }
    // The main form is held through a QPointer, so if it was already destroyed data() gives null
    // and the delete does nothing.
    void TearDown() override { delete FMainForm.data(); }

    static QString &File()
    {
        // A function-local static lets the suite-level setup and teardown and every test share the
        // path of the file made once.
        static QString file;
        return file;
    }

    // An action counts as shown when it is visible; a state where only one of the two diary view
    // actions is visible fails both ViewsShown and ViewsHidden.
    bool Shown(const char *AName) const { return FMainForm->Act(AName)->isVisible(); }
    bool ViewsShown() const { return Shown("actViewDiaryDateView") && Shown("actViewDiaryFolderView"); }
    bool ViewsHidden() const { return !Shown("actViewDiaryDateView") && !Shown("actViewDiaryFolderView"); }

    QPointer<TMainForm> FMainForm;
};

TEST_F(MainFormDiaryViewsTest, DateAndGroupViewShowOnTheDiaryListAndSwitchItsPane)
{
    // The file is opened before the main form is built and AfterOpenFile runs; with no diary page
    // shown yet, both view actions must be hidden.
    TVxDBFileBase::Sole()->Open(File(), QString());
    FMainForm = CreateForm<TMainForm>();
    TMainForm *main = FMainForm;
    main->AfterOpenFile();
    EXPECT_TRUE(ViewsHidden());

    const int diaryTypeID = InfoClassOf<TDiary>()->InfoTypeID();
    main->ShowWorkPage(wpkInfo, diaryTypeID);
    auto *page = qobject_cast<TDiaryViewForm *>(main->CurrWorkPage());
    ASSERT_NE(page, nullptr);
    auto *pane = dynamic_cast<TDiaryNavigatorFrame *>(main->GetActiveNavigator());
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->GetDiaryViewKind(), dvkDateView);
    EXPECT_TRUE(ViewsShown());
    EXPECT_TRUE(main->Act("actViewDiaryDateView")->isChecked());
    // The page reads its range through the main window from the pane.
    EXPECT_EQ(page->InfoViewFilterInfo(), static_cast<IInfoViewFilterInfo *>(main));

    // "Group View": the pane shows the folder tree and the list again, and
    // the commands stay.
    main->Act("actViewDiaryFolderView")->trigger();
    // Events are processed after each trigger so the pane switch has taken effect before the pane
    // and the action states are checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(pane->GetDiaryViewKind(), dvkFolderView);
    ASSERT_NE(pane->FolderNavigatorFrame(), nullptr);
    EXPECT_TRUE(pane->FolderNavigatorFrame()->isVisibleTo(pane));
    EXPECT_TRUE(main->Act("actViewDiaryFolderView")->isChecked());
    EXPECT_FALSE(main->Act("actViewDiaryDateView")->isChecked());
    EXPECT_TRUE(ViewsShown());
    main->Act("actViewDiaryDateView")->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(pane->GetDiaryViewKind(), dvkDateView);
    EXPECT_TRUE(ViewsShown());

    // The diary's recycle bin has no views.
    const TWorkPageClass *pageClass = TInfoViewBaseForm::GetInfoViewForm(*InfoClassOf<TDiary>());
    ASSERT_NE(pageClass, nullptr);
    auto *bin = qobject_cast<TInfoViewBaseForm *>(main->PrepareWorkPage(*pageClass));
    ASSERT_NE(bin, nullptr);
    bin->ShowDeletedInfos();
    main->ActivateWorkPage();
    EXPECT_TRUE(ViewsHidden());

    // Nor have the pages of other record types.
    main->ShowWorkPage(wpkInfo, diaryTypeID);
    EXPECT_TRUE(ViewsShown());
    main->ShowWorkPage(wpkInfo, InfoClassOf<TContact>()->InfoTypeID());
    EXPECT_TRUE(ViewsHidden());

    // Nor has the search panel of the diary list.
    TTestSearchPanels panels;
    auto *search = qobject_cast<TInfoViewBaseForm *>(main->PrepareWorkPage(*pageClass));
    ASSERT_NE(search, nullptr);
    search->ShowAdvancedFind();
    main->ActivateWorkPage();
    EXPECT_TRUE(ViewsHidden());
}

} // namespace MainFormDiaryViewsTest
