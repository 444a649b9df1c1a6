// Measures the task list as a tree over 100,000 tasks, a tenth of them
// subtasks, in a data file of the current format: the record-list data set
// of every task (as the task page opens it) shown in a tree list bound to it
// by key and parent (the task page's tree list, with its check images and
// stored order), fully expanded and scrolled from the top to the bottom,
// against the data set's own walk over the same rows and columns.
//  - time: binding the tree (its nodes made), expanding every node and
//    scrolling page by page while every shown cell's style option is filled
//    as the view's painting fills it (through a styled item delegate), against
//    the walk reading the same fields' texts; goal at most 1.5x;
//  - memory: the data set's heap plus what the tree list took for the rows
//    (from its empty window shown to the end of the scroll: nodes, key
//    table, the view's rows and expanded state) against the data set alone;
//    goal at most 1.3x. The empty window itself (its pixels, the header) is
//    printed apart: a tree list in the program sits in a window that exists
//    anyway.
// Best of 5 runs each (the machine may be busy). Exits with 1 when a goal is
// missed. The data file is made once and kept beside the program as
// bench_tasktree-<count>.fdb; QAB_BENCH_ROWS sets another task count.

#include "bench/BenchDataFile.h"
#include "bench/FirebirdBench.h"
#include "calendar/CalendarLayer.h"
#include "calendar/tasks/Task.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/NullValues.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Field.h"
#include "platform/treelist/TreeList.h"
#include "platform/treelist/TreeListColumn.h"
#include "platform/treelist/TreeListDataModel.h"
#include "platform/treelist/TreeListNode.h"
#include "shell/infoview/InfoViewDataSet.h"
#include "shell/tasks/KwDBTreeList.h"
#include "shell/tasks/TaskViewDataSet.h"
#include "ui/KwUiLayer.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QSet>
#include <QtGui/QPixmap>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyledItemDelegate>

#include <malloc.h>

#include <cmath>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

using namespace FirebirdBench;

namespace {

constexpr int kTreeRuns = 5;
constexpr double kTimeGoal = 1.5;
constexpr double kMemoryGoal = 1.3;
const char *const kShownFields[] = {"C_Subject",  "C_StartTime",         "C_EndTime",     "C_State",
                                    "C_Priority", "C_CompletionPercent", "C_Categories", "C_Location"};
// Columns the tree list has beside those shown: the completed flag behind the
// check images and the stored order.
const char *const kHiddenFields[] = {"C_CompletedFlag", "C_Order"};

std::size_t BenchTaskTreeHeap()
{
    // Small blocks and the large ones malloc maps on their own.
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

bool BenchTaskTreeReport(const char *AName, double AValue, double AGoal)
{
    std::printf("%-44s %8.3f (goal <= %.2f): ratio %.2f%s\n", AName, AValue, AGoal, AValue / AGoal,
                AValue <= AGoal ? "" : "  MISSED");
    return AValue <= AGoal;
}

const TInfoObjectClass &TaskClass()
{
    return static_cast<const TInfoObjectClass &>(TTask::ClassType());
}

// ACount tasks: one saved through the mapper, the others copies of its row
// with their own key, subject and order; every tenth is a subtask of the
// task before it. One statement on the server.
void FillTasks(int ACount)
{
    std::unique_ptr<TTask> sample = TDomainObject::New<TTask>();
    sample->SetContent(QStringLiteral("Task 0"));
    sample->SetPlace(QStringLiteral("Office"));
    sample->Save();
    const int sampleID = sample->GetKey();

    QStringList kept;
    const IDataSetSourcePtr row =
        Conn()->ExecuteQuery(QStringLiteral("SELECT * FROM T_Task WHERE C_ID = %1").arg(sampleID), dstReader);
    const QStringList own{QStringLiteral("C_ID"), QStringLiteral("C_GUID"), QStringLiteral("C_Subject"),
                          QStringLiteral("C_Order"), QStringLiteral("C_ParentID"), QStringLiteral("C_Priority"),
                          QStringLiteral("C_CompletionPercent"), QStringLiteral("C_StartTime"),
                          QStringLiteral("C_EndTime")};
    for (TField *field : FieldsOf(*row->DataSet()))
        if (!field->IsNull() && !own.contains(field->FieldName(), Qt::CaseInsensitive))
            kept.append(field->FieldName());
    const QString columns = kept.join(QStringLiteral(", "));
    ExecCommitted(QStringLiteral(
                      "EXECUTE BLOCK AS DECLARE n INT = 1; DECLARE id INT; DECLARE prev INT = %1; BEGIN\n"
                      "  WHILE (n < %2) DO BEGIN\n"
                      "    id = GEN_ID(G_Task_ID, 1);\n"
                      "    INSERT INTO T_Task (C_ID, C_GUID, C_Subject, C_Order, C_ParentID, C_Priority,\n"
                      "      C_CompletionPercent, C_StartTime, C_EndTime, %3)\n"
                      "    SELECT :id, '{' || UUID_TO_CHAR(GEN_UUID()) || '}', 'Task ' || :n, :n,\n"
                      "      IIF(MOD(:n, 10) = 0, :prev, NULL), MOD(:n, 3), MOD(:n * 7, 101),\n"
                      "      DATEADD(MOD(:n, 900) DAY TO TIMESTAMP '2024-01-01 09:00'),\n"
                      "      DATEADD(MOD(:n, 900) + 2 DAY TO TIMESTAMP '2024-01-01 17:00'), %3\n"
                      "    FROM T_Task WHERE C_ID = %1;\n"
                      "    prev = id;\n"
                      "    n = n + 1;\n"
                      "  END\n"
                      "END")
                      .arg(sampleID)
                      .arg(ACount)
                      .arg(columns));
}

void OpenOrMakeFile(int ACount)
{
    const QString name = QCoreApplication::applicationDirPath() + QStringLiteral("/bench_tasktree-%1.fdb").arg(ACount);
    if (QFileInfo::exists(name)) {
        TVxDBFileBase::Sole()->Open(name, QString());
        return;
    }
    const QString making = name + QStringLiteral(".making");
    QFile::remove(making);
    std::printf("making %s (once) ...\n", qPrintable(QFileInfo(name).fileName()));
    std::fflush(stdout);
    QElapsedTimer timer;
    timer.start();
    TVxDBFileBase::Sole()->New(making, QString());
    FillTasks(ACount);
    TVxDBFileBase::Sole()->TempClose();
    QFile::rename(making, name);
    std::printf("  made in %.0f s\n", timer.nsecsElapsed() / 1e9);
    TVxDBFileBase::Sole()->Open(name, QString());
}

// The painting's reading of a cell: the style option a styled delegate fills.
class TBenchTaskTreeCellReader : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    using QStyledItemDelegate::initStyleOption;
};

// The task page's tree list: check images by the completed flag, siblings
// in stored order.
std::unique_ptr<TkwDBTreeList> BenchTaskTreeList(const QStringList &AFields)
{
    auto tree = std::make_unique<TkwDBTreeList>(nullptr, QStringLiteral("tlList"));
    tree->SetKeyField(QStringLiteral("C_ID"));
    tree->SetParentField(QStringLiteral("C_ParentID"));
    for (const QString &field : AFields) {
        TcxTreeListColumn *column = tree->CreateColumn(QStringLiteral("tlList") + field);
        column->SetFieldName(field);
        column->SetCaption(field.mid(2));
        column->SetWidth(110);
        if (field == QLatin1String("C_Order") || field == QLatin1String("C_CompletedFlag"))
            column->SetVisible(false);
    }
    tree->SetCheckBoxFieldName(QStringLiteral("C_CompletedFlag"));
    tree->SetShowCheckBox(true);
    tree->SetOrderColumnIndex(tree->ColumnByFieldName(QStringLiteral("C_Order"))->ItemIndex());
    return tree;
}

double Elapsed(const std::function<void()> &AWork)
{
    QElapsedTimer timer;
    timer.start();
    AWork();
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TBenchFolder folder;
    KeepSettingsIn(QFileInfo(folder.DatabaseName()).path());
    QApplication app(argc, argv);
    bool met = true;
    {
        TDataFileLayers layers;
        RegisterCalendarLayer();
        TVxDBFileBase::InstallCurrConnectionProvider();
        TkwUiLayer::Start();
        TTaskViewDataSet::Register();

        bool ok = false;
        int count = qEnvironmentVariableIntValue("QAB_BENCH_ROWS", &ok);
        if (!ok || count <= 0)
            count = 100000;
        OpenOrMakeFile(count);

        // The task list's data set, as the page opens it: every task outside
        // the recycle bin, in stored order.
        const std::size_t heapBefore = BenchTaskTreeHeap();
        QElapsedTimer timer;
        timer.start();
        std::unique_ptr<TInfoViewDataSet> list = TInfoViewDataSet::GetInfoViewDataSetClass(TaskClass())
                                                     .CreateForSelection(TaskClass(), NullID, true, false, QString(),
                                                                         false, {});
        const double openMs = timer.nsecsElapsed() / 1e6;
        TDataSet *data = list->DataSet();
        const std::size_t heapDataSet = BenchTaskTreeHeap() - heapBefore;
        int subtasks = 0;
        const int parentIndex = data->FieldByName(QStringLiteral("C_ParentID"))->Index();
        for (int row = 0; row < data->RecordCount(); ++row)
            subtasks += data->RowValue(row, parentIndex).isNull() ? 0 : 1;
        std::printf("tasks %d, subtasks %d (list opened in %.0f ms)\n", data->RecordCount(), subtasks, openMs);

        // The data set's own walk over the rows, reading the shown fields' texts.
        QList<TField *> fields;
        for (const char *field : kShownFields)
            fields.append(data->FieldByName(QString::fromLatin1(field)));
        std::size_t walked = 0;
        const auto walk = [&] {
            return Elapsed([&] {
                walked = 0;
                data->DisableControls();
                for (data->First(); !data->Eof(); data->Next())
                    for (TField *field : std::as_const(fields))
                        walked += static_cast<std::size_t>(field->AsString().size());
                data->First();
                data->EnableControls();
            });
        };

        // The same rows in a tree list: made, bound, expanded, scrolled.
        TDataSource source(data);
        std::unique_ptr<TkwDBTreeList> tree;
        QStringList treeFields;
        for (const char *field : kShownFields)
            treeFields.append(QString::fromLatin1(field));
        for (const char *field : kHiddenFields)
            treeFields.append(QString::fromLatin1(field));
        TBenchTaskTreeCellReader reader;
        std::size_t shown = 0;
        int shownRows = 0;
        int pages = 0;
        double bindMs = 0;
        double expandMs = 0;
        double scrollMs = 0;
        // A first tree shown with no rows: fonts and style are loaded once
        // for the program, not for the rows.
        {
            TcxTreeList warmUp(nullptr, QStringLiteral("tlWarmUp"));
            warmUp.CreateColumn(QStringLiteral("tlWarmUpC_Subject"))->SetFieldName(QStringLiteral("C_Subject"));
            warmUp.resize(1000, 700);
            warmUp.show();
            QApplication::processEvents();
            QPixmap canvas(warmUp.viewport()->size());
            warmUp.viewport()->render(&canvas);
        }
        const std::size_t heapBeforeTree = BenchTaskTreeHeap();
        std::size_t heapEmptyTree = 0;
        std::size_t heapTree = 0;
        const auto show = [&] {
            tree.reset();
            tree = BenchTaskTreeList(treeFields);
            tree->resize(1000, 700);
            tree->show();
            QApplication::processEvents();
            QElapsedTimer part;
            const std::size_t h0 = BenchTaskTreeHeap();
            heapEmptyTree = h0 - heapBeforeTree;
            part.start();
            tree->SetDataSource(&source);
            bindMs = part.nsecsElapsed() / 1e6;
            const std::size_t h1 = BenchTaskTreeHeap();
            part.start();
            tree->FullExpand();
            expandMs = part.nsecsElapsed() / 1e6;
            const std::size_t h2 = BenchTaskTreeHeap();
            if (qEnvironmentVariableIsSet("QAB_BENCH_HEAP"))
                std::printf("heap: bind %.1f MB, expand %.1f MB\n", (h1 - h0) / 1048576.0, (h2 - h1) / 1048576.0);
            part.start();
            QScrollBar *bar = tree->verticalScrollBar();
            QStyleOptionViewItem option;
            option.initFrom(tree->viewport());
            const int columns = static_cast<int>(std::size(kShownFields));
            const int height = tree->viewport()->height();
            shown = 0;
            shownRows = 0;
            pages = 0;
            QModelIndex last;
            for (int value = 0;; value += bar->pageStep()) {
                bar->setValue(std::min(value, bar->maximum()));
                QModelIndex index = tree->indexAt(QPoint(1, 1));
                // Rows already read on the page before are not read again.
                if (last.isValid() && tree->visualRect(last).bottom() >= 0)
                    index = tree->indexBelow(last);
                for (; index.isValid() && tree->visualRect(index).top() < height; index = tree->indexBelow(index)) {
                    for (int column = 0; column < columns; ++column) {
                        reader.initStyleOption(&option, index.siblingAtColumn(column));
                        shown += static_cast<std::size_t>(option.text.size());
                    }
                    last = index;
                    ++shownRows;
                }
                ++pages;
                if (bar->value() >= bar->maximum())
                    break;
            }
            scrollMs = part.nsecsElapsed() / 1e6;
            heapTree = BenchTaskTreeHeap() - h0;
            if (qEnvironmentVariableIsSet("QAB_BENCH_HEAP"))
                std::printf("heap: scroll %.1f MB\n", (BenchTaskTreeHeap() - h2) / 1048576.0);
            return bindMs + expandMs + scrollMs;
        };

        double walkMs = 1e300;
        double showMs = 1e300;
        double bestBind = 0;
        double bestExpand = 0;
        double bestScroll = 0;
        for (int run = 0; run < kTreeRuns; ++run) {
            const std::size_t beforeWalk = BenchTaskTreeHeap();
            walkMs = std::min(walkMs, walk());
            if (qEnvironmentVariableIsSet("QAB_BENCH_HEAP"))
                std::printf("heap: walk %.1f MB\n", (BenchTaskTreeHeap() - beforeWalk) / 1048576.0);
            tree.reset();
            const double ms = show();
            if (ms < showMs) {
                showMs = ms;
                bestBind = bindMs;
                bestExpand = expandMs;
                bestScroll = scrollMs;
            }
        }
        std::printf("rows shown %d of %d nodes, in %d pages (%zu characters; walk read %zu)\n", shownRows,
                    tree->AbsoluteCount(), pages, shown, walked);
        std::printf("best of %d: walk %.1f ms; tree %.1f ms (bind %.1f, expand %.1f, scroll %.1f)\n", kTreeRuns, walkMs,
                    showMs, bestBind, bestExpand, bestScroll);
        if (shownRows != data->RecordCount()) {
            std::printf("the tree showed %d rows of %d\n", shownRows, data->RecordCount());
            met = false;
        }
        met = BenchTaskTreeReport("tree shown and scrolled / data set walk", showMs / walkMs, kTimeGoal) && met;

        // For information: drawing pages offscreen.
        {
            QPixmap canvas(tree->viewport()->size());
            QScrollBar *bar = tree->verticalScrollBar();
            constexpr int kDrawnPages = 200;
            const double ms = Elapsed([&] {
                for (int i = 0; i < kDrawnPages; ++i) {
                    bar->setValue(i * bar->maximum() / kDrawnPages);
                    tree->viewport()->render(&canvas);
                }
            });
            std::printf("drawing one page offscreen: %.2f ms (information)\n", ms / kDrawnPages);
        }

        std::printf("heap: data set %.1f MB, tree %.1f MB (the empty tree list window before it %.1f MB)\n",
                    heapDataSet / 1048576.0, heapTree / 1048576.0, heapEmptyTree / 1048576.0);
        met = BenchTaskTreeReport("memory (data set + tree) / data set", double(heapDataSet + heapTree) / double(heapDataSet),
                                  kMemoryGoal)
              && met;

        tree.reset();

        // For information: single rows changed, inserted and removed while a
        // tree in stored order shows every node, against the same changes
        // with no tree. Over a copy of the rows (nothing is written to the file).
        {
            TDataSet copy;
            copy.FieldDefs().Add(QStringLiteral("C_ID"), TFieldType::ftInteger, 0, true);
            copy.FieldDefs().Add(QStringLiteral("C_ParentID"), TFieldType::ftInteger);
            copy.FieldDefs().Add(QStringLiteral("C_Order"), TFieldType::ftFloat);
            copy.FieldDefs().Add(QStringLiteral("C_Subject"), TFieldType::ftString, 256);
            copy.FieldDefs().Add(QStringLiteral("C_CompletedFlag"), TFieldType::ftBoolean);
            copy.Open();
            copy.BeginLoad();
            const int idIndex = data->FieldByName(QStringLiteral("C_ID"))->Index();
            const int orderIndex = data->FieldByName(QStringLiteral("C_Order"))->Index();
            const int subjectIndex = data->FieldByName(QStringLiteral("C_Subject"))->Index();
            for (int row = 0; row < data->RecordCount(); ++row)
                copy.LoadRow({data->RowValue(row, idIndex), data->RowValue(row, parentIndex),
                              data->RowValue(row, orderIndex), data->RowValue(row, subjectIndex), false});
            copy.EndLoad();
            TField *order = copy.FieldByName(QStringLiteral("C_Order"));
            TField *subject = copy.FieldByName(QStringLiteral("C_Subject"));
            TField *id = copy.FieldByName(QStringLiteral("C_ID"));
            TField *parentField = copy.FieldByName(QStringLiteral("C_ParentID"));
            constexpr int kChanges = 20;
            int nextKey = 10000000;
            const auto changes = [&](const std::function<void(int)> &AChange) {
                double best = 1e300;
                for (int run = 0; run < kTreeRuns; ++run)
                    best = std::min(best, Elapsed([&] {
                                        for (int i = 0; i < kChanges; ++i) {
                                            AChange(i);
                                            QApplication::processEvents();
                                        }
                                    }));
                return best / kChanges;
            };
            const auto rowOf = [&](int AChange) { return 1 + (AChange * 4999 + 17) % (copy.RecordCount() - 1); };
            const auto setSubject = [&](int AChange) {
                copy.SetRecNo(rowOf(AChange));
                copy.Edit();
                subject->SetValue(QStringLiteral("Changed %1").arg(AChange));
                copy.Post();
            };
            // A task moved to another place among its siblings.
            const auto setOrder = [&](int AChange) {
                copy.SetRecNo(rowOf(AChange));
                copy.Edit();
                order->SetValue(std::fmod(order->AsFloat() * 7919.0, double(copy.RecordCount())) + 0.5);
                copy.Post();
            };
            const auto insertRow = [&](int AChange) {
                copy.SetRecNo(rowOf(AChange));
                copy.Insert();
                id->SetValue(++nextKey);
                order->SetValue(double(AChange) + 0.25);
                subject->SetValue(QStringLiteral("New %1").arg(AChange));
                copy.Post();
            };
            // A task with no subtasks deleted.
            QSet<int> parents;
            for (int row = 0; row < copy.RecordCount(); ++row)
                if (const Variant parent = copy.RowValue(row, parentField->Index()); !parent.isNull())
                    parents.insert(parent.toInt());
            const auto deleteRow = [&](int AChange) {
                int row = rowOf(AChange);
                while (parents.contains(copy.RowValue(row, id->Index()).toInt()))
                    ++row;
                copy.SetRecNo(row + 1);
                copy.Delete();
            };
            struct TChange
            {
                const char *Name;
                std::function<void(int)> Change;
                double Alone = 0;
                double WithTree = 0;
            };
            TChange kinds[] = {{"subject changed", setSubject},
                               {"order changed", setOrder},
                               {"row inserted", insertRow},
                               {"row deleted", deleteRow}};
            for (TChange &kind : kinds)
                kind.Alone = changes(kind.Change);
            TDataSource copySource(&copy);
            auto ordered = BenchTaskTreeList(
                {QStringLiteral("C_Subject"), QStringLiteral("C_CompletedFlag"), QStringLiteral("C_Order")});
            ordered->resize(1000, 700);
            ordered->show();
            ordered->SetDataSource(&copySource);
            ordered->FullExpand();
            QApplication::processEvents();
            for (TChange &kind : kinds)
                kind.WithTree = changes(kind.Change);
            for (const TChange &kind : kinds)
                std::printf("one %-16s %8.3f ms with the tree, %8.3f ms alone: ratio %.1f (information)\n", kind.Name,
                            kind.WithTree, kind.Alone, kind.WithTree / kind.Alone);
            ordered->SetDataSource(nullptr);
        }
        std::fflush(stdout);
        list.reset();
        TkwUiLayer::Stop();
        UnregisterCalendarLayer();
    }
    return met ? 0 : 1;
}
