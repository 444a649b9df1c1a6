// How the views look, from their own pictures (QWidget::grab): the items'
// label and highlight colours and pictures, the caption provider's texts,
// today's selected header. Every view and the navigator are also saved
// under "scheduler-looks" beside the test program, to look at.
#include "SchedulerLooksFixture.h"

#include "platform/scheduler/SchedulerDateCaptions.h"
#include "platform/scheduler/SchedulerDateNavigator.h"
#include "platform/scheduler/SchedulerDayCellsView.h"
#include "platform/scheduler/SchedulerDayView.h"
#include "platform/scheduler/SchedulerMonthView.h"
#include "platform/scheduler/SchedulerWeekView.h"
#include "platform/scheduler/SchedulerYearView.h"

#include <QtCore/QDir>

#include <gtest/gtest.h>

namespace SchedulerLooksTest {

using namespace SchedulerLooksFixture;

// Runs three checks on the day, week and month views through a parameterised suite, each building
// a fresh TLooksFixture, showing its view with Show and grabbing it as an RGB32 image, then
// comparing pixel counts and shares inside item cells and caption rectangles. A separate test adds
// more items over several days, shows all six modes in turn and saves the whole scheduler and its
// date navigator. The caption provider is global state, so TProviderScope registers one and
// removes it again when it leaves scope. These constants name the three modes the suite runs.
const TcxSchedulerViewMode Day = TcxSchedulerViewMode::vmDay;
const TcxSchedulerViewMode Week = TcxSchedulerViewMode::vmWeek;
const TcxSchedulerViewMode Month = TcxSchedulerViewMode::vmMonth;

QString LooksFolder()
{
    // applicationDirPath is the folder of the running test program; mkpath also succeeds when the
    // folder already exists, so every Save can call this.
    const QString folder = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("scheduler-looks"));
    QDir().mkpath(folder);
    return folder;
}

void Save(const QImage &AImage, const QString &AName)
{
    // The image format follows from the .png suffix.
    AImage.save(QDir(LooksFolder()).filePath(AName + QStringLiteral(".png")));
}

QImage Grab(QWidget *AWidget)
{
    // Converting to RGB32 gives every grab the same pixel layout, so pixel() values compare
    // directly between grabs and with QColor::rgb().
    return AWidget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A provider that names every day, as the alternate calendar does.
struct TProviderScope
{
    // The provider ignores the date and the other two flags and returns one of two fixed texts, so
    // every caption drawn through it differs from the default one.
    TProviderScope()
    {
        TcxSchedulerDateCaptions::RegisterProvider(
            [](bool AWithMonth, bool, bool, QString &AText, TDateTime) { AText = AWithMonth ? QStringLiteral("Moon M") : QStringLiteral("Moon"); });
    }
    // Registering an empty function removes the provider, so later tests draw the default captions
    // again.
    ~TProviderScope() { TcxSchedulerDateCaptions::RegisterProvider({}); }
};

// Name feeds both the saved file names and the gtest parameter suffix; Mode is passed to Show.
struct TViewCase
{
    const char *Name;
    TcxSchedulerViewMode Mode;
};

class SchedulerLooks : public ::testing::TestWithParam<TViewCase> {};

TEST_P(SchedulerLooks, ItemsShowTheirLabelOrTheHighlightAndThePicture)
{
    TLooksFixture f;
    f.Show(GetParam().Mode);
    TcxSchedulerCustomView *view = f.Scheduler->ActiveView();
    const QImage image = Grab(view);
    Save(image, QStringLiteral("items-") + QString::fromLatin1(GetParam().Name));
    const QColor highlight = view->palette().color(QPalette::Highlight);

    // Each item lies within one day, so every view must give it exactly one cell.
    const QList<TcxSchedulerEventCell> red = view->CellsOf(f.Red);
    const QList<TcxSchedulerEventCell> green = view->CellsOf(f.Green);
    ASSERT_EQ(red.size(), 1);
    ASSERT_EQ(green.size(), 1);
    // Shrinking by one pixel on each side leaves out the outermost ring of the cell's pixels.
    const QRect redInside = red.first().Rect.adjusted(1, 1, -1, -1);
    const QRect greenInside = green.first().Rect.adjusted(1, 1, -1, -1);
    // The selected item in the highlight colour, the other in its label's.
    EXPECT_GT(ShareOfColor(image, redInside, highlight), 0.5);
    // With the default tolerance of 8, no pixel may come within 8 on every channel of the red
    // label colour.
    EXPECT_EQ(CountColor(image, redInside, RedLabel()), 0);
    EXPECT_GT(ShareOfColor(image, greenInside, GreenLabel()), 0.4);
    // The picture only on the item the hook gives it to.
    EXPECT_GE(CountColor(image, greenInside, PictureColor(), 2), 16 * 14);
    EXPECT_EQ(CountColor(image, redInside, PictureColor(), 2), 0);

    // Selected the other way round: the colours follow.
    f.Scheduler->SelectEvent(f.Green);
    // The rectangles from the first grab are reused, so this relies on selection not moving the
    // cells.
    const QImage swapped = Grab(view);
    EXPECT_GT(ShareOfColor(swapped, redInside, RedLabel()), 0.4);
    EXPECT_GT(ShareOfColor(swapped, greenInside, highlight), 0.4);
    EXPECT_GE(CountColor(swapped, greenInside, PictureColor(), 2), 16 * 14);
}

TEST_P(SchedulerLooks, TheCaptionProviderChangesOnlyTheCaptions)
{
    TLooksFixture f;
    f.Show(GetParam().Mode);
    TcxSchedulerCustomView *view = f.Scheduler->ActiveView();
    const QImage without = Grab(view);
    QImage with;
    {
        // The provider is removed when this block ends, before any of the checks below run.
        TProviderScope provider;
        view->update();
        with = Grab(view);
        Save(with, QStringLiteral("provider-") + QString::fromLatin1(GetParam().Name));
    }
    // The captions: the header band or each cell's caption line.
    QList<QRect> captions;
    // Day-cell views give one caption rectangle per cell; any other view is measured from the top
    // of the day view's all-day band.
    if (auto *cells = qobject_cast<TcxSchedulerDayCellsView *>(view)) {
        for (const auto &cell : cells->DayCells())
            captions.append(cell.CaptionRect);
    } else {
        const int headerBottom = f.Scheduler->ViewDay()->AllDayBandRect().top();
        captions.append(QRect(0, 0, view->width(), headerBottom));
    }
    // Counts raw pixel differences over all caption rectangles; more than 20 must change.
    int changedInCaptions = 0;
    for (const QRect &rect : captions)
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                changedInCaptions += without.pixel(x, y) != with.pixel(x, y);
    EXPECT_GT(changedInCaptions, 20);
    // Item cells must come out pixel-identical with and without the provider.
    for (TcxSchedulerEvent *event : {f.Red, f.Green}) {
        const QRect rect = view->CellsOf(event).first().Rect;
        EXPECT_EQ(without.copy(rect), with.copy(rect));
    }
}

TEST_P(SchedulerLooks, TodaysSelectedHeaderTakesTheHighlight)
{
    TLooksFixture f;
    f.Show(GetParam().Mode);
    // With no item selected, only the time selection can bring the highlight.
    f.Scheduler->UnselectEvents();
    TcxSchedulerCustomView *view = f.Scheduler->ActiveView();
    // Today's header or caption line, away from its text.
    QRect header;
    if (auto *cells = qobject_cast<TcxSchedulerDayCellsView *>(view)) {
        const QRect caption = cells->DayCellOf(f.Today())->CaptionRect;
        // A 6-pixel-wide strip inset 2 pixels from the caption's top-left corner, ending 2 pixels
        // above its bottom.
        header = QRect(caption.left() + 2, caption.top() + 2, 6, caption.height() - 4);
    } else {
        const QRect slot = f.Scheduler->ViewDay()->SlotRect(0, 0);
        // Slot (0, 0) is the day view's first column, today after Show; the strip runs from y = 2
        // to 2 pixels above the all-day band.
        header = QRect(slot.left() + 2, 2, 6, f.Scheduler->ViewDay()->AllDayBandRect().top() - 4);
    }
    const QColor highlight = view->palette().color(QPalette::Highlight);
    // 9.0 / 24 of a day is nine hours, so this selects 9:00 to 10:00 today.
    f.Scheduler->SetTimeSelection(f.Today() + 9.0 / 24, f.Today() + 10.0 / 24);
    const QImage selected = Grab(view);
    Save(selected, QStringLiteral("today-selected-") + QString::fromLatin1(GetParam().Name));
    EXPECT_GT(ShareOfColor(selected, header, highlight), 0.9);

    // Moving the selection two days on must take all highlight off today's strip and leave the
    // fixed colour over at least 90 % of it.
    f.Scheduler->SetTimeSelection(f.Today() + 2, f.Today() + 2.5);
    const QImage other = Grab(view);
    EXPECT_EQ(CountColor(other, header, highlight), 0);
    EXPECT_GT(ShareOfColor(other, header, QColor(0xF7, 0xD5, 0x8A)), 0.9);
}

// The name generator turns each case's Name into the test suffix, for example
// Views/SchedulerLooks.TodaysSelectedHeaderTakesTheHighlight/Week.
INSTANTIATE_TEST_SUITE_P(Views, SchedulerLooks,
                         ::testing::Values(TViewCase{"Day", Day}, TViewCase{"Week", Week}, TViewCase{"Month", Month}),
                         [](const ::testing::TestParamInfo<TViewCase> &AInfo) { return std::string(AInfo.param.Name); });

TEST(SchedulerLooks, EveryViewAndTheNavigatorToLookAt)
{
    TLooksFixture f;
    // An all-day item over three days and a timed one crossing two midnights give multi-day cells.
    f.Add(QStringLiteral("Conference"), D(2024, 3, 4), D(2024, 3, 7), true);
    f.Add(QStringLiteral("Trip"), D(2024, 3, 7, 18), D(2024, 3, 9, 12));
    // Nine 20-minute calls starting on each hour from 8:00 to 16:00 crowd 14 March.
    for (int i = 0; i < 9; ++i)
        f.Add(QStringLiteral("Call %1").arg(i + 1), D(2024, 3, 14, 8 + i), D(2024, 3, 14, 8 + i, 20));
    // Lets the year view show timed items as well.
    f.Scheduler->ViewYear()->SetAllDayEventsOnly(false);
    const QList<std::pair<TcxSchedulerViewMode, QString>> views{
        {TcxSchedulerViewMode::vmDay, QStringLiteral("day")},
        {TcxSchedulerViewMode::vmWorkWeek, QStringLiteral("work-week")},
        {TcxSchedulerViewMode::vmWeek, QStringLiteral("week")},
        {TcxSchedulerViewMode::vmMonth, QStringLiteral("month")},
        {TcxSchedulerViewMode::vmYear, QStringLiteral("year")},
        {TcxSchedulerViewMode::vmTimeGrid, QStringLiteral("time-grid")}};
    for (const auto &view : views) {
        f.Show(view.first);
        // The whole scheduler is grabbed, not only its active view.
        const QImage image = Grab(f.Scheduler.get());
        EXPECT_FALSE(image.isNull());
        Save(image, QStringLiteral("view-") + view.second);
    }
    const QImage navigator = Grab(f.Scheduler->DateNavigator());
    Save(navigator, QStringLiteral("navigator"));
    // Today is marked in the navigator with a red frame.
    const QRect today = f.Scheduler->DateNavigator()->DayRect(QDate(2024, 3, 5));
    ASSERT_FALSE(today.isEmpty());
    // A frame around the day cell gives at least as many red pixels as its width.
    EXPECT_GT(CountColor(navigator, today, QColor(Qt::red)), today.width());
    f.Scheduler->DateNavigator()->SetShowWeekNumbers(true);
    // The grab follows the change at once, with week numbers shown in the navigator.
    Save(Grab(f.Scheduler.get()), QStringLiteral("view-time-grid-week-numbers"));
}

} // namespace SchedulerLooksTest
