#pragma once

#include "foundation/i18n/AppLanguageChangedListener.h"
#include "shell/navigator/InfoNavigator.h"
#include "shell/navigator/InfoViewFilterInfo.h"
#include "shell/workpage/WorkPageNavigatorRefreshable.h"
#include "shell/workpage/WorkPageShower.h"
#include "ui/forms/KwBaseFrame.h"

#include <QtCore/QList>
#include <QtCore/QString>

class QTreeWidget;
class QTreeWidgetItem;
class TInfoNavigatorFrame;
class TInfoObjectClass;
class TKwPanel;

// The navigator pane of a group of several record types: a list of the
// types above one embedded single-type pane, which the chosen type binds.
// Everything about folders and filters is the embedded pane's. Create
// panes through CreateForm, then Initialize them.
class TMultiTypesInfoNavigatorFrame : public TkwBaseFrame,
                                      public IWorkPageShower,
                                      public IInfoViewFilterInfo,
                                      public IWorkPageNavigatorRefreshable,
                                      public IInfoNavigator,
                                      public IAppLanguageChangedListener
{
    Q_OBJECT

public:
    explicit TMultiTypesInfoNavigatorFrame(QWidget *AOwner = nullptr);
    ~TMultiTypesInfoNavigatorFrame() override;

    // Registers the pane as the navigator of multi-type navigation groups
    // (their record classes by name).
    static void Register();

    // One type node per class, in this order; the first is selected, which
    // binds the embedded pane to it.
    void Initialize(const QList<const TInfoObjectClass *> &AInfoClasses);
    TInfoNavigatorFrame *InfoNavigator() const { return FInfoNavigator; }

    // --- IWorkPageNavigator / IInfoNavigator: the embedded pane's
    IWorkPageNavigatorListener *GetListener() override;
    void SetListener(IWorkPageNavigatorListener *AListener) override;
    void ShowWorkPage() override;
    int GetInfoTypeID() override;
    void SetInfoTypeID(int AInfoTypeID) override;
    int GetSelectedFolderID() override;
    TkwDxPopupMenu *GetFolderPopupMenu() override;
    void SetFolderPopupMenu(TkwDxPopupMenu *AMenu) override;
    TInfoFolderSortKind GetFolderSortKind() override;
    bool GetShowHiddenFolders() override;
    bool SelectedFolderHidden() override;
    bool CanNewFolder() override;
    bool CanNewSubFolder() override;
    bool CanRenameFolder() override;
    bool CanDeleteFolder() override;
    bool CanMoveFolderUp() override;
    bool CanMoveFolderDown() override;
    bool CanMoveFolderTo() override;
    bool CanExpandAllFolders() override;
    bool CanCollapseAllFolders() override;
    bool CanSortFolders() override;
    void NewFolder() override;
    void NewSubFolder() override;
    void RenameFolder() override;
    void DeleteFolder() override;
    void ToggleFolderHidden() override;
    void MoveFolderUp() override;
    void MoveFolderDown() override;
    void MoveFolderTo() override;
    void ExpandAllFolders() override;
    void CollapseAllFolders() override;
    void SetFolderSortKind(TInfoFolderSortKind AKind) override;
    void SetShowHiddenFolders(bool AValue) override;
    bool CanDropFolderTo(int ADropToFolderID) override;
    void DropFolderTo(int ADropToFolderID) override;

    // --- IWorkPageShower: the type of AInfoTypeID, when listed
    void ShowWorkPage(TWorkPageKind AWorkPageKind, int AInfoTypeID) override;
    void GetCurrWorkPageInfo(TWorkPageKind &AWorkPageKind, int &AInfoTypeID) override;

    void GetFilterInfo(QString &AFilterInfo) override;
    void SetFilterInfo(const QString &AFilterInfo) override;
    void GetFilterAsSQL(QString &AFilterSQL) override;
    void RefreshNavigator() override;
    void AppLanguageChanged() override;

    TKwPanel *pnlInfoTypes = nullptr;
    QTreeWidget *tvInfoTypes = nullptr;

private:
    void InfoTypeChanged(QTreeWidgetItem *ACurrent);
    void RestoreLastSelection();
    void SizeTypePanel();

    TInfoNavigatorFrame *FInfoNavigator = nullptr;
    QTreeWidgetItem *FLastSelectedNode = nullptr;
    QString FErrMsg;
    int FDisableEvents = 0;
};
