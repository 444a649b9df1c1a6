// Measures a table view of 100,000 contacts over the in-memory data set:
// scrolling the view from the top to the bottom against the data set's own
// walk over the same rows and columns, and the memory of data set plus view
// against the data set alone. Each figure is printed with its goal and the
// ratio figure/goal (at most 1 is within the goal); exits with 1 when one misses.
//
// The scroll fills every cell's style option of every page as the view's
// painting does (through the view's own cell delegate), so the figure is the
// view's cost on top of drawing pixels; the model's share alone and the time
// the offscreen drawing itself takes are printed for information.

#include "platform/dataset/DataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Field.h"
#include "platform/grid/Grid.h"
#include "platform/grid/GridCellDelegate.h"
#include "platform/grid/GridColumn.h"
#include "platform/grid/GridDataModel.h"
#include "platform/grid/GridLevel.h"
#include "platform/grid/GridTableView.h"

#include <QtCore/QElapsedTimer>
#include <QtGui/QPixmap>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTableView>

#include <malloc.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int kContacts = 100000;
const char *const kShownFields[] = {"C_Name", "C_Company", "C_Email", "C_BusinessPhone", "C_MobilePhone",
                                    "C_City", "C_Categories", "C_Priority", "C_Modified"};

std::size_t BenchGridHeapInUse()
{
    return mallinfo2().uordblks;
}

// Prints a figure with its goal; answers whether it is met.
bool BenchGridReport(const char *AName, double AValue, double AGoal)
{
    std::printf("%-44s %8.3f (goal <= %.2f): ratio %.2f\n", AName, AValue, AGoal, AValue / AGoal);
    return AValue <= AGoal;
}

std::unique_ptr<TDataSet> BenchGridContacts()
{
    auto ds = std::make_unique<TDataSet>();
    ds->FieldDefs().Add(QStringLiteral("C_ID"), TFieldType::ftInteger, 0, true);
    for (const char *field : kShownFields) {
        if (QLatin1String(field) == QLatin1String("C_Priority"))
            ds->FieldDefs().Add(QLatin1String(field), TFieldType::ftInteger);
        else if (QLatin1String(field) == QLatin1String("C_Modified"))
            ds->FieldDefs().Add(QLatin1String(field), TFieldType::ftDateTime);
        else
            ds->FieldDefs().Add(QLatin1String(field), TFieldType::ftString, 100);
    }
    ds->Open();
    ds->BeginLoad();
    for (int i = 0; i < kContacts; ++i)
        ds->LoadRow({i + 1, QStringLiteral("Contact %1, Firstname").arg(i), QStringLiteral("Company %1").arg(i % 977),
                     QStringLiteral("person%1@example.org").arg(i), QStringLiteral("+41 31 %1").arg(1000000 + i),
                     QStringLiteral("+41 79 %1").arg(2000000 + i), QStringLiteral("City %1").arg(i % 311),
                     QStringLiteral("Business; Friends"), i % 5, 46000.0 + i / 100.0});
    ds->EndLoad();
    return ds;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    const std::size_t heapBefore = BenchGridHeapInUse();
    std::unique_ptr<TDataSet> data = BenchGridContacts();
    const std::size_t heapDataSet = BenchGridHeapInUse() - heapBefore;
    std::printf("contacts %d, columns shown %zu\n", data->RecordCount(), std::size(kShownFields));

    // The data set's own walk over the rows, reading the shown fields' texts.
    QList<TField *> fields;
    for (const char *field : kShownFields)
        fields.append(data->FieldByName(QString::fromLatin1(field)));
    QElapsedTimer timer;
    std::size_t walked = 0;
    // (Bound controls are quiet meanwhile, as in every walk of the program.)
    auto walk = [&] {
        walked = 0;
        data->DisableControls();
        timer.start();
        for (data->First(); !data->Eof(); data->Next())
            for (TField *field : std::as_const(fields))
                walked += static_cast<std::size_t>(field->AsString().size());
        const double ms = timer.nsecsElapsed() / 1e6;
        data->First();
        data->EnableControls();
        return ms;
    };
    data->First();

    // The same rows shown in a table view.
    const std::size_t heapBeforeView = BenchGridHeapInUse();
    TDataSource source(data.get());
    auto grid = std::make_unique<TcxGrid>();
    auto *view = new TcxGridTableView(grid.get(), QStringLiteral("grdListMainView"));
    grid->CreateLevel(QStringLiteral("grdListMainLevel"))->SetGridView(view);
    view->SetKeyFieldNames(QStringLiteral("C_ID"));
    view->SetGridMode(true);
    for (const char *field : kShownFields) {
        TcxGridColumn *column = view->CreateColumn(QStringLiteral("grdListMainView") + QLatin1String(field));
        column->SetFieldName(QLatin1String(field));
        column->SetCaption(QLatin1String(field).mid(2));
        column->SetWidth(110);
    }
    view->SetDataSource(&source);
    grid->resize(1000, 700);
    grid->show();
    QTableView *site = view->TableSite();
    QApplication::processEvents();

    auto *reader = static_cast<TcxGridCellDelegate *>(site->itemDelegate());
    QStyleOptionViewItem option;
    option.initFrom(site);
    QScrollBar *bar = site->verticalScrollBar();
    std::size_t shown = 0;
    int pages = 0;
    int lastRow = -1;
    double scrollBarMs = 0;
    auto scroll = [&] {
        shown = 0;
        pages = 0;
        lastRow = -1;
        QElapsedTimer scrollOnly;
        qint64 scrollNs = 0;
        timer.start();
        for (int value = 0;; value += bar->pageStep()) {
            scrollOnly.start();
            bar->setValue(std::min(value, bar->maximum()));
            scrollNs += scrollOnly.nsecsElapsed();
            const int top = site->rowAt(0);
            int bottom = site->rowAt(site->viewport()->height() - 1);
            if (bottom < 0)
                bottom = view->RecordCount() - 1;
            for (int row = std::max(top, lastRow + 1); row <= bottom; ++row)
                for (int column = 0; column < view->Model()->columnCount(); ++column) {
                    reader->InitCellOption(&option, view->Model()->index(row, column));
                    shown += static_cast<std::size_t>(option.text.size());
                }
            lastRow = bottom;
            ++pages;
            if (bar->value() >= bar->maximum())
                break;
        }
        scrollBarMs = scrollNs / 1e6;
        return timer.nsecsElapsed() / 1e6;
    };
    // The machine may be busy: each figure is the best of several runs.
    constexpr int kRuns = 5;
    double walkMs = 1e300;
    double scrollMs = 1e300;
    for (int run = 0; run < kRuns; ++run) {
        walkMs = std::min(walkMs, walk());
        bar->setValue(0);
        scrollMs = std::min(scrollMs, scroll());
    }
    std::printf("rows read by the view %d of %d, in %d pages (%zu characters; walk read %zu)\n", lastRow + 1,
                view->RecordCount(), pages, shown, walked);
    std::printf("best of %d: walk %.1f ms, view scroll %.1f ms (moving the scroll bar %.1f ms)\n", kRuns, walkMs,
                scrollMs, scrollBarMs);
    bool met = BenchGridReport("view scroll / data set walk", scrollMs / walkMs, 1.3);

    // The model's share: the roles a cell's painting asks for, fetched for every cell.
    QModelRoleData roles[] = {QModelRoleData(Qt::FontRole), QModelRoleData(Qt::TextAlignmentRole),
                              QModelRoleData(Qt::ForegroundRole), QModelRoleData(Qt::CheckStateRole),
                              QModelRoleData(Qt::DecorationRole), QModelRoleData(Qt::DisplayRole),
                              QModelRoleData(Qt::BackgroundRole)};
    std::size_t fetched = 0;
    double modelMs = 1e300;
    for (int run = 0; run < kRuns; ++run) {
        fetched = 0;
        timer.start();
        for (int row = 0; row < view->RecordCount(); ++row)
            for (int column = 0; column < view->Model()->columnCount(); ++column) {
                view->Model()->multiData(view->Model()->index(row, column), roles);
                fetched += static_cast<std::size_t>(roles[5].data().toString().size());
            }
        modelMs = std::min(modelMs, timer.nsecsElapsed() / 1e6);
    }
    std::printf("model reads %.1f ms (%zu characters)\n", modelMs, fetched);
    std::printf("model reads / data set walk: %.2f (information)\n", modelMs / walkMs);

    // For information: drawing pages offscreen.
    QPixmap canvas(site->viewport()->size());
    timer.restart();
    constexpr int kDrawnPages = 200;
    for (int i = 0; i < kDrawnPages; ++i) {
        bar->setValue(i * bar->maximum() / kDrawnPages);
        site->viewport()->render(&canvas);
    }
    std::printf("drawing one page offscreen: %.2f ms (information)\n", timer.nsecsElapsed() / 1e6 / kDrawnPages);

    const std::size_t heapView = BenchGridHeapInUse() - heapBeforeView;
    std::printf("heap: data set %.1f MB, view %.1f MB\n", heapDataSet / 1048576.0, heapView / 1048576.0);
    met = BenchGridReport("memory (data set + view) / data set", double(heapDataSet + heapView) / double(heapDataSet),
                          1.2)
          && met;

    return met ? 0 : 1;
}
