/*
 * Tests a vertical grid that shows the current record as one line per field, grouped under
 * category lines. MakeVerticalGridPeople loads two people: Miller with a phone and priority 4, and
 * Adams with a null phone and priority 2. TPeopleGrid creates its categories and editor rows as
 * member initializers, gives the priority row combo items that turn 2 and 4 into captions, then
 * attaches the source and shows the grid. The tests cover displayed values, in-place editing, the
 * header width's minimum and fitting, a dragged border, which lines get rewritten, and how Enter
 * and Escape end an edit. CaptionRoom, CaptionNeed and CutCaptions measure captions against the
 * view, and DragBorder drives the mouse over the header border.
 */
#include "platform/dataset/DataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Field.h"
#include "platform/grid/ImageComboBoxEditProperties.h"
#include "platform/verticalgrid/VerticalGrid.h"
#include "platform/verticalgrid/VerticalGridRow.h"
#include "tests/support/InPlaceEditor.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QSet>
#include <QtGui/QFontMetrics>
#include <QtGui/QMouseEvent>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace VerticalGridTest {

std::unique_ptr<TDataSet> MakeVerticalGridPeople()
{
    auto ds = std::make_unique<TDataSet>();
    ds->FieldDefs().Add(QStringLiteral("C_Name"), TFieldType::ftString, 40);
    ds->FieldDefs().Add(QStringLiteral("C_Phone"), TFieldType::ftString, 40);
    ds->FieldDefs().Add(QStringLiteral("C_Priority"), TFieldType::ftInteger);
    ds->Open();
    ds->BeginLoad();
    ds->LoadRow({QStringLiteral("Miller"), QStringLiteral("555-1"), 4});
    // Variant() leaves Adams's phone null, and the grid shows that as empty text.
    ds->LoadRow({QStringLiteral("Adams"), Variant(), 2});
    ds->EndLoad();
    return ds;
}

// A grid with a category "General" over name and priority, "Phones" over the phone.
struct TPeopleGrid
{
    // The members build in declaration order: each category is created before the editor rows that
    // take it as their parent.
    std::unique_ptr<TDataSet> Data = MakeVerticalGridPeople();
    TDataSource Source{Data.get()};
    TcxVerticalGrid Grid;
    TcxCategoryRow *General = Grid.CreateCategoryRow(QStringLiteral("catGeneral"), QStringLiteral("General"));
    TcxEditorRow *Name = Grid.CreateEditorRow(QStringLiteral("grdAllFieldsC_Name"), QStringLiteral("Name"),
                                              QStringLiteral("C_Name"), General);
    TcxEditorRow *Priority = Grid.CreateEditorRow(QStringLiteral("grdAllFieldsC_Priority"),
                                                  QStringLiteral("Importance"), QStringLiteral("C_Priority"), General);
    TcxCategoryRow *Phones = Grid.CreateCategoryRow(QStringLiteral("catPhones"), QStringLiteral("Phones"));
    TcxEditorRow *Phone = Grid.CreateEditorRow(QStringLiteral("grdAllFieldsC_Phone"), QStringLiteral("Phone"),
                                               QStringLiteral("C_Phone"), Phones);

    TPeopleGrid()
    {
        auto priorities = std::make_unique<TcxImageComboBoxProperties>();
        // The first two members of each item pair a caption with a stored value: 2 shows as
        // "Normal" and 4 as "Highest".
        priorities->SetItems({{QStringLiteral("Normal"), 2, -1}, {QStringLiteral("Highest"), 4, -1}});
        Priority->SetProperties(std::move(priorities));
        // The source is attached only after every row and its properties exist.
        Grid.SetDataSource(&Source);
        Grid.resize(300, 200);
        Grid.show();
    }
    // The grid leaves the source before the fixture's members are destroyed.
    ~TPeopleGrid() { Grid.SetDataSource(nullptr); }
};

} // namespace VerticalGridTest

using namespace VerticalGridTest;

TEST(VerticalGridTest, RowsShowTheCurrentRecordUnderTheirCategories)
{
    TPeopleGrid grid;
    // Two category rows plus three editor rows give 5.
    EXPECT_EQ(grid.Grid.RowCount(), 5);
    // An upper-case name still finds the row, so the lookup ignores case.
    EXPECT_EQ(grid.Grid.FindRow(QStringLiteral("GRDALLFIELDSC_PHONE")), grid.Phone);
    EXPECT_EQ(grid.Phone->Parent(), grid.Phones);
    EXPECT_EQ(grid.Phone->TreeItem()->parent(), grid.Phones->TreeItem());
    EXPECT_TRUE(grid.Phones->TreeItem()->isFirstColumnSpanned());
    // Column 1 of a row's tree item holds the value and column 0 the caption.
    EXPECT_EQ(grid.Name->TreeItem()->text(1), QStringLiteral("Miller"));
    // The stored 4 is shown through the combo items as its caption.
    EXPECT_EQ(grid.Priority->TreeItem()->text(1), QStringLiteral("Highest"));

    // Moving the data set is enough; the rows follow the new current record.
    grid.Data->Next();
    EXPECT_EQ(grid.Name->TreeItem()->text(1), QStringLiteral("Adams"));
    EXPECT_EQ(grid.Grid.RowDisplayText(grid.Phone), QString());
    EXPECT_EQ(grid.Priority->TreeItem()->text(1), QStringLiteral("Normal"));

    grid.Phone->SetVisible(false);
    EXPECT_TRUE(grid.Phone->TreeItem()->isHidden());
    // With no source the value texts are empty.
    grid.Grid.SetDataSource(nullptr);
    EXPECT_EQ(grid.Name->TreeItem()->text(1), QString());
    if (qEnvironmentVariableIsSet("QAB_SAVE_SHOTS")) {
        // The source is attached again before the grab, so the saved picture shows values.
        grid.Grid.SetDataSource(&grid.Source);
        grid.Grid.grab().save(QDir::temp().filePath(QStringLiteral("vertical-grid.png")));
    }
}

TEST(VerticalGridTest, ValuesAreEditedInPlaceUnlessReadOnly)
{
    TPeopleGrid grid;
    // SetRowValue returns true and leaves the record in edit without posting it.
    EXPECT_TRUE(grid.Grid.SetRowValue(grid.Phone, QStringLiteral("555-9")));
    EXPECT_EQ(grid.Data->State(), TDataSetState::dsEdit);
    EXPECT_EQ(grid.Phone->TreeItem()->text(1), QStringLiteral("555-9"));
    // Empty text stores a null, not an empty string.
    EXPECT_TRUE(grid.Grid.SetRowValue(grid.Phone, QString()));   // empty text clears
    EXPECT_TRUE(grid.Data->FieldByName(u"C_Phone")->IsNull());
    grid.Data->Post();

    QAbstractItemDelegate *delegate = grid.Grid.Tree()->itemDelegate();
    const QModelIndex value = grid.Grid.Tree()->indexFromItem(grid.Name->TreeItem(), 1);
    const QModelIndex header = grid.Grid.Tree()->indexFromItem(grid.Name->TreeItem(), 0);
    // Only the value column gets an editor; the caption column and a grid with editing off get
    // none.
    std::unique_ptr<QWidget> editor(delegate->createEditor(grid.Grid.Tree()->viewport(), {}, value));
    EXPECT_NE(editor, nullptr);
    EXPECT_EQ(delegate->createEditor(grid.Grid.Tree()->viewport(), {}, header), nullptr);
    grid.Grid.SetEditing(false);
    EXPECT_EQ(delegate->createEditor(grid.Grid.Tree()->viewport(), {}, value), nullptr);
    grid.Grid.SetEditing(true);
    // On a read-only data set, SetRowValue refuses and returns false.
    grid.Data->SetReadOnly(true);
    EXPECT_FALSE(grid.Grid.SetRowValue(grid.Name, QStringLiteral("X")));
}

TEST(VerticalGridTest, TheRowHeaderWidthKeepsItsMinimum)
{
    TPeopleGrid grid;
    // A width below the minimum is raised to it, so 10 becomes 40, while 150 is kept as set.
    grid.Grid.SetRowHeaderMinWidth(40);
    grid.Grid.SetRowHeaderWidth(10);
    EXPECT_EQ(grid.Grid.RowHeaderWidth(), 40);
    grid.Grid.SetRowHeaderWidth(150);
    EXPECT_EQ(grid.Grid.RowHeaderWidth(), 150);

    // Freeing a category keeps the rows under it.
    delete grid.Phones;
    // Deleting the category drops the count from 5 to 4 and leaves its phone row at the top level.
    EXPECT_EQ(grid.Grid.RowCount(), 4);
    EXPECT_EQ(grid.Phone->Parent(), nullptr);
    EXPECT_EQ(grid.Phone->TreeItem()->parent(), nullptr);
    grid.Grid.ClearRows();
    EXPECT_EQ(grid.Grid.RowCount(), 0);
}

namespace VerticalGridTest {

// The room a row's caption has on its line and the room its text needs in
// its font, with the view's margins on either side.
int CaptionRoom(const TcxVerticalGrid &AGrid, const TcxCustomRow *ARow)
{
    // An item that is not laid out (its rect has no width) has no room, so it counts as 0.
    return AGrid.Tree()->visualItemRect(ARow->TreeItem()).width() > 0
               ? AGrid.Tree()->visualRect(AGrid.Tree()->indexFromItem(ARow->TreeItem(), 0)).width()
               : 0;
}

int CaptionNeed(const TcxVerticalGrid &AGrid, const TcxCustomRow *ARow)
{
    // Needed room is the text advance plus the style's focus-frame margin plus one on each side;
    // with an advance of 100 and a metric of 2 that is 106.
    const int margin = AGrid.Tree()->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, AGrid.Tree()) + 1;
    return QFontMetrics(ARow->TreeItem()->font(0)).horizontalAdvance(ARow->Caption()) + 2 * margin;
}

// The captions of the editor rows that do not show whole.
QStringList CutCaptions(const TcxVerticalGrid &AGrid)
{
    QStringList cut;
    for (int i = 0; i < AGrid.RowCount(); ++i) {
        const TcxCustomRow *row = AGrid.Rows(i);
        // Category lines and hidden rows are skipped, and so are rows whose caption fits.
        if (!row->IsCategory() && row->Visible() && CaptionRoom(AGrid, row) < CaptionNeed(AGrid, row))
            cut << row->Caption();
    }
    return cut;
}

void DragBorder(TcxVerticalGrid &AGrid, int AFromX, int AToX)
{
    QWidget *viewport = AGrid.Tree()->viewport();
    // The y of row 1, the Name line, puts the press on a data line rather than on a category,
    // which spans both columns.
    const int y = AGrid.Tree()->visualItemRect(AGrid.Rows(1)->TreeItem()).center().y();
    QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(AFromX, y));
    // The move event reports the left button as held, so the view sees a drag between the press
    // and the release.
    QMouseEvent move(QEvent::MouseMove, QPointF(AToX, y), viewport->mapToGlobal(QPointF(AToX, y)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &move);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(AToX, y));
}

} // namespace VerticalGridTest

TEST(VerticalGridTest, CaptionsShowWholeWhileTheValuesKeepTheirRoom)
{
    TPeopleGrid grid;
    // Bold captions are wider, so fitting them needs more header room.
    grid.Grid.SetRowHeaderBold(true);
    grid.Name->SetCaption(QStringLiteral("Street (Business)"));
    grid.Phone->SetCaption(QStringLiteral("Country/Region (Business)"));
    grid.Grid.resize(600, 300);
    QCoreApplication::processEvents();
    EXPECT_TRUE(CutCaptions(grid.Grid).isEmpty()) << CutCaptions(grid.Grid).join(u'|').toStdString();
    // The shown width grows past the stored 120 to fit the captions, while RowHeaderWidth keeps
    // the width that was set.
    EXPECT_GT(grid.Grid.ShownRowHeaderWidth(), 120);
    EXPECT_EQ(grid.Grid.RowHeaderWidth(), 120) << "the width set (and stored) stays";

    // A longer caption (another language) widens the headers again.
    grid.Priority->SetCaption(QStringLiteral("Last Modification Time of the Record"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(CutCaptions(grid.Grid).isEmpty()) << CutCaptions(grid.Grid).join(u'|').toStdString();

    // In a narrow grid the values keep a third of it.
    grid.Grid.resize(240, 300);
    QCoreApplication::processEvents();
    const int room = grid.Grid.Tree()->viewport()->width();
    // With a viewport 240 wide, the headers get at most 160 and the values at least 79; the minus
    // one allows for rounding.
    EXPECT_LE(grid.Grid.ShownRowHeaderWidth(), room * 2 / 3);
    EXPECT_GE(grid.Grid.Tree()->columnWidth(1), room / 3 - 1);

    // A width set wider than the captions need is kept.
    grid.Grid.resize(600, 300);
    grid.Grid.SetRowHeaderWidth(380);
    QCoreApplication::processEvents();
    // 380 is below two thirds of 600 (400), so the width that was set is shown as it is.
    EXPECT_EQ(grid.Grid.ShownRowHeaderWidth(), 380);
}

TEST(VerticalGridTest, ABorderTheUserDragsStaysWhereItWasPut)
{
    TPeopleGrid grid;
    grid.Name->SetCaption(QStringLiteral("Street (Business)"));
    grid.Grid.resize(600, 300);
    QCoreApplication::processEvents();
    const int fitted = grid.Grid.ShownRowHeaderWidth();
    // The drag starts at the fitted border and ends at 70; the shown and stored widths both become
    // 70 and stay there after a resize and a caption change.
    DragBorder(grid.Grid, fitted, 70);
    EXPECT_EQ(grid.Grid.ShownRowHeaderWidth(), 70);
    EXPECT_EQ(grid.Grid.RowHeaderWidth(), 70);
    grid.Grid.resize(640, 300);
    grid.Phone->SetCaption(QStringLiteral("Business Phone 2"));
    QCoreApplication::processEvents();
    EXPECT_EQ(grid.Grid.ShownRowHeaderWidth(), 70);
}

TEST(VerticalGridTest, OnlyTheRowsOfWhatChangedInTheCurrentRecordAreWrittenAgain)
{
    TPeopleGrid grid;
    QTreeWidget *tree = grid.Grid.Tree();
    // Each dataChanged signal carries its top-left index first, which is read below to find the
    // line that was written.
    QSignalSpy changed(tree->model(), &QAbstractItemModel::dataChanged);
    // The lines written since the spy started.
    const auto writtenLines = [&] {
        QSet<QTreeWidgetItem *> lines;
        for (const QList<QVariant> &signal : std::as_const(changed))
            lines.insert(tree->itemFromIndex(signal.at(0).toModelIndex()));
        changed.clear();
        return lines;
    };
    // Records saved or changed elsewhere while Miller stays the current one.
    const auto elsewhere = [&](const std::function<void()> &AChange) {
        // With the controls disabled and the bookmark restored, the grid sees no move away from
        // Miller.
        grid.Data->DisableControls();
        const TBookmark current = grid.Data->GetBookmark();
        AChange();
        grid.Data->GotoBookmark(current);
        grid.Data->EnableControls();
    };

    elsewhere([&] {
        grid.Data->Append();
        grid.Data->FieldByName(u"C_Name")->SetAsString(QStringLiteral("Young"));
        grid.Data->FieldByName(u"C_Priority")->SetAsInteger(2);
        grid.Data->Post();
    });
    elsewhere([&] {
        grid.Data->SetRecNo(2);
        grid.Data->Edit();
        grid.Data->FieldByName(u"C_Name")->SetAsString(QStringLiteral("Addams"));
        grid.Data->Post();
    });
    // Appending and editing other records writes no line of the current record.
    EXPECT_TRUE(writtenLines().isEmpty());
    EXPECT_EQ(grid.Name->TreeItem()->text(1), QStringLiteral("Miller"));

    // The current record's phone written, then the record posted: the
    // phone's line alone shows something new.
    grid.Data->Edit();
    grid.Data->FieldByName(u"C_Phone")->SetAsString(QStringLiteral("555-2"));
    grid.Data->Post();
    // Edit and Post together rewrite only the phone's line.
    EXPECT_EQ(writtenLines(), QSet<QTreeWidgetItem *>{grid.Phone->TreeItem()});
    EXPECT_EQ(grid.Phone->TreeItem()->text(1), QStringLiteral("555-2"));

    // The current record changed while the controls were off, and another
    // record made current: each time the values are that record's.
    elsewhere([&] {
        grid.Data->Edit();
        grid.Data->FieldByName(u"C_Name")->SetAsString(QStringLiteral("Mueller"));
        grid.Data->Post();
    });
    // Once the controls are enabled again, the change made while they were off shows.
    EXPECT_EQ(grid.Name->TreeItem()->text(1), QStringLiteral("Mueller"));
    // Last is the appended Young: priority 2 shows as "Normal", and the phone, never set, as
    // empty.
    grid.Data->Last();
    EXPECT_EQ(grid.Name->TreeItem()->text(1), QStringLiteral("Young"));
    EXPECT_EQ(grid.Priority->TreeItem()->text(1), QStringLiteral("Normal"));
    EXPECT_EQ(grid.Phone->TreeItem()->text(1), QString());
}

// An editor of the pane closed with Enter on the value its line holds
// writes nothing: the record is not even put into edit. A NULL shows as the
// empty text and stays NULL; a number shown as a text stays that number.
TEST(VerticalGridTest, AnEditorClosedOnTheValueItsLineHoldsWritesNothing)
{
    TPeopleGrid grid;
    QTreeWidget *tree = grid.Grid.Tree();
    // Adams's phone is null, which is the case the test checks.
    grid.Data->Next();   // Adams, without a phone
    // A second row on C_Priority without combo properties, so it shows the plain number.
    TcxEditorRow *number = grid.Grid.CreateEditorRow(QStringLiteral("grdAllFieldsC_PriorityNumber"),
                                                     QStringLiteral("Number"), QStringLiteral("C_Priority"),
                                                     grid.General);
    for (TcxEditorRow *row : {grid.Name, grid.Phone, grid.Priority, number}) {
        // The trace names the row, so a failure says which line wrote something.
        SCOPED_TRACE(row->Name().toStdString());
        EXPECT_TRUE(EditInPlace(tree, tree->indexFromItem(row->TreeItem(), 1)));
        EXPECT_EQ(grid.Data->State(), TDataSetState::dsBrowse);
        EXPECT_FALSE(grid.Data->Modified());
    }
    // The phone is still null, not an empty string.
    EXPECT_TRUE(grid.Data->FieldByName(u"C_Phone")->IsNull());

    // A value typed is written as before.
    EXPECT_TRUE(grid.Grid.SetRowValue(grid.Phone, QStringLiteral("555-3")));
    EXPECT_EQ(grid.Data->State(), TDataSetState::dsEdit);
    EXPECT_TRUE(grid.Data->Modified());
    grid.Data->Post();
}

// Enter that ends an edit of a line tells EditSubmitted once the value is
// in the record (left to the pane's owner to post); Escape submits nothing.
TEST(VerticalGridTest, EnterThatEndsAnEditSubmitsIt)
{
    TPeopleGrid grid;
    QTreeWidget *tree = grid.Grid.Tree();
    QStringList heard;
    QObject::connect(&grid.Grid, &TcxVerticalGrid::EditSubmitted,
                     [&] { heard << grid.Data->FieldByName(u"C_Phone")->AsString(); });
    const QModelIndex phone = tree->indexFromItem(grid.Phone->TreeItem(), 1);
    EXPECT_TRUE(EditInPlace(tree, phone, [](QWidget *AEditor) {
        auto *line = qobject_cast<QLineEdit *>(AEditor);
        ASSERT_NE(line, nullptr);
        line->setText(QStringLiteral("555-7"));
    }, true));
    EXPECT_EQ(heard.join(u'|').toStdString(), "555-7");
    // Submitting does not post; the record stays in edit.
    EXPECT_EQ(grid.Data->State(), TDataSetState::dsEdit);
    grid.Data->Post();

    heard.clear();
    tree->setCurrentIndex(phone);
    // F2 opens the editor on the current index, and Escape then closes it.
    QTest::keyClick(tree, Qt::Key_F2);
    auto *line = qobject_cast<QLineEdit *>(tree->indexWidget(phone));
    ASSERT_NE(line, nullptr);
    line->setText(QStringLiteral("555-8"));
    QTest::keyClick(line, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(heard.join(u'|').toStdString(), "");
    // After Escape nothing is heard and the field keeps the earlier 555-7.
    EXPECT_EQ(grid.Data->FieldByName(u"C_Phone")->AsString(), QStringLiteral("555-7"));
}
