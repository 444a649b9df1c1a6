#pragma once

#include "persistence/connection/ConnectionTypes.h"  // TSortDirection
#include "persistence/views/GridViewSetting.h"
#include "ui/forms/KwBaseForm.h"

#include <array>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;
class TCustomizeGridColumnsFrame;
class TGeneralViewSetting;
class TGridViewCustomizer;
class TkwGroupLine;
class TViewSetting;
class TViewSettingManager;

// "Customize View": the stored layout of the view a record list shows. The
// first tab chooses the columns and their order, the second up to four sort
// keys, the third the view type, the card layout and the details and
// comment panes. OK and Apply write the dialog into the view's setting
// objects and run the apply procedure, which shows the setting on the page;
// Reset to Default restores and saves the defaults; the Apply to menu
// copies the setting to the views of the sub-folders or to every view of
// the record type.
class TCustomizeInfoViewForm : public TkwBaseForm
{
    Q_OBJECT

public:
    // Shows the view setting on the page.
    using TApplyProc = std::function<void()>;

    // AViewSetting and AGridViewCustomizer are not owned.
    TCustomizeInfoViewForm(QWidget *AOwner, TViewSetting *AViewSetting, TGridViewCustomizer *AGridViewCustomizer,
                           TApplyProc AApplyProc);
    ~TCustomizeInfoViewForm() override;

    // Modal; owner: the one given, else the active window. True on OK.
    static bool Execute(TViewSetting *AViewSetting, TGridViewCustomizer *AGridViewCustomizer, TApplyProc AApplyProc,
                        QWidget *AOwner = nullptr);

    TCustomizeGridColumnsFrame *CustomizeGridColumnsFrame() const { return FCustomizeGridColumnsFrame; }

    static constexpr int CSortRowCount = 4;

    QTabWidget *pcMain = nullptr;
    QWidget *tsColumns = nullptr;
    QWidget *tsSort = nullptr;
    QWidget *tsGeneral = nullptr;
    QPushButton *btnReset = nullptr;
    QPushButton *btnApplyTo = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;
    QPushButton *btnApply = nullptr;
    QMenu *pmApplyTo = nullptr;
    QAction *actApplyToAllSubFoldersViews = nullptr;
    QAction *actApplyToAllCongenerViews = nullptr;

    // Sort rows 0 to 3: lblSortBy1..4, cbSortByField1..4, cbSortDirection1..4.
    std::array<QLabel *, CSortRowCount> lblSortBy{};
    std::array<QComboBox *, CSortRowCount> cbSortByField{};
    std::array<QComboBox *, CSortRowCount> cbSortDirection{};

    TkwGroupLine *glViewType = nullptr;
    QRadioButton *rbTableView = nullptr;
    QRadioButton *rbCardView = nullptr;
    QRadioButton *rbTreeView = nullptr;
    QLabel *lblCardLayoutDirection = nullptr;
    QRadioButton *rbHorizontal = nullptr;
    QRadioButton *rbVertical = nullptr;
    TkwGroupLine *glDetails = nullptr;
    QCheckBox *cbShowDetails = nullptr;
    QRadioButton *rbShowDetailsAtLeftSide = nullptr;
    QRadioButton *rbShowDetailsAtRightSide = nullptr;
    QLabel *lblShowDetailsFieldRange = nullptr;
    QComboBox *cbShowDetailsFieldRange = nullptr;
    TkwGroupLine *glComment = nullptr;
    QCheckBox *cbShowComment = nullptr;
    QRadioButton *rbShowCommentAtLeftSide = nullptr;
    QRadioButton *rbShowCommentAtRightSide = nullptr;

private:
    void CreateControls();
    QWidget *CreateSortPage();
    QWidget *CreateGeneralPage();
    // The controls from the view setting.
    void LoadFromViewSetting();
    void LoadColumns();
    void LoadSortInfo();
    void LoadGeneral();
    void UpdateCardLayoutEnabled();
    TGridViewType CheckedViewType() const;

    // The sort rows' coupling of field and direction.
    void SortFieldChanged(int ARow);
    void SortDirectionChanged(int ARow);
    void PositionClicked(QRadioButton *AButton);
    void ViewTypeClicked();

    // Validation; false after its message.
    bool CheckData();
    // The dialog into a grid setting and a general setting.
    void SaveData(TGridViewSetting &AGridViewSetting, TGeneralViewSetting &AGeneralViewSetting);
    // Into the setting's own objects, then the apply procedure.
    void SaveAndApply();
    void DoApply();

    void OkClicked();
    void ApplyClicked();
    void ResetClicked();
    void ApplyTo(QAction *AAction);
    // The dialog holds something the setting's objects do not.
    bool DiffersFromViewSetting();

    TViewSetting *FViewSetting;
    std::unique_ptr<TViewSettingManager> FViewSettingManager;
    TGridViewCustomizer *FGridViewCustomizer;
    TApplyProc FApplyProc;
    // Owned through the first tab.
    TCustomizeGridColumnsFrame *FCustomizeGridColumnsFrame = nullptr;
    // Coupling handlers are off while the controls are filled.
    bool FLoading = false;
};
