#pragma once

#include "platform/scheduler/SchedulerCustomView.h"

class QScrollBar;

// The time-grid view: a horizontal timeline from the first selected day on,
// days side by side with a scale of hours, all day or (WorkTimeOnly) the
// work hours only; items in lanes under the scale.
class TcxSchedulerTimeGridView : public TcxSchedulerCustomView
{
    Q_OBJECT

public:
    explicit TcxSchedulerTimeGridView(TcxScheduler *AScheduler, QWidget *AParent = nullptr);
    ~TcxSchedulerTimeGridView() override;

    TcxSchedulerViewMode ViewMode() const override { return TcxSchedulerViewMode::vmTimeGrid; }
    TDateTime FirstVisibleDate() const override;
    TDateTime LastVisibleDate() const override;
    bool IsTimeView() const override { return true; }

    bool WorkTimeOnly() const { return FWorkTimeOnly; }
    void SetWorkTimeOnly(bool AValue);
    // Minutes per slot of the scale (60 unless set: 60, 30, 15).
    int Scale() const { return FScale; }
    void SetScale(int AValue);

    // The first slot shown, counted from the first slot of the start day.
    int LeftSlot() const { return FLeftSlot; }
    void SetLeftSlot(int ASlot);
    int VisibleSlotCount() const;
    void MakeTimeVisible(TDateTime ATime);
    // The first day of the timeline (the first selected day).
    TDateTime StartDate() const;
    // The rectangle of a slot (counted from the start day) in the content.
    QRect SlotRect(int ASlot);
    int SlotsPerDay() const;
    int FirstSlotMinute() const;

    TcxSchedulerHitTest HitTest(const QPoint &APos) override;

protected:
    void CalculateLayout() override;
    void PaintView(QPainter &APainter) override;
    TDateTime DragTimeAt(const QPoint &APos) override;
    TDateTime DragStep() const override;
    bool NavigationKey(QKeyEvent *AEvent) override;
    void ContentPressed(const TcxSchedulerHitTest &AHit, bool AExtend) override;
    void ContentDragged(const TcxSchedulerHitTest &AHit) override;
    void DragAutoScroll(const QPoint &APos) override;
    void MakeEventVisible(TcxSchedulerEvent *AEvent) override;
    void BeginPagePaint() override { FSavedLeftSlot = FLeftSlot; }
    void EndPagePaint() override { FLeftSlot = FSavedLeftSlot; }
    void wheelEvent(QWheelEvent *AEvent) override;
    void resizeEvent(QResizeEvent *AEvent) override;

private:
    int SlotWidth() const;
    int LaneHeight() const;
    // The slot (from the start day) of a time; times between the shown
    // hours of two days fall on the next day's first slot.
    double SlotPosition(TDateTime ATime) const;
    TDateTime SlotTime(int ASlot) const;
    // The first slot of a day, counted from the start day.
    int DayFirstSlot(TDateTime ADay) const;
    int SlotOfX(int AX) const;
    int XOfTime(TDateTime ATime) const;
    void SelectSlots(TDateTime AAnchor, TDateTime ATo);

    bool FWorkTimeOnly = false;
    int FScale = 60;
    int FLeftSlot = -1;            // -1: the work start on the first layout
    int FSavedLeftSlot = -1;
    // Layout.
    TDateTime FStartDate = NullDateTime;
    QRect FScaleRect;
    mutable QFont FSlotFont;
    mutable int FSlotWidth = -1;
    QRect FContentRect;
    TDateTime FSelAnchor = NullDateTime;
};
