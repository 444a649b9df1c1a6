// The task page over a real data file: its columns and what it exports, the
// grid and the tree drawn by state, due time and label, and the colours
// following the date.
#include "tests/shell/tasks/TaskViewFormFixture.h"

#include "datafile/options/OptionsNotificationMgr.h"
#include "foundation/strings/VxRSStore.h"
#include "persistence/views/GridViewSetting.h"
#include "platform/grid/GridColumn.h"
#include "platform/grid/GridHeaderView.h"
#include "platform/treelist/TreeListDataModel.h"
#include "shell/tasks/EventTaskLabelColorProvider.h"
#include "shell/tasks/TaskTreeListEventHandler.h"
#include "shell/tasks/TaskViewDataSet.h"
#include "shell/printing/VxDxPS.h"
#include "shell/tasks/TaskViewEventHandler.h"
#include "tests/shell/printing/PrintTestSupport.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QScopeGuard>
#include <QtGui/QImage>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QStyleOptionViewItem>

namespace TaskViewFormTest {

// Adds lookups into the table view, a count of printed ink on a PDF page, and a helper that runs
// the tree's own cell-drawing handler.
class TaskViewFormTest : public TaskViewFormFileTest
{
protected:
    TcxCustomGridTableItem *Column(const char *AKey) const
    {
        // Finds the grid item by the name MakeColumnNameOfField derives from the key; keys such as
        // "C_Content" are column keys whose field can differ (C_Subject).
        return FPage->grdListMainView->FindItemByName(
            TkwCxGridUtils::MakeColumnNameOfField(FPage->grdListMainView, QLatin1String(AKey)));
    }

    // The record index of a task in the table view.
    int RowOf(int AID) const
    {
        // A linear scan over the table view's records; it returns -1 when no record has the key.
        for (int row = 0; row < FPage->grdListMainView->RecordCount(); ++row)
            if (FPage->grdListMainView->RecordKey(row).toInt() == AID)
                return row;
        return -1;
    }

    // The dark pixels printed on the first page of APdf to the left of
    // AWord, on its line (the page drawn at 72 dots per inch, one dot a
    // point, as pdftotext gives the word's box).
    static int InkBeforeWord(const QString &APdf, const QString &AWord)
    {
        QProcess text;
        // pdftotext -bbox prints each word of page 1 with its box in points; a timeout of 60
        // seconds or a missing word returns -1.
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                                 QStringLiteral("-l"), QStringLiteral("1"), APdf, QStringLiteral("-")});
        if (!text.waitForFinished(60000))
            return -1;
        // Only a word whose text exactly matches the escaped AWord counts; the pattern captures
        // xMin, yMin and yMax.
        const QRegularExpressionMatch box =
            QRegularExpression(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" "
                                              "yMax=\"([0-9.]+)\">%1</word>")
                                   .arg(QRegularExpression::escape(AWord)))
                .match(QString::fromUtf8(text.readAllStandardOutput()));
        if (!box.hasMatch())
            return -1;
        const QString prefix = APdf + QStringLiteral("-page");
        QProcess raster;
        // With -singlefile, pdftoppm writes the page to prefix + ".png"; at 72 dpi one pixel is
        // one point, so the box coordinates index pixels directly.
        raster.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("72"),
                                                  QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                  QStringLiteral("1"), QStringLiteral("-singlefile"), APdf, prefix});
        if (!raster.waitForFinished(60000))
            return -1;
        const QImage page(prefix + QStringLiteral(".png"));
        // One pixel is taken off xMin to leave out the word's own first column. For xMin 56.8,
        // yMin 100.4 and yMax 110.9, the scan covers x 0 to 54 and y 100 to 110.
        const int left = static_cast<int>(box.captured(1).toDouble()) - 1;
        const int top = static_cast<int>(box.captured(2).toDouble() + 0.5);
        const int bottom = static_cast<int>(box.captured(3).toDouble());
        int ink = 0;
        // A pixel counts as ink when its grey value is below 160 of 255; the bounds checks stop
        // the scan at the image's edges.
        for (int y = top; y <= bottom && y < page.height(); ++y)
            for (int x = 0; x < left && x < page.width(); ++x)
                ink += qGray(page.pixel(x, y)) < 160 ? 1 : 0;
        return ink;
    }

    // How the tree paints a cell of the task's node.
    QStyleOptionViewItem TreeCell(int AID, const char *AKey, bool ASelected = false) const
    {
        QStyleOptionViewItem option;
        // The option starts as the tree's paint would see it: enabled, with State_Selected added
        // when ASelected is true.
        option.state = QStyle::State_Enabled | (ASelected ? QStyle::State_Selected : QStyle::State_None);
        option.palette = Tree()->palette();
        option.font = Tree()->font();
        // Tree columns are named "tlList" followed by the key.
        TcxTreeListColumn *column = Tree()->ColumnByName(QStringLiteral("tlList") + QLatin1String(AKey));
        TcxTreeListNode *node = Tree()->FindNodeByKeyValue(AID);
        EXPECT_NE(column, nullptr) << AKey;
        EXPECT_NE(node, nullptr) << AID;
        if (node && column)
            option.text = Tree()->DataModel()
                              ->data(Tree()->DataModel()->IndexOfNode(node, column->ItemIndex()), Qt::DisplayRole)
                              .toString();
        if (node && column && Tree()->OnCustomDrawDataCell)
            Tree()->OnCustomDrawDataCell(Tree(), nullptr, option, node, column);
        return option;
    }
};

TEST_F(TaskViewFormTest, TheTableShowsTheTaskColumnsAndExportsTheirWidths)
{
    NewPage(gvtTable);
    QStringList shown;
    // Only visible items are collected, each with the "grdListMainView" prefix stripped from its
    // name.
    for (int i = 0; i < FPage->grdListMainView->ItemCount(); ++i)
        if (FPage->grdListMainView->Items(i)->Visible())
            shown << FPage->grdListMainView->Items(i)->Name().mid(QStringLiteral("grdListMainView").size());
    // A local file: no "Assigned To"; no contacts column either.
    EXPECT_EQ(shown, (QStringList{"Icon", "C_Content", "C_StartTime", "C_EndTime", "C_Priority", "C_AttachmentFlag",
                                  "C_State", "C_CompletionPercent", "C_CompletedFlag"}));
    // These columns exist but are not offered in the column customization.
    EXPECT_FALSE(Column("C_Contacts")->VisibleForCustomization());
    EXPECT_FALSE(Column("C_Modifier")->VisibleForCustomization());
    EXPECT_EQ(Column("C_WholeDayFlag")->FieldName(), QStringLiteral("C_AllDayFlag"));
    EXPECT_EQ(Column("C_Content")->FieldName(), QStringLiteral("C_Subject"));

    TGridViewSetting setting;
    // The setting is parsed from the page's current grid layout, and the export list is computed
    // from it.
    setting.SetAsString(FPage->GetGridViewSetting());
    TExportableFieldInfoDynArray fields;
    FPage->GetExportableFieldInfos(&setting, fields);
    QHash<QString, int> widths;
    QStringList names;
    for (const auto &field : fields) {
        names << field.FieldName;
        widths.insert(field.FieldName, field.Width);
    }
    // The completed column is shown in the table but is left out of the export.
    EXPECT_FALSE(names.contains(QStringLiteral("C_CompletedFlag")));
    EXPECT_EQ(widths.value(QStringLiteral("C_StartTime")), 120);         // 80 x 1.5
    EXPECT_EQ(widths.value(QStringLiteral("C_EndTime")), 120);
    EXPECT_EQ(widths.value(QStringLiteral("C_CompletionPercent")), 44);  // half of 88
    EXPECT_EQ(widths.value(QStringLiteral("C_Priority")), 88);           // four times 22
    EXPECT_EQ(widths.value(QStringLiteral("C_Subject")), 300);
    ASSERT_GE(fields.size(), 3);
    // The last three exported entries are the reminder fields; they have no grid column, so their
    // column name is empty and their width is 0.
    const auto reminder = fields.mid(fields.size() - 3);
    EXPECT_EQ(reminder.at(0).FieldName, QStringLiteral("ReminderOnOff"));
    EXPECT_EQ(reminder.at(0).DisplayName, QStringLiteral("Reminder On/Off"));
    EXPECT_EQ(reminder.at(1).FieldName, QStringLiteral("ReminderDate"));
    EXPECT_EQ(reminder.at(2).FieldName, QStringLiteral("ReminderTime"));
    for (const auto &field : reminder) {
        EXPECT_TRUE(field.ColumnName.isEmpty());
        EXPECT_EQ(field.Width, 0);
    }

    TFieldNameDisplayNamePairDynArray pairs;
    // The field/display-name pairs also end with the three reminder fields.
    FPage->GetFieldNameDisplayNamePairs(pairs);
    ASSERT_GE(pairs.size(), 3);
    EXPECT_EQ(pairs.at(pairs.size() - 3).FieldName, QStringLiteral("ReminderOnOff"));
}

TEST_F(TaskViewFormTest, TheGridDrawsByStateDueTimeAndLabelAndFollowsTheDate)
{
    // Label 2 is set to yellow in the database, and the notification makes the page read the
    // colour again.
    Exec(QStringLiteral("UPDATE T_TaskLabel SET C_Color = %1 WHERE C_ID = 2").arg(TColors::clYellow));
    TOptionsNotificationMgr::Sole()->OptionsModified({okTaskLabel});
    const int overdue = NewTask(QStringLiteral("overdue"), NullID, [](TTask &ATask) {
        // With "now" at 15 March, noon, an end time of 14 March, 10:00 is past, so the row is
        // drawn red.
        ATask.SetEndTime(At(3, 14, 10));
    });
    const int allDay = NewTask(QStringLiteral("all day today"), NullID, [](TTask &ATask) {
        ATask.SetWholeDayFlag(true);
        // An all-day task due today is not yet overdue; its invalid text colour means the default
        // colour is used.
        ATask.SetEndTime(At(3, 15));
    });
    const int done = NewTask(QStringLiteral("done"), NullID, [](TTask &ATask) {
        // Its end time is past, but the completed state takes precedence: the row is grey and
        // struck out, not red.
        ATask.SetEndTime(At(3, 1, 10));
        ATask.SetState(tsCompleted);
    });
    const int labelled = NewTask(QStringLiteral("labelled"), NullID, [](TTask &ATask) {
        ATask.FieldByName(QStringLiteral("C_LabelID"))->SetAsInteger(2);
    });
    NewPage(gvtTable);
    TTaskViewEventHandler *handler = FPage->GridEventHandler();
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->LabelColorProvider()->GetColor(2), TColors::clYellow);

    const TTaskCellLook overdueLook = handler->CellLook(RowOf(overdue), false);
    EXPECT_EQ(overdueLook.TextColor, QColor(Qt::red));
    EXPECT_FALSE(overdueLook.StrikeOut);
    EXPECT_FALSE(handler->CellLook(RowOf(allDay), false).TextColor.isValid());
    const TTaskCellLook doneLook = handler->CellLook(RowOf(done), false);
    EXPECT_TRUE(doneLook.StrikeOut);
    EXPECT_EQ(doneLook.TextColor, QColor(128, 128, 128));
    EXPECT_EQ(handler->CellLook(RowOf(labelled), false).Background, QColor(Qt::yellow));
    // With the second argument true, the label background is dropped.
    EXPECT_FALSE(handler->CellLook(RowOf(labelled), true).Background.isValid());
    // "% Complete" shows its value with "%".
    EXPECT_EQ(FPage->grdListMainView->RecordDisplayText(RowOf(overdue), Column("C_CompletionPercent")),
              QStringLiteral("0%"));

    // The next morning the all-day task is overdue: the day-change
    // notifier refreshes the page, which asks for the clock anew.
    EXPECT_TRUE(FPage->NeedRefreshViewWhenDateChanges());
    // One minute past midnight on 16 March, the all-day task due on the 15th has passed.
    SetNow(At(3, 16, 0, 1));
    FPage->RefreshView();
    EXPECT_EQ(handler->CellLook(RowOf(allDay), false).TextColor, QColor(Qt::red));

    // A label changed (here or by another user) is read again once.
    Exec(QStringLiteral("UPDATE T_TaskLabel SET C_Color = %1 WHERE C_ID = 2").arg(TColors::clNone));
    // A direct change to the database is not seen: the colour stays cached until a task-label
    // notification arrives.
    EXPECT_EQ(handler->CellLook(RowOf(labelled), false).Background, QColor(Qt::yellow));
    // An event-label notification leaves the cached task-label colour as it was; only okTaskLabel
    // causes a reread.
    TOptionsNotificationMgr::Sole()->OptionsModified({okEventLabel});
    EXPECT_EQ(handler->CellLook(RowOf(labelled), false).Background, QColor(Qt::yellow));
    TOptionsNotificationMgr::Sole()->OptionsModified({okTaskLabel});
    EXPECT_FALSE(handler->CellLook(RowOf(labelled), false).Background.isValid());
}

TEST_F(TaskViewFormTest, TheTreeDrawsLikeTheGridButASelectedCellIsNeitherGreyNorRed)
{
    const int overdue = NewTask(QStringLiteral("overdue"), NullID, [](TTask &ATask) {
        ATask.SetEndTime(At(3, 14, 10));
        ATask.SetCompletionPercent(50);
    });
    const int done = NewTask(QStringLiteral("done"), NullID, [](TTask &ATask) { ATask.SetState(tsCompleted); });
    NewPage(gvtTree);
    ASSERT_NE(FPage->TreeListEventHandler(), nullptr);
    ASSERT_FALSE(Tree()->isHidden());

    EXPECT_EQ(TreeCell(overdue, "C_Content").palette.color(QPalette::Text), QColor(Qt::red));
    // When the cell is selected, the red of an overdue task is not applied.
    EXPECT_NE(TreeCell(overdue, "C_Content", true).palette.color(QPalette::Text), QColor(Qt::red));
    EXPECT_EQ(TreeCell(overdue, "C_CompletionPercent").text, QStringLiteral("50%"));
    const QStyleOptionViewItem doneCell = TreeCell(done, "C_Content");
    EXPECT_TRUE(doneCell.font.strikeOut());
    EXPECT_EQ(doneCell.palette.color(QPalette::Text), QColor(128, 128, 128));
    EXPECT_NE(TreeCell(done, "C_Content", true).palette.color(QPalette::Text), QColor(128, 128, 128));
    // The state shows its name, not its number.
    EXPECT_EQ(TreeCell(done, "C_State").text, TVxRSStore::Sole()->CompletedStateName());

    // The check images: the completed task checked, the other not.
    EXPECT_EQ(Tree()->NodeStateImageIndex(Tree()->FindNodeByKeyValue(done)), 2);
    EXPECT_EQ(Tree()->NodeStateImageIndex(Tree()->FindNodeByKeyValue(overdue)), 0);
    // The completed column is not offered in the tree.
    TcxTreeListColumn *completed = Tree()->ColumnByName(QStringLiteral("tlListC_CompletedFlag"));
    ASSERT_NE(completed, nullptr);
    EXPECT_FALSE(completed->Visible());
    Grab(QStringLiteral("task-tree"));
}

TEST_F(TaskViewFormTest, TheTreePrintsTheCheckBoxesAndPercentagesTheScreenShows)
{
    NewTask(QStringLiteral("Alphaopen"));
    NewTask(QStringLiteral("Betadone"), NullID, [](TTask &ATask) { ATask.SetState(tsCompleted); });
    NewTask(QStringLiteral("Gammahalf"), NullID, [](TTask &ATask) { ATask.SetCompletionPercent(50); });
    NewPage(gvtTree);
    // The page prints the tree itself.
    ASSERT_EQ(FPage->GetComponentToPrint(false), static_cast<QObject *>(Tree()));
    // The guard frees the printing object even when an assertion below ends the test early.
    const auto free = qScopeGuard([] { TVxDxPS::Free(); });
    TPdfPrinting printing;
    TVxDxPS::Print(Tree());
    const QString printed = printing.Pages().join(QLatin1Char('\n'));
    // [^\n]* keeps each subject and its percentage on the same printed line.
    for (const char *line : {"Alphaopen[^\n]*\\s0%", "Betadone[^\n]*\\s100%", "Gammahalf[^\n]*\\s50%"})
        EXPECT_TRUE(printed.contains(QRegularExpression(QLatin1String(line)))) << line << "\n" << printed.toStdString();
    const int open = InkBeforeWord(printing.PdfFile(), QStringLiteral("Alphaopen"));
    const int done = InkBeforeWord(printing.PdfFile(), QStringLiteral("Betadone"));

    // The same rows without check boxes, to tell the boxes' ink from the rest.
    printing.Reset();
    // The same page is printed without check boxes to measure the ink of the rest of the row; the
    // boxes are turned back on afterwards.
    Tree()->SetShowCheckBox(false);
    TVxDxPS::Print(Tree());
    const int bare = InkBeforeWord(printing.PdfFile(), QStringLiteral("Alphaopen"));
    Tree()->SetShowCheckBox(true);
    ASSERT_GE(bare, 0);
    // An empty box before the open task, a ticked one before the completed.
    EXPECT_GT(open, bare + 10);
    EXPECT_GT(done, open + 5);
}

TEST_F(TaskViewFormTest, TheTreeKeepsTheStoredOrderAndTheDataSetKnowsTheTree)
{
    NewProject();
    // Ship first by its stored order.
    Exec(QStringLiteral("UPDATE T_Task SET C_Order = -5 WHERE C_ID = %1").arg(Ids.value(QStringLiteral("Ship"))));
    NewPage(gvtTree);
    // A non-negative index means the tree has an order column to sort by.
    EXPECT_GE(Tree()->OrderColumnIndex(), 0);
    EXPECT_EQ(TopLevel().first(), QStringLiteral("Ship"));
    auto *tasks = dynamic_cast<TTaskViewDataSet *>(FPage->InfoViewDataSet());
    ASSERT_NE(tasks, nullptr);
    // The data set refers back to the page's tree.
    EXPECT_EQ(tasks->TreeList(), Tree());
}

TEST_F(TaskViewFormTest, TheSubjectTakesTheRoomTheOtherColumnsLeaveInTableAndTree)
{
    NewProject();
    for (const TGridViewType type : {gvtTable, gvtTree}) {
        NewPage(type);
        // The page is enlarged after creation; processEvents lets the header stretch again before
        // the widths are summed.
        FPage->resize(1400, 700);
        QCoreApplication::processEvents();
        const QHeaderView *header =
            type == gvtTree ? Tree()->header() : static_cast<QHeaderView *>(FPage->grdListMainView->Header());
        const int room = type == gvtTree ? Tree()->viewport()->width() : FPage->grdListMainView->ClientWidth();
        int shown = 0;
        for (int i = 0; i < header->count(); ++i)
            shown += header->isSectionHidden(i) ? 0 : header->sectionSize(i);
        // The visible sections together fill the viewport or client width exactly, with no gap and
        // no overflow.
        EXPECT_EQ(shown, room) << (type == gvtTree ? "tree" : "table");
        // The grid view's stretch item is checked in both passes, including the tree pass.
        const TcxCustomGridTableItem *subject = FPage->grdListMainView->StretchItem();
        ASSERT_NE(subject, nullptr);
        EXPECT_EQ(subject->FieldName(), QStringLiteral("C_Subject"));
    }
}

TEST_F(TaskViewFormTest, EditingACellWhileOthersAreSelectedSelectsTheEditedTaskToo)
{
    const int first = NewTask(QStringLiteral("first"), NullID, nullptr);
    const int second = NewTask(QStringLiteral("second"), NullID, nullptr);
    NewPage(gvtTree);
    TcxTreeListNode *firstNode = Tree()->FindNodeByKeyValue(first);
    TcxTreeListNode *secondNode = Tree()->FindNodeByKeyValue(second);
    ASSERT_NE(firstNode, nullptr);
    ASSERT_NE(secondNode, nullptr);
    // The second node gets the focus, but only the first stays selected.
    Tree()->SetFocusedNode(secondNode);
    Tree()->ClearSelection();
    Tree()->SetNodeSelected(firstNode, true);
    ASSERT_FALSE(Tree()->NodeSelected(secondNode));

    TcxTreeListColumn *subject = Tree()->ColumnByName(QStringLiteral("tlListC_Content"));
    ASSERT_NE(subject, nullptr);
    const QModelIndex cell = Tree()->DataModel()->IndexOfNode(secondNode, subject->ItemIndex());
    // NoUpdate moves the current index to the cell without selecting it.
    Tree()->selectionModel()->setCurrentIndex(cell, QItemSelectionModel::NoUpdate);
    ASSERT_FALSE(Tree()->NodeSelected(secondNode));
    Tree()->edit(cell);
    ASSERT_TRUE(Tree()->IsEditing());
    // Starting the edit selects the edited task and keeps the first task selected.
    EXPECT_TRUE(Tree()->NodeSelected(secondNode));
    EXPECT_TRUE(Tree()->NodeSelected(firstNode));
}

} // namespace TaskViewFormTest
