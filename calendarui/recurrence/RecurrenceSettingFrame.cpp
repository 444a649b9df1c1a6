/*
 * Runs the recurrence frame's life cycle around two copies of the record's rule. LoadData builds a
 * working copy that the controls edit and a memento that stays as loaded, and it picks the event
 * or task rule class by the type set before. Reads go from the controls into the working copy.
 * GetModified compares that copy with the memento, ResetModified copies it over the memento, and
 * SaveData writes it into the record's rule only where the two differ. While the frame fills its
 * controls, a guard on the change-event manager keeps the change handlers from firing, and a
 * language change refills the unit lists and captions.
 */
#include "calendarui/recurrence/RecurrenceSettingFrame.h"

#include "calendar/CalendarMgr.h"
#include "calendar/eventtask/EventTaskUtils.h"
#include "calendar/recurrence/RecurrenceInfo.h"
#include "calendar/recurrence/TaskRecurrenceInfo.h"
#include "calendarui/recurrence/RecurrenceSettingFramePrivate.h"
#include "datafile/picklists/ImageComboBoxProperties.h"
#include "foundation/i18n/KwMultiLang.h"
#include "foundation/dialogs/MsgBoxUtils.h"
#include "platform/core/Exception.h"
#include "ui/dataedit/OnChangedEventManager.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QRadioButton>

using RecurrenceSettingFramePrivate::TRecurrenceFillQuiet;

// The change-event manager is made in the initializer list, so it exists before the controls are
// built and their handlers wired.
TRecurrenceSettingFrame::TRecurrenceSettingFrame(QWidget *AOwner)
    : TkwBaseFrame(AOwner)
    , FOnChangedEventManager(std::make_unique<TOnChangedEventManager>())
{
    setObjectName(QStringLiteral("RecurrenceSettingFrame"));
    BuildControls();
    WireHandlers();
    TkwMultiLang::Sole()->RegisterAppLanguageChangedListener(this);
}

TRecurrenceSettingFrame::~TRecurrenceSettingFrame()
{
    // Sole(false) can give nullptr, so the listener is taken off only while the language object
    // still exists.
    if (TkwMultiLang *lang = TkwMultiLang::Sole(false))
        lang->UnRegisterAppLanguageChangedListener(this);
}

void TRecurrenceSettingFrame::FillUnitLists()
{
    // Clearing and refilling the combos would otherwise fire their change handlers.
    const TRecurrenceFillQuiet quiet(*FOnChangedEventManager);
    auto refill = [](QComboBox *ACombo, const TImageComboBoxProperties &AItems) {
        // Keeps the chosen position, not the value: index 2 stays 2 when the new list has at least
        // 3 items, and becomes -1 (nothing chosen) when the list is shorter.
        const int index = ACombo->currentIndex();
        ACombo->clear();
        for (const TImageComboBoxItem &item : AItems.Items())
            ACombo->addItem(item.Description, item.Value.toInt());
        ACombo->setCurrentIndex(index < ACombo->count() ? index : -1);
    };
    TImageComboBoxProperties units;
    TEventTaskUtils::FillSelectionTimeUnitList(units);
    refill(cbDurationTimeUnit, units);
    TImageComboBoxProperties completionUnits;
    TEventTaskUtils::FillRecurrenceOnCompletionTimeUnitList(completionUnits);
    refill(cbOnCompletionTimePattern, completionUnits);
}

void TRecurrenceSettingFrame::AppLanguageChanged()
{
    FillUnitLists();
    if (FRecurrenceInfo) {
        // The controls are read into the working rule first, so the refill below starts from what
        // the user has entered.
        ReadControls(false);
        const TRecurrenceFillQuiet quiet(*FOnChangedEventManager);
        FillPatternControls();
        // The names of the calendars and festivals are the language's too.
        FillCalendarControls();
        // Recomputes the captions of the monthly and yearly kinds and the festival labels, which
        // are language text too.
        UpdateStartDateDependents();
    }
}

// Call this before LoadData. LoadData picks the rule class by this type and does nothing for any
// other type.
void TRecurrenceSettingFrame::SetEventOrTaskType(TEventOrTaskType AEventOrTaskType)
{
    FEventOrTaskType = AEventOrTaskType;
    pnlTime->setVisible(AEventOrTaskType == eottEvent);
    rbOnCompletionTime->setVisible(AEventOrTaskType == eottTask);
    // The regular (festival) choice is offered only when some calendar has festivals.
    rbRegular->setVisible(TCalendarMgr::Sole()->HasCalendarWithFestival());
}

void TRecurrenceSettingFrame::LoadData(const IRecurrenceInfo *ARecurrenceInfo,
                                       const ITaskRecurrenceInfo *ATaskRecurrenceInfo)
{
    // Both copies are dropped first. With neither type set, the frame then keeps no rule, and
    // GetModified, SaveData and the description give false or empty.
    FRecurrenceInfo.reset();
    FRecurrenceInfoMemento.reset();
    if (FEventOrTaskType == eottEvent) {
        FRecurrenceInfo = std::make_unique<TRecurrenceInfo>(ARecurrenceInfo);
        // A second, separate copy of the same rule that the controls never write to; GetModified
        // compares against it.
        FRecurrenceInfoMemento = std::make_unique<TRecurrenceInfo>(ARecurrenceInfo);
    } else if (FEventOrTaskType == eottTask) {
        FRecurrenceInfo = std::make_unique<TTaskRecurrenceInfo>(ARecurrenceInfo, ATaskRecurrenceInfo);
        FRecurrenceInfoMemento = std::make_unique<TTaskRecurrenceInfo>(ARecurrenceInfo, ATaskRecurrenceInfo);
    } else {
        return;
    }
    FillControls();
}

// ---- check, save, modified ---------------------------------------------------------

void TRecurrenceSettingFrame::CheckData()
{
    // A strict read can raise, as can the rule's own check.
    try {
        ReadControls(true);
        FRecurrenceInfo->CheckData();
    } catch (const EAbort &) {
        // An abort passes on as it is, so it is not shown here.
        throw;
    } catch (const Exception &E) {
        // Any other failure is shown to the user and then turned into a silent abort, so the
        // caller stops without a second message.
        TMsgBoxUtils::ShowInfo(E.Message(), this);
        throw EAbort();
    }
}

bool TRecurrenceSettingFrame::SaveData(IWritableRecurrenceInfo *ARecurrenceInfo,
                                       IWritableTaskRecurrenceInfo *ATaskRecurrenceInfo)
{
    // Nothing is written when no rule was loaded or there is no target.
    if (!FRecurrenceInfo || !ARecurrenceInfo)
        return false;
    // Moves the start date onto the start the pattern adjusts it to, before the last read.
    KeepStartDateOnDueDate();
    ReadControls(false);
    bool copied = false;
    // The rule is copied only when it differs, so saving an unchanged rule gives false.
    if (!TRecurrenceInfo::SameRecurrenceInfo(*FRecurrenceInfo, *ARecurrenceInfo)) {
        TRecurrenceInfo::CopyRecurrenceInfo(*FRecurrenceInfo, *ARecurrenceInfo);
        copied = true;
    }
    // Only a task rule has the on-completion flag, and only a given task target takes it.
    const auto *taskRule = dynamic_cast<const TTaskRecurrenceInfo *>(FRecurrenceInfo.get());
    if (taskRule && ATaskRecurrenceInfo
        && !TTaskRecurrenceInfo::SameTaskRecurrenceInfo(*taskRule, *ATaskRecurrenceInfo)) {
        ATaskRecurrenceInfo->SetRecurrenceOnCompletionTime(taskRule->GetRecurrenceOnCompletionTime());
        copied = true;
    }
    return copied;
}

QString TRecurrenceSettingFrame::GetDescriptionOfRecurrenceInfo() const
{
    return FRecurrenceInfo ? FRecurrenceInfo->GetDescriptionOfRecurrenceInfo() : QString();
}

bool TRecurrenceSettingFrame::GetModified()
{
    if (!FRecurrenceInfo)
        return false;
    // Reads the controls first, so edits not yet read count as changes.
    ReadControls(false);
    if (!FRecurrenceInfo->Equals(FRecurrenceInfoMemento.get()))
        return true;
    // The on-completion flag is compared apart from Equals. For event rules both casts fail and
    // the result is false.
    const auto *a = dynamic_cast<const TTaskRecurrenceInfo *>(FRecurrenceInfo.get());
    const auto *b = dynamic_cast<const TTaskRecurrenceInfo *>(FRecurrenceInfoMemento.get());
    return a && b && a->GetRecurrenceOnCompletionTime() != b->GetRecurrenceOnCompletionTime();
}

void TRecurrenceSettingFrame::ResetModified()
{
    if (!FRecurrenceInfo)
        return;
    ReadControls(false);
    // The read state goes over the memento. The flag is copied separately, just as GetModified
    // checks it separately.
    FRecurrenceInfoMemento->CopyFrom(*FRecurrenceInfo);
    auto *a = dynamic_cast<const TTaskRecurrenceInfo *>(FRecurrenceInfo.get());
    auto *b = dynamic_cast<TTaskRecurrenceInfo *>(FRecurrenceInfoMemento.get());
    if (a && b)
        b->SetRecurrenceOnCompletionTime(a->GetRecurrenceOnCompletionTime());
}
