/*
 * Each confirmation below calls one of two helpers, passing a pair of TOptions member-function
 * pointers for its switch and its text from the string store. AskOpPrompt and ShowOpPromptInfo
 * read the switch from the single options object, return at once when it is off, and otherwise
 * show the box and write the switch back from its check box. Delete and cut texts are format
 * strings filled with the record's name; the multi-record, reminder, level and network texts are
 * used as they come.
 */
#include "datafile/services/VxOpPrompts.h"

#include "foundation/dialogs/MsgBoxWithDontShowAgainOptionUtils.h"
#include "foundation/options/Options.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/core/Format.h"

namespace {

using TOpPromptGetter = bool (TOptions::*)();
using TOpPromptSetter = void (TOptions::*)(bool);

// The Yes/No question behind one switch; the switch takes the negation of
// the box whatever the answer.
bool AskOpPrompt(TOpPromptGetter AGetter, TOpPromptSetter ASetter, const QString &AMsg, QWidget *AOwner)
{
    // The switch lives in the single options object, so every caller passing the same getter and
    // setter shares one answer.
    TOptions *options = TOptions::Sole();
    // Switch off: no box, and true so that the operation goes ahead.
    if (!(options->*AGetter)())
        return true;
    bool dontShowAgain = false;
    // Example: the box is ticked and No is answered; this call returns false, the switch becomes
    // false, and the next call returns true without a box. With the box unticked the switch is
    // written true again, so it stays on.
    const bool yes = TMsgBoxWithDontShowAgainOptionUtils::ShowYesNo(AMsg, dontShowAgain, mbrYes, AOwner);
    (options->*ASetter)(!dontShowAgain);
    return yes;
}

// Same switch handling as AskOpPrompt, but an information box gives no answer, so there is nothing
// to return.
void ShowOpPromptInfo(TOpPromptGetter AGetter, TOpPromptSetter ASetter, const QString &AMsg, QWidget *AOwner)
{
    TOptions *options = TOptions::Sole();
    if (!(options->*AGetter)())
        return;
    bool dontShowAgain = false;
    TMsgBoxWithDontShowAgainOptionUtils::ShowInfo(AMsg, dontShowAgain, AOwner);
    (options->*ASetter)(!dontShowAgain);
}

// Puts the record's name into the delete question's format string as its only argument.
QString OpPromptDeleteText(const QString &AName)
{
    return Format(TVxRSStore::Sole()->QueryDeleteFmt(), {AName});
}

// Puts the record's name into the cut question's format string as its only argument.
QString OpPromptCutText(const QString &AName)
{
    return Format(TVxRSStore::Sole()->QueryCutFmt(), {AName});
}

} // namespace

// Uses the general delete switch; the edit-form, sticky-note, calendar and reminder deletes below
// each read and write their own, so silencing one of them leaves the others asking.
bool TVxOpPrompts::ConfirmDeleteRecord(const QString &AName, QWidget *AOwner)
{
    return AskOpPrompt(&TOptions::GetDeleteRecordConfirmation, &TOptions::SetDeleteRecordConfirmation,
                       OpPromptDeleteText(AName), AOwner);
}

bool TVxOpPrompts::ConfirmDeleteRecords(QWidget *AOwner)
{
    return AskOpPrompt(&TOptions::GetDeleteRecordConfirmation, &TOptions::SetDeleteRecordConfirmation,
                       TVxRSStore::Sole()->QueryDeleteSelectedRecords(), AOwner);
}

bool TVxOpPrompts::ConfirmDeleteRecordInEditForm(const QString &AName, QWidget *AOwner)
{
    return AskOpPrompt(&TOptions::GetDeleteRecordInEditFormConfirmation,
                       &TOptions::SetDeleteRecordInEditFormConfirmation, OpPromptDeleteText(AName), AOwner);
}

bool TVxOpPrompts::ConfirmDeleteInStickyNoteForm(const QString &AName, QWidget *AOwner)
{
    return AskOpPrompt(&TOptions::GetDeleteInStickyNoteFormConfirmation,
                       &TOptions::SetDeleteInStickyNoteFormConfirmation, OpPromptDeleteText(AName), AOwner);
}

bool TVxOpPrompts::ConfirmDeleteEventInCalendar(const QString &AName, QWidget *AOwner)
{
    return AskOpPrompt(&TOptions::GetDeleteEventInCalendarConfirmation,
                       &TOptions::SetDeleteEventInCalendarConfirmation, OpPromptDeleteText(AName), AOwner);
}

bool TVxOpPrompts::ConfirmDeleteEventInReminder(const QString &AName, QWidget *AOwner)
{
    return AskOpPrompt(&TOptions::GetDeleteEventInReminderConfirmation,
                       &TOptions::SetDeleteEventInReminderConfirmation, OpPromptDeleteText(AName), AOwner);
}

// Cut has its own switch and its own question format, apart from delete.
bool TVxOpPrompts::ConfirmCutRecord(const QString &AName, QWidget *AOwner)
{
    return AskOpPrompt(&TOptions::GetCutRecordConfirmation, &TOptions::SetCutRecordConfirmation,
                       OpPromptCutText(AName), AOwner);
}

bool TVxOpPrompts::ConfirmCutRecords(QWidget *AOwner)
{
    return AskOpPrompt(&TOptions::GetCutRecordConfirmation, &TOptions::SetCutRecordConfirmation,
                       TVxRSStore::Sole()->QueryCutSelectedRecords(), AOwner);
}

bool TVxOpPrompts::ConfirmCutEventInCalendar(const QString &AName, QWidget *AOwner)
{
    return AskOpPrompt(&TOptions::GetCutEventInCalendarConfirmation, &TOptions::SetCutEventInCalendarConfirmation,
                       OpPromptCutText(AName), AOwner);
}

// A fixed question with no record name in it.
bool TVxOpPrompts::ConfirmDismissAllReminders(QWidget *AOwner)
{
    return AskOpPrompt(&TOptions::GetDismissAllRemindersConfirmation,
                       &TOptions::SetDismissAllRemindersConfirmation,
                       TVxRSStore::Sole()->QueryDismissAllReminders(), AOwner);
}

bool TVxOpPrompts::ConfirmChangeRecordLevel(QWidget *AOwner)
{
    return AskOpPrompt(&TOptions::GetChangeRecordLevelConfirmation, &TOptions::SetChangeRecordLevelConfirmation,
                       TVxRSStore::Sole()->QueryChangeRecordLevel(), AOwner);
}

// An information box with its own switch; the text takes no arguments.
void TVxOpPrompts::PromptChangeSYSDBAPassword(QWidget *AOwner)
{
    ShowOpPromptInfo(&TOptions::GetChangeSYSDBAPasswordPrompt, &TOptions::SetChangeSYSDBAPasswordPrompt,
                     TVxRSStore::Sole()->ChangeSYSDBAPasswordPrompt(), AOwner);
}

void TVxOpPrompts::PromptRemoteAccess(QWidget *AOwner)
{
    ShowOpPromptInfo(&TOptions::GetRemoteAccessPrompt, &TOptions::SetRemoteAccessPrompt,
                     TVxRSStore::Sole()->RemoteAccessPrompt(), AOwner);
}
