#pragma once

#include "calendarui/eventeditors/DeleteEventKind.h"
#include "calendarui/eventeditors/QueryEventKindForm.h"

// "Confirm Delete": asked before a recurring event is deleted from a place
// that shows its occurrences, whether only the picked occurrence goes or the
// whole series. It only asks; the caller deletes. "Delete this &occurrence"
// is checked when it shows, so Enter at once deletes only the occurrence.
class TQueryDeleteEventKindForm : public TQueryEventKindForm
{
    Q_OBJECT

public:
    explicit TQueryDeleteEventKindForm(QWidget *AOwner = nullptr);

    // Owned by AOwner, or by the active window when none is given. True when
    // the user confirmed: ADeleteKind is then dekEventItem for the occurrence
    // and dekEvent for the series; false on Cancel, ADeleteKind unchanged.
    static bool Execute(const QString &AEventName, TDeleteEventKind &ADeleteKind, QWidget *AOwner = nullptr);

    // The texts of the section "TQueryDeleteEventKindForm" of the language
    // file: (key, English text), in the order the section lists them.
    static QList<QPair<QString, QString>> LanguageTexts();

    QRadioButton *rbDeleteEventItem = nullptr;
    QRadioButton *rbDeleteEvent = nullptr;
};
