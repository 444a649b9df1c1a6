/*
 * Supplies the open form of the recurring-event question. The base form is built with the edit
 * texts and radio names and with the series button checked. Execute turns the answer into a
 * TEditEventKind.
 */
#include "calendarui/eventeditors/QueryEditEventKindForm.h"

#include "foundation/widgets/UIUtils.h"
#include "ui/KwCreateForm.h"

#include <QtWidgets/QRadioButton>

#include <memory>

TQueryEditEventKindForm::TQueryEditEventKindForm(QWidget *AOwner)
    : TQueryEventKindForm(AOwner, QStringLiteral("QueryEditEventKindForm"), QStringLiteral("rbEditEventItem"),
                          QStringLiteral("rbEditEvent"), LanguageTexts(), false)
{
    // These public names only point to the buttons the base form created.
    rbEditEventItem = FEventItemButton;
    rbEditEvent = FEventButton;
}

// The keys are the object names of the form and its widgets. The base constructor finds each
// widget's English text by its key.
QList<QPair<QString, QString>> TQueryEditEventKindForm::LanguageTexts()
{
    return {
        {QStringLiteral("QueryEditEventKindForm"), QStringLiteral("Open Recurring Item")},
        {QStringLiteral("lblPrompt"),
         QStringLiteral("is a recurring event. Do you want to open only this occurrence or the series?")},
        {QStringLiteral("rbEditEventItem"), QStringLiteral("Open this &occurrence")},
        {QStringLiteral("rbEditEvent"), QStringLiteral("Open the &series")},
        {QStringLiteral("btnOk"), QStringLiteral("OK")},
        {QStringLiteral("btnCancel"), QStringLiteral("Cancel")},
    };
}

bool TQueryEditEventKindForm::Execute(const QString &AEventName, TEditEventKind &AEditKind, QWidget *AOwner)
{
    // If dialogs cannot be shown, the question is reported without asking and false is returned,
    // so AEditKind keeps its value.
    if (NobodyCanAnswer(AEventName, LanguageTexts()))
        return false;
    std::unique_ptr<TQueryEditEventKindForm> form(
        CreateForm<TQueryEditEventKindForm>(TUIUtils::GetOwner(AOwner, aoActiveForm)));
    bool eventItem = false;
    // Cancel returns false before AEditKind is written.
    if (!Run(form.get(), AEventName, eventItem))
        return false;
    AEditKind = eventItem ? eekEventItem : eekEvent;
    return true;
}
