#pragma once

#include "calendarui/eventeditors/EditEventKind.h"
#include "calendarui/eventeditors/QueryEventKindForm.h"

// "Open Recurring Item": asked before a recurring event is opened from a
// place that shows its occurrences, whether the picked occurrence or the
// whole series is edited. It only asks; the caller opens the editor. "Open
// the &series" is checked when it shows, so Enter at once opens the series.
class TQueryEditEventKindForm : public TQueryEventKindForm
{
    Q_OBJECT

public:
    explicit TQueryEditEventKindForm(QWidget *AOwner = nullptr);

    // Owned by AOwner, or by the active window when none is given. True when
    // the user confirmed: AEditKind is then eekEventItem for the occurrence
    // and eekEvent for the series; false on Cancel, AEditKind unchanged.
    static bool Execute(const QString &AEventName, TEditEventKind &AEditKind, QWidget *AOwner = nullptr);

    // The texts of the section "TQueryEditEventKindForm" of the language
    // file: (key, English text), in the order the section lists them.
    static QList<QPair<QString, QString>> LanguageTexts();

    QRadioButton *rbEditEventItem = nullptr;
    QRadioButton *rbEditEvent = nullptr;
};
