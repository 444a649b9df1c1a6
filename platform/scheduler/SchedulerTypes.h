#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/NullValues.h"
#include "platform/core/Variant.h"

#include <QtCore/QList>
#include <QtCore/QRect>

class TcxSchedulerEvent;

// What the scheduler control shows: a view and, for the day view, whether it
// shows the work days of a week.
enum class TcxSchedulerViewMode { vmDay, vmWorkWeek, vmWeek, vmMonth, vmYear, vmTimeGrid };

// What lies under a point of a view.
enum class TcxSchedulerHitKind {
    hkNone,
    hkEvent,         // an item (Event; Edge when on its start or finish edge)
    hkContent,       // free space of a day or a time slot (Time, SlotFinish)
    hkTimeRuler,     // the time ruler of the day view
    hkHeader,        // a day header (Time: the day)
    hkMoreButton,    // the "more" button of a crowded day (Time: the day)
    hkNavigation,    // a navigation button (resource pages, scrolling)
};

// Which edge of an item a point lies on, for resizing.
enum class TcxSchedulerEventEdge { eeNone, eeStart, eeFinish };

struct TcxSchedulerHitTest
{
    TcxSchedulerHitKind Kind = TcxSchedulerHitKind::hkNone;
    TcxSchedulerEvent *Event = nullptr;
    TcxSchedulerEventEdge Edge = TcxSchedulerEventEdge::eeNone;
    // The time under the point: the start of its time slot (time views) or
    // the day at 00:00; SlotFinish the end of that slot or day. Null when
    // the point lies on no time.
    TDateTime Time = NullDateTime;
    TDateTime SlotFinish = NullDateTime;
    // The point lies in the all-day band of the day view.
    bool AllDayArea = false;
    // The resource of the page under the point (null without resources).
    Variant ResourceID;

    bool HitAtEvent() const { return Kind == TcxSchedulerHitKind::hkEvent; }
    bool HitAtTime() const { return Time != NullDateTime; }
};

// The end of a drag or a resize: what the user proposes. The control moves
// nothing itself; the receiver decides.
struct TcxSchedulerMoveResult
{
    TcxSchedulerEvent *Event = nullptr;           // the item dragged or resized
    TDateTime NewStart = NullDateTime;
    TDateTime NewFinish = NullDateTime;
    bool Copy = false;                            // Ctrl held when dropped
    TcxSchedulerEvent *EventUnderPointer = nullptr;
    bool OverView = false;                        // released over the view
    Variant ResourceID;                           // the resource page of the drop
};

// The pictures an item shows: indexes into the control's image list, and
// whether the recurrence picture is drawn.
struct TcxSchedulerEventImages
{
    QList<int> ImageIndexes;
    bool ShowRecurrence = false;
};

// The laid-out place of an item in a view: one rectangle per piece (an item
// over several weeks or columns is drawn in several pieces).
struct TcxSchedulerEventCell
{
    TcxSchedulerEvent *Event = nullptr;
    QRect Rect;
    // The piece continues before or after the rectangle.
    bool ContinuesBefore = false;
    bool ContinuesAfter = false;
    // Start (and finish) times are written in the text: off the time axis.
    bool ShowTimes = false;
};
