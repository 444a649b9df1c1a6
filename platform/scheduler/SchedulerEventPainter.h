#pragma once

#include "platform/scheduler/SchedulerTypes.h"

#include <QtGui/QColor>
#include <QtCore/QString>

class QPainter;
class QPalette;
class TcxScheduler;

// Paints one piece of an item: its label colour (the highlight colour when
// selected) as background, a frame, the pictures the control's hook names
// (and the recurrence picture where it says), then the start time (off the
// time axis), the caption and the location in the text colour (the
// highlight-text colour when selected).
class TcxSchedulerEventPainter
{
public:
    TcxSchedulerEventPainter() = delete;

    static void Paint(QPainter &APainter, TcxScheduler *AScheduler, const TcxSchedulerEventCell &ACell,
                      bool ASelected, bool AFocused);
    // The background of an unselected item: its label colour, or the
    // window colour for an item without a label.
    static QColor BackgroundColor(const TcxSchedulerEvent *AEvent, const QPalette &APalette);
    // Black or white, whichever reads better on the colour.
    static QColor TextColorOn(const QColor &ABackground);
    // The text of the piece: start time (with ShowTimes), caption, location.
    static QString Text(const TcxSchedulerEventCell &ACell);
    // Our recurrence picture, drawn at the rectangle.
    static void PaintRecurrencePicture(QPainter &APainter, const QRect &ARect, const QColor &AColor);
};
