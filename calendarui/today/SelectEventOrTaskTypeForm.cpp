/*
 * A modal dialog that asks whether the Today page's events or its tasks are meant, and shows
 * either the print pair or the export pair of radio buttons depending on the reason. Execute
 * builds the form, calls SetReason, runs it modally and reads Choice only when the dialog is
 * accepted. A service local to this file adapts the dialog to ISelectEventOrTaskTypeForm: it maps
 * the interface's reason onto TReasonForSelectEventOrTaskType and the form's answer onto seott
 * values. Register hands that single static instance to TService.
 */
#include "calendarui/today/SelectEventOrTaskTypeForm.h"

#include "foundation/widgets/UIUtils.h"
#include "shell/CalendarViewServices.h"
#include "shell/Service.h"
#include "ui/KwCreateForm.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

#include <memory>

namespace {

// The dialog as the main window's print and export of the Today page ask it.
class TSelectEventOrTaskTypeService : public ISelectEventOrTaskTypeForm
{
public:
    TAnswer Execute(TReason AReason) override
    {
        // AReason is used as an index, so it must be 0, 1 or 2, meaning print, print preview and
        // export, in that order.
        static const TReasonForSelectEventOrTaskType reasons[] = {::rfseottPrint, ::rfseottPrintPreview,
                                                                  ::rfseottExport};
        // This path always owns the dialog by the main window.
        switch (TSelectEventOrTaskTypeForm::Execute(reasons[AReason], TUIUtils::MainForm())) {
        case eottEvent:
            return seottEvents;
        case eottTask:
            return seottTasks;
        case eottNone:
            break;
        }
        // eottNone, and any value the switch does not name, gives seottNone.
        return seottNone;
    }
};

// The object has static storage, so the address that Register passes stays valid for the whole
// run.
TSelectEventOrTaskTypeService SelectEventOrTaskTypeService;

} // namespace

TSelectEventOrTaskTypeForm::TSelectEventOrTaskTypeForm(QWidget *AOwner)
    : TkwBaseForm(AOwner)
{
    setObjectName(QStringLiteral("SelectEventOrTaskTypeForm"));
    // The captions are kept in hidden labels, and SetReason takes the window title from a label's
    // text.
    const auto hiddenLabel = [this](const char *AName, const QString &AText) {
        auto *label = new QLabel(AText, this);
        label->setObjectName(QString::fromLatin1(AName));
        label->hide();
        return label;
    };
    lblPrint = hiddenLabel("lblPrint", QStringLiteral("Print"));
    lblPrintPreview = hiddenLabel("lblPrintPreview", QStringLiteral("Print Preview"));
    lblExport = hiddenLabel("lblExport", QStringLiteral("Export"));
    const auto radio = [this](const char *AName, const QString &AText) {
        auto *button = new QRadioButton(AText, this);
        button->setObjectName(QString::fromLatin1(AName));
        return button;
    };
    rbPrintEvent = radio("rbPrintEvent", QStringLiteral("Print &events"));
    rbPrintTask = radio("rbPrintTask", QStringLiteral("Print &tasks"));
    rbExportEvent = radio("rbExportEvent", QStringLiteral("Export &events"));
    rbExportTask = radio("rbExportTask", QStringLiteral("Export &tasks"));

    auto *buttons = new QDialogButtonBox(this);
    btnOk = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnOk->setAutoDefault(true);
    btnCancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    // The four radio buttons share one parent, so Qt's auto-exclusive grouping unchecks the others
    // when one is checked.
    for (QRadioButton *button : {rbPrintEvent, rbPrintTask, rbExportEvent, rbExportTask})
        layout->addWidget(button);
    layout->addSpacing(8);
    layout->addWidget(buttons);
    setMinimumWidth(260);
    // A fixed-size constraint makes the dialog follow the layout's size hint as SetReason shows or
    // hides buttons, and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Starts in the print state, so a form made without Execute still shows a usable pair.
    SetReason(rfseottPrint);
}

void TSelectEventOrTaskTypeForm::SetReason(TReasonForSelectEventOrTaskType AReason)
{
    // Print and print preview share the Print pair; only export switches to the Export pair.
    const bool exporting = AReason == rfseottExport;
    rbPrintEvent->setVisible(!exporting);
    rbPrintTask->setVisible(!exporting);
    rbExportEvent->setVisible(exporting);
    rbExportTask->setVisible(exporting);
    (exporting ? rbExportEvent : rbPrintEvent)->setChecked(true);
    (exporting ? rbExportEvent : rbPrintEvent)->setFocus();
    // A value outside the three names leaves the window title as it was.
    switch (AReason) {
    case rfseottExport:
        setWindowTitle(lblExport->text());
        break;
    case rfseottPrintPreview:
        setWindowTitle(lblPrintPreview->text());
        break;
    case rfseottPrint:
        setWindowTitle(lblPrint->text());
        break;
    }
}

TEventOrTaskType TSelectEventOrTaskTypeForm::Choice() const
{
    // Only an events button counts as events and anything else counts as tasks, so this never
    // returns eottNone.
    return rbPrintEvent->isChecked() || rbExportEvent->isChecked() ? eottEvent : eottTask;
}

TEventOrTaskType TSelectEventOrTaskTypeForm::Execute(TReasonForSelectEventOrTaskType AReason, QWidget *AOwner)
{
    // The unique_ptr deletes the form on every return, including Cancel.
    std::unique_ptr<TSelectEventOrTaskTypeForm> form(
        CreateForm<TSelectEventOrTaskTypeForm>(TUIUtils::GetOwner(AOwner, aoActiveForm)));
    form->SetReason(AReason);
    // Any result other than Accepted, such as closing the window, counts as Cancel.
    if (form->ShowModal() != QDialog::Accepted)
        return eottNone;
    return form->Choice();
}

void TSelectEventOrTaskTypeForm::Register()
{
    TService<ISelectEventOrTaskTypeForm>::Register(&SelectEventOrTaskTypeService);
}
