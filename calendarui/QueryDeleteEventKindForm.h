#pragma once

#include "calendarui/DeleteEventKind.h"

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>

class QWidget;

// The question asked before a recurring event is deleted from a place that
// shows its occurrences: this occurrence or the series. It only asks; the
// caller deletes.
//
// Until the dialog of its own is built, a plain question box asks it, with
// the dialog's caption "Confirm Delete", its prompt after the event's name,
// and the buttons "Delete this &occurrence" (the default), "Delete the
// &series" and "Cancel" (also Escape).
class TQueryDeleteEventKindForm
{
public:
    TQueryDeleteEventKindForm() = delete;

    // Owned by AOwner, or by the active window when none is given. True when
    // the user chose: ADeleteKind is then dekEventItem for the occurrence and
    // dekEvent for the series; false on Cancel, ADeleteKind unchanged.
    static bool Execute(const QString &AEventName, TDeleteEventKind &ADeleteKind, QWidget *AOwner = nullptr);

    // The texts the question takes from the language file's section
    // "TQueryDeleteEventKindForm": (key, English text), in the order the
    // section lists them.
    static QList<QPair<QString, QString>> LanguageTexts();
};
