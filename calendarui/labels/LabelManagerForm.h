#pragma once

#include "ui/forms/KwBaseForm.h"

#include <QtCore/QList>

#include <memory>

class QAction;
class QListWidget;
class QListWidgetItem;
class QMenu;
class TDomainClass;
class TDomainObjectList;
class TEventTaskLabelBase;
class TEventTaskLabelClass;
class TkwColorImageList;

// The label manager of one label class (event or task labels): the user adds,
// renames, recolours, reorders and deletes labels; OK saves every change in
// one transaction and tells the other users of the data file.
class TLabelManagerForm : public TkwBaseForm
{
    Q_OBJECT

public:
    explicit TLabelManagerForm(const TDomainClass &ALabelClass, QWidget *AOwner = nullptr);
    ~TLabelManagerForm() override;

    // Shows the manager modally; true when it closed with OK.
    static bool Execute(const TDomainClass &ALabelClass, QWidget *AOwner = nullptr);

    QListWidget *LabelList() const { return FLabels; }
    QAction *AddAction() const { return FActAdd; }
    QAction *DeleteAction() const { return FActDelete; }
    QAction *ChangeColorAction() const { return FActChangeColor; }
    QAction *ChangeNameAction() const { return FActChangeName; }
    QAction *MoveUpAction() const { return FActMoveUp; }
    QAction *MoveDownAction() const { return FActMoveDown; }

    // The label object of a list item.
    TEventTaskLabelBase *LabelOf(QListWidgetItem *AItem) const;

    // Saves the changes in one transaction; closes as OK when a row was
    // saved (after posting the server event), as Cancel when nothing
    // changed. A failure rolls back, is shown, and the dialog stays open
    // with its edits.
    void btnOKClick();
    // The actions on the selected label, without their dialogs.
    void AddLabel();
    void DeleteSelected();
    void RenameSelected(const QString &AText);
    void RecolourSelected(int AColor);
    void MoveSelected(int ADelta);

private:
    // Saves each modified row, a nameless one flagged deleted, inside the
    // running transaction; the rows saved. A failure passes on.
    QList<TEventTaskLabelBase *> SaveModifiedRows();
    // All rows of the label table, deleted ones too, by C_Order.
    std::unique_ptr<TDomainObjectList> ReadLabelRows() const;
    // After a rolled-back save: the rows are read again and take the edits
    // of the current objects, which they replace (list items too).
    void ReloadKeepingEdits();
    void LoadLabels();
    void AddListItem(TEventTaskLabelBase *ALabel);
    void SortList();
    void UpdateActions();
    void ChangeColorExecute();
    void DeleteExecute();

    const TEventTaskLabelClass &FLabelClass;
    const TDomainClass &FDomainClass;
    std::unique_ptr<TDomainObjectList> FLabelObjectList;
    TkwColorImageList *FImages;
    QListWidget *FLabels;
    QMenu *FLabelListPopupMenu;
    QAction *FActAdd;
    QAction *FActDelete;
    QAction *FActChangeColor;
    QAction *FActChangeName;
    QAction *FActMoveUp;
    QAction *FActMoveDown;
    bool FRowsNeedReload = false;
};
