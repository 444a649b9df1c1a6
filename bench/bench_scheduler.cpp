// Measures the scheduler's views over 10,000 items in one month (a tenth
// of them over several days, some all-day): the month view, the week view
// stepped through the month and the busiest day scrolled from 00:00 to
// 24:00. For each step the view's layout is timed against the storage's own
// walk over the items the step covers (start order, filter callback, date
// test) in the same run; painting the step into an image is timed apart
// and printed for information. Also: layouts a repaint makes with nothing
// changed, and the memory of storage and views against the storage alone
// (Qt's process-wide caches, made by any first window, left out).
// Each figure is printed with its goal and the ratio figure/goal (at most 1
// is within the goal); exits with 1 when one misses.

#include "platform/scheduler/Scheduler.h"
#include "platform/scheduler/SchedulerDates.h"
#include "platform/scheduler/SchedulerDayView.h"
#include "platform/scheduler/SchedulerEvent.h"
#include "platform/scheduler/SchedulerMonthView.h"
#include "platform/scheduler/SchedulerStorage.h"
#include "platform/scheduler/SchedulerWeekView.h"

#include <QtCore/QElapsedTimer>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

constexpr int kItems = 10000;
constexpr int kRepeats = 20;

std::size_t BenchSchedulerHeapInUse()
{
    return mallinfo2().uordblks;
}

bool BenchSchedulerReport(const char *AName, double AValue, double AGoal)
{
    std::printf("%-58s %9.3f (goal <= %.2f): ratio %.2f\n", AName, AValue, AGoal, AGoal > 0 ? AValue / AGoal : AValue);
    return AValue <= AGoal;
}

// A small generator of the same items in every run.
struct TBenchRandom
{
    quint32 State = 12345;
    int Next(int ABound)
    {
        State = State * 1664525u + 1013904223u;
        return static_cast<int>((State >> 8) % static_cast<quint32>(ABound));
    }
};

void BenchSchedulerFill(TcxSchedulerStorage &AStorage, TDateTime AMonthStart, TDateTime &ABusiestDay)
{
    TBenchRandom random;
    QList<int> perDay(31, 0);
    AStorage.AddCustomField(QStringLiteral("EventID"));
    AStorage.AddCustomField(QStringLiteral("LabelID"));
    AStorage.BeginUpdate();
    for (int i = 0; i < kItems; ++i) {
        TcxSchedulerEvent *event = AStorage.CreateEvent();
        const int day = random.Next(31);
        ++perDay[day];
        const TDateTime date = AMonthStart + day;
        event->BeginEditing();
        event->SetCaption(QStringLiteral("Item %1").arg(i));
        if (i % 10 == 0) {
            // Over several days; every other one all-day.
            const int days = 1 + random.Next(4);
            if (i % 20 == 0) {
                event->MoveTo(date, date + days);
                event->SetAllDayEvent(true);
            } else {
                event->MoveTo(date + (8 + random.Next(10)) / 24.0, date + days + (8 + random.Next(10)) / 24.0);
            }
        } else {
            const TDateTime start = date + (random.Next(24 * 4) * 15) / 1440.0;
            event->MoveTo(start, start + (15 + random.Next(8) * 15) / 1440.0);
        }
        event->SetCustomFieldValueByIndex(0, i + 1);
        event->SetCustomFieldValueByIndex(1, i % 12);
        event->SetLabelColor(0x80C0FF + (i % 7) * 0x10);
        event->EndEditing();
    }
    AStorage.EndUpdate();
    ABusiestDay = AMonthStart + (std::max_element(perDay.cbegin(), perDay.cend()) - perDay.cbegin());
    // The filter the calendar installs: a label hidden from the calendar.
    AStorage.SetOnFilterEvent([](TcxSchedulerEvent *AEvent) { return AEvent->GetCustomFieldValueByIndex(1).toInt() != 11; });
}

// The best of some runs, in milliseconds.
double BenchSchedulerBest(const std::function<void()> &AWork)
{
    double best = 1e30;
    QElapsedTimer timer;
    for (int i = 0; i < kRepeats; ++i) {
        timer.start();
        AWork();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

struct TBenchStep
{
    double Layout = 0;
    double Walk = 0;
    double Paint = 0;
};

// One step: the view laid out again for what it shows, against the
// storage's walk over the same days; then the step painted into an image.
TBenchStep BenchSchedulerStep(TcxSchedulerCustomView *AView, TcxSchedulerStorage &AStorage, TDateTime AFirst,
                              TDateTime ALast, QImage &AImage)
{
    TBenchStep step;
    step.Layout = BenchSchedulerBest([&] {
        AView->InvalidateQuietly();
        AView->EnsureLayout();
    });
    volatile qsizetype sink = 0;
    step.Walk = BenchSchedulerBest([&] { sink = sink + AStorage.GetEvents(AFirst, ALast + 1, true).size(); });
    step.Paint = BenchSchedulerBest([&] {
        QPainter painter(&AImage);
        AView->render(&painter);
    });
    return step;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const TDateTime monthStart = TDateTimeConv::EncodeDate(2024, 3, 1);

    const std::size_t heapBefore = BenchSchedulerHeapInUse();
    auto storage = std::make_unique<TcxSchedulerStorage>();
    TDateTime busiest = monthStart;
    BenchSchedulerFill(*storage, monthStart, busiest);
    const std::size_t heapStorage = BenchSchedulerHeapInUse() - heapBefore;

    // The process-wide caches of Qt (style, fonts, the platform's windows)
    // are made by any first window: a plain one pays for them here.
    {
        QWidget warmUp;
        warmUp.resize(200, 100);
        warmUp.show();
        QImage text(200, 100, QImage::Format_RGB32);
        QPainter painter(&text);
        painter.drawText(10, 50, QStringLiteral("Warm up 0123456789"));
        QApplication::processEvents();
    }
    const std::size_t heapBeforeViews = BenchSchedulerHeapInUse();
    auto scheduler = std::make_unique<TcxScheduler>();
    scheduler->resize(1200, 800);
    scheduler->SetFirstDayOfWeek(1);
    scheduler->SetStorage(storage.get());
    scheduler->show();
    QApplication::processEvents();
    std::printf("items %d in March 2024, busiest day %s with %lld items\n", storage->Count(),
                qPrintable(TDateTimeConv::ToQDate(busiest).toString(Qt::ISODate)),
                static_cast<long long>(storage->GetEvents(busiest, busiest + 1, false).size()));

    bool ok = true;
    TBenchStep total;
    auto add = [&](const char *AName, const TBenchStep &AStep) {
        std::printf("  %-28s layout %8.3f ms, walk %8.3f ms, painting %8.3f ms\n", AName, AStep.Layout, AStep.Walk,
                    AStep.Paint);
        total.Layout += AStep.Layout;
        total.Walk += AStep.Walk;
        total.Paint += AStep.Paint;
    };

    // The month view over March.
    scheduler->GoToDate(monthStart, TcxSchedulerViewMode::vmMonth);
    TcxSchedulerMonthView *month = scheduler->ViewMonth();
    QImage image(month->size(), QImage::Format_RGB32);
    TBenchStep monthStep = BenchSchedulerStep(month, *storage, month->FirstVisibleDate(), month->LastVisibleDate(), image);
    add("month view", monthStep);
    ok &= BenchSchedulerReport("month view: layout / storage walk", monthStep.Layout / monthStep.Walk, 3.0);

    // The week view stepped through the month.
    TBenchStep weeks;
    TcxSchedulerWeekView *week = scheduler->ViewWeek();
    for (TDateTime day = TcxSchedulerDates::WeekStart(monthStart, 1); day < monthStart + 31; day += 7) {
        scheduler->GoToDate(day, TcxSchedulerViewMode::vmWeek);
        image = QImage(week->size(), QImage::Format_RGB32);
        const TBenchStep step = BenchSchedulerStep(week, *storage, week->FirstVisibleDate(), week->LastVisibleDate(), image);
        weeks.Layout += step.Layout;
        weeks.Walk += step.Walk;
        weeks.Paint += step.Paint;
    }
    add("week view, 5 weeks", weeks);
    ok &= BenchSchedulerReport("week view stepped: layout / storage walk", weeks.Layout / weeks.Walk, 3.0);

    // The busiest day scrolled from 00:00 to 24:00, a screen at a time.
    scheduler->GoToDate(busiest, TcxSchedulerViewMode::vmDay);
    TcxSchedulerDayView *dayView = scheduler->ViewDay();
    dayView->SetTimeScale(30);
    dayView->SetTopRow(0);
    dayView->EnsureLayout();
    TBenchStep days;
    image = QImage(dayView->size(), QImage::Format_RGB32);
    int screens = 0;
    for (int row = 0;; ) {
        dayView->SetTopRow(row);
        const TBenchStep step = BenchSchedulerStep(dayView, *storage, busiest, busiest, image);
        days.Layout += step.Layout;
        days.Walk += step.Walk;
        days.Paint += step.Paint;
        ++screens;
        const int visible = std::max(1, dayView->height() / 30);
        if (dayView->TopRow() + visible >= dayView->RowCount() || screens > 48)
            break;
        row = dayView->TopRow() + visible / 2;
    }
    std::printf("  busiest day: %d screens\n", screens);
    add("day view scrolled", days);
    ok &= BenchSchedulerReport("busiest day scrolled: layout / storage walk", days.Layout / days.Walk, 3.0);
    ok &= BenchSchedulerReport("all steps: layout / storage walk", total.Layout / total.Walk, 3.0);
    std::printf("%-58s %9.3f (for information)\n", "all steps: painting / layout", total.Paint / total.Layout);

    // A repaint with nothing changed lays nothing out.
    int relayouts = 0;
    for (TcxSchedulerCustomView *view : std::initializer_list<TcxSchedulerCustomView *>{month, week, dayView}) {
        scheduler->SetActiveView(view);
        view->EnsureLayout();
        const int before = view->LayoutCount();
        for (int i = 0; i < 10; ++i)
            view->repaint();
        relayouts += view->LayoutCount() - before;
    }
    ok &= BenchSchedulerReport("layouts made by 30 repaints with nothing changed", relayouts, 0.0);

    // Memory: storage and views (each view laid out once) against the
    // storage; the benchmark's own picture is let go first.
    image = QImage();
    for (TcxSchedulerViewMode mode : {TcxSchedulerViewMode::vmMonth, TcxSchedulerViewMode::vmWeek,
                                      TcxSchedulerViewMode::vmDay, TcxSchedulerViewMode::vmYear,
                                      TcxSchedulerViewMode::vmTimeGrid}) {
        scheduler->GoToDate(monthStart + 14, mode);
        scheduler->ActiveView()->EnsureLayout();
    }
    const std::size_t heapViews = BenchSchedulerHeapInUse() - heapBeforeViews;
    std::printf("heap: storage %.1f KiB, scheduler and views %.1f KiB\n", heapStorage / 1024.0, heapViews / 1024.0);
    ok &= BenchSchedulerReport("memory: storage and views / storage alone",
                               static_cast<double>(heapStorage + heapViews) / heapStorage, 1.5);
    return ok ? 0 : 1;
}
