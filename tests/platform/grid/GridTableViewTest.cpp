/*
 * Tests how the contact grid's table view maps its items onto a Qt header and model, and how
 * in-place editing writes back to the data set. Item index, width, visibility and options go from
 * the items to the header sections and model flags. A section the user drags or resizes goes back
 * to the item. Cells are read from the data set through the item's display-text hook and
 * properties. An edit is written into the field and then left in edit state for the owner to post.
 * Some tests build their own data set and view so they can control field types, NULL values and
 * before-post refusals.
 */
#include "GridTestContacts.h"

#include "platform/core/Exception.h"
#include "platform/grid/GridDataModel.h"
#include "platform/grid/GridHeaderView.h"
#include "platform/grid/GridItemOptions.h"
#include "platform/grid/ImageComboBoxEditProperties.h"
#include "tests/support/InPlaceEditor.h"
#include "tests/support/ScopedTimeZone.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QKeySequence>
#include <QtTest/QTest>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableView>

#include <gtest/gtest.h>

#include <functional>

using GridTestContacts::TContactGrid;

namespace GridTableViewTest {

// The items' names in the order the header shows them (hidden ones included).
QStringList HeaderOrder(const TContactGrid &AGrid)
{
    QStringList names;
    TcxGridHeaderView *header = AGrid.View->Header();
    for (int visual = 0; visual < header->count(); ++visual)
        names << AGrid.View->Model()->ItemOfColumn(header->logicalIndex(visual))->Name().mid(15);
    return names;
}

} // namespace GridTableViewTest

using namespace GridTableViewTest;

// The columns start as Name, City, Priority. Giving Priority index 0 moves it to the front.
TEST(GridTableViewTest, TheHeaderShowsTheItemsOrderWidthsAndVisibility)
{
    TContactGrid grid;
    grid.Column("C_Priority")->SetIndex(0);
    grid.Column("C_City")->SetWidth(140);
    grid.Column("C_City")->SetMinWidth(30);
    grid.Column("C_City")->SetWidth(5);   // never below the minimum
    EXPECT_EQ(HeaderOrder(grid), (QStringList{"C_Priority", "C_Name", "C_City"}));
    // The width of 5 was raised to the 30 minimum, on both the item and its header section.
    EXPECT_EQ(grid.Column("C_City")->Width(), 30);
    TcxGridHeaderView *header = grid.View->Header();
    EXPECT_EQ(header->sectionSize(grid.View->Model()->ColumnOf(grid.Column("C_City"))), 30);

    // Inside the update bracket nothing shows until its end.
    grid.View->BeginUpdate();
    grid.Column("C_Name")->SetVisible(false);
    // A hidden item still takes an index, and HeaderOrder lists hidden sections, so Name shows
    // last.
    grid.Column("C_Name")->SetIndex(2);
    // Inside the bracket, the header still shows Name as a visible section.
    EXPECT_FALSE(header->isSectionHidden(grid.View->Model()->ColumnOf(grid.Column("C_Name"))));
    grid.View->EndUpdate();
    EXPECT_TRUE(header->isSectionHidden(grid.View->Model()->ColumnOf(grid.Column("C_Name"))));
    EXPECT_EQ(HeaderOrder(grid), (QStringList{"C_Priority", "C_City", "C_Name"}));
    EXPECT_EQ(grid.Column("C_Name")->Index(), 2);
}

// moveSection works on visual positions: moving 2 to 0 takes the last section, Priority, to the
// front, and the item's Index follows it.
TEST(GridTableViewTest, AColumnTheUserDragsTakesItsNewIndexUnlessItMayNotMove)
{
    TContactGrid grid;
    TcxGridHeaderView *header = grid.View->Header();
    header->moveSection(2, 0);   // the user drags Priority to the front
    EXPECT_EQ(grid.Column("C_Priority")->Index(), 0);
    EXPECT_EQ(HeaderOrder(grid), (QStringList{"C_Priority", "C_Name", "C_City"}));

    grid.Column("C_City")->Options()->SetMoving(false);
    // City has moving switched off, so the same drag is undone: City keeps index 2 and the header
    // order is unchanged.
    header->moveSection(2, 0);
    EXPECT_EQ(grid.Column("C_City")->Index(), 2);
    EXPECT_EQ(HeaderOrder(grid), (QStringList{"C_Priority", "C_Name", "C_City"}));

    // A width the user drags is the item's width.
    header->resizeSection(grid.View->Model()->ColumnOf(grid.Column("C_Name")), 177);
    EXPECT_EQ(grid.Column("C_Name")->Width(), 177);
}

// Record 1 holds priority value 4, which the image combo properties show as "Highest". The City
// hook upper-cases record 0 only, so Bern becomes BERN there while record 2 keeps "Bern".
TEST(GridTableViewTest, CellsAreReadFromTheDataSetWithTheItemsTextsAndProperties)
{
    TContactGrid grid;
    auto priorities = std::make_unique<TcxImageComboBoxProperties>();
    priorities->SetItems({{QStringLiteral("Low"), 0, -1}, {QStringLiteral("Normal"), 2, -1},
                          {QStringLiteral("Highest"), 4, -1}});
    grid.Column("C_Priority")->SetProperties(std::move(priorities));
    grid.Column("C_City")->OnGetDisplayText = [](TcxCustomGridTableItem *, int ARecordIndex, QString &AText) {
        if (ARecordIndex == 0)
            AText = AText.toUpper();
    };
    EXPECT_EQ(grid.View->RecordCount(), 4);
    EXPECT_EQ(grid.View->RecordKey(1).toInt(), 2);
    EXPECT_EQ(grid.View->RecordDisplayText(1, grid.Column("C_Priority")), QStringLiteral("Highest"));
    EXPECT_EQ(grid.View->RecordDisplayText(0, grid.Column("C_City")), QStringLiteral("BERN"));
    EXPECT_EQ(grid.View->RecordDisplayText(2, grid.Column("C_City")), QStringLiteral("Bern"));

    // The row being edited shows its pending value; the model is told.
    grid.Data->First();
    // An unposted field change already shows in the first row, and Cancel brings back the stored
    // name.
    grid.Data->Edit();
    grid.Data->FieldByName(u"C_Name")->SetAsString(QStringLiteral("Muller"));
    EXPECT_EQ(grid.ShownNames().front(), QStringLiteral("Muller"));
    grid.Data->Cancel();
    EXPECT_EQ(grid.ShownNames().front(), QStringLiteral("Miller"));

    // Rows appear and go with the data set.
    grid.Data->Last();
    // Deleting the last record removes its model row, 4 → 3. With the data source detached, the
    // view has no records.
    grid.Data->Delete();
    EXPECT_EQ(grid.View->Model()->rowCount(), 3);
    grid.View->SetDataSource(nullptr);
    EXPECT_EQ(grid.View->RecordCount(), 0);
}

TEST(GridTableViewTest, EditingInPlaceWritesTheFieldAndReadOnlySwitchesItOff)
{
    TContactGrid grid;
    TcxGridDataModel *model = grid.View->Model();
    const QModelIndex city = model->index(2, model->ColumnOf(grid.Column("C_City")));
    EXPECT_TRUE(model->flags(city).testFlag(Qt::ItemIsEditable));
    // setData moves the data set to that record (RecNo counts from 1, so row 2 is RecNo 3) and
    // leaves it in edit state. The test posts it.
    EXPECT_TRUE(model->setData(city, QStringLiteral("Lugano")));
    EXPECT_EQ(grid.Data->RecNo(), 3);
    EXPECT_EQ(grid.Data->State(), TDataSetState::dsEdit);
    grid.Data->Post();
    EXPECT_EQ(grid.View->RecordDisplayText(2, grid.Column("C_City")), QStringLiteral("Lugano"));

    // Editing can be turned off for the whole view, for one column, or by making the data set
    // read-only. The last is checked on column 0, which the first two settings leave editable.
    grid.View->SetEditing(false);
    EXPECT_FALSE(model->flags(city).testFlag(Qt::ItemIsEditable));
    grid.View->SetEditing(true);
    grid.Column("C_City")->Options()->SetEditing(false);
    EXPECT_FALSE(model->flags(city).testFlag(Qt::ItemIsEditable));
    grid.Data->SetReadOnly(true);
    EXPECT_FALSE(model->flags(model->index(2, 0)).testFlag(Qt::ItemIsEditable));
}

// A date-time cell is edited as the wall-clock time it holds, whatever the
// local zone: the editor shows it (also one the zone skips) and writes back
// what it shows.
TEST(GridTableViewTest, ADateTimeCellEditsItsWallClockTime)
{
    // The local zone is set for this test only, so the editor's wall-clock reading is checked
    // against a real zone.
    TScopedTimeZone zone("Europe/Berlin");
    const QList<QDateTime> walls{QDateTime(QDate(2026, 5, 5), QTime(9, 0)),
                                 QDateTime(QDate(2026, 3, 29), QTime(2, 30))};
    TDataSet data;
    data.FieldDefs().Add(QStringLiteral("C_ID"), TFieldType::ftInteger, 0, true);
    data.FieldDefs().Add(QStringLiteral("C_Due"), TFieldType::ftDateTime);
    data.Open();
    data.BeginLoad();
    for (int id = 1; id <= 2; ++id)
        data.LoadRow({id, TDateTimeConv::FromQDateTime(walls.at(id - 1))});
    data.EndLoad();
    TDataSource source(&data);
    TcxGrid grid;
    auto *view = new TcxGridTableView(&grid, QStringLiteral("grdListMainView"));
    grid.CreateLevel(QStringLiteral("grdListMainLevel"))->SetGridView(view);
    view->SetKeyFieldNames(QStringLiteral("C_ID"));
    TcxGridColumn *due = view->CreateColumn(QStringLiteral("grdListMainViewC_Due"));
    due->SetFieldName(QStringLiteral("C_Due"));
    view->SetDataSource(&source);
    grid.resize(500, 300);
    grid.show();
    for (int record = 0; record < 2; ++record) {
        SCOPED_TRACE(record);
        const QDateTime wall = walls.at(record);
        const QModelIndex cell = view->SiteIndex(record, view->Model()->ColumnOf(due));
        // The table must have focus before edit() so the editor opens.
        view->TableSite()->setFocus();
        view->TableSite()->edit(cell);
        auto *editor = qobject_cast<QDateTimeEdit *>(view->TableSite()->indexWidget(cell));
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->date(), wall.date());
        EXPECT_EQ(editor->time(), wall.time());
        editor->setTime(QTime(10, 30));
        QTest::keyClick(editor, Qt::Key_Return);
        // The editor closes through events, so the test waits up to 10 s before reading the field.
        EXPECT_TRUE(QTest::qWaitFor([&] { return view->TableSite()->indexWidget(cell) == nullptr; }, 10000));
        // The expected value keeps the record's date and puts 10:30 in place of its time.
        EXPECT_EQ(data.FieldByName(QStringLiteral("C_Due"))->AsDateTime(),
                  TDateTimeConv::FromQDate(wall.date()) + TDateTimeConv::EncodeTime(10, 30, 0, 0));
        // The edit leaves the data set in edit state. Posting it here lets the next record's edit
        // start from browse state.
        data.Post();
    }
    view->SetDataSource(nullptr);
}

// An in-place editor closed with Enter on the value its cell holds writes
// nothing: the row stays as it is stored, not even in edit. A text cell
// holding NULL shows the empty text and takes it back as NULL. A typed
// change is written as before.
TEST(GridTableViewTest, AnEditorClosedOnTheValueItsCellHoldsWritesNothing)
{
    TDataSet data;
    data.FieldDefs().Add(QStringLiteral("C_ID"), TFieldType::ftInteger, 0, true);
    data.FieldDefs().Add(QStringLiteral("C_Name"), TFieldType::ftString, 40);
    data.FieldDefs().Add(QStringLiteral("C_City"), TFieldType::ftString, 40);
    data.FieldDefs().Add(QStringLiteral("C_Priority"), TFieldType::ftInteger);
    data.FieldDefs().Add(QStringLiteral("C_Private"), TFieldType::ftBoolean);
    data.FieldDefs().Add(QStringLiteral("C_Count"), TFieldType::ftInteger);
    data.Open();
    data.BeginLoad();
    // C_City is loaded as a NULL Variant, so its text editor opens on the empty text.
    data.LoadRow({1, QStringLiteral("Miller"), Variant(), 2, true, 5});
    data.EndLoad();
    TDataSource source(&data);
    TcxGrid grid;
    auto *view = new TcxGridTableView(&grid, QStringLiteral("grdListMainView"));
    grid.CreateLevel(QStringLiteral("grdListMainLevel"))->SetGridView(view);
    view->SetKeyFieldNames(QStringLiteral("C_ID"));
    for (const char *field : {"C_Name", "C_City", "C_Priority", "C_Private", "C_Count"}) {
        TcxGridColumn *column = view->CreateColumn(QStringLiteral("grdListMainView") + QLatin1String(field));
        column->SetFieldName(QLatin1String(field));
    }
    auto priorities = std::make_unique<TcxImageComboBoxProperties>();
    priorities->SetItems({{QStringLiteral("Low"), 0, -1}, {QStringLiteral("Normal"), 2, -1},
                          {QStringLiteral("Highest"), 4, -1}});
    view->FindItemByName(QStringLiteral("grdListMainViewC_Priority"))->SetProperties(std::move(priorities));
    view->SetDataSource(&source);
    grid.resize(600, 300);
    grid.show();
    // Opens the cell of record 0 for AField through EditInPlace, lets AType change the editor when
    // given, and expects the edit to end with Enter. A null AType leaves the value as it is.
    const auto closeWithEnter = [&](const char *AField, const std::function<void(QWidget *)> &AType) {
        TcxCustomGridTableItem *column = view->FindItemByName(QStringLiteral("grdListMainView") + QLatin1String(AField));
        const QModelIndex cell = view->SiteIndex(0, view->Model()->ColumnOf(column));
        EXPECT_TRUE(EditInPlace(view->TableSite(), cell, AType));
    };
    for (const char *field : {"C_Name", "C_City", "C_Priority", "C_Private", "C_Count"}) {
        SCOPED_TRACE(field);
        closeWithEnter(field, nullptr);
        EXPECT_EQ(data.State(), TDataSetState::dsBrowse);
        EXPECT_FALSE(data.Modified());
    }
    // Closing the City editor on the empty text kept NULL and did not write an empty string.
    EXPECT_TRUE(data.FieldByName(u"C_City")->IsNull());

    // A typed value is written, and the data set is left in edit state and marked modified until
    // the test posts.
    closeWithEnter("C_Name", [](QWidget *AEditor) {
        auto *line = qobject_cast<QLineEdit *>(AEditor);
        ASSERT_NE(line, nullptr);
        line->setText(QStringLiteral("Mills"));
    });
    EXPECT_EQ(data.State(), TDataSetState::dsEdit);
    EXPECT_TRUE(data.Modified());
    EXPECT_EQ(data.FieldByName(u"C_Name")->AsString(), QStringLiteral("Mills"));
    data.Post();
    view->SetDataSource(nullptr);
}

TEST(GridTableViewTest, ItemsPublishTheirSettingsByName)
{
    TContactGrid grid;
    TcxCustomGridTableItem *name = grid.Column("C_Name");
    // QObject::setProperty returns true here only because these names are declared properties of
    // the item and its Options object, which is reached as a QObject through the "Options"
    // property.
    EXPECT_TRUE(name->setProperty("Width", 99));
    EXPECT_EQ(name->Width(), 99);
    EXPECT_TRUE(name->setProperty("VisibleForCustomization", false));
    EXPECT_FALSE(name->VisibleForCustomization());
    auto *options = name->property("Options").value<QObject *>();
    ASSERT_NE(options, nullptr);
    EXPECT_TRUE(options->setProperty("HorzSizing", false));
    EXPECT_FALSE(name->Options()->HorzSizing());
    // Sorting, Editing and Focusing are all on by default.
    for (const char *option : {"Sorting", "Editing", "Focusing"})
        EXPECT_TRUE(options->property(option).toBool()) << option;
}

// Keys typed into an in-place editor are the editor's: the Enter that ends
// the edit is no KeyDown of the view, which tells EditSubmitted once the
// value is in the record (left to its owner to post). Enter on the view
// itself is a KeyDown; an edit given up with Escape, or left by the focus,
// submits nothing.
TEST(GridTableViewTest, TheEnterThatEndsAnEditIsTheEditorsAndSubmitsIt)
{
    TContactGrid grid;
    // The window must be active so that the focus moves and key clicks below reach the table and
    // its editors.
    grid.Grid.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&grid.Grid));
    QStringList heard;
    QObject::connect(grid.View, &TcxCustomGridTableView::KeyDown, [&](QKeyEvent *AEvent) {
        heard << QStringLiteral("key %1").arg(QKeySequence(AEvent->key()).toString());
    });
    // The handler reads the field when the signal arrives, so "submitted Lugano" shows the value
    // was already in the record.
    QObject::connect(grid.View, &TcxCustomGridTableView::EditSubmitted, [&] {
        heard << QStringLiteral("submitted %1").arg(grid.Data->FieldByName(u"C_City")->AsString());
    });
    QTableView *site = grid.View->TableSite();
    const QModelIndex city = grid.View->SiteIndex(2, grid.View->Model()->ColumnOf(grid.Column("C_City")));
    const auto type = [](const QString &AText) {
        return [AText](QWidget *AEditor) {
            auto *line = qobject_cast<QLineEdit *>(AEditor);
            ASSERT_NE(line, nullptr);
            line->setText(AText);
        };
    };

    EXPECT_TRUE(EditInPlace(site, city, type(QStringLiteral("Lugano"))));
    // Only the submit was heard; the Enter that closed the editor sent no KeyDown.
    EXPECT_EQ(heard.join(u'|').toStdString(), "submitted Lugano");
    EXPECT_EQ(grid.Data->State(), TDataSetState::dsEdit);
    EXPECT_TRUE(site->hasFocus());
    grid.Data->Post();

    heard.clear();
    QTest::keyClick(site, Qt::Key_Return);
    EXPECT_EQ(heard.join(u'|').toStdString(), "key Return");

    struct TEnd
    {
        const char *Name;
        std::function<void(QWidget *)> Run;
        const char *City;
    };
    QLineEdit elsewhere(&grid.Grid);
    elsewhere.show();
    // Escape keeps the earlier posted Lugano. Moving the focus away puts the typed Sion in the
    // field. Neither sends EditSubmitted.
    const TEnd ends[] = {
        {"Escape", [](QWidget *AEditor) { QTest::keyClick(AEditor, Qt::Key_Escape); }, "Lugano"},
        {"the focus elsewhere", [&](QWidget *) { elsewhere.setFocus(); }, "Sion"},
    };
    for (const TEnd &end : ends) {
        SCOPED_TRACE(end.Name);
        heard.clear();
        site->setFocus();
        site->setCurrentIndex(city);
        site->edit(city);
        QWidget *editor = site->indexWidget(city);
        ASSERT_NE(editor, nullptr);
        type(QStringLiteral("Sion"))(editor);
        end.Run(editor);
        EXPECT_TRUE(QTest::qWaitFor([&] { return site->indexWidget(city) == nullptr; }, 10000));
        QCoreApplication::processEvents();
        EXPECT_EQ(heard.join(u'|').toStdString(), "");
        EXPECT_EQ(grid.Data->FieldByName(u"C_City")->AsString(), QLatin1String(end.City));
    }
    // Cancel drops the Sion still pending from the focus-out case.
    grid.Data->Cancel();
}

// A move the data set refuses (the pending change of its row cannot be
// posted) leaves the focus and the highlight on the row being edited, after
// a click on another row as after Down; the view tells the error, unless it
// is an abort (which has said why itself).
TEST(GridTableViewTest, AMoveTheDataSetRefusesLeavesTheFocusAndTheHighlightOnTheEditedRow)
{
    // Used as the before-post hook. It throws EAbort when Abort is set and an Exception with a
    // message otherwise, so any post, and with it any move off the edited row, fails.
    struct TRefuser
    {
        bool Abort = false;
        void Refuse(TDataSet *)
        {
            if (Abort)
                throw EAbort();
            throw Exception(QStringLiteral("The city is not known."));
        }
    } refuser;
    TContactGrid grid;
    grid.Grid.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&grid.Grid));
    QStringList told;
    QObject::connect(grid.View, &TcxCustomGridTableView::RecordMoveFailed,
                     [&](const QString &AMessage) { told << AMessage; });
    QTableView *site = grid.View->TableSite();
    site->setFocus();
    grid.View->SetFocusedRecordIndex(0);
    grid.View->SelectRecord(0);
    grid.Data->Edit();
    grid.Data->FieldByName(u"C_City")->SetAsString(QStringLiteral("Thun"));
    // The hook is set after the pending change, so only the moves below try to post.
    grid.Data->SetBeforePost(TDataSetNotifyEvent(&refuser, &TRefuser::Refuse));

    struct TMove
    {
        const char *Name;
        bool Abort;
        std::function<void()> Run;
        const char *Told;
    };
    const TMove moves[] = {
        {"a click on the third row, an error", false,
         [&] {
             QTest::mouseClick(site->viewport(), Qt::LeftButton, {},
                               site->visualRect(grid.View->SiteIndex(2, 0)).center());
         },
         "The city is not known."},
        {"Down, an abort", true, [&] { QTest::keyClick(site, Qt::Key_Down); }, ""},
    };
    for (const TMove &move : moves) {
        SCOPED_TRACE(move.Name);
        refuser.Abort = move.Abort;
        told.clear();
        move.Run();
        QCoreApplication::processEvents();
        // After each refused move the focus, the table's current index and the selection all stay
        // on record 0, and the data set stays in edit state at RecNo 1. RecordMoveFailed carries
        // the message only for the Exception; an EAbort sends nothing.
        EXPECT_EQ(grid.View->FocusedRecordIndex(), 0);
        EXPECT_EQ(site->currentIndex().row(), 0);
        EXPECT_EQ(grid.View->SelectedRecordIndexes(), QList<int>{0});
        EXPECT_EQ(grid.Data->State(), TDataSetState::dsEdit);
        EXPECT_EQ(grid.Data->RecNo(), 1);
        EXPECT_EQ(told.join(u'|').toStdString(), move.Told);
    }
    // Clears the hook before Cancel, so nothing after this point runs the refuser.
    grid.Data->SetBeforePost(TDataSetNotifyEvent());
    grid.Data->Cancel();
}
