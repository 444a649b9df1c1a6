#pragma once

#include "ui/forms/KwBaseFormIntf.h"

#include <QtWidgets/QMainWindow>

// Base class of the program's main window: a TkwBaseForm in every respect that
// concerns a main window (translation after construction through CreateForm,
// the localize hooks, the mouse-wheel notice, bringing the pending dialog to
// the front when the user activates it), built on QMainWindow for its menu
// bar, tool bars and docks. It is never shown modally.
class TkwBaseMainForm : public QMainWindow, public IkwBaseForm
{
    Q_OBJECT

public:
    explicit TkwBaseMainForm(QWidget *AOwner = nullptr, Qt::WindowFlags AFlags = {});
    ~TkwBaseMainForm() override;

    // Runs once after the most-derived constructor (CreateForm calls it):
    // translates the form.
    virtual void AfterConstruction();

    void BeginLocalize() override {}
    void EndLocalize() override {}
    void DoMouseWheelRouted(QWidget * /*AControl*/) override {}
    bool IsAppWindow() const override { return true; }
    void BringCurrDialogToFront() override;

protected:
    bool event(QEvent *AEvent) override;
};
