// The keyboard on a record list shown in the main window: Esc never closes
// the page or its details pane, and Enter on the focused record opens it as
// a double click does.
#include "platform/bars/BarAction.h"
#include "platform/bars/BarActionList.h"
#include "platform/bars/BarIdleUpdate.h"
#include "platform/grid/GridCardView.h"
#include "platform/grid/GridTableView.h"
#include "platform/verticalgrid/VerticalGrid.h"
#include "platform/verticalgrid/VerticalGridRow.h"
#include "records/contacts/Contact.h"
#include "shell/infoview/InfoAllFieldsFrame.h"
#include "shell/infoview/InfoViewBaseForm.h"
#include "shell/RecordEditingServices.h"
#include "shell/Service.h"
#include "tests/shell/mainform/MainFormTestSupport.h"

#include <QtCore/QDeadlineTimer>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

namespace MainFormKeyboardTest {

const TWorkPageClass &ContactListPageClass()
{
    static const TWorkPageClass pageClass(
        QStringLiteral("TInfoViewBaseForm"), [](QWidget *AOwner) { return CreateForm<TInfoViewBaseForm>(AOwner); },
        static_cast<const TInfoObjectClass *>(&TContact::ClassType()));
    return pageClass;
}

// The details pane of a contact: its name.
class TKeyboardContactDetails : public TInfoAllFieldsFrame
{
    Q_OBJECT

public:
    explicit TKeyboardContactDetails(QWidget *AOwner = nullptr)
        : TInfoAllFieldsFrame(AOwner)
    {
        auto *general = grdAllFields->CreateCategoryRow(QStringLiteral("catGeneral"), QStringLiteral("General"));
        grdAllFields->CreateEditorRow(QStringLiteral("grdAllFieldsC_FullName"), QStringLiteral("Name"),
                                      QStringLiteral("C_FullName"), general);
    }
    const TDomainClass &GetInfoClass() const override { return TContact::ClassType(); }
};

// The record editors, as far as the list needs them: what was opened.
class TOpenedEditors : public IEditInfoBaseForm
{
public:
    TOpenedEditors() { TService<IEditInfoBaseForm>::Register(this); }
    ~TOpenedEditors() override { TService<IEditInfoBaseForm>::Register(nullptr); }
    QWidget *ExecuteForNew(QWidget *, const TInfoObjectClass &, int, const TInitNewInfoObjectProc &) override
    {
        ++NewOnes;
        return nullptr;
    }
    void ExecuteForEdit(QWidget *, const TInfoObjectClass &, int AInfoID, int) override { Opened.append(AInfoID); }

    QList<int> Opened;
    int NewOnes = 0;
};

int NewContact(const QString &AName)
{
    auto contact = TDomainObject::New<TContact>();
    contact->SetFullName(AName);
    contact->Save();
    return contact->GetKey();
}

void FocusRow(TcxCustomGridTableView *AView, int AKey)
{
    for (int row = 0; row < AView->RecordCount(); ++row)
        if (AView->RecordKey(row).toInt() == AKey) {
            AView->SetFocusedRecordIndex(row);
            AView->ClearSelection();
            AView->SelectRecord(row);
        }
    QApplication::processEvents();
}

// A contact list over two contacts, shown in an active main window.
class MainFormKeyboardTest : public MainFormTest
{
protected:
    void SetUp() override
    {
        MainFormTest::SetUp();
        TInfoAllFieldsFrame::RegisterInfoAllFieldsFrame(TContact::ClassType(), [](QWidget *AOwner) {
            return static_cast<TInfoAllFieldsFrame *>(CreateForm<TKeyboardContactDetails>(AOwner));
        });
        TTestNavigator::PageClass = &ContactListPageClass();
        OpenFile();
        Ann = NewContact(QStringLiteral("Ann Keys"));
        Bob = NewContact(QStringLiteral("Bob Keys"));
        TMainForm *main = NewMainForm();
        main->AfterOpenFile();
        Page = qobject_cast<TInfoViewBaseForm *>(main->GetCurrWorkPage());
        ASSERT_TRUE(Page);
        Page->ShowAllInfos();
        // The view is kept with the file: every test starts on the table.
        Page->SetViewType(gvtTable);
        main->show();
        QApplication::setActiveWindow(main);
        ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    }
    void TearDown() override
    {
        if (Ann != NullID)
            TDomainObject::New<TContact>(Ann)->Delete();
        if (Bob != NullID)
            TDomainObject::New<TContact>(Bob)->Delete();
        MainFormTest::TearDown();
        TInfoDetailsFrame::ClearInfoDetailsFrames();
    }

    // The key pressed on the widget that holds the focus, as a person does.
    static void PressOnFocus(Qt::Key AKey)
    {
        QWidget *focused = QApplication::focusWidget();
        ASSERT_TRUE(focused);
        QTest::keyClick(focused, AKey);
        QApplication::processEvents();
    }

    TTestNavigators Navigators;
    TInfoViewBaseForm *Page = nullptr;
    int Ann = NullID;
    int Bob = NullID;
};

TEST_F(MainFormKeyboardTest, EscapeLeavesTheListAndItsDetailsPaneInPlace)
{
    FocusRow(Page->grdListMainView, Bob);
    ASSERT_TRUE(Page->PanesShowContent());
    auto *details = qobject_cast<TInfoAllFieldsFrame *>(Page->InfoDetailsFrame());
    ASSERT_TRUE(details);
    ASSERT_TRUE(details->isVisible());

    struct TCase
    {
        const char *Name;
        QWidget *Focus;
    };
    for (const TCase &c : {TCase{"the list", Page->grdListMainView->Site()},
                           TCase{"the details pane", details->grdAllFields}}) {
        SCOPED_TRACE(c.Name);
        c.Focus->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(c.Focus->hasFocus() || c.Focus->isAncestorOf(QApplication::focusWidget()));
        PressOnFocus(Qt::Key_Escape);
        EXPECT_TRUE(Page->isVisible());
        EXPECT_EQ(Main()->GetCurrWorkPage(), Page);
        EXPECT_TRUE(details->isVisible());
        EXPECT_TRUE(Main()->isVisible());
    }
}

TEST_F(MainFormKeyboardTest, EnterOnTheFocusedRecordOpensItAsADoubleClickDoes)
{
    TOpenedEditors editors;
    for (TGridViewType view : {gvtTable, gvtCard}) {
        SCOPED_TRACE(view == gvtTable ? "table" : "cards");
        editors.Opened.clear();
        Page->SetViewType(view);
        TcxCustomGridTableView *grid = view == gvtTable ? static_cast<TcxCustomGridTableView *>(Page->grdListMainView)
                                                        : Page->grdListCardView;
        FocusRow(grid, Bob);
        grid->Site()->setFocus();
        PressOnFocus(Qt::Key_Return);
        EXPECT_EQ(editors.Opened, QList<int>{Bob});
        FocusRow(grid, Ann);
        grid->Site()->setFocus();
        PressOnFocus(Qt::Key_Enter);
        EXPECT_EQ(editors.Opened, (QList<int>{Bob, Ann}));
        EXPECT_EQ(editors.NewOnes, 0);
        EXPECT_TRUE(Page->isVisible());
    }
}

// Typing in the Locate box moves the list to the record found, whatever
// was selected before, so that the Open command (the pencil) opens that
// record; the box keeps the letters as typed.
TEST_F(MainFormKeyboardTest, TheListFollowsTheLocateBoxAndOpenTakesTheRecordFound)
{
    TOpenedEditors editors;
    const int carl = NewContact(QStringLiteral("Carl Keys"));
    // The list hears of the new contact through the file's notifications.
    QDeadlineTimer deadline(30000);
    const auto listed = [this, carl] {
        for (int row = 0; row < Page->grdListMainView->RecordCount(); ++row)
            if (Page->grdListMainView->RecordKey(row).toInt() == carl)
                return true;
        return false;
    };
    while (!listed() && !deadline.hasExpired())
        QTest::qWait(20);
    ASSERT_TRUE(listed());
    struct TCase
    {
        const char *Typed;
        bool AllSelected;
        int Expected;
    };
    for (const TCase &c : {TCase{"b", false, Bob}, TCase{"C", false, carl}, TCase{"an", false, Ann},
                           TCase{"b", true, Bob}, TCase{"car", true, carl}}) {
        SCOPED_TRACE(std::string(c.Typed) + (c.AllSelected ? ", all selected before" : ""));
        FocusRow(Page->grdListMainView, c.Expected == Ann ? Bob : Ann);
        if (c.AllSelected)
            Page->grdListMainView->SelectAll();
        Main()->cbiLocateOrFilterText->clearEditText();
        Main()->cbiLocateOrFilterText->setFocus();
        // Typed into the box itself: the focus may take a moment to follow.
        QTest::keyClicks(Main()->cbiLocateOrFilterText->lineEdit(), QString::fromLatin1(c.Typed));
        QApplication::processEvents();
        // The box shows the letters as typed, also after Enter: the letters
        // of its drop-down are no completions.
        EXPECT_EQ(Main()->cbiLocateOrFilterText->currentText(), QString::fromLatin1(c.Typed));
        QTest::keyClick(Main()->cbiLocateOrFilterText->lineEdit(), Qt::Key_Return);
        EXPECT_EQ(Main()->cbiLocateOrFilterText->currentText(), QString::fromLatin1(c.Typed));
        const int row = Page->grdListMainView->FocusedRecordIndex();
        ASSERT_GE(row, 0);
        EXPECT_EQ(Page->grdListMainView->RecordKey(row).toInt(), c.Expected);
        EXPECT_EQ(Page->GetSelectedRecordIDs(), QList<int>{c.Expected});
        editors.Opened.clear();
        // The command's state follows the selection on the idle pass (all
        // records selected may have switched Open off): run it now rather
        // than race its timer.
        TBarIdleUpdate::RunPass();
        Main()->alMain->ActionByName(QStringLiteral("actEditInfoEdit"))->trigger();
        EXPECT_EQ(editors.Opened, QList<int>{c.Expected});
    }
    TDomainObject::New<TContact>(carl)->Delete();
}

} // namespace MainFormKeyboardTest

#include "MainFormKeyboardTest.moc"
