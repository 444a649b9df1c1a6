/*
 * Prints the scheduler's current view onto a printer page, and registers a maker that creates this
 * link for scheduler components.
 */
#include "calendarui/calendarview/SchedulerReportLink.h"

#include "platform/scheduler/Scheduler.h"
#include "platform/scheduler/SchedulerPrinter.h"
#include "shell/printing/VxDxPS.h"

#include <QtGui/QPainter>
#include <QtPrintSupport/QPrinter>

void TSchedulerReportLink::Paint(QPrinter *APrinter)
{
    auto *scheduler = qobject_cast<TcxScheduler *>(Component());
    if (!APrinter || !scheduler)
        return;
    QPainter painter;
    if (!painter.begin(APrinter))
        return;
    const QFont font = Font();
    // The paint area is the whole page from the printer's origin. Painting ends when the QPainter
    // goes out of scope.
    TcxSchedulerPrinter::PaintCurrentView(scheduler, painter, QRect(0, 0, APrinter->width(), APrinter->height()),
                                          &font);
}

void TSchedulerReportLink::Register()
{
    // The maker is keyed by the scheduler's meta-object, so the component printer picks this link
    // for TcxScheduler components.
    TVxDxPS::RegisterLinkMaker(TcxScheduler::staticMetaObject, [](QObject *AComponent) {
        return std::unique_ptr<TVxDxPSReportLink>(std::make_unique<TSchedulerReportLink>(AComponent));
    });
}
