// Changing the navigation group: the user's changes, the page's veto, the
// re-entrancy guard, and the window's own ShowWorkPage.
#include "calendar/events/Event.h"
#include "records/notes/Diary.h"
#include "records/secrets/FTPAccount.h"
#include "records/secrets/FavoriteURL.h"
#include "records/secrets/Password.h"
#include "shell/mainform/MainFormEvent.h"
#include "tests/shell/mainform/MainFormTestSupport.h"

#include <QtCore/QCoreApplication>
#include <QtTest/QTest>
#include <QtWidgets/QToolButton>

// When the current page vetoes leaving it, clicking another group must leave the group, its
// checked button and the page unchanged.
TEST_F(MainFormTest, APageThatRefusesToBeLeftKeepsTheGroupAndItsButton)
{
    TTestNavigators navigators;
    OpenFile();
    TMainForm *main = NewMainForm();
    main->show();
    main->AfterOpenFile();
    QPointer<TWorkPageBaseForm> contactsPage = main->CurrWorkPage();
    ASSERT_NE(qobject_cast<TTestPage *>(contactsPage.data()), nullptr);

    // From here CloseQuery returns false; the count of calls is checked after the click.
    TTestPage::AllowClose = false;
    NavigatorCalls().clear();
    QTest::mouseClick(main->nbMain->ButtonOf(Group(QStringLiteral("pnlRecycleBin"))), Qt::LeftButton);
    // Lets any queued handling of the click run before the checks.
    QCoreApplication::processEvents();
    EXPECT_EQ(TTestPage::CloseQueries, 1);
    EXPECT_EQ(ActiveGroupName(), QStringLiteral("pnlContact"));
    // The selection returns to the group that stays.
    EXPECT_TRUE(main->nbMain->ButtonOf(Group(QStringLiteral("pnlContact")))->isChecked());
    EXPECT_FALSE(main->nbMain->ButtonOf(Group(QStringLiteral("pnlRecycleBin")))->isChecked());
    // No pane was asked to show anything, because the change was cancelled before the new group's
    // pane ran.
    EXPECT_TRUE(NavigatorCalls().isEmpty());
    EXPECT_EQ(main->CurrWorkPage(), contactsPage);
    // Updates are enabled again after the cancelled change, so the window is not left frozen.
    EXPECT_TRUE(main->updatesEnabled());

    // Allowed: the search group gets the locate box's text and the current
    // record type.
    TTestPage::AllowClose = true;
    main->SetLocateOrFilterText(QStringLiteral("Ann"));
    QTest::mouseClick(main->nbMain->ButtonOf(Group(QStringLiteral("pnlAdvancedFind"))), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(ActiveGroupName(), QStringLiteral("pnlAdvancedFind"));
    EXPECT_EQ(main->DefaultSearchText(), QStringLiteral("Ann"));
    // Two calls from one show: the kind-and-type overload records "show <kind> <id>" and then
    // calls the plain ShowWorkPage, which records ":show". The type passed is the contacts, the
    // record type of the group that was left.
    EXPECT_EQ(NavigatorCalls(), (QStringList{QStringLiteral("pnlAdvancedFind:show %1 %2")
                                                 .arg(wpkAdvancedFind)
                                                 .arg(InfoTypeIDOf(TContact::ClassType())),
                                             QStringLiteral("pnlAdvancedFind:show")}));
    EXPECT_EQ(main->CurrWorkPage()->WorkPageCaption(), QStringLiteral("pnlAdvancedFind"));
    EXPECT_TRUE(main->updatesEnabled());
}

// A group change requested while one is being handled must be refused, not processed recursively.
TEST_F(MainFormTest, AChangeOfGroupStartedWhileOneIsProcessedDoesNotRecurse)
{
    TTestNavigators navigators;
    OpenFile();
    TMainForm *main = NewMainForm();
    main->AfterOpenFile();
    NavigatorCalls().clear();

    // While the recycle bin's pane shows its page, something asks for the
    // contacts again and the bar reports a change once more.
    bool nestedChange = true;
    bool processing = false;
    // Runs inside the recycle-bin pane's show, while the window is still handling the first
    // change; it clears itself first so it fires only once.
    TTestNavigator::OnShow = [&] {
        TTestNavigator::OnShow = nullptr;
        processing = main->InProcessingNavBarChangeEvent();
        nestedChange = main->nbMain->SetActiveGroup(Group(QStringLiteral("pnlContact")));
        // Reports a change again directly, as the bar would, even though the nested SetActiveGroup
        // was refused.
        emit main->nbMain->ActiveGroupChanged(Group(QStringLiteral("pnlContact")));
    };
    ASSERT_TRUE(main->nbMain->SetActiveGroup(Group(QStringLiteral("pnlRecycleBin"))));
    EXPECT_TRUE(processing);
    EXPECT_FALSE(nestedChange);
    EXPECT_EQ(ActiveGroupName(), QStringLiteral("pnlRecycleBin"));
    // Only the recycle bin showed its page; the contacts were not asked.
    EXPECT_EQ(NavigatorCalls(), (QStringList{QStringLiteral("pnlRecycleBin:show %1 %2")
                                                 .arg(wpkRecycleBin)
                                                 .arg(InfoTypeIDOf(TContact::ClassType())),
                                             QStringLiteral("pnlRecycleBin:show")}));
    // The guard flag is cleared once the outer change ends.
    EXPECT_FALSE(main->InProcessingNavBarChangeEvent());
    EXPECT_TRUE(main->updatesEnabled());
    EXPECT_EQ(main->CurrWorkPage()->WorkPageCaption(), QStringLiteral("pnlRecycleBin"));
}

namespace {

// One request of ShowWorkPage and the group it must end on (empty: the
// navigation stays where it was).
struct TShowWorkPageCase
{
    // Used as the parameter's printed name and test name.
    const char *Name;
    TWorkPageKind Kind;
    // When set, its InfoTypeID is used and InfoTypeID below is ignored.
    const TDomainClass *InfoClass;  // nullptr: the ID below
    int InfoTypeID;
    const char *Group;
};

// Makes gtest print a failing case by its Name instead of its bytes.
void PrintTo(const TShowWorkPageCase &ACase, std::ostream *AOut)
{
    *AOut << ACase.Name;
}

class ShowWorkPageTest : public MainFormTest, public ::testing::WithParamInterface<TShowWorkPageCase>
{
};

} // namespace

TEST_P(ShowWorkPageTest, SelectsTheGroupOfTheKindAndRecordType)
{
    const TShowWorkPageCase &c = GetParam();
    TTestNavigators navigators;
    // AfterOpenFile is never called here, so no page exists until ShowWorkPage makes one.
    OpenFile();  // the record types' IDs; the window has not heard of it
    TMainForm *main = NewMainForm();
    // A snapshot taken before the call, so the checks below can show that only the requested group
    // became visible.
    const int maxVisibleGroups = main->nbMain->MaxVisibleGroups();
    const QStringList visibleBefore = [&] {
        QStringList names;
        for (TNavBarGroup *group : main->nbMain->VisibleGroups())
            names << group->objectName();
        return names;
    }();
    // For example, "UnknownRecordType" has no class and passes 987654 unchanged.
    const int infoTypeID = c.InfoClass ? InfoTypeIDOf(*c.InfoClass) : c.InfoTypeID;

    main->ShowWorkPage(c.Kind, infoTypeID);

    const QString expected = QString::fromLatin1(c.Group);
    // A request that matches no group leaves pnlContact active, asks no pane, and leaves the
    // window with no page.
    if (expected.isEmpty()) {
        EXPECT_EQ(ActiveGroupName(), QStringLiteral("pnlContact"));
        EXPECT_TRUE(NavigatorCalls().isEmpty());
        EXPECT_EQ(main->CurrWorkPage(), nullptr);
        return;
    }
    EXPECT_EQ(ActiveGroupName(), expected);
    // value(0) yields an empty string when no call was recorded, so a missing call fails the check
    // instead of indexing out of range.
    EXPECT_EQ(NavigatorCalls().value(0), QStringLiteral("%1:show %2 %3").arg(expected).arg(c.Kind).arg(infoTypeID));
    EXPECT_EQ(main->CurrWorkPage()->WorkPageCaption(), expected);
    // A hidden group was shown first and stays; nothing else changed.
    EXPECT_TRUE(Group(expected)->Visible());
    EXPECT_EQ(main->nbMain->MaxVisibleGroups(), maxVisibleGroups);
    for (TNavBarGroup *group : main->nbMain->VisibleGroups())
        EXPECT_TRUE(visibleBefore.contains(group->objectName()) || group->objectName() == expected)
            << group->objectName().toStdString();
    // The window's own change does not open the user's changes.
    EXPECT_FALSE(main->StartupFinished());
}

// Password and FTPAccount both end on pnlPassword, a group that holds several record types;
// "EventsHidden" checks that a hidden group is made visible.
INSTANTIATE_TEST_SUITE_P(
    MainForm, ShowWorkPageTest,
    ::testing::Values(
        TShowWorkPageCase{"Contacts", wpkInfo, &TContact::ClassType(), 0, "pnlContact"},
        TShowWorkPageCase{"EventsHidden", wpkInfo, &TEvent::ClassType(), 0, "pnlEvent"},
        TShowWorkPageCase{"Diary", wpkInfo, &TDiary::ClassType(), 0, "pnlDiary"},
        TShowWorkPageCase{"PasswordOfManyTypes", wpkInfo, &TPassword::ClassType(), 0, "pnlPassword"},
        TShowWorkPageCase{"FTPAccountOfManyTypes", wpkInfo, &TFTPAccount::ClassType(), 0, "pnlPassword"},
        TShowWorkPageCase{"FavoriteURLs", wpkInfo, &TFavoriteURL::ClassType(), 0, "pnlFavorite"},
        TShowWorkPageCase{"Today", wpkToday, nullptr, NullID, "pnlToday"},
        TShowWorkPageCase{"Calendar", wpkCalendar, nullptr, NullID, "pnlCalendars"},
        TShowWorkPageCase{"Search", wpkAdvancedFind, &TContact::ClassType(), 0, "pnlAdvancedFind"},
        TShowWorkPageCase{"RecycleBin", wpkRecycleBin, &TContact::ClassType(), 0, "pnlRecycleBin"},
        TShowWorkPageCase{"UnknownRecordType", wpkInfo, nullptr, 987654, ""},
        TShowWorkPageCase{"NoRecordType", wpkInfo, nullptr, NullID, ""}),
    [](const ::testing::TestParamInfo<TShowWorkPageCase> &AInfo) { return std::string(AInfo.param.Name); });

// The posted event is only queued: the group stays on contacts until the event loop handles it.
TEST_F(MainFormTest, TheTodayPagesLinkShowsThePageOfItsKindLater)
{
    TTestNavigators navigators;
    OpenFile();
    TMainForm *main = NewMainForm();
    TMainFormEvent::Post(main, TMainFormEvent::mfShowWorkPage, 0x100 | wpkRecycleBin,
                         InfoTypeIDOf(TContact::ClassType()));
    EXPECT_EQ(ActiveGroupName(), QStringLiteral("pnlContact"));
    QCoreApplication::processEvents();
    EXPECT_EQ(ActiveGroupName(), QStringLiteral("pnlRecycleBin"));
}

// No test panes are registered, so the added group has no navigator entry; the window then shows a
// plain TWorkPageBaseForm with an empty caption, keeps the application name as its title, and
// caches no pane.
TEST_F(MainFormTest, AGroupMissingFromTheTableGetsTheNullNavigator)
{
    OpenFile();
    TMainForm *main = NewMainForm();
    main->AfterOpenFile();
    TNavBarGroup *extra = main->nbMain->AddGroup(QStringLiteral("pnlExtra"), QStringLiteral("Extra"));
    ASSERT_TRUE(main->nbMain->SetActiveGroup(extra));
    ASSERT_NE(main->CurrWorkPage(), nullptr);
    EXPECT_EQ(main->CurrWorkPage()->metaObject(), &TWorkPageBaseForm::staticMetaObject);
    EXPECT_TRUE(main->CurrWorkPage()->WorkPageCaption().isEmpty());
    EXPECT_EQ(main->windowTitle(), QCoreApplication::applicationName());
    EXPECT_EQ(main->NavigatorFactory()->CachedPaneCount(), 0);
}
