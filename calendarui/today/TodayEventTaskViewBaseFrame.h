#pragma once

#include "datafile/options/OptionsObserver.h"
#include "platform/dataset/DataSource.h"
#include "ui/forms/KwBaseFrame.h"

#include <QtGui/QFont>

#include <memory>

class QAction;
class QMenu;
class QMouseEvent;
class TcxCustomGridTableItem;
class TcxGrid;
class TcxGridColumn;
class TcxGridTableView;
class TInfoObjectClass;
class TInfoViewController;
class TInfoViewDataSet;

// A pane of the Today page: a read-only grid without header and grid lines
// over the pane's list, grouped where a column says so, with hot tracking
// (the row under the mouse is the only selection and shows underlined), a
// click that opens the record, a double click on empty space that makes a
// new one, and a pop-up menu with "&Edit". The grid takes the record-list
// font; its group rows take it bold and underlined.
class TTodayEventTaskViewBaseFrame : public TkwBaseFrame, private IOptionsObserver
{
    Q_OBJECT

public:
    explicit TTodayEventTaskViewBaseFrame(QWidget *AOwner);
    ~TTodayEventTaskViewBaseFrame() override;

    void AfterConstruction() override;

    // The pane's record class.
    virtual const TInfoObjectClass &InfoClass() const = 0;
    // The list the pane shows (nullptr before its first refresh).
    virtual TInfoViewDataSet *InfoViewDataSet() const = 0;
    // Builds the pane's list again.
    virtual void Refresh() = 0;

    TInfoViewController *InfoViewController() const { return FInfoViewController.get(); }
    // The record ID the pop-up menu acts on; NullID when none.
    int RecordIDForAction() const { return FRecordIDForAction; }
    // The font of the group rows.
    QFont GroupFont() const { return FGroupFont; }

    // Opens the record of a row of the grid (after the check for a record
    // another user deleted).
    void OpenRecordOfRow(int ARecordIndex);
    // The pop-up menu brought up to date as it is about to open.
    virtual void pmGridPopup();
    // The hot tracking of the grid for a point of its viewport.
    void grdInfoMainViewMouseMove(const QPoint &APos);
    void grdInfoMainViewMouseLeave();

    TcxGrid *grdInfo = nullptr;
    TcxGridTableView *grdInfoMainView = nullptr;
    TDataSource dsInfo;
    QAction *actEdit = nullptr;
    QMenu *pmGrid = nullptr;

protected:
    // The column of the record IDs.
    virtual TcxGridColumn *IDColumn() const = 0;
    // A left click on a check-box cell of a row.
    virtual void CheckBoxCellClick(int /*ARecordIndex*/) {}
    virtual bool IsCheckBoxItem(const TcxCustomGridTableItem * /*AItem*/) const { return false; }
    // Opens the record for editing (the deletion check is done).
    virtual void OpenRecordForEdit(int ARecordID);
    virtual void ApplyFonts();
    // May the pop-up menu show: a record is selected.
    virtual bool CanPopupMenu();

    // A column of the grid named after the view and AKey, bound to AFieldName.
    TcxGridColumn *NewColumn(const QString &AKey, const QString &AFieldName, bool AVisible);
    // Checks the record; false when another user deleted it (its row is
    // gone and the message was shown).
    bool CheckRecordNotDeleted(int ARecordID);
    // The record ID of a row, NullID when none.
    int RecordIDOfRow(int ARecordIndex) const;
    // Focus the given control when the main window is active and the focus
    // stands on another list.
    void TakeFocusFromOtherList(QWidget *AControl);
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;
    void OptionsModified(TOptionsKinds AModifiedOptionsKinds) override;

    std::unique_ptr<TInfoViewController> FInfoViewController;
    int FRecordIDForAction;
    QFont FGroupFont;

private:
    void grdInfoMainViewMouseDown(QMouseEvent *AEvent, bool AHitRecord);
    void grdInfoMainViewCellClick(QMouseEvent *AEvent);
    void actEditExecute();
    void ShowPopupMenu(const QPoint &APos);

    bool FObservingOptions = false;
};
