#pragma once

#include <QtCore/QString>

class QWidget;

// The confirmations asked before destructive or unusual operations (delete,
// cut, dismiss, change of a record's level) and the two informational
// prompts of network mode. Each shows a "do not show again" check box and
// keeps its switch in the [Dialog] section of the options: once the box was
// ticked the question is never asked again and the operation goes ahead as
// if Yes had been answered (also when the ticked box was answered with No).
// The single and multi-record delete share one switch, and so do the single
// and multi-record cut.
//
// The owner of every box is AOwner, else the active form.
class TVxOpPrompts
{
public:
    TVxOpPrompts() = delete;

    // True: go ahead.
    static bool ConfirmDeleteRecord(const QString &AName, QWidget *AOwner = nullptr);
    static bool ConfirmDeleteRecords(QWidget *AOwner = nullptr);
    static bool ConfirmDeleteRecordInEditForm(const QString &AName, QWidget *AOwner = nullptr);
    static bool ConfirmDeleteInStickyNoteForm(const QString &AName, QWidget *AOwner = nullptr);
    static bool ConfirmDeleteEventInCalendar(const QString &AName, QWidget *AOwner = nullptr);
    static bool ConfirmDeleteEventInReminder(const QString &AName, QWidget *AOwner = nullptr);
    static bool ConfirmCutRecord(const QString &AName, QWidget *AOwner = nullptr);
    static bool ConfirmCutRecords(QWidget *AOwner = nullptr);
    static bool ConfirmCutEventInCalendar(const QString &AName, QWidget *AOwner = nullptr);
    static bool ConfirmDismissAllReminders(QWidget *AOwner = nullptr);
    static bool ConfirmChangeRecordLevel(QWidget *AOwner = nullptr);

    // Information only. The administrator prompt names the setting that
    // holds the administrator's password; the password itself is never shown.
    static void PromptChangeSYSDBAPassword(QWidget *AOwner = nullptr);
    static void PromptRemoteAccess(QWidget *AOwner = nullptr);
};
