#pragma once

#include "ui/forms/KwBaseForm.h"

class QPushButton;
class TCustomizeGridColumnsFrame;
class TGridViewCustomizer;
class TGridViewSetting;

// "Show Fields": the column check list of a grid alone. It starts from the
// grid's current layout; OK applies the chosen columns, their order and
// check marks to the grid (the setting keeps them), Cancel changes nothing
// on the grid.
class TCustomizeGridColumnsForm : public TkwBaseForm
{
    Q_OBJECT

public:
    // The setting and the customiser are not owned.
    TCustomizeGridColumnsForm(QWidget *AOwner, TGridViewSetting *AGridViewSetting,
                              TGridViewCustomizer *AGridViewCustomizer);
    ~TCustomizeGridColumnsForm() override;

    // Modal; owner: the one given, else the active window. True on OK.
    static bool Execute(TGridViewSetting *AGridViewSetting, TGridViewCustomizer *AGridViewCustomizer,
                        QWidget *AOwner = nullptr);

    TCustomizeGridColumnsFrame *CustomizeGridColumnsFrame() const { return FCustomizeGridColumnsFrame; }

    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

private:
    void OkClicked();

    TGridViewSetting *FGridViewSetting;
    TGridViewCustomizer *FGridViewCustomizer;
    // Owned through the form's children.
    TCustomizeGridColumnsFrame *FCustomizeGridColumnsFrame = nullptr;
};
