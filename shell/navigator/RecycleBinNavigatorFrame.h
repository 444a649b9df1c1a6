#pragma once

#include "foundation/i18n/AppLanguageChangedListener.h"
#include "shell/workpage/WorkPageNavigator.h"
#include "shell/workpage/WorkPageShower.h"
#include "ui/forms/KwBaseFrame.h"

class QAction;
class QMenu;
class QPushButton;
class QTreeWidgetItem;
class TInfoObjectClass;
class TInfoViewBaseForm;
class TkwDxPopupMenu;
class TkwTreeView;
class TKwPanel;

// The navigator pane of the "Recycle Bin" group: one node per record type
// this edition offers ("Deleted Contacts" and its kin). Selecting a node has
// the main window show that type's record list in its recycle-bin mode. The
// pop-up menu of the nodes empties the selected type's bin for good, after
// the user agreed; the link customises the current list's view. Create panes
// through CreateForm.
class TRecycleBinNavigatorFrame : public TkwBaseFrame,
                                  public IWorkPageShower,
                                  public IWorkPageNavigator,
                                  public IAppLanguageChangedListener
{
    Q_OBJECT

public:
    explicit TRecycleBinNavigatorFrame(QWidget *AOwner = nullptr);
    ~TRecycleBinNavigatorFrame() override;
    void AfterConstruction() override;

    // Registers the pane as the navigator of the recycle-bin group.
    static void Register();

    // The record class of the selected node; nullptr when none is selected.
    const TInfoObjectClass *SelectedInfoClass() const;

    // --- IWorkPageNavigator
    IWorkPageNavigatorListener *GetListener() override { return FListener; }
    void SetListener(IWorkPageNavigatorListener *AListener) override { FListener = AListener; }
    // Shows the selected node's list (the first node's when none is selected).
    void ShowWorkPage() override;

    // --- IWorkPageShower: the node of AInfoTypeID when listed, else the
    // node selected already
    void ShowWorkPage(TWorkPageKind AWorkPageKind, int AInfoTypeID) override;
    void GetCurrWorkPageInfo(TWorkPageKind &AWorkPageKind, int &AInfoTypeID) override;

    void AppLanguageChanged() override;

    TKwPanel *pnlInfoTypes = nullptr;
    TkwTreeView *tvInfoTypes = nullptr;
    TKwPanel *pnlLinksSepBar = nullptr;
    TKwPanel *pnlLinks = nullptr;
    QPushButton *lblCustomizeCurrView = nullptr;
    QAction *actEmptyDeletedInfos = nullptr;
    QMenu *pmInfoTypes = nullptr;
    TkwDxPopupMenu *pmInfoTypes2 = nullptr;

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    void CreateComponents();
    void FillInfoTypes();
    void UpdatePanelHeight();
    void UpdateEmptyAction();
    void SelectWithoutEvents(QTreeWidgetItem *ANode);
    void InfoTypeChanged(QTreeWidgetItem *ANode);
    void EmptyDeletedInfos();
    void LinkActivated();
    void PopupInfoTypes(const QPoint &APos);
    TInfoViewBaseForm *CurrInfoViewPage() const;

    IWorkPageNavigatorListener *FListener = nullptr;
    // Selection changes of the tree are passed by while positive.
    int FDisableEvents = 0;
};
