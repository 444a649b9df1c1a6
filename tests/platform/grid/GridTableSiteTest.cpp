// A long list whose records come and go one at a time (a record saved while
// the list shows): the table repaints from the first changed row down and
// nothing when that row lies below the rows shown, its scroll bar takes the
// new number of rows as a plain table's would, and its scroll bars repaint
// only when what they show changes, drawing what a plain scroll bar draws.
#include "platform/dataset/DataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Field.h"
#include "platform/grid/Grid.h"
#include "platform/grid/GridColumn.h"
#include "platform/grid/GridDataModel.h"
#include "platform/grid/GridLevel.h"
#include "platform/grid/GridScrollBar.h"
#include "platform/grid/GridTableView.h"
#include "tests/support/EventWait.h"

#include <QtCore/QEvent>
#include <QtGui/QImage>
#include <QtGui/QPaintEvent>
#include <QtGui/QRegion>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTableView>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace GridTableSiteTest {

constexpr int kRecords = 200;

// Gathers what a widget paints.
struct TPaintLog : QObject
{
    QRegion Painted;
    int Paints = 0;
    bool eventFilter(QObject *, QEvent *AEvent) override
    {
        if (AEvent->type() == QEvent::Paint) {
            Painted += static_cast<QPaintEvent *>(AEvent)->region();
            ++Paints;
        }
        return false;
    }
};

// 200 records ordered by C_ID (10, 20, ... 2000), in a grid table, and a
// plain table over the same rows and of the same size to compare with.
struct TLongList
{
    std::unique_ptr<TDataSet> Data = std::make_unique<TDataSet>();
    TDataSource Source{Data.get()};
    TcxGrid Grid;
    TcxGridTableView *View = new TcxGridTableView(&Grid, QStringLiteral("grdListMainView"));
    QTableView Plain;
    TPaintLog Rows;

    explicit TLongList(int AColumnWidth = 100)
    {
        Data->FieldDefs().Add(QStringLiteral("C_ID"), TFieldType::ftInteger, 0, true);
        Data->FieldDefs().Add(QStringLiteral("C_Name"), TFieldType::ftString, 40);
        Data->Open();
        Data->BeginLoad();
        for (int i = 1; i <= kRecords; ++i)
            Data->LoadRow({i * 10, QStringLiteral("Contact %1").arg(i * 10)});
        Data->EndLoad();
        Data->SetSortFieldNames(QStringLiteral("C_ID"));
        Data->First();
        Grid.CreateLevel(QStringLiteral("grdListMainLevel"))->SetGridView(View);
        View->SetKeyFieldNames(QStringLiteral("C_ID"));
        for (const char *field : {"C_ID", "C_Name"}) {
            TcxGridColumn *column = View->CreateColumn(QStringLiteral("grdListMainView") + QLatin1String(field));
            column->SetFieldName(QLatin1String(field));
            column->SetWidth(AColumnWidth);
        }
        View->SetDataSource(&Source);
        Grid.resize(400, 300);
        Grid.show();
        Plain.setModel(View->Model());
        Plain.verticalHeader()->hide();
        Plain.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        Plain.verticalHeader()->setDefaultSectionSize(Site()->verticalHeader()->defaultSectionSize());
        for (int column = 0; column < 2; ++column)
            Plain.setColumnWidth(column, AColumnWidth);
        Plain.resize(Site()->size());
        Plain.show();
        ProcessEventsUntilIdle();
        Site()->viewport()->installEventFilter(&Rows);
    }
    ~TLongList() { View->SetDataSource(nullptr); }

    QTableView *Site() const { return View->TableSite(); }
    // Adds the record of key AKey (placed among the others by its key) or
    // removes the one at AIndex, the current record staying where it is, as a
    // record saved or deleted elsewhere reaches the list.
    void AddRecord(int AKey)
    {
        Data->DisableControls();
        const TBookmark current = Data->GetBookmark();
        Data->Append();
        Data->FieldByName(u"C_ID")->SetAsInteger(AKey);
        Data->FieldByName(u"C_Name")->SetAsString(QStringLiteral("Contact %1").arg(AKey));
        Data->Post();
        Data->GotoBookmark(current);
        Data->EnableControls();
    }
    void RemoveRecord(int AIndex)
    {
        Data->DisableControls();
        const TBookmark current = Data->GetBookmark();
        Data->SetRecNo(AIndex + 1);
        Data->Delete();
        Data->GotoBookmark(current);
        Data->EnableControls();
    }
    void Settle()
    {
        Rows.Painted = QRegion();
        ProcessEventsUntilIdle();
    }
};

enum class TRepaint { None, FromRow, Whole, Any };

struct TRowChange
{
    const char *Name;
    int TopRecord;    // the first record shown before the change
    int AddedKey;     // 0: a record is removed instead
    int RemovedIndex;
    int FirstChangedRow;
    TRepaint Repaint;
};

const TRowChange kRowChanges[] = {
    {"added below the rows shown", 0, 5000, -1, kRecords, TRepaint::None},
    {"added among the rows shown", 0, 45, -1, 4, TRepaint::FromRow},
    {"added among the rows shown further down", 100, 1035, -1, 103, TRepaint::FromRow},
    {"added below the rows shown further down", 100, 1505, -1, 150, TRepaint::None},
    {"added above the rows shown", 100, 15, -1, 1, TRepaint::Whole},
    {"removed below the rows shown", 0, 0, 150, 150, TRepaint::None},
    {"removed among the rows shown", 0, 0, 3, 3, TRepaint::FromRow},
    {"removed above the rows shown", 100, 0, 10, 10, TRepaint::Whole},
    {"added at the end with the last rows shown", kRecords, 5000, -1, kRecords, TRepaint::Any},
};

void PrintTo(const TRowChange &AChange, std::ostream *AStream)
{
    *AStream << AChange.Name;
}

} // namespace GridTableSiteTest

using namespace GridTableSiteTest;

class GridTableSiteRowsTest : public ::testing::TestWithParam<TRowChange>
{
};

TEST_P(GridTableSiteRowsTest, OneRecordRepaintsFromItsRowAndTheScrollBarFollows)
{
    const TRowChange &change = GetParam();
    TLongList list;
    list.Site()->scrollTo(list.View->Model()->index(change.TopRecord == kRecords ? kRecords - 1 : change.TopRecord, 0),
                          QAbstractItemView::PositionAtTop);
    list.Plain.verticalScrollBar()->setValue(list.Site()->verticalScrollBar()->value());
    list.Settle();

    if (change.AddedKey != 0)
        list.AddRecord(change.AddedKey);
    else
        list.RemoveRecord(change.RemovedIndex);
    list.Settle();

    QScrollBar *bar = list.Site()->verticalScrollBar();
    QScrollBar *plain = list.Plain.verticalScrollBar();
    EXPECT_EQ(bar->maximum(), plain->maximum());
    EXPECT_EQ(bar->pageStep(), plain->pageStep());
    EXPECT_EQ(bar->value(), plain->value());
    // The same rows show as in the plain table.
    EXPECT_EQ(list.Site()->rowAt(0), list.Plain.rowAt(0));
    EXPECT_EQ(list.Site()->rowAt(list.Site()->viewport()->height() - 1),
              list.Plain.rowAt(list.Plain.viewport()->height() - 1));

    const QRect viewport = list.Site()->viewport()->rect();
    const QRegion &painted = list.Rows.Painted;
    switch (change.Repaint) {
    case TRepaint::None:
        EXPECT_TRUE(painted.isEmpty()) << painted.boundingRect().y() << "," << painted.boundingRect().height();
        break;
    case TRepaint::FromRow: {
        const int top = list.Site()->rowViewportPosition(change.FirstChangedRow);
        EXPECT_TRUE(painted.contains(QRect(0, top, viewport.width(), viewport.height() - top)));
        EXPECT_FALSE(painted.intersects(QRect(0, 0, viewport.width(), top)));
        break;
    }
    case TRepaint::Whole: EXPECT_TRUE(painted.contains(viewport)); break;
    case TRepaint::Any: break;
    }
    // What shows is the rows as they are now.
    const int row = list.Site()->rowAt(0);
    EXPECT_EQ(list.Site()->model()->index(row, 1).data().toString(),
              list.View->RecordDisplayText(row, list.View->Columns(1)));
}

INSTANTIATE_TEST_SUITE_P(Rows, GridTableSiteRowsTest, ::testing::ValuesIn(kRowChanges),
                         [](const ::testing::TestParamInfo<TRowChange> &AInfo) {
                             QString name = QString::fromLatin1(AInfo.param.Name);
                             name.replace(QLatin1Char(' '), QLatin1Char('_'));
                             return name.toStdString();
                         });

TEST(GridTableSiteLayoutTest, ANewOrderOrAResetRepaintsEveryRow)
{
    TLongList list;
    list.Settle();
    // A whole change (here a new sort) reads every row again.
    list.Data->SetSortFieldNames(QStringLiteral("C_Name"));
    list.Settle();
    EXPECT_TRUE(list.Rows.Painted.contains(list.Site()->viewport()->rect()));
    // A record added after that repaints from its row only again.
    list.AddRecord(5000);
    list.Settle();
    EXPECT_TRUE(list.Rows.Painted.isEmpty());
}

// The table made lower and higher again (another page shown over it and
// gone, a pane beneath it drawn larger): the current row, in view before,
// stays whole in view, the columns shown staying as they were; a current row
// scrolled out of view leaves the rows shown as they were.
TEST(GridTableSiteLayoutTest, TheCurrentRowInViewStaysInViewAsTheTableChangesHeight)
{
    // Columns wider than the table, scrolled sideways.
    TLongList list(300);
    QTableView *site = list.Site();
    const auto wholeInView = [site](int ARow) {
        const int top = site->rowViewportPosition(ARow);
        return top >= 0 && top + site->rowHeight(ARow) <= site->viewport()->height();
    };
    site->horizontalScrollBar()->setValue(site->horizontalScrollBar()->maximum() / 2);
    const int across = site->horizontalScrollBar()->value();
    ASSERT_GT(across, 0);
    struct TStep
    {
        const char *Name;
        int Focused;
        int Height;
    };
    const TStep steps[] = {
        {"the last record, the table lower", kRecords - 1, 150},
        {"much lower", kRecords - 1, 90},
        {"higher again", kRecords - 1, 300},
        {"a record at the foot of the rows shown, the table lower", 40, 200},
    };
    for (const TStep &step : steps) {
        SCOPED_TRACE(step.Name);
        if (list.View->FocusedRecordIndex() != step.Focused) {
            list.View->SetFocusedRecordIndex(step.Focused);
            site->scrollTo(list.View->Model()->index(step.Focused, 0), QAbstractItemView::PositionAtBottom);
            site->horizontalScrollBar()->setValue(across);
        }
        list.Grid.resize(400, step.Height);
        list.Settle();
        EXPECT_EQ(list.View->FocusedRecordIndex(), step.Focused);
        EXPECT_TRUE(wholeInView(step.Focused)) << site->rowViewportPosition(step.Focused);
        EXPECT_EQ(site->horizontalScrollBar()->value(), across);
    }

    // Scrolled away from the current row: the rows shown stay.
    site->verticalScrollBar()->setValue(100);
    list.Settle();
    const int top = site->rowAt(0);
    list.Grid.resize(400, 120);
    list.Settle();
    EXPECT_EQ(site->rowAt(0), top);
    EXPECT_FALSE(wholeInView(40));
}

TEST(GridScrollBarTest, TheBarRepaintsWhenWhatItShowsChangesAndDrawsAsAPlainBar)
{
    // Columns wider than the table: both scroll bars show.
    TLongList list(300);
    auto *bar = qobject_cast<TcxGridScrollBar *>(list.Site()->verticalScrollBar());
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(list.Site()->horizontalScrollBar()->isVisible());
    TPaintLog barPaints;
    bar->installEventFilter(&barPaints);

    // One more row in a long list leaves the handle where it is: no repaint.
    list.AddRecord(5000);
    list.Settle();
    list.AddRecord(5010);
    list.Settle();
    EXPECT_EQ(barPaints.Paints, 0);

    // A tenth of the rows: a larger handle, painted again.
    list.Data->SetFilter(QStringLiteral("C_ID <= 200"));
    list.Data->SetFiltered(true);
    list.Settle();
    EXPECT_GT(barPaints.Paints, 0);
    list.Data->SetFiltered(false);
    list.Settle();

    // What the bar shows, kept or drawn afresh, is what a plain bar shows.
    auto *plain = new QScrollBar(Qt::Vertical, list.Site());
    plain->hide();
    plain->resize(bar->size());
    for (const int value : {0, bar->maximum() / 2, bar->maximum()}) {
        bar->setValue(value);
        plain->setRange(bar->minimum(), bar->maximum());
        plain->setPageStep(bar->pageStep());
        plain->setValue(value);
        list.Settle();
        // Drawn twice: the second time from what was kept.
        for (int time = 0; time < 2; ++time)
            EXPECT_EQ(bar->grab().toImage(), plain->grab().toImage()) << value << " " << time;
    }
}
