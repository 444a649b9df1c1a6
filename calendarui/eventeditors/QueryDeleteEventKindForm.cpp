/*
 * Supplies the delete form of the recurring-event question. The base form is built with the delete
 * texts and radio names and with the occurrence button checked. Execute turns the answer into a
 * TDeleteEventKind.
 */
#include "calendarui/eventeditors/QueryDeleteEventKindForm.h"

#include "foundation/widgets/UIUtils.h"
#include "ui/KwCreateForm.h"

#include <QtWidgets/QRadioButton>

#include <memory>

TQueryDeleteEventKindForm::TQueryDeleteEventKindForm(QWidget *AOwner)
    : TQueryEventKindForm(AOwner, QStringLiteral("QueryDeleteEventKindForm"), QStringLiteral("rbDeleteEventItem"),
                          QStringLiteral("rbDeleteEvent"), LanguageTexts(), true)
{
    // The base form creates the buttons; these public names only point to them.
    rbDeleteEventItem = FEventItemButton;
    rbDeleteEvent = FEventButton;
}

// Each key matches an object name the base constructor gives the form or a widget, and it looks up
// that widget's English text here.
QList<QPair<QString, QString>> TQueryDeleteEventKindForm::LanguageTexts()
{
    return {
        {QStringLiteral("QueryDeleteEventKindForm"), QStringLiteral("Confirm Delete")},
        {QStringLiteral("lblPrompt"),
         QStringLiteral("is a recurring event. Do you want to delete all occurrences of the recurring event, or "
                        "just this one?")},
        {QStringLiteral("rbDeleteEventItem"), QStringLiteral("Delete this &occurrence")},
        {QStringLiteral("rbDeleteEvent"), QStringLiteral("Delete the &series")},
        {QStringLiteral("btnOk"), QStringLiteral("OK")},
        {QStringLiteral("btnCancel"), QStringLiteral("Cancel")},
    };
}

bool TQueryDeleteEventKindForm::Execute(const QString &AEventName, TDeleteEventKind &ADeleteKind, QWidget *AOwner)
{
    // When no dialog can be shown, the question is passed to the message box support instead and
    // false is returned, leaving ADeleteKind unchanged.
    if (NobodyCanAnswer(AEventName, LanguageTexts()))
        return false;
    std::unique_ptr<TQueryDeleteEventKindForm> form(
        CreateForm<TQueryDeleteEventKindForm>(TUIUtils::GetOwner(AOwner, aoActiveForm)));
    bool eventItem = false;
    // Cancel returns false before ADeleteKind is touched.
    if (!Run(form.get(), AEventName, eventItem))
        return false;
    ADeleteKind = eventItem ? dekEventItem : dekEvent;
    return true;
}
