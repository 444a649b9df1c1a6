#pragma once

#include "ui/forms/KwBaseForm.h"

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>

class QLabel;
class QPushButton;
class QRadioButton;

// The common face of the two questions asked about a recurring event picked
// at one of its occurrences: the event's name on a line of its own, a
// sentence that continues it, two choices (this occurrence or the series),
// OK (the default) and Cancel. Double-clicking a choice takes it and closes
// the dialog as OK.
class TQueryEventKindForm : public TkwBaseForm
{
    Q_OBJECT

public:
    // The event's name, shown above the prompt.
    void SetEventName(const QString &AEventName);
    // Whether the occurrence (not the series) is chosen.
    bool EventItemChosen() const;

    QLabel *lblEventName = nullptr;
    QLabel *lblPrompt = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;

protected:
    // ATexts: (key, English text) of the question, the keys of the caption
    // (AFormName), the prompt, the occurrence choice (AEventItemName) and the
    // series choice (AEventName) among them.
    TQueryEventKindForm(QWidget *AOwner, const QString &AFormName, const QString &AEventItemName,
                        const QString &AEventName, const QList<QPair<QString, QString>> &ATexts,
                        bool AEventItemChecked);

    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

    // Runs AForm modally; true on OK, with AEventItem telling the choice.
    static bool Run(TQueryEventKindForm *AForm, const QString &AEventName, bool &AEventItem);
    // Without the widget application (a tool without windows) no dialog can
    // be made and nobody answers: the question goes to the log and counts as
    // cancelled. True in that case.
    static bool NobodyCanAnswer(const QString &AEventName, const QList<QPair<QString, QString>> &ATexts);

    QRadioButton *FEventItemButton = nullptr;
    QRadioButton *FEventButton = nullptr;
};
