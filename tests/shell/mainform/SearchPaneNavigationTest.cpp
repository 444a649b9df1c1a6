// The search group of the main window with its real pane: the contact list
// in its search mode, the global search command, and the scope the window
// hands to the pages.
#include "platform/bars/BarAction.h"
#include "platform/bars/BarActionList.h"
#include "shell/navigator/AdvancedFindNavigatorFrame.h"
#include "shell/infoview/ContactViewForm.h"
#include "shell/infoview/InfoViewBaseForm.h"
#include "shell/Service.h"
#include "shell/ToolsServices.h"
#include "tests/shell/mainform/MainFormTestSupport.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QScopeGuard>
#include <QtTest/QTest>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>

namespace SearchPaneNavigationTest {

// The global search page: it takes the scope and has no rows.
class TGlobalSearchPage : public TWorkPageBaseForm, public IGlobalSearchResultForm
{
public:
    using TWorkPageBaseForm::TWorkPageBaseForm;
    void SetFindInfoFoldersConditionInfo(IFindInfoFoldersConditionInfo *AValue) override { Scope = AValue; }
    bool CanEditInfo() override { return false; }
    void EditInfo() override {}

    IFindInfoFoldersConditionInfo *Scope = nullptr;
};

const TWorkPageClass &GlobalSearchPageClass()
{
    static const TWorkPageClass pageClass(QStringLiteral("TGlobalSearchResultForm"),
                                          [](QWidget *AOwner) { return CreateForm<TGlobalSearchPage>(AOwner); });
    return pageClass;
}

// The search tools: a blank search panel and a blank global search page.
class TSearchTools : public IAdvancedFindForms
{
public:
    TSearchTools() { TService<IAdvancedFindForms>::Register(this); }
    ~TSearchTools() override { TService<IAdvancedFindForms>::Register(nullptr); }
    QWidget *CreateAdvancedFindForm(QWidget *APage, const TInfoObjectClass *, IFindFieldInfoProvider *,
                                    IFindExecutor *, const QString &) override
    {
        return new QWidget(APage);
    }
    void FocusAdvancedFindForm(QWidget *) override {}
    const TWorkPageClass &GlobalSearchResultFormClass() override { return GlobalSearchPageClass(); }
};

TEST_F(MainFormTest, TheSearchGroupShowsTheContactSearchAndTheGlobalSearchThroughItsPane)
{
    TTestNavigators navigators({cnkSingleInfoType, cnkMultiInfoTypes, cnkCalendars, cnkToday, cnkDiary,
                                cnkRecycleBin});
    TAdvancedFindNavigatorFrame::Register();
    TContactViewForm::Register();
    TSearchTools tools;
    const auto unregister = qScopeGuard([] {
        TNavigatorFactory::RegisterNavigatorCreator(cnkAdvancedFind, {});
        TInfoViewBaseForm::UnRegisterInfoViewForm(static_cast<const TInfoObjectClass &>(TContact::ClassType()));
    });
    OpenFile();
    TMainForm *main = NewMainForm();
    main->show();
    main->AfterOpenFile();

    QTest::mouseClick(main->nbMain->ButtonOf(Group(QStringLiteral("pnlAdvancedFind"))), Qt::LeftButton);
    QCoreApplication::processEvents();
    auto *pane = dynamic_cast<TAdvancedFindNavigatorFrame *>(main->GetActiveNavigator());
    ASSERT_NE(pane, nullptr);
    auto *list = qobject_cast<TInfoViewBaseForm *>(main->CurrWorkPage());
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->ShowingAdvancedFind());
    EXPECT_EQ(list->WorkPageCaption(), QStringLiteral("Search ") + static_cast<const TInfoObjectClass &>(TContact::ClassType()).InfoTypePluralName());
    TWorkPageKind kind = wpkInfo;
    int typeID = NullID;
    main->GetCurrWorkPageInfo(kind, typeID);
    EXPECT_EQ(kind, wpkAdvancedFind);
    EXPECT_EQ(typeID, InfoTypeIDOf(TContact::ClassType()));
    // The window answers the list's search with the pane's location.
    pane->rbMemberOf->setChecked(true);
    QString condition;
    main->GetFolderCondition(condition);
    EXPECT_EQ(condition, QStringLiteral("1<>1"));

    // As an edition that offers the global search command.
    TBarAction *globalSearch = main->alMain->ActionByName(QStringLiteral("actToolsGlobalSearch"));
    globalSearch->setVisible(true);
    globalSearch->setEnabled(true);
    globalSearch->trigger();
    auto *global = dynamic_cast<TGlobalSearchPage *>(main->CurrWorkPage());
    ASSERT_NE(global, nullptr);
    EXPECT_EQ(global->WorkPageCaption(), QStringLiteral("Global Search"));
    EXPECT_TRUE(globalSearch->isChecked());
    EXPECT_EQ(pane->InfoClass(), nullptr);
    ASSERT_NE(global->Scope, nullptr);
    QList<int> types;
    global->Scope->GetInfoTypeIDs(types);
    EXPECT_EQ(types, QList<int>{InfoTypeIDOf(TContact::ClassType())});
    // Again: the page stays and the command stays checked.
    globalSearch->trigger();
    EXPECT_EQ(main->CurrWorkPage(), global);
    EXPECT_TRUE(globalSearch->isChecked());
}

} // namespace SearchPaneNavigationTest
