/*
 * A scheduler widget that shows five views (day, week, month, year and time grid) on a stack,
 * beside a side panel holding a date navigator and a control box. It also holds the state the
 * views share: the storage and its current resource page, the selected days, the time selection,
 * the selected events and the work-time settings. Setters normalise their input, return early when
 * nothing changes, and finish with LayoutChanged, which BeginUpdate and EndUpdate can batch into
 * one refresh. Storage signals keep deleted events out of the views and the selection. One view is
 * active at a time; it is shown and gets full invalidation, while the others are invalidated
 * quietly.
 */
#include "platform/scheduler/Scheduler.h"

#include "platform/core/PlatformTexts.h"
#include "platform/graphics/ImageList.h"
#include "platform/scheduler/SchedulerControlBox.h"
#include "platform/scheduler/SchedulerDateNavigator.h"
#include "platform/scheduler/SchedulerDayView.h"
#include "platform/scheduler/SchedulerEvent.h"
#include "platform/scheduler/SchedulerFormatController.h"
#include "platform/scheduler/SchedulerMonthView.h"
#include "platform/scheduler/SchedulerStorage.h"
#include "platform/scheduler/SchedulerTimeGridView.h"
#include "platform/scheduler/SchedulerWeekView.h"
#include "platform/scheduler/SchedulerYearView.h"

#include <QtCore/QEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>

#include <algorithm>
#include <cmath>

TcxScheduler::TcxScheduler(QWidget *AParent) : QWidget(AParent)
{
    qRegisterMetaType<TcxSchedulerCustomView *>();
    setFocusPolicy(Qt::NoFocus);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    FMainSplitter = new QSplitter(Qt::Horizontal, this);
    FMainSplitter->setHandleWidth(6);
    FMainSplitter->setChildrenCollapsible(false);
    layout->addWidget(FMainSplitter);

    FViewArea = new QWidget(FMainSplitter);
    auto *viewLayout = new QVBoxLayout(FViewArea);
    viewLayout->setContentsMargins(0, 0, 0, 0);
    viewLayout->setSpacing(0);
    FResourceBar = new QWidget(FViewArea);
    auto *barLayout = new QHBoxLayout(FResourceBar);
    barLayout->setContentsMargins(2, 1, 2, 1);
    FPrevResource = new QToolButton(FResourceBar);
    FPrevResource->setArrowType(Qt::LeftArrow);
    FPrevResource->setAutoRaise(true);
    FPrevResource->setFocusPolicy(Qt::NoFocus);
    FPrevResource->setToolTip(TPlatformTexts::SchedulerPreviousResource());
    FResourceCaption = new QLabel(FResourceBar);
    FResourceCaption->setAlignment(Qt::AlignCenter);
    FNextResource = new QToolButton(FResourceBar);
    FNextResource->setArrowType(Qt::RightArrow);
    FNextResource->setAutoRaise(true);
    FNextResource->setFocusPolicy(Qt::NoFocus);
    FNextResource->setToolTip(TPlatformTexts::SchedulerNextResource());
    barLayout->addWidget(FPrevResource);
    barLayout->addWidget(FResourceCaption, 1);
    barLayout->addWidget(FNextResource);
    // Each arrow steps one resource page. SetResourcePageIndex clamps the index, so a click past
    // either end changes nothing.
    connect(FPrevResource, &QToolButton::clicked, this, [this] { SetResourcePageIndex(FResourcePageIndex - 1); });
    connect(FNextResource, &QToolButton::clicked, this, [this] { SetResourcePageIndex(FResourcePageIndex + 1); });
    viewLayout->addWidget(FResourceBar);
    FViewStack = new QStackedWidget(FViewArea);
    viewLayout->addWidget(FViewStack, 1);

    // Every view is given the scheduler and parented to the stack, which adds them in the order of
    // the list below.
    FViewDay = new TcxSchedulerDayView(this, FViewStack);
    FViewWeek = new TcxSchedulerWeekView(this, FViewStack);
    FViewMonth = new TcxSchedulerMonthView(this, FViewStack);
    FViewYear = new TcxSchedulerYearView(this, FViewStack);
    FViewTimeGrid = new TcxSchedulerTimeGridView(this, FViewStack);
    for (TcxSchedulerCustomView *view :
         std::initializer_list<TcxSchedulerCustomView *>{FViewDay, FViewWeek, FViewMonth, FViewYear, FViewTimeGrid})
        FViewStack->addWidget(view);

    FSideSplitter = new QSplitter(Qt::Vertical, FMainSplitter);
    FSideSplitter->setHandleWidth(6);
    FSideSplitter->setChildrenCollapsible(false);
    FDateNavigator = new TcxSchedulerDateNavigator(this, FSideSplitter);
    FControlBox = new TcxSchedulerControlBox(this, FSideSplitter);
    FSideSplitter->addWidget(FDateNavigator);
    FSideSplitter->addWidget(FControlBox);
    FMainSplitter->addWidget(FViewArea);
    FMainSplitter->addWidget(FSideSplitter);
    // Only the view area grows when the splitter is resized; the side panel keeps its width.
    FMainSplitter->setStretchFactor(0, 1);
    FMainSplitter->setStretchFactor(1, 0);

    // The day view starts active. UpdateResourceBar hides the resource bar as long as there is no
    // storage.
    FActiveView = FViewDay;
    FViewStack->setCurrentWidget(FViewDay);
    setFocusProxy(FViewDay);
    UpdateResourceBar();
}

TcxScheduler::~TcxScheduler()
{
    // Cuts the storage's connections to this scheduler before the scheduler's members are
    // destroyed.
    if (FStorage)
        disconnect(FStorage, nullptr, this, nullptr);
}

// --- Storage

TcxSchedulerStorage *TcxScheduler::Storage() const
{
    return FStorage.data();
}

TImageList *TcxScheduler::EventImages() const
{
    return FEventImages.data();
}

void TcxScheduler::SetStorage(TcxSchedulerStorage *AStorage)
{
    if (FStorage == AStorage)
        return;
    if (FStorage)
        disconnect(FStorage, nullptr, this, nullptr);
    FStorage = AStorage;
    if (FStorage) {
        // Both the storage's Destroying signal and QObject::destroyed lead to StorageDestroyed.
        // Whichever arrives first disconnects the storage, so the other never arrives.
        connect(FStorage, &TcxSchedulerStorage::Changed, this, &TcxScheduler::StorageContentChanged);
        connect(FStorage, &TcxSchedulerStorage::EventDeleting, this, &TcxScheduler::EventDeleting);
        connect(FStorage, &TcxSchedulerStorage::Destroying, this, &TcxScheduler::StorageDestroyed);
        connect(FStorage, &QObject::destroyed, this, &TcxScheduler::StorageDestroyed);
    }
    // The selected events belong to the previous storage, so the selection is emptied and the
    // resource page reset. EventSelectionChanged is sent only when there was a selection.
    const bool hadSelection = !FSelectedEvents.isEmpty();
    FSelectedEvents.clear();
    FResourcePageIndex = 0;
    UpdateResourceBar();
    LayoutChanged();
    emit StorageChanged();
    if (hadSelection)
        emit EventSelectionChanged();
}

void TcxScheduler::StorageDestroyed()
{
    // The storage is going: its items with it.
    if (FStorage)
        disconnect(FStorage, nullptr, this, nullptr);
    FStorage.clear();
    const bool hadSelection = !FSelectedEvents.isEmpty();
    FSelectedEvents.clear();
    // Every view drops all the event pointers it holds, since the events go with the storage.
    for (TcxSchedulerCustomView *view :
         std::initializer_list<TcxSchedulerCustomView *>{FViewDay, FViewWeek, FViewMonth, FViewYear, FViewTimeGrid})
        view->ForgetAllEvents();
    UpdateResourceBar();
    LayoutChanged();
    emit StorageChanged();
    if (hadSelection)
        emit EventSelectionChanged();
}

void TcxScheduler::EventDeleting(TcxSchedulerEvent *AEvent)
{
    // The views and the selection drop the pointer. EventSelectionChanged is sent only if the
    // event was selected.
    for (TcxSchedulerCustomView *view :
         std::initializer_list<TcxSchedulerCustomView *>{FViewDay, FViewWeek, FViewMonth, FViewYear, FViewTimeGrid})
        view->ForgetEvent(AEvent);
    if (FSelectedEvents.removeAll(AEvent) > 0)
        emit EventSelectionChanged();
}

void TcxScheduler::StorageContentChanged()
{
    UpdateResourceBar();
    LayoutChanged();
}

// --- Views

TcxSchedulerViewMode TcxScheduler::ViewMode() const
{
    return FActiveView->ViewMode();
}

void TcxScheduler::SetActiveView(TcxSchedulerCustomView *AView)
{
    if (AView == nullptr || AView == FActiveView)
        return;
    TcxSchedulerCustomView *previous = FActiveView;
    // Any in-place edit in the old view is cancelled before the switch. Focus moves to the new
    // view only if the old view had it.
    previous->CancelInplaceEdit();
    const bool hadFocus = previous->hasFocus();
    FActiveView = AView;
    FViewStack->setCurrentWidget(AView);
    setFocusProxy(AView);
    if (hadFocus)
        AView->setFocus();
    AView->Invalidate();
    emit ViewTypeChanged(previous, AView);
}

void TcxScheduler::SetViewMode(TcxSchedulerViewMode AMode)
{
    // The mode changes around the first selected day, or around today when no day is selected.
    TDateTime date = FirstSelectedDay();
    if (TcxSchedulerDates::IsNull(date))
        date = Today();
    GoToDate(date, AMode);
}

void TcxScheduler::GoToDate(TDateTime ADate)
{
    GoToDate(ADate, ViewMode());
}

void TcxScheduler::GoToDate(TDateTime ADate, TcxSchedulerViewMode AMode)
{
    // Day and work week share the day view, which SetWorkWeek switches between the two. A mode
    // outside the listed cases falls back to the day view.
    TcxSchedulerCustomView *view = FViewDay;
    switch (AMode) {
    case TcxSchedulerViewMode::vmDay:
    case TcxSchedulerViewMode::vmWorkWeek:
        view = FViewDay;
        break;
    case TcxSchedulerViewMode::vmWeek:
        view = FViewWeek;
        break;
    case TcxSchedulerViewMode::vmMonth:
        view = FViewMonth;
        break;
    case TcxSchedulerViewMode::vmYear:
        view = FViewYear;
        break;
    case TcxSchedulerViewMode::vmTimeGrid:
        view = FViewTimeGrid;
        break;
    }
    // The update bracket turns the layout requests made by the steps inside it into a single
    // LayoutChanged at EndUpdate. The newly active view decides which days belong to the date.
    BeginUpdate();
    FViewDay->SetWorkWeek(AMode == TcxSchedulerViewMode::vmWorkWeek);
    SetActiveView(view);
    DoSetSelectedDays(view->DaysForDate(TcxSchedulerDates::DateOf(ADate)));
    EndUpdate();
}

// --- Selected days

void TcxScheduler::DoSetSelectedDays(QList<TDateTime> ADays)
{
    // Days are cut to their dates. After the range filter below, they are sorted and duplicates
    // removed, so Tuesday 14:00, Monday and Tuesday become Monday, Tuesday. Nothing is emitted
    // when the result equals the current selection.
    for (TDateTime &day : ADays)
        day = TcxSchedulerDates::DateOf(day);
    // A week about 1 January of year 1 or 31 December 9999 keeps its days of
    // the years 1 to 9999 only.
    ADays.removeIf([](TDateTime ADay) { return !TcxSchedulerDates::IsSupportedDay(ADay); });
    std::sort(ADays.begin(), ADays.end());
    ADays.erase(std::unique(ADays.begin(), ADays.end()), ADays.end());
    if (ADays == FSelectedDays)
        return;
    FSelectedDays = ADays;
    LayoutChanged();
    emit SelectedDaysChanged();
}

void TcxScheduler::SetSelectedDays(const QList<TDateTime> &ADays)
{
    DoSetSelectedDays(ADays);
}

void TcxScheduler::SelectDays(TDateTime AStart, TDateTime AFinish)
{
    // Reversed bounds are swapped, so both orders select the same range.
    if (AFinish < AStart)
        std::swap(AStart, AFinish);
    DoSetSelectedDays(TcxSchedulerDates::DaysBetween(AStart, AFinish));
}

void TcxScheduler::ClearSelectedDays()
{
    DoSetSelectedDays({});
}

TDateTime TcxScheduler::FirstSelectedDay() const
{
    return FSelectedDays.isEmpty() ? NullDateTime : FSelectedDays.first();
}

TDateTime TcxScheduler::LastSelectedDay() const
{
    return FSelectedDays.isEmpty() ? NullDateTime : FSelectedDays.last();
}

// --- Time selection

void TcxScheduler::SetTimeSelection(TDateTime AStart, TDateTime AFinish, const Variant &AResourceID)
{
    // A null bound on either side clears the selection instead of setting one.
    if (TcxSchedulerDates::IsNull(AStart) || TcxSchedulerDates::IsNull(AFinish)) {
        ClearTimeSelection();
        return;
    }
    if (AFinish < AStart)
        std::swap(AStart, AFinish);
    // Both ends are rounded to the second before comparing, so bounds that differ only by a
    // fraction of a second count as the same selection and emit nothing.
    AStart = TcxSchedulerDates::RoundToSecond(AStart);
    AFinish = TcxSchedulerDates::RoundToSecond(AFinish);
    if (TcxSchedulerDates::SameDateTime(AStart, FSelStart) && TcxSchedulerDates::SameDateTime(AFinish, FSelFinish)
        && AResourceID == FSelResourceID)
        return;
    FSelStart = AStart;
    FSelFinish = AFinish;
    FSelResourceID = AResourceID;
    if (FActiveView)
        FActiveView->update();
    emit SelectionChanged();
}

void TcxScheduler::ClearTimeSelection()
{
    // A null start is what marks the absence of a time selection, so clearing twice emits only
    // once.
    if (TcxSchedulerDates::IsNull(FSelStart))
        return;
    FSelStart = NullDateTime;
    FSelFinish = NullDateTime;
    FSelResourceID = Variant();
    if (FActiveView)
        FActiveView->update();
    emit SelectionChanged();
}

// --- Selected items

bool TcxScheduler::IsEventSelected(const TcxSchedulerEvent *AEvent) const
{
    return std::find(FSelectedEvents.cbegin(), FSelectedEvents.cend(), AEvent) != FSelectedEvents.cend();
}

void TcxScheduler::SelectEvent(TcxSchedulerEvent *AEvent, bool AAdd)
{
    // A null event, or an event of another storage, is ignored.
    if (AEvent == nullptr || AEvent->Storage() != Storage())
        return;
    // With AAdd the event is toggled: removed if it is selected, appended otherwise. Without AAdd
    // the selection becomes this event alone, and nothing happens if it already is.
    if (AAdd) {
        if (!FSelectedEvents.removeOne(AEvent))
            FSelectedEvents.append(AEvent);
    } else {
        if (FSelectedEvents.size() == 1 && FSelectedEvents.first() == AEvent)
            return;
        FSelectedEvents = {AEvent};
    }
    if (FActiveView)
        FActiveView->update();
    emit EventSelectionChanged();
}

void TcxScheduler::UnselectEvents()
{
    if (FSelectedEvents.isEmpty())
        return;
    FSelectedEvents.clear();
    if (FActiveView)
        FActiveView->update();
    emit EventSelectionChanged();
}

// --- Hit test

TcxSchedulerHitTest TcxScheduler::HitTest(const QPoint &APos) const
{
    // APos is in scheduler coordinates and is mapped into the active view. A point outside that
    // view gives an empty hit test.
    const QPoint local = FActiveView->mapFrom(this, APos);
    if (!FActiveView->rect().contains(local))
        return {};
    return FActiveView->HitTest(local);
}

// --- Settings

void TcxScheduler::SetFirstDayOfWeek(int AValue)
{
    // -1 means the week start comes from the format controller, and 0 to 6 set it directly. Any
    // other value is ignored.
    if (AValue < -1 || AValue > 6 || AValue == FFirstDayOfWeek)
        return;
    FFirstDayOfWeek = AValue;
    LayoutChanged();
}

int TcxScheduler::StartOfWeek() const
{
    return FFirstDayOfWeek >= 0 ? FFirstDayOfWeek : TSchedulerFormatController::StartOfWeek();
}

void TcxScheduler::SetFirstWeekOfYear(TcxSchedulerFirstWeekOfYear AValue)
{
    if (AValue == FFirstWeekOfYear)
        return;
    FFirstWeekOfYear = AValue;
    LayoutChanged();
}

int TcxScheduler::WeekNumber(TDateTime ADate) const
{
    return TcxSchedulerDates::WeekNumber(ADate, StartOfWeek(), FFirstWeekOfYear);
}

void TcxScheduler::SetWorkDays(TcxSchedulerDays AValue)
{
    // Bits outside cxAllDays are dropped before comparing.
    AValue &= cxAllDays;
    if (AValue == FWorkDays)
        return;
    FWorkDays = AValue;
    LayoutChanged();
}

void TcxScheduler::SetWorkStart(TDateTime AValue)
{
    // Only the time of day is kept.
    AValue = TcxSchedulerDates::TimeOf(AValue);
    if (AValue == FWorkStart)
        return;
    FWorkStart = AValue;
    LayoutChanged();
}

// Any value of a whole day or more is stored as 1.0, so 1.5 gives 1.0 and not 12:00. Smaller
// values keep only their time of day.
void TcxScheduler::SetWorkFinish(TDateTime AValue)
{
    // 24:00 stays the end of the day rather than becoming midnight.
    AValue = AValue >= 1.0 ? 1.0 : TcxSchedulerDates::TimeOf(AValue);
    if (AValue == FWorkFinish)
        return;
    FWorkFinish = AValue;
    LayoutChanged();
}

bool TcxScheduler::IsWorkTime(TDateTime ADateTime) const
{
    if (!TcxSchedulerDates::DayInSet(FWorkDays, TcxSchedulerDates::DayOfWeek(ADateTime)))
        return false;
    const TDateTime time = TcxSchedulerDates::TimeOf(ADateTime);
    // There is half a second of tolerance at both ends. With work from 9:00 to 17:00, 8:59:59.6
    // counts as work time and 16:59:59.6 does not.
    return time >= FWorkStart - TcxSchedulerDates::SecondLength / 2
           && time < FWorkFinish - TcxSchedulerDates::SecondLength / 2;
}

void TcxScheduler::SetEventImages(TImageList *AValue)
{
    if (FEventImages == AValue)
        return;
    if (FEventImages)
        disconnect(FEventImages, nullptr, this, nullptr);
    FEventImages = AValue;
    if (FEventImages)
        connect(FEventImages, &TImageList::Changed, this, [this] {
            if (FActiveView)
                FActiveView->update();
        });
    LayoutChanged();
}

TDateTime TcxScheduler::Today() const
{
    // A null FToday means today follows the system date.
    return TcxSchedulerDates::IsNull(FToday) ? TDateTimeConv::Date() : FToday;
}

void TcxScheduler::SetToday(TDateTime AValue)
{
    // Only the date part is kept; a null value goes back to following the system date.
    FToday = TcxSchedulerDates::IsNull(AValue) ? NullDateTime : TcxSchedulerDates::DateOf(AValue);
    LayoutChanged();
}

// --- Resources

int TcxScheduler::ResourcePageCount() const
{
    // There is one page per resource, and a single page when there is no storage or no resource.
    return FStorage && FStorage->ResourceCount() > 0 ? FStorage->ResourceCount() : 1;
}

void TcxScheduler::SetResourcePageIndex(int AValue)
{
    // The index is clamped to the pages that exist: with three resources, 7 becomes 2 and -1
    // becomes 0.
    AValue = std::clamp(AValue, 0, ResourcePageCount() - 1);
    if (AValue == FResourcePageIndex)
        return;
    FResourcePageIndex = AValue;
    UpdateResourceBar();
    LayoutChanged();
}

Variant TcxScheduler::CurrentResourceID() const
{
    if (!FStorage || FStorage->ResourceCount() == 0)
        return Variant();
    // std::min keeps the index inside the resource list if resources were removed after the page
    // was chosen.
    return FStorage->Resources(std::min(FResourcePageIndex, FStorage->ResourceCount() - 1)).ResourceID;
}

QString TcxScheduler::CurrentResourceName() const
{
    if (!FStorage || FStorage->ResourceCount() == 0)
        return QString();
    return FStorage->Resources(std::min(FResourcePageIndex, FStorage->ResourceCount() - 1)).Name;
}

void TcxScheduler::UpdateResourceBar()
{
    const int pages = ResourcePageCount();
    // Pulls the page index back when the number of resources has shrunk. The bar is shown only
    // while resources exist, and each arrow is disabled at its own end.
    if (FResourcePageIndex >= pages)
        FResourcePageIndex = pages - 1;
    const bool shown = FStorage && FStorage->ResourceCount() > 0;
    FResourceBar->setVisible(shown);
    FResourceCaption->setText(CurrentResourceName());
    FPrevResource->setEnabled(FResourcePageIndex > 0);
    FNextResource->setEnabled(FResourcePageIndex < pages - 1);
}

QList<TcxSchedulerEvent *> TcxScheduler::VisibleEvents(TDateTime AStart, TDateTime AFinish) const
{
    if (!FStorage)
        return {};
    QList<TcxSchedulerEvent *> events = FStorage->GetEvents(AStart, AFinish, true);
    // With resources, only events shared with the current page's resource are kept; without any,
    // every event in the range is returned.
    if (FStorage->ResourceCount() > 0) {
        const Variant resource = CurrentResourceID();
        events.removeIf([&](TcxSchedulerEvent *AEvent) { return !AEvent->IsSharedWithResource(resource); });
    }
    return events;
}

TcxSchedulerEventImages TcxScheduler::EventImagesOf(TcxSchedulerEvent *AEvent)
{
    TcxSchedulerEventImages images;
    // The images stay empty unless the OnInitEventImages callback fills them.
    if (OnInitEventImages)
        OnInitEventImages(this, AEvent, images);
    return images;
}

// --- Updates

void TcxScheduler::BeginUpdate()
{
    ++FUpdateCount;
}

void TcxScheduler::EndUpdate()
{
    // An unmatched EndUpdate is ignored. Only the outermost EndUpdate runs the layout, and only if
    // one was requested inside the bracket.
    if (FUpdateCount == 0)
        return;
    if (--FUpdateCount > 0)
        return;
    if (FLayoutPending) {
        FLayoutPending = false;
        LayoutChanged();
    }
}

void TcxScheduler::LayoutChanged()
{
    // Inside an update bracket the request is only remembered.
    if (FUpdateCount > 0) {
        FLayoutPending = true;
        return;
    }
    for (TcxSchedulerCustomView *view :
         std::initializer_list<TcxSchedulerCustomView *>{FViewDay, FViewWeek, FViewMonth, FViewYear, FViewTimeGrid}) {
        // The active view is invalidated fully and the others quietly, so each view is current
        // when it is shown. The date navigator then picks up the new settings.
        if (view == FActiveView)
            view->Invalidate();
        else
            view->InvalidateQuietly();
    }
    if (FDateNavigator)
        FDateNavigator->FollowSchedulerSettings();
}

void TcxScheduler::FullRefresh()
{
    UpdateResourceBar();
    LayoutChanged();
}

void TcxScheduler::changeEvent(QEvent *AEvent)
{
    // Font, palette and style changes lead to a relayout before the base class handles the event.
    if (AEvent->type() == QEvent::FontChange || AEvent->type() == QEvent::PaletteChange
        || AEvent->type() == QEvent::StyleChange)
        LayoutChanged();
    QWidget::changeEvent(AEvent);
}
