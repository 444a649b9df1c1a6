#pragma once

#include <QtCore/QRect>
#include <QtCore/QString>

class QFont;
class QPainter;
class TcxScheduler;

// Prints what the scheduler shows: its active view under a title line of
// the shown days, onto any painter (a printer's page, a PDF, a picture).
// The view is laid out for the rectangle in screen units and drawn scaled
// to the device's resolution, so a page looks like the screen; the widget
// keeps its own layout.
class TcxSchedulerPrinter
{
public:
    TcxSchedulerPrinter() = delete;

    // ARect in the painter's device coordinates; AFont (when given) is the
    // font the texts print in instead of the scheduler's.
    static void PaintCurrentView(TcxScheduler *AScheduler, QPainter &APainter, const QRect &ARect,
                                 const QFont *AFont = nullptr);
    // The title: the shown day as a long date, or the first and the last
    // shown day.
    static QString Title(TcxScheduler *AScheduler);
};
