#pragma once

#include "platform/core/Variant.h"
#include "platform/dataset/DataSetObserver.h"

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtWidgets/QMenu>
#include <QtWidgets/QWidget>

class QTreeWidget;
class QTreeWidgetItem;
class TcxCategoryRow;
class TcxCustomRow;
class TcxEditorRow;
class TDataSet;
class TDataSource;

// A vertical grid: the fields of the current record of a data source, one
// row each (row header: the caption; value column: the field's text), under
// category rows whose captions span both columns and fold their rows away.
// The border between the row headers and the values can be dragged; values
// can be edited in place when the grid and the row allow it. The data
// source is not owned; one that goes first is let go (the values go empty).
class TcxVerticalGrid : public QWidget, private IDataSetObserver
{
    Q_OBJECT

public:
    explicit TcxVerticalGrid(QWidget *AParent = nullptr);
    ~TcxVerticalGrid() override;

    // --- Rows, in their order
    TcxCategoryRow *CreateCategoryRow(const QString &AName, const QString &ACaption);
    TcxEditorRow *CreateEditorRow(const QString &AName, const QString &ACaption, const QString &AFieldName,
                                  TcxCategoryRow *AParent = nullptr);
    int RowCount() const { return static_cast<int>(FRows.size()); }
    // nullptr outside 0..RowCount-1.
    TcxCustomRow *Rows(int AIndex) const;
    // Names compare without regard to letter case; nullptr when none.
    TcxCustomRow *FindRow(const QString &AName) const;
    int IndexOfRow(const TcxCustomRow *ARow) const { return FRows.indexOf(ARow); }
    void ClearRows();
    // Moves the row to AIndex (kept within the rows); the rows in between
    // shift by one.
    void MoveRow(TcxCustomRow *ARow, int AIndex);

    // Changes inside the bracket show once, at the last EndUpdate.
    void BeginUpdate();
    void EndUpdate();

    TDataSource *DataSource() const { return FDataSource; }
    void SetDataSource(TDataSource *AValue);
    TDataSet *DataSet() const;
    // The value a row shows for the current record; empty without one.
    QString RowDisplayText(const TcxEditorRow *ARow) const;
    // Writes a value into the row's field of the current record (the data
    // set goes into edit state); false when it cannot.
    bool SetRowValue(TcxEditorRow *ARow, const Variant &AValue);

    // The width set for the row headers (what a stored layout keeps).
    int RowHeaderWidth() const { return FRowHeaderWidth; }
    // Never below RowHeaderMinWidth.
    void SetRowHeaderWidth(int AValue);
    // The width the row headers show at: the width set, or wider where a
    // caption needs more, so that every caption shows whole as long as the
    // values keep a third of the grid; exactly the width set once the user
    // dragged the border.
    int ShownRowHeaderWidth() const;
    int RowHeaderMinWidth() const { return FRowHeaderMinWidth; }
    void SetRowHeaderMinWidth(int AValue);

    // In-place editing of the values.
    bool Editing() const { return FEditing; }
    void SetEditing(bool AValue);
    // Row headers in bold.
    void SetRowHeaderBold(bool AValue);

    QMenu *PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(QMenu *AValue) { FPopupMenu = AValue; }

    QTreeWidget *Tree() const { return FTree; }
    // The row shown on a line of the tree; nullptr when none.
    TcxCustomRow *RowOfTreeItem(const QTreeWidgetItem *AItem) const;

    // Called by the rows.
    void RowChanged(TcxCustomRow *ARow);
    void RowDestroyed(TcxCustomRow *ARow);

signals:
    // The user dragged the border between row headers and values.
    void RowHeaderWidthChanged(int AValue);
    // Enter ended an in-place edit: the value is in the record, which is
    // still to be posted.
    void EditSubmitted();

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;
    void changeEvent(QEvent *AEvent) override;
    void showEvent(QShowEvent *AEvent) override;

private:
    // IDataSetObserver
    void DataSetChanged(TDataSet *ADataSet) override;
    void DataSetScrolled(TDataSet *ADataSet) override;
    // Rows that came or changed elsewhere leave the current row's values as
    // they are: read again only when the current row is among them.
    void RowsInserted(TDataSet *ADataSet, int AIndex, int ACount) override;
    void RowChanged(TDataSet *ADataSet, int AIndex) override;
    void RecordChanged(TDataSet *ADataSet, TField *AField) override;
    void ActiveChanged(TDataSet *ADataSet) override;
    // A source that goes first leaves the values empty.
    void DataSourceDestroyed(TDataSource *ASource) override;

    void AddRow(TcxCustomRow *ARow, TcxCategoryRow *AParent);
    void ShowRow(TcxCustomRow *ARow);
    void RefreshValues();
    // Whether the current row of the data set is one of the ACount rows from
    // AIndex on (true when that cannot be told).
    bool CurrentRowAmong(TDataSet *ADataSet, int AIndex, int ACount) const;
    bool NearRowHeaderBorder(int AX) const;
    // The captions or their fonts changed: the row headers are fitted again
    // once the current round of changes is done.
    void RowHeaderContentChanged();
    // Gives the row headers the width they show at.
    void FitRowHeader();
    // The grid's font on every caption, bold for categories and, when set,
    // for the row headers.
    void ApplyRowHeaderFonts();

    QTreeWidget *FTree;
    QList<TcxCustomRow *> FRows;
    TDataSource *FDataSource = nullptr;
    int FRowHeaderMinWidth = 24;
    int FRowHeaderWidth = 120;
    bool FRowHeaderUserSized = false;
    bool FRowHeaderFitQueued = false;
    bool FEditing = true;
    bool FRowHeaderBold = false;
    int FUpdateCount = 0;
    bool FRefreshPending = false;
    bool FDraggingBorder = false;
    bool FDestroying = false;
    QPointer<QMenu> FPopupMenu;
};
