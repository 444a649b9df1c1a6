// The quick actions in the main window: built for the record focused alone
// on a record list, into the Action menu and the list's pop-up menu, and
// gone when several rows are selected or another page shows.
#include "platform/bars/BarAction.h"
#include "platform/bars/BarActionList.h"
#include "platform/grid/GridTableView.h"
#include "records/contacts/Contact.h"
#include "records/secrets/Password.h"
#include "shell/infoview/InfoViewBaseForm.h"
#include "tests/shell/mainform/MainFormTestSupport.h"

#include <QtGui/QClipboard>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>

namespace MainFormInfoActionsTest {

// Both page classes build the same record list form and differ only in the record class handed to
// it. Each is made once, on first call, and lives to the end of the run, so
// TTestNavigator::PageClass may keep pointing at it.
const TWorkPageClass &PasswordListPageClass()
{
    static const TWorkPageClass pageClass(
        QStringLiteral("TInfoViewBaseForm"), [](QWidget *AOwner) { return CreateForm<TInfoViewBaseForm>(AOwner); },
        static_cast<const TInfoObjectClass *>(&TPassword::ClassType()));
    return pageClass;
}

const TWorkPageClass &ContactListPageClass()
{
    static const TWorkPageClass pageClass(
        QStringLiteral("TInfoViewBaseForm"), [](QWidget *AOwner) { return CreateForm<TInfoViewBaseForm>(AOwner); },
        static_cast<const TInfoObjectClass *>(&TContact::ClassType()));
    return pageClass;
}

// The captions after a separator of a menu.
QStringList QuickActionsOf(QMenu *AMenu, QAction *ASeparator)
{
    // The captions start after ASeparator. If the menu lacks it, indexOf gives -1 and mid(0)
    // returns every caption of the menu.
    const QList<QAction *> all = AMenu->actions();
    QStringList result;
    for (QAction *item : all.mid(all.indexOf(ASeparator) + 1))
        result << item->text();
    return result;
}

int NewContact(const QString &AName, const QString &AEmail3, const QString &ABusinessPage)
{
    // Bob's contact passes empty strings here, a record with nothing to act on. The key returned
    // is what FocusRow looks for and what the test deletes by.
    auto contact = TDomainObject::New<TContact>();
    contact->SetFullName(AName);
    contact->SetEmail3(AEmail3);
    contact->SetBusinessWebPage(ABusinessPage);
    contact->Save();
    return contact->GetKey();
}

// The quick actions among the window's commands (the commands have names).
int QuickActionCount(const TMainForm &AMain)
{
    int count = 0;
    // An action counts when its object name is empty. For Ann the first test expects 4: her two
    // captions, once in the Action menu and once in the list's pop-up menu.
    for (const TBarAction *action : AMain.alMain->Actions())
        count += action->objectName().isEmpty() ? 1 : 0;
    return count;
}

void FocusRow(TcxGridTableView *AView, int AKey)
{
    // Each row whose key matches takes the focus, so with no match the focus stays where it was.
    // processEvents lets the window react to the new focus before the test reads its menus.
    for (int row = 0; row < AView->RecordCount(); ++row)
        if (AView->RecordKey(row).toInt() == AKey)
            AView->SetFocusedRecordIndex(row);
    QApplication::processEvents();
}

} // namespace MainFormInfoActionsTest

using namespace MainFormInfoActionsTest;

TEST_F(MainFormTest, TheFocusedRecordAloneOffersItsQuickActionsInBothMenus)
{
    TTestNavigators navigators;
    // Set before OpenFile and the window's creation, so the page the navigator opens is a contact
    // list.
    TTestNavigator::PageClass = &ContactListPageClass();
    OpenFile();
    const int ann = NewContact(QStringLiteral("Ann Quick"), QStringLiteral("ann@work.example"),
                               QStringLiteral("https://work.example"));
    const int bob = NewContact(QStringLiteral("Bob Quick"), QString(), QString());
    TMainForm *main = NewMainForm();
    main->AfterOpenFile();
    auto *page = qobject_cast<TInfoViewBaseForm *>(main->GetCurrWorkPage());
    ASSERT_TRUE(page);
    page->ShowAllInfos();
    QApplication::processEvents();

    const QStringList annActions = {QStringLiteral("Send E-mail to: ann@work.example"),
                                    QStringLiteral("Visit Web Page: https://work.example")};
    FocusRow(page->grdListMainView, ann);
    ASSERT_TRUE(page->SelectedFocusedRecordOnly());
    EXPECT_EQ(QuickActionsOf(main->siActionPopup, main->sepitmInfoActionsMainMenu), annActions);
    EXPECT_EQ(QuickActionsOf(main->pmInfoViewList, main->sepitmPopupInfoActions), annActions);
    EXPECT_EQ(QuickActionCount(*main), 4);

    // A contact without addresses or pages offers nothing.
    FocusRow(page->grdListMainView, bob);
    EXPECT_TRUE(QuickActionsOf(main->siActionPopup, main->sepitmInfoActionsMainMenu).isEmpty());
    // Bob's empty e-mail and web page give no captions and leave no unnamed action in either menu.
    EXPECT_EQ(QuickActionCount(*main), 0);

    // Several rows selected: no quick actions.
    FocusRow(page->grdListMainView, ann);
    // Ann is refocused first, so the check after SelectAll shows her two actions going rather than
    // merely staying absent, as on Bob's row.
    EXPECT_EQ(QuickActionsOf(main->siActionPopup, main->sepitmInfoActionsMainMenu).size(), 2);
    page->grdListMainView->SelectAll();
    QApplication::processEvents();
    ASSERT_FALSE(page->SelectedFocusedRecordOnly());
    EXPECT_TRUE(QuickActionsOf(main->siActionPopup, main->sepitmInfoActionsMainMenu).isEmpty());
    EXPECT_TRUE(QuickActionsOf(main->pmInfoViewList, main->sepitmPopupInfoActions).isEmpty());
    EXPECT_EQ(QuickActionCount(*main), 0);

    // The contacts were saved into the file the fixture opened; they are deleted by key at the
    // end.
    TDomainObject::New<TContact>(ann)->Delete();
    TDomainObject::New<TContact>(bob)->Delete();
}

TEST_F(MainFormTest, AQuickActionShortcutWorksInTheWholeWindow)
{
    TTestNavigators navigators;
    TTestNavigator::PageClass = &PasswordListPageClass();
    OpenFile();
    auto password = TDomainObject::New<TPassword>();
    password->SetTitle(QStringLiteral("Bank"));
    password->SetUserName(QStringLiteral("anna"));
    password->SetPassword(QStringLiteral("s3cret"));
    password->Save();
    const int key = password->GetKey();
    TMainForm *main = NewMainForm();
    main->AfterOpenFile();
    auto *page = qobject_cast<TInfoViewBaseForm *>(main->GetCurrWorkPage());
    ASSERT_TRUE(page);
    page->ShowAllInfos();
    FocusRow(page->grdListMainView, key);
    // Each caption shows the record's value, except the password, which is named and not shown.
    EXPECT_EQ(QuickActionsOf(main->siActionPopup, main->sepitmInfoActionsMainMenu),
              (QStringList{QStringLiteral("Copy to Clipboard: anna"), QStringLiteral("Copy to Clipboard: Password")}));

    main->show();
    // The shortcuts reach the window only once it is shown and active, hence the wait before any
    // key.
    QApplication::setActiveWindow(main);
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    // Cleared first, so each text read back comes from the shortcut and not from an earlier copy.
    QGuiApplication::clipboard()->clear();
    // Ctrl+W is pressed on the page and Ctrl+U on the window itself: both reach the quick actions,
    // and each copies its own value.
    QTest::keyClick(page, Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("s3cret"));
    QTest::keyClick(main, Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("anna"));

    TDomainObject::New<TPassword>(key)->Delete();
}
