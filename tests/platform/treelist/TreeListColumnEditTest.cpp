// Columns reach the header; cells are edited in place only where the tree
// list, the column and the data set allow it; a value the data set refuses
// leaves the row as it was; check boxes are the style's and tell their change.
#include "TreeListTestTasks.h"

#include "platform/core/DateTime.h"
#include "platform/core/NullValues.h"
#include "platform/treelist/TreeListDataModel.h"
#include "tests/support/ScopedTimeZone.h"

#include <QtCore/QCoreApplication>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionViewItem>

#include <gtest/gtest.h>

using TreeListTestTasks::TTaskTree;

namespace TreeListColumnEditTest {

TEST(TreeListColumns, LayoutReachesTheHeaderAndComesBack)
{
    TTaskTree tree;
    QHeaderView *header = tree.Tree.header();
    TcxTreeListColumn *priority = tree.Column("C_Priority");
    TcxTreeListColumn *id = tree.Column("C_ID");
    // The names are given in other letter case than the fields, so both lookups must match
    // regardless of case.
    EXPECT_EQ(tree.Tree.ColumnByName(QStringLiteral("TLTASKSC_priority")), priority);
    EXPECT_EQ(tree.Tree.ColumnByFieldName(QStringLiteral("c_id")), id);
    // Header sections follow model columns: 0 is the subject, 1 the priority, 2 the ID, and they
    // keep those numbers after columns move.
    EXPECT_EQ(tree.Tree.DataModel()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Priority"));

    priority->SetWidth(77);
    priority->SetCaption(QStringLiteral("Prio"));
    id->SetVisible(false);
    // Position counts hidden columns too: the hidden ID goes first, which pushes priority to
    // position 2.
    id->SetPosition(0);
    EXPECT_EQ(header->sectionSize(1), 77);
    EXPECT_EQ(tree.Tree.DataModel()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Prio"));
    EXPECT_TRUE(header->isSectionHidden(2));
    EXPECT_EQ(tree.Tree.VisibleColumnCount(), 2);
    EXPECT_EQ(tree.Tree.ColumnsByPosition(), (QList<TcxTreeListColumn *>{id, tree.Column("C_Subject"), priority}));
    EXPECT_EQ(priority->Position(), 2);

    // What the user does in the header is what the columns answer.
    header->resizeSection(1, 120);
    EXPECT_EQ(priority->Width(), 120);
    // The section is moved by visual index; the column reads the header's new order back as its
    // position.
    header->moveSection(header->visualIndex(1), 0);
    EXPECT_EQ(priority->Position(), 0);
    tree.Tree.BeginUpdate();
    // Set inside an update, the width is held back; at EndUpdate 5 comes back as 10, so the width
    // is raised to a floor before it reaches the header.
    priority->SetWidth(5);
    EXPECT_EQ(header->sectionSize(1), 120);   // waits for the update's end
    tree.Tree.EndUpdate();
    EXPECT_EQ(priority->Width(), 10);
    EXPECT_EQ(header->sectionSize(1), 10);

    // A header click sorts by that column, a second click turns the order; Shift adds a column.
    const QPoint subjectHeader(header->sectionViewportPosition(0) + 5, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, subjectHeader);
    EXPECT_EQ(tree.Shape(), QStringLiteral("4(5 6) 1(2(3)) 7"));
    // The second order is the first reversed at every level, children included: "4(5 6)" becomes
    // "4(6 5)".
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, subjectHeader);
    EXPECT_EQ(tree.Column("C_Subject")->SortOrder(), TcxDataSortOrder::soDescending);
    EXPECT_EQ(tree.Shape(), QStringLiteral("7 1(2(3)) 4(6 5)"));
    const QPoint priorityHeader(header->sectionViewportPosition(1) + 3, header->height() / 2);
    // Shift adds priority as a second sort column instead of replacing the subject sort.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::ShiftModifier, priorityHeader);
    EXPECT_EQ(tree.Tree.SortedColumnCount(), 2);

    // Deleting a sorted column also removes it from the sort (2 to 1) and from the model.
    tree.Tree.DeleteColumn(tree.Column("C_Subject"));
    EXPECT_EQ(tree.Tree.ColumnCount(), 2);
    EXPECT_EQ(tree.Tree.SortedColumnCount(), 1);
    EXPECT_EQ(tree.Tree.DataModel()->columnCount(), 2);
    tree.Tree.DeleteAllColumns();
    EXPECT_EQ(tree.Tree.DataModel()->columnCount(), 0);
    // With no columns left the tree still holds all 7 nodes.
    EXPECT_EQ(tree.Tree.AbsoluteCount(), 7);
}

// The stretch column takes the width the other columns leave; its own width
// (what a stored layout keeps) stays as set, and it never shows narrower.
TEST(TreeListColumns, TheStretchColumnFillsTheRoomTheOthersLeave)
{
    TTaskTree tree;
    QHeaderView *header = tree.Tree.header();
    TcxTreeListColumn *subject = tree.Column("C_Subject");
    subject->SetWidth(90);
    tree.Column("C_Priority")->SetWidth(70);
    // The other columns take 70 + 60 = 130, so a viewport 580 wide shows the subject 450 wide.
    tree.Column("C_ID")->SetWidth(60);
    // Sum of the visible sections, which must equal the viewport width exactly: no gap and no
    // overflow.
    const auto shown = [header] {
        int width = 0;
        for (int i = 0; i < header->count(); ++i)
            width += header->isSectionHidden(i) ? 0 : header->sectionSize(i);
        return width;
    };
    tree.Tree.SetStretchColumn(subject);
    for (const int width : {600, 800, 450}) {
        tree.Tree.resize(width, 300);
        // Lets the resize reach the header before anything is measured.
        QCoreApplication::processEvents();
        const int room = tree.Tree.viewport()->width();
        EXPECT_EQ(header->sectionSize(0), room - 130) << width;
        EXPECT_EQ(shown(), room) << width;
        EXPECT_EQ(subject->Width(), 90) << width;
    }
    // The user widens another column, or it goes: the stretch column follows.
    header->resizeSection(1, 170);
    EXPECT_EQ(shown(), tree.Tree.viewport()->width());
    tree.Column("C_ID")->SetVisible(false);
    // With the ID hidden only priority's 170 is left beside the stretch column.
    EXPECT_EQ(header->sectionSize(0), tree.Tree.viewport()->width() - 170);
    // No room left: its own width.
    tree.Tree.resize(200, 300);
    QCoreApplication::processEvents();
    EXPECT_EQ(header->sectionSize(0), 90);
    // Given up: its own width again.
    tree.Tree.resize(600, 300);
    QCoreApplication::processEvents();
    tree.Tree.SetStretchColumn(nullptr);
    // Without a stretch column it shows 90 even where stretching would give more.
    EXPECT_EQ(header->sectionSize(0), 90);
}

TEST(TreeListEditing, CellsAreEditableOnlyWhereAllowed)
{
    struct TCase
    {
        const char *Name;
        bool TreeEditing;
        bool ColumnReadOnly;
        bool DataSetReadOnly;
        bool Editable;
    };
    // Editing needs all three to allow it; any single refusal removes ItemIsEditable, makes
    // setData return false and leaves "Build" in place.
    const TCase cases[] = {
        {"all allow", true, false, false, true},
        {"tree read-only", false, false, false, false},
        {"column read-only", true, true, false, false},
        {"data set read-only", true, false, true, false},
    };
    for (const TCase &test : cases) {
        SCOPED_TRACE(test.Name);
        // A fresh tree per case, so no setting carries over to the next case.
        TTaskTree tree;
        tree.Tree.SetEditing(test.TreeEditing);
        tree.Column("C_Subject")->SetReadOnly(test.ColumnReadOnly);
        tree.Data->SetReadOnly(test.DataSetReadOnly);
        const QModelIndex cell = tree.Tree.DataModel()->IndexOfNode(tree.Node(4), 0);
        EXPECT_EQ(bool(tree.Tree.DataModel()->flags(cell) & Qt::ItemIsEditable), test.Editable);
        EXPECT_EQ(tree.Tree.DataModel()->setData(cell, QStringLiteral("Erect")), test.Editable);
        EXPECT_EQ(tree.Node(4)->Texts(tree.Column("C_Subject")),
                  test.Editable ? QStringLiteral("Erect") : QStringLiteral("Build"));
    }
}

TEST(TreeListEditing, TypedValueIsStoredOrTheRowStaysAsItWas)
{
    TTaskTree tree;
    tree.Tree.setFocus();
    tree.Node(7)->SetFocused(true);
    const QModelIndex cell = tree.Tree.DataModel()->IndexOfNode(tree.Node(7), 0);
    tree.Tree.edit(cell);
    QWidget *editor = tree.Tree.indexWidget(cell);
    ASSERT_NE(editor, nullptr);
    // Ctrl+A selects the old text, so the typed text replaces it instead of being added to it.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, QStringLiteral("Deliver"));
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate commits with a queued call.
    EXPECT_TRUE(QTest::qWaitFor([&] { return tree.Tree.indexWidget(cell) == nullptr; }, 10000));
    // Back in browse means the row was posted, not left in edit.
    EXPECT_EQ(tree.Data->State(), TDataSetState::dsBrowse);
    ASSERT_TRUE(tree.Data->Locate(QStringLiteral("C_ID"), 7));
    EXPECT_EQ(tree.Data->FieldByName(QStringLiteral("C_Subject"))->AsString(), QStringLiteral("Deliver"));

    // The refuser hooks the data set's BeforePost (cleared again at the end), so every post fails.
    TreeListTestTasks::TPostRefuser refuser;
    refuser.Install(*tree.Data);
    QSignalSpy failures(tree.Tree.DataModel(), &TcxTreeListDataModel::EditFailed);
    // The refused post emits EditFailed once, cancels the edit so the data set is back in browse,
    // and node 5 keeps "Frame".
    EXPECT_FALSE(tree.Tree.DataModel()->setData(tree.Tree.DataModel()->IndexOfNode(tree.Node(5), 0), QString()));
    EXPECT_EQ(failures.count(), 1);
    EXPECT_EQ(tree.Data->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(tree.Node(5)->Texts(tree.Column("C_Subject")), QStringLiteral("Frame"));
    // The hook is removed before the refuser goes out of scope.
    tree.Data->SetBeforePost(TDataSetNotifyEvent());
}

// A date-time cell is edited as the wall-clock time it holds, whatever the
// local zone: the editor shows it (also one the zone skips), Return without a
// change keeps it, and a new time is stored as chosen.
TEST(TreeListEditing, ADateTimeCellEditsItsWallClockTime)
{
    // Both wall times lie in Berlin; the second falls in the hour skipped when summer time starts,
    // so it exists in no local time.
    TScopedTimeZone zone("Europe/Berlin");
    const QList<QDateTime> walls{QDateTime(QDate(2026, 5, 5), QTime(9, 0)),
                                 QDateTime(QDate(2026, 3, 29), QTime(2, 30))};
    // The tree is built on a data set of its own that adds a date-time field, and takes ownership
    // of it.
    auto data = std::make_unique<TDataSet>();
    data->FieldDefs().Add(QStringLiteral("C_ID"), TFieldType::ftInteger, 0, true);
    data->FieldDefs().Add(QStringLiteral("C_ParentID"), TFieldType::ftInteger);
    data->FieldDefs().Add(QStringLiteral("C_Subject"), TFieldType::ftString, 40, true);
    data->FieldDefs().Add(QStringLiteral("C_Priority"), TFieldType::ftInteger);
    data->FieldDefs().Add(QStringLiteral("C_Due"), TFieldType::ftDateTime);
    data->Open();
    data->BeginLoad();
    for (int id = 1; id <= 2; ++id)
        data->LoadRow({id, Variant(), QStringLiteral("Task %1").arg(id), 1, TDateTimeConv::FromQDateTime(walls.at(id - 1))});
    data->EndLoad();
    TTaskTree tree(std::move(data));
    TcxTreeListColumn *due = tree.Tree.CreateColumn(QStringLiteral("tlTasksC_Due"));
    due->SetFieldName(QStringLiteral("C_Due"));
    tree.Tree.setFocus();
    const auto stored = [&](int AId) {
        // NullDateTime when the ID is not found, so a failed Locate shows as a mismatch instead of
        // reading another row.
        return tree.Data->Locate(QStringLiteral("C_ID"), AId) ? tree.Data->FieldByName(QStringLiteral("C_Due"))->AsDateTime()
                                                              : NullDateTime;
    };
    for (int id = 1; id <= 2; ++id) {
        SCOPED_TRACE(id);
        const QDateTime wall = walls.at(id - 1);
        tree.Node(id)->SetFocused(true);
        const QModelIndex cell = tree.Tree.DataModel()->IndexOfNode(tree.Node(id), tree.Tree.DataModel()->ColumnOf(due));
        tree.Tree.edit(cell);
        auto *editor = qobject_cast<QDateTimeEdit *>(tree.Tree.indexWidget(cell));
        ASSERT_NE(editor, nullptr);
        // The skipped 02:30 must show as 02:30, not moved by the zone to another hour.
        EXPECT_EQ(editor->date(), wall.date());
        EXPECT_EQ(editor->time(), wall.time());
        // Return without a change must store exactly what was loaded; a round trip through local
        // time would move the skipped hour.
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_TRUE(QTest::qWaitFor([&] { return tree.Tree.indexWidget(cell) == nullptr; }, 10000));
        EXPECT_EQ(stored(id), TDateTimeConv::FromQDateTime(wall));

        tree.Tree.edit(cell);
        editor = qobject_cast<QDateTimeEdit *>(tree.Tree.indexWidget(cell));
        ASSERT_NE(editor, nullptr);
        editor->setTime(QTime(10, 30));
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_TRUE(QTest::qWaitFor([&] { return tree.Tree.indexWidget(cell) == nullptr; }, 10000));
        // The expected value is built from the date plus a time of day without QDateTime, so it
        // does not depend on the zone.
        EXPECT_EQ(stored(id), TDateTimeConv::FromQDate(wall.date()) + TDateTimeConv::EncodeTime(10, 30, 0, 0));
    }
}

TEST(TreeListEditing, ReturnOnARefusedValueKeepsTheEditorWithTheTypedText)
{
    TTaskTree tree;
    tree.Tree.setFocus();
    tree.Node(5)->SetFocused(true);
    const QModelIndex cell = tree.Tree.DataModel()->IndexOfNode(tree.Node(5), 0);
    TreeListTestTasks::TPostRefuser refuser;
    refuser.Install(*tree.Data);
    QSignalSpy failures(tree.Tree.DataModel(), &TcxTreeListDataModel::EditFailed);
    const auto typeAndPress = [&](const QString &AText, Qt::Key AKey) {
        tree.Tree.edit(cell);
        auto *editor = qobject_cast<QLineEdit *>(tree.Tree.indexWidget(cell));
        EXPECT_NE(editor, nullptr);
        // The missing editor is reported and the lambda returns instead of dereferencing null.
        if (!editor)
            return;
        // Empty text presses the key on the editor's current text.
        if (!AText.isEmpty()) {
            QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(editor, AText);
        }
        QTest::keyClick(editor, AKey);
    };

    // The delegate commits with a queued call: the refusal comes a moment later.
    typeAndPress(QStringLiteral("Framing"), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return failures.count() == 1; }, 10000));
    // Lets the tree's reaction to the refusal run before the editor is looked up.
    QCoreApplication::processEvents();
    auto *editor = qobject_cast<QLineEdit *>(tree.Tree.indexWidget(cell));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("Framing"));
    // The editor stays open with what was typed while the data set is already back in browse.
    EXPECT_TRUE(tree.Tree.IsEditing());
    EXPECT_EQ(tree.Data->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(tree.Node(5)->Texts(tree.Column("C_Subject")), QStringLiteral("Frame"));

    // Once the value is accepted, Return stores it and closes the editor.
    tree.Data->SetBeforePost(TDataSetNotifyEvent());
    // The same editor is still open; with the hook cleared the same text now posts.
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return tree.Tree.indexWidget(cell) == nullptr; }, 10000));
    EXPECT_EQ(tree.Node(5)->Texts(tree.Column("C_Subject")), QStringLiteral("Framing"));

    // Escape gives up what was typed, refused or not.
    refuser.Install(*tree.Data);
    typeAndPress(QStringLiteral("Beams"), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return failures.count() == 2; }, 10000));
    QCoreApplication::processEvents();
    ASSERT_NE(tree.Tree.indexWidget(cell), nullptr);
    // Escape closes the editor and drops "Beams"; the node keeps the "Framing" stored before.
    QTest::keyClick(tree.Tree.indexWidget(cell), Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return tree.Tree.indexWidget(cell) == nullptr; }, 10000));
    EXPECT_EQ(tree.Node(5)->Texts(tree.Column("C_Subject")), QStringLiteral("Framing"));
    tree.Data->SetBeforePost(TDataSetNotifyEvent());
}

TEST(TreeListChecks, CheckBoxesAreDrawnByTheStyleAndTellTheirChange)
{
    TTaskTree tree;
    TcxTreeListDataModel *model = tree.Tree.DataModel();
    const QModelIndex cell = model->IndexOfNode(tree.Node(7), 0);
    // No check state until check boxes are on, and then only the first column reports one.
    EXPECT_FALSE(model->data(cell, Qt::CheckStateRole).isValid());
    tree.Tree.SetCheckBoxes(true);
    EXPECT_EQ(model->data(cell, Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_FALSE(model->data(model->IndexOfNode(tree.Node(7), 1), Qt::CheckStateRole).isValid());
    EXPECT_TRUE(model->flags(cell) & Qt::ItemIsUserCheckable);

    QList<int> changed;
    tree.Tree.OnNodeCheckChanged = [&](TcxTreeList *, TcxTreeListNode *ANode) { changed.append(TTaskTree::Id(ANode)); };

    // A click on the style's check indicator ticks the node.
    QStyleOptionViewItem option;
    option.initFrom(&tree.Tree);
    option.rect = tree.Tree.visualRect(cell);
    option.features |= QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    option.checkState = Qt::Unchecked;
    option.text = QStringLiteral("Ship");
    const QRect indicator = tree.Tree.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &tree.Tree);
    ASSERT_TRUE(indicator.isValid());
    QTest::mouseClick(tree.Tree.viewport(), Qt::LeftButton, Qt::NoModifier, indicator.center());
    EXPECT_TRUE(tree.Node(7)->Checked());
    EXPECT_EQ(changed, QList<int>{7});

    // Through the node, and not told again for the same state.
    tree.Node(7)->SetChecked(false);
    tree.Node(7)->SetChecked(false);
    // Only the first SetChecked(false) changes the state, so 7 is told once more, not twice.
    EXPECT_EQ(changed, (QList<int>{7, 7}));

    // The checked node is painted differently from an unchecked one.
    const QRect line = tree.Tree.NodeLineRect(tree.Node(7));
    // Differing images show the check state reaches painting, not only the model.
    const QImage before = tree.Tree.viewport()->grab(line).toImage();
    tree.Node(7)->SetChecked(true);
    const QImage after = tree.Tree.viewport()->grab(line).toImage();
    EXPECT_NE(before, after);
}

} // namespace TreeListColumnEditTest
