// Measures the calendar's task pane switching its view kind over 10,000
// tasks (a tenth of them subtasks, due dates spread over four months around
// today, a third completed, one in ten without due date) in a data file of
// the current format: each of the eight kinds chosen from the pane's menu
// (the setting kept, the list made anew, the tree shown in its window),
// against the raw select of the same kind's condition on the same file, its
// rows fetched. Best of 5 rounds over the eight kinds; goal at most 2x.
// Exits with 1 when the goal is missed. QAB_BENCH_ROWS sets another count.

#include "bench/BenchDataFile.h"
#include "bench/FirebirdBench.h"
#include "calendar/CalendarLayer.h"
#include "calendar/tasks/Task.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "datafile/services/VxTimer.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/DateTime.h"
#include "platform/dataset/DataSet.h"
#include "records/users/FileOptions.h"
#include "records/users/GeneralFileOptions.h"
#include "shell/infoview/InfoViewDataSet.h"
#include "shell/taskpane/CalendarTaskPaneFilter.h"
#include "shell/taskpane/CalendarTaskPaneFrame.h"
#include "shell/tasks/KwDBTreeList.h"
#include "shell/tasks/TaskViewDataSet.h"
#include "ui/KwCreateForm.h"
#include "ui/KwUiLayer.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <memory>

using namespace FirebirdBench;

namespace {

constexpr int kRounds = 5;
constexpr double kGoal = 2.0;

// The pane's today: a Monday.
TDateTime BenchToday()
{
    return TDateTimeConv::EncodeDate(2026, 3, 16) + TDateTimeConv::EncodeTime(10, 30, 0, 0);
}

// ACount tasks: one saved through the mapper, the others copies of its row
// with their own key, subject, order, due date and state; every tenth is a
// subtask of the task before it. One statement on the server.
void BenchTaskPaneFill(int ACount)
{
    std::unique_ptr<TTask> sample = TDomainObject::New<TTask>();
    sample->SetContent(QStringLiteral("Task 0"));
    sample->SetCalendarID(1);
    sample->SetEndTime(BenchToday());
    sample->Save();
    const int sampleID = sample->GetKey();

    QStringList kept;
    const IDataSetSourcePtr row =
        Conn()->ExecuteQuery(QStringLiteral("SELECT * FROM T_Task WHERE C_ID = %1").arg(sampleID), dstReader);
    const QStringList own{QStringLiteral("C_ID"),        QStringLiteral("C_GUID"),
                          QStringLiteral("C_Subject"),   QStringLiteral("C_Order"),
                          QStringLiteral("C_ParentID"),  QStringLiteral("C_EndTime"),
                          QStringLiteral("C_State"),     QStringLiteral("C_CompletedFlag"),
                          QStringLiteral("C_CompletionTime"), QStringLiteral("C_CompletionPercent"),
                          QStringLiteral("C_EndTimeIsNull")};
    for (TField *field : FieldsOf(*row->DataSet()))
        if (!field->IsNull() && !own.contains(field->FieldName(), Qt::CaseInsensitive))
            kept.append(field->FieldName());
    const QString columns = kept.join(QStringLiteral(", "));
    // Due from 60 days before to 60 days after today; every third task
    // completed a day after its due date; every tenth without due date.
    ExecCommitted(
        QStringLiteral(
            "EXECUTE BLOCK AS DECLARE n INT = 1; DECLARE id INT; DECLARE prev INT = %1;\n"
            "  DECLARE due TIMESTAMP; DECLARE done INT; BEGIN\n"
            "  WHILE (n < %2) DO BEGIN\n"
            "    id = GEN_ID(G_Task_ID, 1);\n"
            "    due = IIF(MOD(:n, 10) = 3, NULL, DATEADD(MOD(:n * 7, 121) - 60 DAY TO TIMESTAMP '2026-03-16 09:00'));\n"
            "    done = IIF(MOD(:n, 3) = 0, 1, 0);\n"
            "    INSERT INTO T_Task (C_ID, C_GUID, C_Subject, C_Order, C_ParentID, C_EndTime, C_EndTimeIsNull,\n"
            "      C_State, C_CompletedFlag, C_CompletionPercent, C_CompletionTime, %3)\n"
            "    SELECT :id, '{' || UUID_TO_CHAR(GEN_UUID()) || '}', 'Task ' || :n, :n,\n"
            "      IIF(MOD(:n, 10) = 0, :prev, NULL), :due, IIF(:due IS NULL, 1, 0),\n"
            "      IIF(:done = 1, 2, 0), :done, IIF(:done = 1, 100, 0),\n"
            "      IIF(:done = 1, DATEADD(1 DAY TO COALESCE(:due, TIMESTAMP '2026-03-10 12:00')), NULL), %3\n"
            "    FROM T_Task WHERE C_ID = %1;\n"
            "    prev = id;\n"
            "    n = n + 1;\n"
            "  END\n"
            "END")
            .arg(sampleID)
            .arg(ACount)
            .arg(columns));
}

void BenchTaskPaneOpenOrMake(int ACount)
{
    const QString name =
        QCoreApplication::applicationDirPath() + QStringLiteral("/bench_taskpane-%1.fdb").arg(ACount);
    if (QFileInfo::exists(name)) {
        TVxDBFileBase::Sole()->Open(name, QString());
        return;
    }
    const QString making = name + QStringLiteral(".making");
    QFile::remove(making);
    std::printf("making %s (once) ...\n", qPrintable(QFileInfo(name).fileName()));
    std::fflush(stdout);
    TVxDBFileBase::Sole()->New(making, QString());
    BenchTaskPaneFill(ACount);
    TVxDBFileBase::Sole()->TempClose();
    QFile::rename(making, name);
    TVxDBFileBase::Sole()->Open(name, QString());
}

double BenchTaskPaneMs(const std::function<void()> &AWork)
{
    QElapsedTimer timer;
    timer.start();
    AWork();
    return timer.nsecsElapsed() / 1e6;
}

// The raw select of a kind's condition with every row fetched; its row count.
int BenchTaskPaneRawSelect(const QString &ACondition)
{
    const QString sql = QStringLiteral("SELECT * FROM V_Task WHERE C_DeletedFlag = 0") +
                        (ACondition.isEmpty() ? QString() : QStringLiteral(" AND (%1)").arg(ACondition));
    const IDataSetSourcePtr rows = Conn()->ExecuteQuery(sql, dstReader);
    int count = 0;
    for (; !rows->Eof(); rows->Next())
        ++count;
    return count;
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
        TVxTimer::SetClock(&BenchToday);

        bool ok = false;
        int count = qEnvironmentVariableIntValue("QAB_BENCH_ROWS", &ok);
        if (!ok || count <= 0)
            count = 10000;
        BenchTaskPaneOpenOrMake(count);

        TGeneralFileOptions *options = TFileOptions::Sole()->GeneralFileOptionsObj();
        options->SetShowNoEndTimeTaskInCalendarTaskPane(false);
        options->SetHideCompletedTaskInCalendarTaskPane(false);
        options->SetCalendarTaskGridViewType(gvtTree);
        const QDate firstShown(2026, 3, 15), lastShown(2026, 3, 21);
        std::unique_ptr<TCalendarTaskPaneFrame> pane(CreateForm<TCalendarTaskPaneFrame>(
            nullptr, nullptr, [&](QDate &AStart, QDate &AEnd) {
                AStart = firstShown;
                AEnd = lastShown;
            }));
        pane->resize(320, 700);
        pane->show();
        QApplication::processEvents();

        const QList<QAction *> kinds = pane->ViewKindActions();
        std::vector<double> paneMs(kinds.size(), std::numeric_limits<double>::max());
        std::vector<double> rawMs(kinds.size(), std::numeric_limits<double>::max());
        std::vector<int> rowCounts(kinds.size(), 0);
        double bestPane = std::numeric_limits<double>::max();
        double bestRaw = std::numeric_limits<double>::max();
        for (int round = 0; round < kRounds; ++round) {
            double paneRound = 0, rawRound = 0;
            for (int i = 0; i < kinds.size(); ++i) {
                QAction *kind = kinds[i];
                const double ms = BenchTaskPaneMs([&] {
                    kind->trigger();
                    QApplication::processEvents();
                });
                paneMs[i] = std::min(paneMs[i], ms);
                paneRound += ms;

                TCalendarTaskPaneFilter::TInput input;
                input.ViewKind = kind->data().toInt();
                input.Today = BenchToday();
                input.FirstShownDay = TDateTimeConv::FromQDate(firstShown);
                input.LastShownDay = TDateTimeConv::FromQDate(lastShown);
                const QString condition = TCalendarTaskPaneFilter::GetFilter(input, *Conn());
                int rows = 0;
                const double raw = BenchTaskPaneMs([&] { rows = BenchTaskPaneRawSelect(condition); });
                rawMs[i] = std::min(rawMs[i], raw);
                rawRound += raw;
                rowCounts[i] = rows;
                if (pane->TaskViewDataSet()->DataSet()->RecordCount() != rows)
                    std::printf("  %s: the pane lists %d tasks, the select %d\n",
                                qPrintable(kind->objectName()), pane->TaskViewDataSet()->DataSet()->RecordCount(),
                                rows);
            }
            bestPane = std::min(bestPane, paneRound);
            bestRaw = std::min(bestRaw, rawRound);
        }
        std::printf("tasks %d\n", count);
        for (int i = 0; i < kinds.size(); ++i)
            std::printf("  %-32s %6d rows  pane %8.1f ms  select %8.1f ms  ratio %.2f\n",
                        qPrintable(kinds[i]->objectName()), rowCounts[i], paneMs[i], rawMs[i],
                        rawMs[i] > 0 ? paneMs[i] / rawMs[i] : 0.0);
        const double ratio = bestPane / bestRaw;
        std::printf("%-44s %8.3f (goal <= %.2f)%s\n", "switching the view kind / raw select", ratio, kGoal,
                    ratio <= kGoal ? "" : "  MISSED");
        met = ratio <= kGoal;
        pane.reset();
        TVxTimer::SetClock({});
        TkwUiLayer::Stop();
    }
    return met ? 0 : 1;
}
