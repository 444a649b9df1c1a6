// The record-list page's sorting, search mode, field lists, record
// navigation and page registry over a real data file.
#include "tests/ui/data/RecordsFileFixture.h"

#include "persistence/views/DataSetSortInfo.h"
#include "persistence/views/GridViewSetting.h"
#include "platform/core/NullValues.h"
#include "platform/grid/Grid.h"
#include "platform/grid/GridColumn.h"
#include "platform/grid/GridItemOptions.h"
#include "platform/grid/GridTableView.h"
#include "records/core/FindFieldGroupInfo.h"
#include "records/types/Folder.h"
#include "records/secrets/Password.h"
#include "shell/navigator/FindInfoFoldersConditionInfo.h"
#include "shell/infoview/InfoViewBaseForm.h"
#include "shell/infoview/InfoViewDataSet.h"
#include "shell/grid/KwCxGridUtils.h"
#include "shell/Service.h"
#include "shell/ToolsServices.h"
#include "shell/customize/ViewSetting.h"
#include "shell/workpage/WorkPageClass.h"
#include "tests/support/TestText.h"
#include "ui/KwCreateForm.h"
#include "ui/controls/KwPanel.h"

#include <QtCore/QMap>
#include <QtCore/QScopeGuard>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLineEdit>

#include <functional>
#include <memory>

namespace InfoViewSortFindTest {

// A page with the columns the field lists tell apart: related contacts, a
// date, and a column the user may not edit.
class TFieldsPage : public TInfoViewBaseForm
{
public:
    using TInfoViewBaseForm::TInfoViewBaseForm;

protected:
    // Calls the base first so the designed columns already exist and the four added here follow
    // them in the grid's index order. Each new column gets the grid's usual name for its field and
    // a caption without the first two characters, so "C_CreationTime" shows as "CreationTime".
    void CreateDesignedColumns() override
    {
        TInfoViewBaseForm::CreateDesignedColumns();
        for (const char *name : {"C_Contacts", "C_CreationTime", "C_Password", "C_GUID"}) {
            const QString field = QLatin1String(name);
            TcxGridColumn *column =
                grdListMainView->CreateColumn(TkwCxGridUtils::MakeColumnNameOfField(grdListMainView, field));
            column->SetFieldName(field);
            column->SetCaption(field.mid(2));
        }
        // Turns off editing for C_GUID alone, giving the field-list tests one column the user may
        // not edit next to ordinary ones.
        TkwCxGridUtils::GetColumnByFieldName(grdListMainView, QStringLiteral("C_GUID"), false)
            ->Options()
            ->SetEditing(false);
    }
};

// The search pane's scope: a fixed condition.
class TScope : public IFindInfoFoldersConditionInfo
{
public:
    // The folder and type lists always come back empty and subfolders are never included, so the
    // only thing that limits a search is Condition.
    void GetFolderIDs(QList<int> &AFolderIDs) override { AFolderIDs.clear(); }
    bool IncludeSubFolders() override { return false; }
    void GetFolderCondition(QString &ACondition) override { ACondition = Condition; }
    void GetInfoTypeIDs(QList<int> &AInfoTypeIDs) override { AInfoTypeIDs.clear(); }
    // SQL condition text handed to the page unchanged; the tests change it between searches, and
    // an empty string stands for no scope.
    QString Condition;
};

// A search panel of a line edit, keeping what it was made with.
class TPanels : public IAdvancedFindForms
{
public:
    // Registers itself as the search-forms service while it lives and registers null on
    // destruction, so a page can build a panel only while this object is on the stack.
    TPanels() { TService<IAdvancedFindForms>::Register(this); }
    ~TPanels() override { TService<IAdvancedFindForms>::Register(nullptr); }
    // Counts calls and records the provider, the executor and the default text, so a test can
    // check that one panel was made and that the page itself was passed as provider and executor.
    QWidget *CreateAdvancedFindForm(QWidget *APage, const TInfoObjectClass *, IFindFieldInfoProvider *AProvider,
                                    IFindExecutor *AExecutor, const QString &ADefaultTextCondition) override
    {
        ++Made;
        Provider = AProvider;
        Executor = AExecutor;
        DefaultText = ADefaultTextCondition;
        auto *panel = new QLineEdit(ADefaultTextCondition, APage);
        // Inserts the panel at position 1 of the page's box layout; the search-mode test relies on
        // this to find the panel above pnlBorder.
        static_cast<QBoxLayout *>(APage->layout())->insertWidget(1, panel);
        panel->show();
        return panel;
    }
    void FocusAdvancedFindForm(QWidget *AAdvancedFindForm) override { AAdvancedFindForm->setFocus(); }
    // The plain work-page class stands in as the global search result page.
    const TWorkPageClass &GlobalSearchResultFormClass() override { return WorkPageBaseFormClass(); }
    int Made = 0;
    IFindFieldInfoProvider *Provider = nullptr;
    IFindExecutor *Executor = nullptr;
    QString DefaultText;
};

class InfoViewSortFindTest : public RecordsFileTest
{
protected:
    void SetUp() override
    {
        RecordsFileTest::SetUp();
        // Clears the saved view settings so each page starts from its designed columns and carries
        // no sorting saved by an earlier test.
        Exec(QStringLiteral("DELETE FROM T_ViewSetting"));
    }
    void TearDown() override
    {
        // Destroys the page at the end of each test so it never outlives the data file of the test
        // that made it.
        FPage.reset();
    }

    // Replaces any earlier page, which the reset deletes, with a new form of type T for the given
    // record class, notes by default. It then shows the page at a fixed size and runs pending
    // events so the show and the layout have taken effect before the test looks at it.
    template <class T = TInfoViewBaseForm>
    TInfoViewBaseForm *NewPage(const TInfoObjectClass &AInfoClass = NoteClass())
    {
        FPage.reset(CreateForm<T>());
        FPage->SetInfoClass(&AInfoClass);
        FPage->resize(700, 500);
        FPage->show();
        QApplication::processEvents();
        return FPage.get();
    }

    // Returns the grid index of the column bound to the field, or -1 when no column has it;
    // callers assert that the result is at least 0 before they use it as an index.
    int ColumnOf(const char *AFieldName) const
    {
        TcxCustomGridTableItem *column =
            TkwCxGridUtils::GetColumnByFieldName(FPage->grdListMainView, QLatin1String(AFieldName), false);
        return column ? column->Index() : -1;
    }

    // Titles in data-set order, so a sort can be read straight off the result.
    QStringList ListedTitles() const { return Titles(FPage->InfoViewDataSet()->DataSet()); }

    // Joins each entry's field names with ';' so an entry covering several fields compares as one
    // string.
    static QStringList FieldNames(const TFindFieldInfoDynArray &AFields)
    {
        QStringList names;
        for (const TFindFieldInfo &field : AFields)
            names.append(field.FieldNames.join(QLatin1Char(';')));
        return names;
    }

    std::unique_ptr<TInfoViewBaseForm> FPage;
};

TEST_F(InfoViewSortFindTest, SortByKeepsTheDirectionAndTheListFollows)
{
    for (const char *title : {"Beta", "Alpha", "Gamma"})
        NewNote(S(title));
    TInfoViewBaseForm *page = NewPage();
    page->ShowAllInfos();
    const int title = ColumnOf("C_Title");
    const int priority = ColumnOf("C_Priority");
    ASSERT_GE(title, 0);
    ASSERT_GE(priority, 0);
    EXPECT_EQ(page->GetSortDirection(), sdNone);

    // Unsorted: ascending.
    page->SortBy(title);
    // The first SortBy on an unsorted page sorts ascending.
    EXPECT_EQ(page->GetSortDirection(), sdAscending);
    EXPECT_TRUE(page->SortByInfoListColumn(title));
    EXPECT_EQ(ListedTitles(), (QStringList{"Alpha", "Beta", "Gamma"}));
    // The sort is also kept in the view setting. The pointer is held so the check after
    // RemoveSorting can show that the same object was emptied.
    TDataSetSortInfo *kept = page->ViewSetting()->GridViewSettingObj().SortInfo();
    ASSERT_EQ(kept->FieldCount(), 1);
    EXPECT_EQ(kept->GetFieldName(0), QStringLiteral("C_Title"));

    // Changing only the direction re-sorts the list: Gamma, Beta, Alpha.
    page->SortDirection(sdDescending);
    EXPECT_EQ(ListedTitles(), (QStringList{"Gamma", "Beta", "Alpha"}));
    // SortByDirection answers whether the current direction equals the one given.
    EXPECT_TRUE(page->SortByDirection(sdDescending));
    EXPECT_FALSE(page->SortByDirection(sdAscending));

    // Sorted descending by another column: the new column descending too.
    page->SortBy(priority);
    // SortBy on another column replaces the sort instead of adding to it: one sorted item, the new
    // column, and the descending direction carried over from before.
    EXPECT_EQ(page->SortedItemCount(), 1);
    EXPECT_EQ(page->GetSortedItems(0), page->InfoListColumn(priority));
    EXPECT_EQ(page->GetSortDirection(), sdDescending);
    EXPECT_FALSE(page->SortByInfoListColumn(title));

    // Removing the sort clears the grid's sorted items and the kept SortInfo alike.
    page->RemoveSorting();
    EXPECT_EQ(page->SortedItemCount(), 0);
    EXPECT_FALSE(page->IsSorted());
    EXPECT_EQ(kept->FieldCount(), 0);
}

TEST_F(InfoViewSortFindTest, TheColumnListHasHiddenColumnsToo)
{
    TInfoViewBaseForm *page = NewPage();
    page->ShowAllInfos();
    const int categories = ColumnOf("C_Categories");
    // Hides one column and makes another unsortable, so the list is shown to report these flags
    // for each column without dropping any.
    page->InfoListColumn(categories)->SetVisible(false);
    page->InfoListColumn(ColumnOf("C_Priority"))->Options()->SetSorting(false);
    const QList<TInfoListColumn> columns = page->GetInfoListColumns();
    // One entry per grid column, hidden ones included, so entries can be indexed with the values
    // from ColumnOf.
    ASSERT_EQ(columns.size(), page->grdListMainView->ColumnCount());
    EXPECT_FALSE(columns[categories].Visible);
    EXPECT_FALSE(page->InfoListColumnIsVisible(categories));
    EXPECT_TRUE(page->InfoListColumnIsVisible(ColumnOf("C_Title")));
    EXPECT_FALSE(page->InfoListColumnIsSortable(ColumnOf("C_Priority")));
    EXPECT_EQ(columns[ColumnOf("C_Title")].Caption, QStringLiteral("Title"));
}

TEST_F(InfoViewSortFindTest, SearchableFieldsLeaveOutContactsLockedColumnsAndSecrets)
{
    TInfoViewBaseForm *page = NewPage<TFieldsPage>();
    page->ShowAllInfos();
    // Taken in table view as the reference list.
    const TFindFieldInfoDynArray text = page->GetFindFieldInfos(fdkText);
    // In card view the table's columns learn their fields for the time being.
    page->SetViewType(gvtCard);
    // In card view the list must match the table-view one entry for entry, and the table view must
    // be left without a data source.
    EXPECT_EQ(FieldNames(page->GetFindFieldInfos(fdkText)), FieldNames(text));
    EXPECT_EQ(page->grdListMainView->DataSource(), nullptr);
    // Back to the table view for the checks that follow.
    page->SetViewType(gvtTable);

    const QStringList names = FieldNames(text);
    // The class's find field groups come first in the page's list.
    EXPECT_EQ(names.first(), FieldNames(TFindFieldGroupInfo::GetFindFieldGroups(NoteClass(), fdkText)).first());
    EXPECT_TRUE(names.contains(QStringLiteral("C_Title")));
    EXPECT_TRUE(names.contains(QStringLiteral("C_Categories")));
    EXPECT_FALSE(names.contains(QStringLiteral("C_Contacts")));
    EXPECT_FALSE(names.contains(QStringLiteral("C_GUID"))) << "a column the user may not edit";
    EXPECT_FALSE(names.contains(QStringLiteral("C_CreationTime"))) << "not text";
    EXPECT_FALSE(names.contains(QStringLiteral("C_CommentPlainText"))) << "notes keep no plain-text comment";

    // Dates: the date columns, then always creation and modification time.
    const TFindFieldInfoDynArray dates = page->GetFindFieldInfos(fdkDateTime);
    // At least three entries are needed for the last three to be read. C_CreationTime shows up
    // twice, once from the column TFieldsPage adds and once from the pair that always ends the
    // list.
    ASSERT_GE(dates.size(), 3);
    EXPECT_EQ(dates[dates.size() - 3].FieldNames, QStringList{QStringLiteral("C_CreationTime")});
    EXPECT_EQ(dates[dates.size() - 2].FieldNames, QStringList{QStringLiteral("C_CreationTime")});
    EXPECT_EQ(dates.last().FieldNames, QStringList{QStringLiteral("C_LastModificationTime")});
}

TEST_F(InfoViewSortFindTest, APasswordListNeverOffersItsPasswordField)
{
    const auto &passwordClass = static_cast<const TInfoObjectClass &>(TPassword::ClassType());
    // TFieldsPage adds a C_Password column, which must still be left out for the password class.
    TInfoViewBaseForm *page = NewPage<TFieldsPage>(passwordClass);
    page->ShowAllInfos();
    const TFindFieldInfoDynArray text = page->GetFindFieldInfos(fdkText);
    const QStringList names = FieldNames(text);
    // Checks the joined string so the password field cannot slip in as part of an entry with
    // several fields.
    EXPECT_FALSE(names.join(QLatin1Char(';')).contains(QStringLiteral("C_Password")));
    EXPECT_FALSE(names.contains(QStringLiteral("C_Contacts")));
    // The class's own name field is offered whatever it is called.
    EXPECT_TRUE(names.contains(passwordClass.GetNameFieldName()));
    // Its plain-text comment is searched too.
    EXPECT_EQ(text.last(), (TFindFieldInfo{QStringLiteral("Comment"), {QStringLiteral("C_CommentPlainText")}}));
}

TEST_F(InfoViewSortFindTest, ExportedFieldsFollowTheGivenLayoutAndEndWithTheComment)
{
    // Passwords keep their comment in "C_Comment"; notes in a column of
    // their own, which the lists leave to the note pages.
    const auto &passwordClass = static_cast<const TInfoObjectClass &>(TPassword::ClassType());
    // Runs the same checks for passwords and notes; comment is true only for passwords, whose
    // exported and importable lists end with C_Comment.
    for (const TInfoObjectClass *infoClass : {&passwordClass, &NoteClass()}) {
        const bool comment = infoClass == &passwordClass;
        TInfoViewBaseForm *page = NewPage<TFieldsPage>(*infoClass);
        page->ShowAllInfos();
        const QString name = infoClass->GetNameFieldName();
        TGridViewSetting setting;
        // The layout lists Priority, GUID, the name field and C_Gone, a field no column has. The
        // expected result keeps Priority and the name in that order and drops GUID and C_Gone.
        for (const QString &field : {QStringLiteral("C_Priority"), QStringLiteral("C_GUID"), name,
                                     QStringLiteral("C_Gone")})
            setting.AddColumn(QStringLiteral("grdListMainView") + field, 50, true, false);
        TExportableFieldInfoDynArray fields;
        page->GetExportableFieldInfos(&setting, fields);
        // Three entries for passwords (Priority, name, C_Comment) and two for notes.
        ASSERT_EQ(fields.size(), comment ? 3 : 2) << infoClass->ClassName().toStdString();
        EXPECT_EQ(fields[0].FieldName, QStringLiteral("C_Priority"));
        EXPECT_EQ(fields[0].ColumnName, QStringLiteral("grdListMainViewC_Priority"));
        EXPECT_EQ(fields[0].Width, page->InfoListColumn(ColumnOf("C_Priority"))->Width());
        EXPECT_EQ(fields[1].FieldName, name);
        if (comment) {
            // The comment entry has an empty third member and a width of 0, since no column in the
            // layout backs it.
            EXPECT_EQ(fields[2],
                      (TExportableFieldInfo{QStringLiteral("C_Comment"), QStringLiteral("Comment"), QString(), 0}));
        }

        // The importer's fields: the editable columns in table order, then
        // the comment.
        TFieldNameDisplayNamePairDynArray pairs;
        // The importer's list is built from the page's columns, not from a layout setting.
        page->GetFieldNameDisplayNamePairs(pairs);
        QStringList importable;
        for (const TFieldNameDisplayNamePair &pair : pairs)
            importable.append(pair.FieldName);
        // C_GUID is the column made non-editable in TFieldsPage, so it must not be importable.
        EXPECT_FALSE(importable.contains(QStringLiteral("C_GUID")));
        EXPECT_EQ(importable.first(), name);
        EXPECT_EQ(importable.contains(QStringLiteral("C_Comment")), comment);
        if (comment) {
            EXPECT_EQ(pairs.last(), (TFieldNameDisplayNamePair{QStringLiteral("C_Comment"), QStringLiteral("Comment")}));
        }
    }
}

TEST_F(InfoViewSortFindTest, ASearchShowsTheMatchingRecordsOfTheScopeOutsideTheRecycleBin)
{
    for (const char *title : {"Apple", "Apricot", "Banana"})
        NewNote(S(title));
    // Avocado matches the "A" scope but is put in the recycle bin through its flag, so no case may
    // count it.
    const int binned = NewNote(QStringLiteral("Avocado"));
    Exec(QStringLiteral("UPDATE T_Note SET C_DeletedFlag = 1 WHERE C_ID = %1").arg(binned));
    TScope scope;
    scope.Condition = QStringLiteral("C_Title STARTING WITH 'A'");
    TInfoViewBaseForm *page = NewPage();
    // The page takes its scope condition from this object.
    page->SetFindInfoFoldersConditionInfo(&scope);

    struct TCase
    {
        const char *Name;
        const char *Condition;
        const char *Scope;
        int Found;
    };
    // Expected counts: the scope alone finds Apple and Apricot (2); Apple within the scope (1);
    // Banana is outside it (0); with no scope, Apple, Apricot and Banana (3). Avocado is never
    // counted.
    for (const TCase &c : {TCase{"the scope alone", "", "C_Title STARTING WITH 'A'", 2},
                           TCase{"condition within the scope", "C_Title = 'Apple'", "C_Title STARTING WITH 'A'", 1},
                           TCase{"condition outside the scope", "C_Title = 'Banana'", "C_Title STARTING WITH 'A'", 0},
                           TCase{"no scope", "", "", 3}}) {
        // Changed before each search, which shows that the page reads the condition at each
        // FindInfos call.
        scope.Condition = QLatin1String(c.Scope);
        EXPECT_EQ(page->FindInfos(QLatin1String(c.Condition)), c.Found) << c.Name;
        // Each search leaves the page in condition mode.
        EXPECT_TRUE(page->IsShowInfosByCondition()) << c.Name;
    }
    // Clearing the results empties the list but keeps the page in condition mode.
    page->ClearFindResults();
    EXPECT_EQ(page->RecordCount(), 0);
    EXPECT_TRUE(page->IsShowInfosByCondition());
}

TEST_F(InfoViewSortFindTest, SearchModeEmptiesTheListAndShowsOnePanel)
{
    NewNote(QStringLiteral("Apple"));
    TInfoViewBaseForm *page = NewPage();
    page->ShowAllInfos();
    ASSERT_EQ(page->RecordCount(), 1);

    // Without the search tools: an empty result, no panel.
    page->ShowAdvancedFind();
    // With no search-forms service registered, search mode still empties the list but shows no
    // panel.
    EXPECT_EQ(page->RecordCount(), 0);
    EXPECT_FALSE(page->ShowingAdvancedFind());

    // The service exists from here on, so the next ShowAdvancedFind can build a panel.
    TPanels panels;
    // The page asks this callback for the panel's starting text.
    page->OnGetDefaultSearchText = [] { return QStringLiteral("app"); };
    page->ShowAdvancedFind();
    // A second call reuses the panel: Made stays 1.
    page->ShowAdvancedFind();
    EXPECT_EQ(panels.Made, 1);
    EXPECT_TRUE(page->ShowingAdvancedFind());
    EXPECT_TRUE(page->ShowsSearchPanel());
    EXPECT_EQ(panels.DefaultText, QStringLiteral("app"));
    ASSERT_EQ(panels.Executor, static_cast<IFindExecutor *>(page));
    EXPECT_EQ(panels.Provider, static_cast<IFindFieldInfoProvider *>(page));
    // The panel sits above the list.
    page->layout()->activate();
    // The layout is activated first so both geometries are current before the positions are
    // compared.
    EXPECT_LT(page->AdvancedFindForm()->geometry().bottom(), page->pnlBorder->geometry().top());
    // The executor handed to the panel runs the search on the page and returns the count found,
    // here Apple alone.
    EXPECT_EQ(panels.Executor->Find(QStringLiteral("C_Title = 'Apple'"), TFindCondition(), {}), 1);
}

TEST_F(InfoViewSortFindTest, NavigationAnswersFromTheSelection)
{
    QList<int> keys;
    for (const char *title : {"A", "B", "C"})
        keys.append(NewNote(S(title)));
    TInfoViewBaseForm *page = NewPage();
    // No list yet.
    EXPECT_FALSE(page->CanGoToFirstRecord(keys[0]));
    EXPECT_EQ(page->GoToNextRecord(keys[0]), NullID);

    page->ShowAllInfos();
    // Sorted by title, the rows A, B, C line up with keys[0..2].
    page->SortBy(ColumnOf("C_Title"));
    TcxGridTableView *view = page->grdListMainView;
    QApplication::processEvents();
    // With nothing selected, every query is false whatever key is passed, even the keys of listed
    // records.
    view->ClearSelection();
    for (int key : {NullID, keys[0], keys[1]}) {
        EXPECT_FALSE(page->CanGoToNextRecord(key)) << key;
        EXPECT_FALSE(page->CanGoToPriorRecord(key)) << key;
        EXPECT_FALSE(page->CanGoToFirstRecord(key)) << key;
        EXPECT_FALSE(page->CanGoToLastRecord(key)) << key;
    }

    // Counts every change notification through a plain struct bound as the event's target.
    int changes = 0;
    struct TCounter
    {
        int *Count;
        void Changed(IInfoRecordNavigator *) { ++*Count; }
    } counter{&changes};
    page->AddInfoRecordOnChangedListener(TInfoRecordOnChangedEvent(&counter, &TCounter::Changed));

    // The moves below pass NullID, so their answers come from the grid's selection, not from the
    // key argument.
    EXPECT_EQ(page->GoToFirstRecord(), keys[0]);
    EXPECT_FALSE(page->CanGoToPriorRecord(NullID));
    EXPECT_TRUE(page->CanGoToNextRecord(NullID));
    EXPECT_EQ(page->GoToNextRecord(NullID), keys[1]);
    EXPECT_EQ(view->SelectedRecordCount(), 1);
    EXPECT_TRUE(page->CanGoToPriorRecord(NullID));
    EXPECT_EQ(page->GoToLastRecord(), keys[2]);
    EXPECT_FALSE(page->CanGoToNextRecord(NullID));
    EXPECT_FALSE(page->CanGoToLastRecord(NullID));
    // On the last record a further move returns NullID and leaves the selection there.
    EXPECT_EQ(page->GoToNextRecord(NullID), NullID);
    EXPECT_EQ(page->GoToPriorRecord(NullID), keys[1]);
    // Each move to another record told the listener.
    EXPECT_GE(changes, 3);
    // Removed with an event built from the same object and method as the one added.
    page->RemoveInfoRecordOnChangedListener(TInfoRecordOnChangedEvent(&counter, &TCounter::Changed));
}

// The type-ahead Locate moves the list's focus and selection with the data
// set: the record found is the one the commands (Open, the editors'
// navigation) act on, in the whole list and in a folder alike.
TEST_F(InfoViewSortFindTest, LocateMovesTheFocusAndTheSelectionToTheRecordFound)
{
    // Leaves only the default folders, so the new folder is the only other one.
    Exec(QStringLiteral("DELETE FROM T_Folder WHERE C_IsDefault = 0"));
    auto fruit = TDomainObject::New<TFolder>();
    fruit->SetInfoTypeID(NoteTypeID());
    fruit->SetName(S("Fruit"));
    fruit->Save();
    const int folder = fruit->GetKey();
    QMap<QString, int> keys;
    for (const char *title : {"Apple", "Banana", "Blueberry", "Cherry"})
        keys.insert(S(title), NewNote(S(title), {folder}));
    TInfoViewBaseForm *page = NewPage();
    struct TCase
    {
        const char *Name;
        std::function<void()> Show;
    };
    // The same checks run once on the whole list and once on the folder.
    for (const TCase &c : {TCase{"all records", [page] { page->ShowAllInfos(); }},
                           TCase{"a folder", [page, folder] { page->ShowInfos(folder); }}}) {
        SCOPED_TRACE(c.Name);
        c.Show();
        // Sorted by title the rows are Apple, Banana, Blueberry, Cherry at indexes 0 to 3.
        page->SortBy(ColumnOf("C_Title"));
        TcxGridTableView *view = page->grdListMainView;
        // Row 0 is both focused and selected, so the start is known for GetSelectedRecordIDs.
        view->SetFocusedRecordIndex(0);
        view->ClearSelection();
        view->SelectRecord(0);
        QApplication::processEvents();
        ASSERT_EQ(page->GetSelectedRecordIDs(), QList<int>{keys[S("Apple")]});

        // The key of the focused row, or NullID when no row has the focus.
        const auto located = [page, view] {
            const int row = view->FocusedRecordIndex();
            return row < 0 ? NullID : view->RecordKey(row).toInt();
        };
        // "ch" matches only Cherry, row 3, the last one, so no next record is possible afterwards.
        page->LocateOrFilter(loftLocate, S("ch"));
        QApplication::processEvents();
        EXPECT_EQ(located(), keys[S("Cherry")]);
        EXPECT_EQ(page->GetSelectedRecordIDs(), QList<int>{keys[S("Cherry")]});
        EXPECT_FALSE(page->CanGoToNextRecord(NullID)) << "the list stands on the last record";

        // The same text again steps through the matches.
        page->LocateOrFilter(loftLocate, S("b"));
        QApplication::processEvents();
        EXPECT_EQ(page->GetSelectedRecordIDs(), QList<int>{keys[S("Banana")]});
        page->LocateOrFilter(loftLocate, S("b"));
        QApplication::processEvents();
        EXPECT_EQ(page->GetSelectedRecordIDs(), QList<int>{keys[S("Blueberry")]});
        EXPECT_EQ(located(), keys[S("Blueberry")]);
        EXPECT_EQ(ListedTitles().size(), 4) << "Locate hides nothing";

        // Nothing matches: the list stays where it was.
        page->LocateOrFilter(loftLocate, S("zz"));
        QApplication::processEvents();
        EXPECT_EQ(page->GetSelectedRecordIDs(), QList<int>{keys[S("Blueberry")]});
        EXPECT_EQ(located(), keys[S("Blueberry")]);

        // Several records selected: the record found is the one selected.
        view->SelectAll();
        page->LocateOrFilter(loftLocate, S("app"));
        QApplication::processEvents();
        EXPECT_EQ(page->GetSelectedRecordIDs(), QList<int>{keys[S("Apple")]});
        EXPECT_EQ(located(), keys[S("Apple")]);
        // Cancelled before the next case so it starts without the locate state left from this one.
        page->CancelLocateOrFilter();
    }
}

TEST_F(InfoViewSortFindTest, ThePageRegistryAndTheDesignedLayoutOfAPageClass)
{
    const auto &passwordClass = static_cast<const TInfoObjectClass &>(TPassword::ClassType());
    // No page is registered for passwords, so the lookup returns null.
    EXPECT_EQ(TInfoViewBaseForm::GetInfoViewForm(passwordClass), nullptr);
    // Static so the class object outlives its registration; it creates TFieldsPage and is tied to
    // notes.
    static const TWorkPageClass pageClass(
        QStringLiteral("TFieldsPage"),
        [](QWidget *AOwner) -> TWorkPageBaseForm * { return CreateForm<TFieldsPage>(AOwner); }, &NoteClass());
    TInfoViewBaseForm::RegisterInfoViewForm(pageClass);
    // The guard unregisters the notes page when the test ends, even when an assertion ends it
    // early.
    const auto unregister = qScopeGuard([] { TInfoViewBaseForm::UnRegisterInfoViewForm(NoteClass()); });
    EXPECT_EQ(TInfoViewBaseForm::GetInfoViewForm(NoteClass()), &pageClass);
    EXPECT_TRUE(TInfoViewBaseForm::GetInfoViewForms().contains(&pageClass));

    TGridViewSetting setting;
    // The default layout comes as a string and is parsed back to check its view type and columns.
    setting.SetAsString(TInfoViewBaseForm::GetDefaultGridViewSetting(pageClass));
    EXPECT_EQ(setting.GridViewType(), gvtTable);
    // C_Contacts is added only by TFieldsPage, so finding its column shows that the default comes
    // from the page class's designed columns.
    EXPECT_NE(setting.FindColumn(QStringLiteral("grdListMainViewC_Contacts")), nullptr);

    TcxGrid grid;
    // The view is parented to the stack grid, which deletes it.
    auto *view = new TcxGridTableView(&grid, QStringLiteral("grdEmbedded"));
    // Both a base column (C_Title) and one added by TFieldsPage (C_Contacts) must be copied.
    TInfoViewBaseForm::CopyTableViewFieldsTo(pageClass, view);
    EXPECT_NE(TkwCxGridUtils::GetColumnByFieldName(view, QStringLiteral("C_Contacts"), false), nullptr);
    EXPECT_NE(TkwCxGridUtils::GetColumnByFieldName(view, QStringLiteral("C_Title"), false), nullptr);
}

} // namespace InfoViewSortFindTest
