/*
 * A composite date widget that shows either a plain date editor, for the Gregorian calendar or
 * when no other calendar applies, or a popup edit with a popup control, for other calendars. An
 * optional calendar list sits at its right edge. State lives in FDate, FCalendarID and the min and
 * max dates. The Apply methods change that state and emit signals, and the Show methods push it to
 * the child editors; subclasses override the Show methods to write fields. Subclasses supply the
 * child editors through CreateDateEdit and CreateCalendarList, and must call Initialize from their
 * own constructor.
 */
#include "ui/dates/KwDateEditBase.h"

#include "calendar/KwCalendarStore.h"
#include "foundation/strings/KwRSStore.h"
#include "platform/core/NullValues.h"
#include "platform/editors/CxDateEdit.h"
#include "platform/editors/CxImageComboBox.h"
#include "platform/editors/CxPopupEdit.h"
#include "ui/dates/KwDateEditPopupControl.h"

#include <QtGui/QFocusEvent>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

#include <algorithm>

namespace {
// Frees a child that may be the sender of the signal being handled.
void FreeDateEditChild(QWidget *AChild)
{
    // Hiding and unparenting take the child off screen and out of the widget at once. deleteLater
    // defers the delete until its signal handler has returned.
    if (!AChild)
        return;
    AChild->hide();
    AChild->setParent(nullptr);
    AChild->deleteLater();
}
} // namespace

TkwDateEditBase::TkwDateEditBase(QWidget *AParent)
    : QWidget(AParent)
    , FCalendarID(NullID)
    , FDate(TDateTimeConv::Date())
{
    setFocusPolicy(Qt::StrongFocus);
    resize(180, 21);
}

TkwDateEditBase::~TkwDateEditBase()
{
    delete FPopupControl;
}

void TkwDateEditBase::Initialize()
{
    ApplyCalendarID(FCalendarID);
    ApplyLayout();
    resize(sizeHint());
}

IkwCalendarStore *TkwDateEditBase::Store()
{
    return GetCalendarStore();
}

QSize TkwDateEditBase::sizeHint() const
{
    int height = 21;
    // The height is the tallest child's, but at least 21; the width is always 180.
    for (const QWidget *child : {static_cast<const QWidget *>(FDateEdit), static_cast<const QWidget *>(FPopupEdit),
                                 static_cast<const QWidget *>(FCalendarList)})
        if (child)
            height = std::max(height, child->sizeHint().height());
    return QSize(180, height);
}

bool TkwDateEditBase::IsPlainMode() const
{
    IkwCalendarStore *store = Store();
    // Plain mode: no store, a calendar the store does not know, or the Gregorian calendar.
    return !store || !store->CalendarExists(FCalendarID) || FCalendarID == store->GetGregorianCalendarID();
}

void TkwDateEditBase::SetCalendarID(int AValue)
{
    ApplyCalendarID(AValue);
    ShowCalendarID(FCalendarID);
}

void TkwDateEditBase::ApplyCalendarID(int AID)
{
    // Any calendar that gives plain mode is stored as the Gregorian ID when a store exists. An
    // unknown ID therefore does not survive this call.
    FCalendarID = AID;
    if (IsPlainMode())
        if (IkwCalendarStore *store = Store())
            FCalendarID = store->GetGregorianCalendarID();
    // The new calendar may have another range, so the date is clamped again.
    ClampDate();
    Q_EMIT CalendarChanged();
    // Switches editors: plain mode frees the popup pair and builds the plain editor if missing.
    // Other calendars do the reverse, or only refresh the popup text when the popup is already
    // there.
    if (IsPlainMode()) {
        FreeCalendarEditors();
        if (!FDateEdit)
            CreatePlainEditor();
    } else {
        FreePlainEditor();
        if (!FPopupEdit)
            CreateCalendarEditors();
        else
            RefreshPopupText();
    }
}

void TkwDateEditBase::ShowCalendarID(int AID)
{
    // Sets the list only when it shows a different value.
    if (FCalendarList && FCalendarList->Value() != QVariant(AID))
        FCalendarList->SetValue(AID);
}

void TkwDateEditBase::SetDate(TDateTime AValue)
{
    // ApplyDate updates the state; ShowDate then pushes it to the editor, and in the bound
    // subclass to the field.
    ApplyDate(AValue);
    ShowDate(AValue);
}

void TkwDateEditBase::ApplyDate(TDateTime AValue)
{
    FDate = AValue;
    Q_EMIT DateChanged();
    RefreshPopupText();
}

void TkwDateEditBase::ShowDate(TDateTime AValue)
{
    if (!FDateEdit)
        return;
    // An editor that already shows an equal date is left alone; an empty editor is always set.
    if (!FDateEdit->IsEmpty() && TkwDateEditUtils::SameDateOrNull(FDateEdit->Date(), AValue))
        return;
    FDateEdit->SetDate(TkwDateEditUtils::IsNullDate(FDate) ? TcxDateEdit::EmptyDate : FDate);
}

bool TkwDateEditBase::DateIsNull() const
{
    return TkwDateEditUtils::IsNullDate(FDate);
}

void TkwDateEditBase::SetDateIsNull(bool AValue)
{
    // Clearing the null state gives today, and only when the date is null; a real date is kept.
    if (AValue)
        SetDate(KwDateEditNullDate);
    else if (DateIsNull())
        SetDate(TDateTimeConv::Date());
}

void TkwDateEditBase::RefreshPopupText()
{
    if (!FPopupEdit)
        return;
    IkwCalendarStore *store = Store();
    // The text is empty for a null date or an unknown calendar; otherwise it is the store's short
    // name of the date in the current calendar.
    FPopupEdit->SetText(DateIsNull() || !store || !store->CalendarExists(FCalendarID)
                            ? QString()
                            : store->GetShortDateName(FCalendarID, FDate));
}

void TkwDateEditBase::SetMinDate(TDateTime AValue)
{
    FMinDate = AValue;
    ClampDate();
}

void TkwDateEditBase::SetMaxDate(TDateTime AValue)
{
    FMaxDate = AValue;
    ClampDate();
}

TDateTime TkwDateEditBase::EffectiveMinDate() const
{
    IkwCalendarStore *store = Store();
    // With no usable calendar the set limit is used as is. Otherwise the later of the calendar's
    // first day and the set limit wins, compared by day.
    if (!store || FCalendarID == NullID || !store->CalendarExists(FCalendarID))
        return FMinDate;
    const TDateTime calendarMin = store->GetMinDate(FCalendarID);
    return TkwDateEditUtils::DayOf(calendarMin) > TkwDateEditUtils::DayOf(FMinDate) ? calendarMin : FMinDate;
}

TDateTime TkwDateEditBase::EffectiveMaxDate() const
{
    IkwCalendarStore *store = Store();
    if (!store || FCalendarID == NullID || !store->CalendarExists(FCalendarID))
        return FMaxDate;
    // The counterpart of EffectiveMinDate: the earlier of the two, compared by day.
    const TDateTime calendarMax = store->GetMaxDate(FCalendarID);
    return TkwDateEditUtils::DayOf(calendarMax) < TkwDateEditUtils::DayOf(FMaxDate) ? calendarMax : FMaxDate;
}

void TkwDateEditBase::ClampDate()
{
    const TDateTime minDate = EffectiveMinDate();
    const TDateTime maxDate = EffectiveMaxDate();
    if (!DateIsNull()) {
        // An out-of-range date becomes the limit itself, not only its day; a null date is never
        // clamped.
        if (TkwDateEditUtils::DayOf(FDate) < TkwDateEditUtils::DayOf(minDate))
            FDate = minDate;
        else if (TkwDateEditUtils::DayOf(FDate) > TkwDateEditUtils::DayOf(maxDate))
            FDate = maxDate;
    }
    // The plain editor gets the same range, so the user cannot pick outside it.
    if (FDateEdit)
        FDateEdit->SetDateRange(minDate, maxDate);
}

void TkwDateEditBase::SetDateButtons(TkwDateButtons AValue)
{
    FDateButtons = AValue;
    // Stored even without a plain editor, so that CreatePlainEditor can apply it later.
    if (FDateEdit)
        FDateEdit->SetButtons(AValue.testFlag(dbToday), AValue.testFlag(dbClear));
}

void TkwDateEditBase::StyleEditor(QWidget *AEditor) const
{
    if (!AEditor)
        return;
    AEditor->setEnabled(isEnabled());
    if (auto *date = qobject_cast<TcxDateEdit *>(AEditor)) {
        date->setFrame(true);
        date->setReadOnly(FReadOnly);
    } else if (auto *combo = qobject_cast<TcxImageComboBox *>(AEditor)) {
        combo->setFrame(true);
        combo->SetReadOnly(FReadOnly);
    } else if (auto *popup = qobject_cast<TcxPopupEdit *>(AEditor)) {
        popup->Button()->setAutoRaise(FHotTrackUltraFlatStyle);
        // A read-only popup edit gets no popup control, so it cannot open one.
        popup->SetPopupControl(FReadOnly ? nullptr : FPopupControl);
    }
}

void TkwDateEditBase::SetHotTrackUltraFlatStyle(bool AValue)
{
    if (FHotTrackUltraFlatStyle == AValue)
        return;
    FHotTrackUltraFlatStyle = AValue;
    for (QWidget *child : {static_cast<QWidget *>(FCalendarList), static_cast<QWidget *>(FDateEdit),
                           static_cast<QWidget *>(FPopupEdit)})
        StyleEditor(child);
}

void TkwDateEditBase::SetReadOnly(bool AValue)
{
    if (FReadOnly == AValue)
        return;
    FReadOnly = AValue;
    for (QWidget *child : {static_cast<QWidget *>(FCalendarList), static_cast<QWidget *>(FDateEdit),
                           static_cast<QWidget *>(FPopupEdit)})
        StyleEditor(child);
}

void TkwDateEditBase::SetNativeStyle(bool AValue)
{
    // The children always draw in the desktop's own style here; the setting
    // is kept for the forms that set it.
    FNativeStyle = AValue;
}

void TkwDateEditBase::SetAllowSelectCalendar(bool AValue)
{
    FAllowSelectCalendar = AValue;
    IkwCalendarStore *store = Store();
    // The list appears only when the store lists more than one calendar; otherwise any existing
    // list is freed.
    if (AValue && store && store->GetCalendarIDs(0).size() > 1) {
        if (!FCalendarList) {
            FCalendarList = CreateCalendarList();
            FCalendarList->setParent(this);
            FCalendarList->setObjectName(QStringLiteral("CalendarList"));
            StyleEditor(FCalendarList);
            FCalendarList->show();
        }
        FillCalendarList();
        // Applies the calendar again and selects it in the refilled list.
        SetCalendarID(FCalendarID);
    } else if (FCalendarList) {
        FreeDateEditChild(FCalendarList);
        FCalendarList = nullptr;
    }
    ApplyLayout();
}

void TkwDateEditBase::FillCalendarList()
{
    IkwCalendarStore *store = Store();
    FCalendarList->ClearItems();
    if (!store)
        return;
    for (int id : store->GetCalendarIDs(0))
        FCalendarList->AddItem(store->GetCalendarName(id), id);
}

void TkwDateEditBase::SetCalendarListWidth(int AValue)
{
    // Negative widths become 0.
    FCalendarListWidth = std::max(0, AValue);
    ApplyLayout();
}

void TkwDateEditBase::ApplyLayout()
{
    const bool list = FAllowSelectCalendar && FCalendarList;
    // Editors take the width left of the list. At 180 wide with a 60-wide list they get 120. An
    // editor with no width left is hidden.
    const int editWidth = std::max(0, width() - (list ? FCalendarListWidth : 0));
    if (FCalendarList)
        FCalendarList->setGeometry(width() - FCalendarListWidth, 0, FCalendarListWidth, height());
    for (QWidget *editor : {static_cast<QWidget *>(FDateEdit), static_cast<QWidget *>(FPopupEdit)})
        if (editor) {
            editor->setGeometry(0, 0, editWidth, height());
            editor->setVisible(editWidth > 0);
        }
    // The date first, then the calendar list.
    QWidget *editor = FDateEdit ? static_cast<QWidget *>(FDateEdit) : FPopupEdit;
    if (editor && FCalendarList)
        setTabOrder(editor, FCalendarList);
    // Focus is passed on by focusInEvent, not through a focus proxy.
    setFocusProxy(nullptr);
}

void TkwDateEditBase::CreatePlainEditor()
{
    // Virtual call: the subclass makes the editor and connects its signals.
    FDateEdit = CreateDateEdit();
    FDateEdit->setParent(this);
    FDateEdit->setObjectName(QStringLiteral("DateEdit"));
    FDateEdit->SetButtons(FDateButtons.testFlag(dbToday), FDateButtons.testFlag(dbClear));
    FDateEdit->TodayButton()->setText(TkwRSStore::Sole()->DatePopupToday());
    FDateEdit->ClearButton()->setText(TkwRSStore::Sole()->DatePopupClear());
    StyleEditor(FDateEdit);
    // Gives the new editor the current range before it shows the date.
    ClampDate();
    ShowDate(FDate);
    // An empty field shows empty even where the value was shown before.
    if (DateIsNull())
        FDateEdit->SetDate(TcxDateEdit::EmptyDate);
    ApplyLayout();
    FDateEdit->show();
}

void TkwDateEditBase::FreePlainEditor()
{
    FreeDateEditChild(FDateEdit);
    FDateEdit = nullptr;
}

void TkwDateEditBase::CreateCalendarEditors()
{
    // Each switch into calendar mode makes a new popup control; FreeCalendarEditors disposes of
    // it.
    FPopupControl = new TkwDateEditPopupControl(this);
    FPopupEdit = new TcxPopupEdit(this);
    FPopupEdit->setObjectName(QStringLiteral("PopupEdit"));
    connect(FPopupEdit, &TcxPopupEdit::InitPopup, this, &TkwDateEditBase::InitPopup);
    StyleEditor(FPopupEdit);
    RefreshPopupText();
    ApplyLayout();
    FPopupEdit->show();
}

void TkwDateEditBase::FreeCalendarEditors()
{
    if (FPopupEdit) {
        // Detaches the control before the popup edit is freed, since the control is disposed of
        // separately.
        FPopupEdit->SetPopupControl(nullptr);
        FreeDateEditChild(FPopupEdit);
        FPopupEdit = nullptr;
    }
    if (FPopupControl) {
        FPopupControl->deleteLater();
        FPopupControl = nullptr;
    }
}

void TkwDateEditBase::InitPopup()
{
    // A null date opens the popup on today, within the effective range.
    if (FPopupControl)
        FPopupControl->Init(FCalendarID, FDateButtons, DateIsNull() ? TDateTimeConv::Date() : FDate,
                            EffectiveMinDate(), EffectiveMaxDate());
}

void TkwDateEditBase::resizeEvent(QResizeEvent *AEvent)
{
    QWidget::resizeEvent(AEvent);
    ApplyLayout();
}

void TkwDateEditBase::changeEvent(QEvent *AEvent)
{
    QWidget::changeEvent(AEvent);
    // Enabling or disabling the composite passes on to every child editor.
    if (AEvent->type() == QEvent::EnabledChange)
        for (QWidget *child : {static_cast<QWidget *>(FCalendarList), static_cast<QWidget *>(FDateEdit),
                               static_cast<QWidget *>(FPopupEdit)})
            if (child)
                child->setEnabled(isEnabled());
    if (AEvent->type() == QEvent::FontChange && FPopupControl)
        FPopupControl->setFont(font());
    if (AEvent->type() == QEvent::LayoutDirectionChange && FPopupControl)
        FPopupControl->setLayoutDirection(layoutDirection());
}

void TkwDateEditBase::focusInEvent(QFocusEvent *AEvent)
{
    QWidget::focusInEvent(AEvent);
    // When the calendar list took focus, it keeps it; otherwise focus goes to whichever date
    // editor exists.
    if (FCalendarList && FCalendarList->hasFocus())
        return;
    if (FDateEdit)
        FDateEdit->setFocus(AEvent->reason());
    else if (FPopupEdit)
        FPopupEdit->setFocus(AEvent->reason());
}
