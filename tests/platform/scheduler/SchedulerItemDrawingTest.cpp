// How items and day captions are drawn: label colours, the highlight of
// selected items, pictures from the hook, the recurrence picture, today's
// header and the texts of the caption provider.
#include "SchedulerTestFixture.h"

#include "platform/graphics/ImageList.h"
#include "platform/scheduler/SchedulerDateCaptions.h"
#include "platform/scheduler/SchedulerDayView.h"
#include "platform/scheduler/SchedulerTimeGridView.h"

#include <QtCore/QDir>
#include <QtGui/QPainter>

#include <gtest/gtest.h>

using namespace SchedulerTestFixture;

namespace SchedulerItemDrawingTest {

// Pictures to look at when QAB_SCHEDULER_LOOK_DIR names a folder.
void SaveForLooking(const QImage &AImage, const QString &AName)
{
    const QString folder = qEnvironmentVariable("QAB_SCHEDULER_LOOK_DIR");
    if (!folder.isEmpty())
        AImage.save(QDir(folder).filePath(AName + QStringLiteral(".png")));
}

int CountColor(const QImage &AImage, const QRect &ARect, const QColor &AColor)
{
    int count = 0;
    const QRect rect = ARect.intersected(AImage.rect());
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (AImage.pixelColor(x, y).rgb() == AColor.rgb())
                ++count;
    return count;
}

struct TDrawn : TSchedulerFixture
{
    TcxSchedulerDayView *View = Scheduler->ViewDay();
    TImageList Images;
    TcxSchedulerEvent *Red;
    TcxSchedulerEvent *Green;
    QSet<TcxSchedulerEvent *> Recurring;

    TDrawn()
    {
        QPixmap blue(16, 16);
        blue.fill(QColor(0, 0, 255));
        Images.Add(QIcon(blue), QStringLiteral("attachment"));
        Scheduler->SetEventImages(&Images);
        Scheduler->GoToDate(Today(), TcxSchedulerViewMode::vmDay);
        Scheduler->SelectDays(D(2024, 3, 4), D(2024, 3, 5));
        View->SetTimeScale(30);
        View->SetTopRow(16);
        Red = Add(QStringLiteral("Dentist"), D(2024, 3, 5, 9), D(2024, 3, 5, 11));
        Red->SetLocation(QStringLiteral("Main Street"));
        Red->SetLabelColor(TColors::clRed);
        Green = Add(QStringLiteral("Lunch"), D(2024, 3, 4, 12), D(2024, 3, 4, 14));
        Green->SetLabelColor(TColors::clLime);
        Scheduler->OnInitEventImages = [this](TcxScheduler *, TcxSchedulerEvent *AEvent, TcxSchedulerEventImages &AImages) {
            if (AEvent == Green)
                AImages.ImageIndexes.append(0);
            AImages.ShowRecurrence = Recurring.contains(AEvent);
        };
    }

    QImage Grab(QWidget *AWidget = nullptr)
    {
        AWidget = AWidget != nullptr ? AWidget : View;
        return AWidget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    QRect CellOf(TcxSchedulerEvent *AEvent) { return View->CellsOf(AEvent).value(0).Rect; }
};

TEST(SchedulerItemDrawing, LabelHighlightAndPicture)
{
    TDrawn f;
    f.Scheduler->SelectEvent(f.Red);
    const QImage image = f.Grab();
    SaveForLooking(image, QStringLiteral("day-view"));
    const QRect red = f.CellOf(f.Red);
    const QRect green = f.CellOf(f.Green);
    ASSERT_FALSE(red.isEmpty());
    ASSERT_FALSE(green.isEmpty());
    const QColor highlight = f.Scheduler->palette().color(QPalette::Highlight);
    // Most of each item shows its background colour.
    EXPECT_GT(CountColor(image, red, highlight), red.width() * red.height() / 2);
    EXPECT_EQ(CountColor(image, red, QColor(255, 0, 0)), 0);
    EXPECT_GT(CountColor(image, green, QColor(0, 255, 0)), green.width() * green.height() / 2);
    // The picture from the hook: a 16 x 16 blue square, in the green item only.
    EXPECT_EQ(CountColor(image, green, QColor(0, 0, 255)), 256);
    EXPECT_EQ(CountColor(image, red, QColor(0, 0, 255)), 0);
    // The highlight-text colour writes the selected item's text.
    EXPECT_GT(CountColor(image, red, f.Scheduler->palette().color(QPalette::HighlightedText)), 10);

    // Unselected, the red item shows its label; the recurrence picture
    // changes the item's left part where the hook asks for it.
    f.Scheduler->UnselectEvents();
    const QImage plain = f.Grab();
    EXPECT_GT(CountColor(plain, red, QColor(255, 0, 0)), red.width() * red.height() / 2);
    f.Recurring.insert(f.Red);
    f.View->update();
    const QImage recurring = f.Grab();
    const QRect picture(red.left() + 3, red.top() + 1, 16, 16);
    EXPECT_NE(plain.copy(picture), recurring.copy(picture));
    EXPECT_EQ(plain.copy(green), recurring.copy(green));
}

TEST(SchedulerItemDrawing, TodaysHeaderAndItsSelectedColour)
{
    TDrawn f;
    const QImage image = f.Grab();
    // A strip at the bottom edge of each header, clear of the text.
    const QRect yesterday(f.View->SlotRect(0, 0).left() + 2, 2, 4, 4);
    const QRect today(f.View->SlotRect(1, 0).left() + 2, 2, 4, 4);
    const QColor todayColor = image.pixelColor(today.center());
    EXPECT_NE(todayColor, image.pixelColor(yesterday.center()));
    // With time selected on today its header takes the highlight colour.
    f.Scheduler->SetTimeSelection(D(2024, 3, 5, 15), D(2024, 3, 5, 16));
    const QImage selected = f.Grab();
    EXPECT_EQ(selected.pixelColor(today.center()).rgb(), f.Scheduler->palette().color(QPalette::Highlight).rgb());
    EXPECT_EQ(selected.pixelColor(yesterday.center()), image.pixelColor(yesterday.center()));
}

TEST(SchedulerItemDrawing, CaptionProviderAskedForHeadersAndTimeGridDays)
{
    TDrawn f;
    const QRect header(f.View->SlotRect(0, 0).left(), 0, f.View->width() - f.View->SlotRect(0, 0).left(), 20);
    const QImage without = f.Grab();
    EXPECT_FALSE(TcxSchedulerDateCaptions::HasProvider());
    EXPECT_TRUE(TcxSchedulerDateCaptions::GetCaption(true, true, false, D(2024, 3, 5)).isEmpty());

    QList<std::tuple<bool, bool, bool, QString>> asked;
    TcxSchedulerDateCaptions::RegisterProvider(
        [&](bool AWithMonth, bool AWithFestival, bool AMonthNameOnFirstDay, QString &AText, TDateTime ADate) {
            asked.append({AWithMonth, AWithFestival, AMonthNameOnFirstDay, Text(ADate).left(10)});
            AText = QStringLiteral("[%1]").arg(TcxSchedulerDates::Day(ADate) + 100);
        });
    f.Scheduler->FullRefresh();
    const QImage with = f.Grab();
    SaveForLooking(with, QStringLiteral("day-view-captions"));
    EXPECT_NE(without.copy(header), with.copy(header));
    EXPECT_TRUE(asked.contains(std::make_tuple(true, true, false, QStringLiteral("2024-03-04"))));
    EXPECT_TRUE(asked.contains(std::make_tuple(true, true, false, QStringLiteral("2024-03-05"))));
    // The items themselves are drawn as before.
    EXPECT_EQ(without.copy(f.CellOf(f.Red)), with.copy(f.CellOf(f.Red)));

    // The time grid's day captions.
    asked.clear();
    f.Scheduler->GoToDate(D(2024, 3, 5), TcxSchedulerViewMode::vmTimeGrid);
    const QImage grid = f.Grab(f.Scheduler->ViewTimeGrid());
    SaveForLooking(grid, QStringLiteral("time-grid"));
    EXPECT_TRUE(asked.contains(std::make_tuple(true, true, false, QStringLiteral("2024-03-05"))));
    TcxSchedulerDateCaptions::RegisterProvider({});
    f.Scheduler->FullRefresh();
    const QImage gridWithout = f.Grab(f.Scheduler->ViewTimeGrid());
    const QRect dayCaption(0, 0, f.Scheduler->ViewTimeGrid()->width(), 18);
    EXPECT_NE(grid.copy(dayCaption), gridWithout.copy(dayCaption));
    EXPECT_FALSE(TcxSchedulerDateCaptions::HasProvider());
}

TEST(SchedulerItemDrawing, PaintedOntoAPage)
{
    TDrawn f;
    // The view painted onto a larger page lays out for the page, and the
    // widget keeps its own layout afterwards.
    const QRect before = f.CellOf(f.Red);
    QImage page(1200, 1600, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        f.View->PaintTo(painter, QRect(50, 50, 1100, 1500));
    }
    SaveForLooking(page, QStringLiteral("day-view-page"));
    EXPECT_GT(CountColor(page, page.rect(), QColor(255, 0, 0)), CountColor(f.Grab(), f.View->rect(), QColor(255, 0, 0)));
    EXPECT_EQ(page.pixelColor(10, 10), QColor(Qt::white));   // nothing outside the rectangle
    EXPECT_EQ(f.CellOf(f.Red), before);
}

} // namespace SchedulerItemDrawingTest
