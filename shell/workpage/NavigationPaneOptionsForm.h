#pragma once

#include "datafile/VxUtils.h"
#include "ui/forms/KwBaseForm.h"

#include <functional>
#include <memory>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TNavigationPaneOptions;

// The caption of a group of the navigation pane.
using TGetNavBarPanelCaptionFunc = std::function<QString(TNavBarPanelKind APanel)>;

// "Navigation Pane Options": the groups the edition offers, top group
// first, each with a check mark for showing it; Move Up and Move Down
// change the order. OK stores the choice (at least one group must stay
// checked); groups the edition does not offer keep their place and stay
// hidden. Cancel changes nothing.
class TNavigationPaneOptionsForm : public TkwBaseForm
{
    Q_OBJECT

public:
    TNavigationPaneOptionsForm(QWidget *AOwner, TGetNavBarPanelCaptionFunc AGetPanelCaptionFunc);
    ~TNavigationPaneOptionsForm() override;

    // Modal; owner: the one given, else the active window. True on OK.
    static bool Execute(const TGetNavBarPanelCaptionFunc &AGetPanelCaptionFunc, QWidget *AOwner = nullptr);

    QTreeWidget *lvButtons = nullptr;
    QPushButton *btnMoveUp = nullptr;
    QPushButton *btnMoveDown = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

private:
    void FillList();
    void SortList();
    void UpdateButtons();
    void MoveSelected(int AStep);
    void OkClicked();
    static int PositionOf(const QTreeWidgetItem *AItem);

    TGetNavBarPanelCaptionFunc FGetPanelCaptionFunc;
    std::unique_ptr<TNavigationPaneOptions> FNavigationPaneOptions;
};
