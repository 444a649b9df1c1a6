#include "shell/app/ProgramForms.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

namespace {

// The creators are registered by units of the program that may run while
// the program's static objects are still being built: each is built on
// first use, so that a registration made before this file's own start is
// kept, not wiped.
TProgramForms::TMainFormCreator &MainFormSlot()
{
    static TProgramForms::TMainFormCreator creator;
    return creator;
}

TProgramForms::TFormCreator &RVStyleFormSlot()
{
    static TProgramForms::TFormCreator creator;
    return creator;
}

TProgramForms::TFormCreator &ReminderFormSlot()
{
    static TProgramForms::TFormCreator creator;
    return creator;
}

QPointer<QWidget> &ReminderFormMade()
{
    static QPointer<QWidget> form;
    return form;
}

} // namespace

void TProgramForms::RegisterMainForm(TMainFormCreator ACreator)
{
    MainFormSlot() = std::move(ACreator);
}

const TProgramForms::TMainFormCreator &TProgramForms::MainFormCreator()
{
    return MainFormSlot();
}

void TProgramForms::RegisterRVStyleForm(TFormCreator ACreator)
{
    RVStyleFormSlot() = std::move(ACreator);
}

const TProgramForms::TFormCreator &TProgramForms::RVStyleFormCreator()
{
    return RVStyleFormSlot();
}

void TProgramForms::RegisterReminderForm(TFormCreator ACreator)
{
    ReminderFormSlot() = std::move(ACreator);
}

const TProgramForms::TFormCreator &TProgramForms::ReminderFormCreator()
{
    return ReminderFormSlot();
}

QWidget *TProgramForms::ReminderForm()
{
    return ReminderFormMade();
}

void TProgramForms::SetReminderForm(QWidget *AForm)
{
    ReminderFormMade() = AForm;
}
