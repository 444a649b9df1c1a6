#pragma once

#include "ui/forms/KwBaseForm.h"

// A form with its own taskbar button: a normal top-level window that stays
// with no owner window, even when it has an owner object (its Qt parent, which
// still frees it). Activating it while a dialog of the program shows brings
// that dialog to the front, as for the main window. Used by the reminder
// window, the news window, the new-version prompt and the tip of the day.
class TkwAppWindowBaseForm : public TkwBaseForm
{
    Q_OBJECT

public:
    explicit TkwAppWindowBaseForm(QWidget *AOwner = nullptr);
    ~TkwAppWindowBaseForm() override;

    bool IsAppWindow() const override { return true; }

protected:
    void showEvent(QShowEvent *AEvent) override;
};
