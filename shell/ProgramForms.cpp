/*
 * Holds the program-wide creators of the main, RV style and reminder forms, plus the reminder
 * widget last made. Each Register call replaces the earlier creator.
 */
#include "shell/ProgramForms.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

namespace {
TProgramForms::TMainFormCreator g_mainForm;
TProgramForms::TFormCreator g_rvStyleForm;
TProgramForms::TFormCreator g_reminderForm;
// QPointer turns null once the reminder widget is destroyed, so ReminderForm then answers nullptr
// rather than a dangling pointer.
QPointer<QWidget> g_reminderFormMade;
} // namespace

void TProgramForms::RegisterMainForm(TMainFormCreator ACreator)
{
    g_mainForm = std::move(ACreator);
}

// The reference is to the global itself, so it reflects later registrations. It is an empty
// function until RegisterMainForm runs.
const TProgramForms::TMainFormCreator &TProgramForms::MainFormCreator()
{
    return g_mainForm;
}

void TProgramForms::RegisterRVStyleForm(TFormCreator ACreator)
{
    g_rvStyleForm = std::move(ACreator);
}

const TProgramForms::TFormCreator &TProgramForms::RVStyleFormCreator()
{
    return g_rvStyleForm;
}

void TProgramForms::RegisterReminderForm(TFormCreator ACreator)
{
    g_reminderForm = std::move(ACreator);
}

const TProgramForms::TFormCreator &TProgramForms::ReminderFormCreator()
{
    return g_reminderForm;
}

QWidget *TProgramForms::ReminderForm()
{
    return g_reminderFormMade;
}

void TProgramForms::SetReminderForm(QWidget *AForm)
{
    g_reminderFormMade = AForm;
}
