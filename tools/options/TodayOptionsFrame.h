#pragma once

#include "tools/options/OptionsBaseFrame.h"

class QCheckBox;
class QLabel;
class QRadioButton;
class QSpinBox;
class TkwGroupLine;

// The "Today" page: how many days the Today page shows, and its task list.
// The values live in the open data file's per-user row, which the page saves
// on every OK and Apply.
class TTodayOptionsFrame : public TOptionsBaseFrame
{
    Q_OBJECT

public:
    explicit TTodayOptionsFrame(QWidget *AOwner = nullptr);
    ~TTodayOptionsFrame() override;

    QString GetTitle() const override;
    void Initialize() override;
    TOptionsKinds SaveData() override;

    TkwGroupLine *glToday = nullptr;
    QLabel *lblShowDaysInToday1 = nullptr;
    QSpinBox *edtShowDaysInToday = nullptr;
    QLabel *lblShowDaysInToday2 = nullptr;
    QCheckBox *cbShowNoEndTimeTaskInTodayTaskView = nullptr;
    QCheckBox *cbHideCompletedTask = nullptr;
    QRadioButton *rbShowStartTimeInTaskList = nullptr;
    QRadioButton *rbShowDueTimeInTaskList = nullptr;
};
