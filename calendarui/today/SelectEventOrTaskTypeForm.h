#pragma once

#include "records/eventtask/EventTaskTypes.h"
#include "ui/forms/KwBaseForm.h"

class QLabel;
class QPushButton;
class QRadioButton;

// Why the Today page asks whether its events or its tasks are meant.
enum TReasonForSelectEventOrTaskType { rfseottPrint, rfseottPrintPreview, rfseottExport };

// Asks whether the events or the tasks of the Today page are printed,
// previewed or exported: two choices of the reason ("Print &events" and
// "Print &tasks", or "Export &events" and "Export &tasks"), the events
// chosen first, with "OK" (the default) and "Cancel".
class TSelectEventOrTaskTypeForm : public TkwBaseForm
{
    Q_OBJECT

public:
    explicit TSelectEventOrTaskTypeForm(QWidget *AOwner = nullptr);

    // Owned by AOwner, or by the active window when none is given. The
    // choice on OK; eottNone on Cancel.
    static TEventOrTaskType Execute(TReasonForSelectEventOrTaskType AReason, QWidget *AOwner = nullptr);
    // Registers the dialog for the main window's print and export of the
    // Today page.
    static void Register();

    // Shows the choices and caption of the reason.
    void SetReason(TReasonForSelectEventOrTaskType AReason);
    // The answer the dialog gives on OK.
    TEventOrTaskType Choice() const;

    QLabel *lblPrint = nullptr;
    QLabel *lblPrintPreview = nullptr;
    QLabel *lblExport = nullptr;
    QRadioButton *rbPrintEvent = nullptr;
    QRadioButton *rbPrintTask = nullptr;
    QRadioButton *rbExportEvent = nullptr;
    QRadioButton *rbExportTask = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;
};
