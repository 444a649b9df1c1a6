/*
 * Exercises the global search page, a TGlobalSearchResultForm built and shown anew for each test.
 * A search picks the field group and condition kind in its advanced find panel, sets the value
 * text, triggers the panel's Find action and reads the titles back from the grid in row order. The
 * page is given the fixture's scope by address, so a test can change the record types searched
 * between two searches. Tests cover text and date conditions, empty and failing searches, rows
 * after edits, opening hits, the keyboard, the stored grid layout and the look.
 */
#include "tests/tools/ToolsTestSupport.h"

#include "persistence/views/GridViewSetting.h"
#include "platform/dataset/DataSet.h"
#include "platform/grid/Grid.h"
#include "platform/grid/GridColumn.h"
#include "platform/grid/GridTableView.h"
#include "platform/grid/ImageComboBoxEditProperties.h"
#include "records/users/FileOptions.h"
#include "tools/AdvancedFindForm.h"
#include "tools/GlobalSearchResultForm.h"
#include "ui/forms/KwBaseMainForm.h"
#include "ui/KwCreateForm.h"
#include "ui/dates/KwDateEdit.h"
#include "ui/controls/KwPanel.h"

#include <QtCore/QScopeGuard>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace GlobalSearchResultFormTest {

const TInfoObjectClass &ContactClass()
{
    return static_cast<const TInfoObjectClass &>(TContact::ClassType());
}

class GlobalSearchResultFormTest : public ToolsFileTest
{
protected:
    // Each test starts with a page searching contacts and notes, sized and shown so that
    // visibility, focus and geometry checks see real widgets.
    void SetUp() override
    {
        ToolsFileTest::SetUp();
        Scope.InfoTypeIDs = {ContactTypeID(), NoteTypeID()};
        Page.reset(CreateForm<TGlobalSearchResultForm>(nullptr));
        Page->SetFindInfoFoldersConditionInfo(&Scope);
        Page->resize(820, 420);
        Page->show();
    }
    void TearDown() override
    {
        // The page goes before the base TearDown runs, so its destruction, which stores its grid
        // layout in the file options, still finds the fixture in place.
        Page.reset();
        ToolsFileTest::TearDown();
    }

    TAdvancedFindForm *Panel() const { return Page->AdvancedFindForm(); }

    // Picks an entry by its shown text; a missing entry fails the test, but the fatal assertion
    // only returns from Pick and the caller goes on.
    static void Pick(QComboBox *ABox, const QString &AText)
    {
        const int index = ABox->findText(AText);
        ASSERT_GE(index, 0) << AText.toStdString();
        ABox->setCurrentIndex(index);
    }

    // Runs a text search through the panel; the titles listed, in the
    // grid's order.
    QStringList Search(const QString &AGroup, const QString &AKind, const QString &AText)
    {
        Pick(Panel()->cbTextField, AGroup);
        Pick(Panel()->cbTextConditionKind, AKind);
        Panel()->edtTextConditionValue->setEditText(AText);
        Panel()->actFind->trigger();
        return Titles();
    }

    QStringList Titles() const
    {
        // Titles come from the Title column of each grid record; an empty grid gives an empty
        // list.
        QStringList titles;
        for (int i = 0; i < Page->grdListMainView->RecordCount(); ++i)
            titles.append(Page->grdListMainView->RecordValue(i, Page->grdListMainViewTitle).toString());
        return titles;
    }

    // Declared before Page, so it is destroyed after it and outlives the page it is passed to.
    TTestFindScope Scope;
    std::unique_ptr<TGlobalSearchResultForm> Page;
};

TEST_F(GlobalSearchResultFormTest, TextConditionsFindExactlyTheMatchingRecords)
{
    // The titles carry a quote, a percent sign, an underscore and a backslash, which have a
    // meaning in SQL text and LIKE patterns; the second texts serve the [Any] rows, and the note
    // lets "berg" hit both record types.
    NewContact(QStringLiteral("Anna Berg"), QStringLiteral("Sales"));
    NewContact(QStringLiteral("Bergman"), QStringLiteral("Works"));
    NewContact(QStringLiteral("Don't Panic"), QStringLiteral("O'Neil & Co"));
    NewContact(QStringLiteral("50% Off"));
    NewContact(QStringLiteral("Under_Score"));
    NewContact(QStringLiteral("Back\\Slash"));
    NewNote(QStringLiteral("Iceberg plan"));
    struct TRow
    {
        const char *Name;
        QString Group;
        QString Kind;
        QString Text;
        QStringList Expected;  // in title order
    };
    // Each row runs a new search on the same page, ignoring case: "BERG" starts only Bergman,
    // since Anna Berg starts with "Anna", and Equals "50%" finds nothing because no title is
    // exactly that text.
    const QList<TRow> rows{
        {"title contains, both types", "Title", "Contains", "berg", {"Anna Berg", "Bergman", "Iceberg plan"}},
        {"title starts with", "Title", "Starts with", "BERG", {"Bergman"}},
        {"title equals, any case", "Title", "Equals", "anna berg", {"Anna Berg"}},
        {"a quote", "Title", "Contains", "'", {"Don't Panic"}},
        {"a percent sign matches itself", "Title", "Contains", "%", {"50% Off"}},
        {"an underscore matches itself", "Title", "Contains", "_", {"Under_Score"}},
        {"a backslash matches itself", "Title", "Contains", "\\", {"Back\\Slash"}},
        {"equals takes wildcards literally", "Title", "Equals", "50%", {}},
        {"any text column", "[Any]", "Contains", "sales", {"Anna Berg"}},
        {"any text column, with a quote", "[Any]", "Starts with", "o'neil", {"Don't Panic"}},
        {"nothing matches", "Title", "Contains", "zebra", {}},
    };
    for (const TRow &row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(Search(row.Group, row.Kind, row.Text), row.Expected);
        EXPECT_EQ(Panel()->FindResultRecordCount(), row.Expected.size());
    }
}

TEST_F(GlobalSearchResultFormTest, DateConditionsCompareWholeDays)
{
    const int lastDayOfFebruary = NewContact(QStringLiteral("February"));
    const int firstOfMarch = NewContact(QStringLiteral("March first"));
    const int secondOfMarch = NewContact(QStringLiteral("March second"));
    SetCreationTime(lastDayOfFebruary, 2024, 2, 29, 23);
    SetCreationTime(firstOfMarch, 2024, 3, 1, 0);
    SetCreationTime(secondOfMarch, 2024, 3, 2, 0);
    // Against March 1, 2024, Equal to keeps only that day's record whatever its time; Earlier and
    // Later take the day on either side, and the "or equal to" kinds add March first.
    const QList<std::pair<QString, QStringList>> rows{
        {QStringLiteral("Equal to"), {"March first"}},
        {QStringLiteral("Earlier than"), {"February"}},
        {QStringLiteral("Earlier than or equal to"), {"February", "March first"}},
        {QStringLiteral("Later than"), {"March second"}},
        {QStringLiteral("Later than or equal to"), {"March first", "March second"}},
    };
    Pick(Panel()->cbTextConditionKind, QStringLiteral("[Any]"));
    Pick(Panel()->cbDateField, QStringLiteral("Creation Time"));
    Panel()->edtDateConditionValue->SetDate(TDateTimeConv::EncodeDate(2024, 3, 1));
    for (const auto &[kind, expected] : rows) {
        SCOPED_TRACE(kind.toStdString());
        // Only the date kind changes between runs; the field and the value stay set.
        Pick(Panel()->cbDateConditionKind, kind);
        Panel()->actFind->trigger();
        EXPECT_EQ(Titles(), expected);
    }
    // Text and date joined: both, or either.
    Pick(Panel()->cbDateConditionKind, QStringLiteral("Equal to"));
    // With Equal to March 1 and a title containing "second", the AND join finds none, since March
    // first lacks "second" and March second is another day; OR takes each record meeting either.
    EXPECT_EQ(Search(QStringLiteral("Title"), QStringLiteral("Contains"), QStringLiteral("second")), QStringList());
    Panel()->rbOrCondition->setChecked(true);
    EXPECT_EQ(Search(QStringLiteral("Title"), QStringLiteral("Contains"), QStringLiteral("second")),
              QStringList({"March first", "March second"}));
}

TEST_F(GlobalSearchResultFormTest, NoConditionClearsTheListAndRunsNoQuery)
{
    NewContact(QStringLiteral("Anna Berg"));
    ASSERT_EQ(Search(QStringLiteral("Title"), QStringLiteral("Contains"), QStringLiteral("anna")).size(), 1);
    // A scope that would fail if it were asked: no query is run.
    Scope.InfoTypeIDs = {-12345};
    // Text of only spaces counts as no condition: the list empties without querying the bad scope,
    // and the prompt reports no records found.
    EXPECT_EQ(Search(QStringLiteral("Title"), QStringLiteral("Contains"), QStringLiteral("   ")), QStringList());
    EXPECT_EQ(Panel()->FindResultRecordCount(), 0);
    EXPECT_EQ(Panel()->pnlPrompt->text(),
              QStringLiteral(" Search is complete. No records were found matching your query."));
    EXPECT_FALSE(Page->CanEditInfo());
}

TEST_F(GlobalSearchResultFormTest, OnlyTheChosenRecordTypesAreSearched)
{
    NewContact(QStringLiteral("Plan contact"));
    NewNote(QStringLiteral("Plan note"));
    // The scope is read at each search, so this narrows the next search to notes; the Type column
    // shows the note's type name.
    Scope.InfoTypeIDs = {NoteTypeID()};
    EXPECT_EQ(Search(QStringLiteral("Title"), QStringLiteral("Contains"), QStringLiteral("plan")),
              QStringList({"Plan note"}));
    EXPECT_EQ(Page->grdListMainView->RecordDisplayText(0, Page->grdListMainViewType), QStringLiteral("Note"));
    Scope.InfoTypeIDs.clear();
    EXPECT_EQ(Search(QStringLiteral("Title"), QStringLiteral("Contains"), QStringLiteral("plan")), QStringList());
}

TEST_F(GlobalSearchResultFormTest, AFailingQueryStopsTheSearchKeepingTheRowsFound)
{
    NewContact(QStringLiteral("Kept contact"));
    NewNote(QStringLiteral("Never reached"));
    // Both titles hold an "e", so each record type would have a hit.
    TFindCondition condition;
    condition.TextFieldNames = QStringList{QStringLiteral("Title")};
    condition.TextConditionKind = txtckContains;
    condition.TextConditionValue = QStringLiteral("e");
    // Contacts come first; the notes' condition names a column their view lacks.
    const auto render = [](const TFindCondition &ACondition) {
        return ACondition.TextFieldNames.contains(QStringLiteral("C_FullName")) ? QStringLiteral("1=1")
                                                                               : QStringLiteral("C_Nope = 1");
    };
    // Find throws when the notes' query fails, and the contact found before it stays in the grid.
    EXPECT_ANY_THROW(Page->Find(QStringLiteral("1=1"), condition, render));
    EXPECT_EQ(Titles(), QStringList({"Kept contact"}));
}

TEST_F(GlobalSearchResultFormTest, RowsFollowEditsAndTheRecycleBin)
{
    const int binned = NewContact(QStringLiteral("Alma binned"));
    // Flagged as deleted before the search, so it is never listed.
    Exec(QStringLiteral("UPDATE T_Contact SET C_DeletedFlag = %1 WHERE C_ID = %2").arg(Conn()->BoolToSQL(true)).arg(binned));
    const int edited = NewContact(QStringLiteral("Alma edited"));
    const int moved = NewContact(QStringLiteral("Alma moved"));
    const int deleted = NewContact(QStringLiteral("Alma deleted"));
    EXPECT_EQ(Search(QStringLiteral("Title"), QStringLiteral("Starts with"), QStringLiteral("alma")),
              QStringList({"Alma deleted", "Alma edited", "Alma moved"}));

    // After the search, one contact is added, one renamed, one moved to the recycle bin and one
    // deleted.
    NewContact(QStringLiteral("Alma inserted"));
    auto contact = TDomainObject::New<TContact>(edited);
    contact->SetFullName(QStringLiteral("Alma renamed"));
    contact->Save();
    auto bin = TDomainObject::New<TContact>(moved);
    bin->SetDeletedFlag(true);
    bin->Save();
    auto gone = TDomainObject::New<TContact>(deleted);
    gone->Delete();

    // Binned and deleted rows leave the grid, and the renamed one stays with its new title.
    EXPECT_EQ(Titles(), QStringList({"Alma renamed"})) << "inserted records wait for the next search";
    // The row keeps the record's key, and its modification time is filled in after the save.
    EXPECT_EQ(Page->ResultRows()->FieldByName(QStringLiteral("ID"))->AsInteger(), edited);
    EXPECT_FALSE(Page->grdListMainView->RecordDisplayText(0, Page->grdListMainViewC_LastModificationTime).isEmpty());
}

TEST_F(GlobalSearchResultFormTest, AHitOpensInItsEditor)
{
    const int note = NewNote(QStringLiteral("Open me"));
    ASSERT_EQ(Search(QStringLiteral("Title"), QStringLiteral("Equals"), QStringLiteral("open me")).size(), 1);
    const auto openEditors = [] {
        QList<TTestNoteEditForm *> editors;
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *editor = dynamic_cast<TTestNoteEditForm *>(widget); editor && editor->isVisible())
                editors.append(editor);
        return editors;
    };
    // Ctrl and Shift double clicks and a right-button one come first; none of them may open the
    // note.
    emit Page->grdListMainView->CellDblClick(0, Page->grdListMainViewTitle, Qt::LeftButton, Qt::ControlModifier);
    emit Page->grdListMainView->CellDblClick(0, Page->grdListMainViewTitle, Qt::LeftButton, Qt::ShiftModifier);
    emit Page->grdListMainView->CellDblClick(0, Page->grdListMainViewTitle, Qt::RightButton, Qt::NoModifier);
    EXPECT_TRUE(openEditors().isEmpty()) << "only a plain left double click opens";

    ASSERT_TRUE(Page->CanEditInfo());
    // A plain left double click then opens exactly one editor, holding this note's title and key.
    emit Page->grdListMainView->CellDblClick(0, Page->grdListMainViewTitle, Qt::LeftButton, Qt::NoModifier);
    const QList<TTestNoteEditForm *> editors = openEditors();
    ASSERT_EQ(editors.size(), 1);
    EXPECT_EQ(editors.first()->edtTitle->text(), QStringLiteral("Open me"));
    EXPECT_EQ(editors.first()->InfoObject()->GetKey(), note);
}

// The page placed in a main window as the program shows it: Enter in the
// search box searches, Enter on a focused hit opens it, and Esc, wherever
// the focus is, leaves the page in place.
TEST_F(GlobalSearchResultFormTest, KeyboardInThePagePlacedInTheMainWindow)
{
    const int first = NewNote(QStringLiteral("Keyboard one"));
    const int second = NewNote(QStringLiteral("Keyboard two"));
    std::unique_ptr<TkwBaseMainForm> main(CreateForm<TkwBaseMainForm>());
    // Reparenting with Qt::Widget makes the page a child widget, not a window, so it can be the
    // main window's central widget.
    Page->setParent(main.get(), Qt::Widget);
    // The fixture frees the page.
    const auto takeBack = qScopeGuard([this] { Page->setParent(nullptr); });
    main->setCentralWidget(Page.get());
    main->resize(820, 420);
    main->show();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    // Keys go to whatever has focus, as a keyboard sends them; a failed ASSERT here only leaves
    // the lambda.
    const auto press = [](Qt::Key AKey) {
        QWidget *focused = QApplication::focusWidget();
        ASSERT_TRUE(focused);
        QTest::keyClick(focused, AKey);
        QApplication::processEvents();
    };
    const auto editorOf = [](int AKey) -> TTestNoteEditForm * {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *editor = dynamic_cast<TTestNoteEditForm *>(widget);
                editor && editor->isVisible() && editor->InfoID() == AKey)
                return editor;
        return nullptr;
    };

    Pick(Panel()->cbTextField, QStringLiteral("Title"));
    Pick(Panel()->cbTextConditionKind, QStringLiteral("Starts with"));
    Panel()->edtTextConditionValue->setFocus();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("keyboard"));
    press(Qt::Key_Return);
    EXPECT_EQ(Titles(), (QStringList{"Keyboard one", "Keyboard two"}));
    EXPECT_EQ(Panel()->pnlPrompt->text(), QStringLiteral(" Search is complete. 2 records were found."));
    press(Qt::Key_Escape);
    EXPECT_TRUE(Page->isVisible());
    EXPECT_TRUE(Panel()->isVisible());

    QAbstractItemView *site = Page->grdListMainView->Site();
    // The second hit goes first, so Enter has to open the focused row rather than the first one.
    for (int key : {second, first}) {
        const int row = Titles().indexOf(key == first ? QStringLiteral("Keyboard one") : QStringLiteral("Keyboard two"));
        Page->grdListMainView->SetFocusedRecordIndex(row);
        site->setFocus();
        press(Qt::Key_Return);
        TTestNoteEditForm *editor = editorOf(key);
        ASSERT_TRUE(editor) << "Enter opens the focused hit";
        // The editor is closed and the main window made active again, so the grid regains focus
        // and Esc reaches it.
        editor->close();
        Settle();
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
        site->setFocus();
        press(Qt::Key_Escape);
        EXPECT_TRUE(Page->isVisible());
        EXPECT_TRUE(site->isVisible());
    }
}

TEST_F(GlobalSearchResultFormTest, GridLayoutDefaultsAndIsStoredWithTheFile)
{
    TGridViewSetting defaults(QString(), TGlobalSearchResultForm::GetDefaultGridViewSetting());
    ASSERT_EQ(defaults.ColumnCount(), 6);
    EXPECT_EQ(defaults.GetColumns(0)->ColumnName(), QStringLiteral("grdListMainViewIcon"));
    EXPECT_EQ(defaults.GetColumns(2)->ColumnName(), QStringLiteral("grdListMainViewTitle"));
    EXPECT_FALSE(defaults.GetColumns(5)->Visible());

    // Destroying the page stores the changed width in the file options, where FindColumn sets
    // index to the column's position.
    Page->grdListMainViewType->SetWidth(177);
    Page.reset();
    TGridViewSetting *stored = TFileOptions::Sole()->GlobalSearchResultGridViewSettingObj();
    int index = -1;
    ASSERT_NE(stored->FindColumn(QStringLiteral("grdListMainViewType"), index), nullptr);
    EXPECT_EQ(stored->GetColumns(index)->Width(), 177);

    // A new page takes the stored layout.
    Page.reset(CreateForm<TGlobalSearchResultForm>(nullptr));
    EXPECT_EQ(Page->grdListMainViewType->Width(), 177);
}

TEST_F(GlobalSearchResultFormTest, LooksRight)
{
    NewContact(QStringLiteral("Anna Berg"), QStringLiteral("Sales"));
    NewNote(QStringLiteral("Berg notes"));
    Search(QStringLiteral("Title"), QStringLiteral("Contains"), QStringLiteral("berg"));
    QTest::qWait(20);
    // A screenshot is saved only when QAB_SCREENSHOT_DIR names a folder.
    const QString folder = qEnvironmentVariable("QAB_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        Page->grab().save(folder + QStringLiteral("/global-search.png"));
    EXPECT_EQ(Page->pnlCaption->Caption().trimmed(), QStringLiteral("Global Search"));
    // The panel must sit above the grid, and the icon column must be wide enough, with an image
    // for both record types.
    EXPECT_LT(Panel()->geometry().top(), Page->grdList->geometry().top());
    EXPECT_GE(Page->grdListMainViewIcon->Width(), 22);
    const auto *icons = static_cast<TcxImageComboBoxProperties *>(Page->grdListMainViewIcon->Properties());
    EXPECT_NE(icons->IndexOfValue(ContactTypeID()), -1);
    EXPECT_NE(icons->IndexOfValue(NoteTypeID()), -1);
}

} // namespace GlobalSearchResultFormTest
