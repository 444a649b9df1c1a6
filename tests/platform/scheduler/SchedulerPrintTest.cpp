// Printing the scheduler's current view: a day view on a PDF page keeps its
// texts as text; the widget keeps its own layout and font.
#include "SchedulerTestFixture.h"

#include "platform/scheduler/SchedulerMonthView.h"
#include "platform/scheduler/SchedulerPrinter.h"

#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>

#include <gtest/gtest.h>

namespace SchedulerPrintTest {

using namespace SchedulerTestFixture;

// Paints the scheduler's current view through TcxSchedulerPrinter into a PDF or an image and
// checks the result. For the PDF, pdftotext with -layout writes the page text to standard output
// ("-"), which is read back here; a run longer than 60 seconds yields an empty string, so the text
// checks then fail. The day test skips when pdftotext is missing, adds items on and beside 13
// March, and compares the font and WA_SetFont before and after painting. The month test paints
// into a white image and checks pixels inside and outside the target rectangle, the cell layout
// and the title.
QString PdfText(const QString &AFile)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), AFile, QStringLiteral("-")});
    if (!process.waitForFinished(60000))
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

TEST(SchedulerPrint, ADayViewOnAPdfPageShowsItsCaptions)
{
    // findExecutable returns an empty string when the tool is not on the search path.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    TSchedulerFixture f;
    TcxSchedulerEvent *review = f.Add(QStringLiteral("Budget review"), D(2024, 3, 13, 10), D(2024, 3, 13, 11, 30));
    review->SetLocation(QStringLiteral("Room Seven"));
    f.Add(QStringLiteral("Dentist"), D(2024, 3, 13, 15), D(2024, 3, 13, 16));
    f.Add(QStringLiteral("Conference"), D(2024, 3, 13), D(2024, 3, 14), true);
    // An item on the next day, which must not appear on the printed day.
    f.Add(QStringLiteral("Other day"), D(2024, 3, 14, 10), D(2024, 3, 14, 11));
    f.Scheduler->GoToDate(D(2024, 3, 13), TcxSchedulerViewMode::vmDay);
    const QFont fontBefore = f.Scheduler->font();
    // WA_SetFont tells whether a font was set on the widget itself; painting must leave both it
    // and the font as they were.
    const bool ownFontBefore = f.Scheduler->testAttribute(Qt::WA_SetFont);

    // The temporary folder and the PDF in it are removed when the test ends.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("day.pdf"));
    {
        QPdfWriter writer(file);
        writer.setPageSize(QPageSize(QPageSize::A4));
        QPainter painter(&writer);
        // The target rectangle covers the whole page in the writer's device units.
        TcxSchedulerPrinter::PaintCurrentView(f.Scheduler.get(), painter, QRect(0, 0, writer.width(), writer.height()));
    }
    const QString text = PdfText(file);
    EXPECT_TRUE(text.contains(QStringLiteral("Budget review"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Room Seven"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Dentist")));
    EXPECT_TRUE(text.contains(QStringLiteral("Conference")));
    EXPECT_FALSE(text.contains(QStringLiteral("Other day")));
    EXPECT_TRUE(text.contains(TcxSchedulerPrinter::Title(f.Scheduler.get())));
    EXPECT_EQ(f.Scheduler->font(), fontBefore);
    EXPECT_EQ(f.Scheduler->testAttribute(Qt::WA_SetFont), ownFontBefore);
}

TEST(SchedulerPrint, AMonthViewOnAPageLeavesTheWidgetsLayout)
{
    TSchedulerFixture f;
    f.Add(QStringLiteral("trip"), D(2024, 3, 12, 18), D(2024, 3, 14, 10));
    f.Scheduler->GoToDate(D(2024, 3, 13), TcxSchedulerViewMode::vmMonth);
    TcxSchedulerMonthView *view = f.Scheduler->ViewMonth();
    // Cell rectangles taken before painting, to show that painting onto a page leaves the widget's
    // layout alone.
    const QList<TcxSchedulerEventCell> before = view->EventCells();
    ASSERT_FALSE(before.isEmpty());

    QImage page(1200, 1600, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        TcxSchedulerPrinter::PaintCurrentView(f.Scheduler.get(), painter, QRect(100, 100, 1000, 1400));
    }
    // Something was drawn inside the rectangle and nothing outside it.
    EXPECT_NE(page.pixel(600, 800), QColor(Qt::white).rgb());
    EXPECT_EQ(page.pixel(50, 50), QColor(Qt::white).rgb());
    EXPECT_EQ(page.pixel(1150, 1550), QColor(Qt::white).rgb());
    EXPECT_EQ(view->EventCells().first().Rect, before.first().Rect);
    // The title spans the month view's visible range, from Monday 26 February to Sunday 31 March
    // 2024, as long dates in the current locale joined by " - ".
    EXPECT_EQ(TcxSchedulerPrinter::Title(f.Scheduler.get()),
              QLocale().toString(QDate(2024, 2, 26), QLocale::LongFormat) + QStringLiteral(" - ")
                  + QLocale().toString(QDate(2024, 3, 31), QLocale::LongFormat));
}

} // namespace SchedulerPrintTest
