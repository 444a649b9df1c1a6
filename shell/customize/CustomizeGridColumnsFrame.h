#pragma once

#include "persistence/views/GridViewSetting.h"
#include "ui/forms/KwBaseFrame.h"

#include <QtCore/QList>
#include <QtCore/QString>

class QAction;
class QListWidget;
class QListWidgetItem;
class QToolBar;
class TGridViewCustomizer;

// The column check list of a grid setting: every column the user may choose
// (fixed columns are not listed), in the setting's order, checked when it
// shows. The list offers the columns of the current view type: cards and
// trees leave out the columns they cannot show, which keep their check mark
// for when the type changes back. Move Up and Move Down reorder the columns
// within their band. Create it through CreateForm.
class TCustomizeGridColumnsFrame : public TkwBaseFrame
{
    Q_OBJECT

public:
    // AGridViewSetting and AGridViewCustomizer are not owned.
    TCustomizeGridColumnsFrame(QWidget *AOwner, TGridViewSetting *AGridViewSetting,
                               TGridViewCustomizer *AGridViewCustomizer, TGridViewType AGridViewType);
    ~TCustomizeGridColumnsFrame() override;

    TGridViewType GridViewType() const { return FGridViewType; }
    // Offers the columns of another view type.
    void SetGridViewType(TGridViewType AValue);
    // At least one offered column is checked; else the information box says
    // so and the answer is false.
    bool CheckData();
    // The order and check marks into the frame's own setting, or into
    // AGridViewSetting; fixed columns keep their places.
    void SaveData();
    void SaveData(TGridViewSetting &AGridViewSetting);

    // The offered columns' names, in list order.
    QStringList OfferedColumnNames() const;

    QListWidget *clbColumns = nullptr;
    QToolBar *tbColumns = nullptr;
    QAction *actMoveUp = nullptr;
    QAction *actMoveDown = nullptr;

private:
    // A column of the setting, with its caption and check mark.
    struct TColumnEntry
    {
        QString ColumnName;
        QString Caption;
        bool Checked = false;
    };

    void FillAllColumns();
    void FillColumns();
    bool IsOffered(const QString &AColumnName) const;
    int AllColumnsIndexOf(const QString &AColumnName) const;
    void ColumnChanged(QListWidgetItem *AItem);
    void UpdateActions();
    void MoveSelected(int AStep);

    TGridViewSetting *FGridViewSetting;
    TGridViewCustomizer *FGridViewCustomizer;
    TGridViewType FGridViewType;
    // Every non-fixed column of the setting, in the user's order.
    QList<TColumnEntry> FAllColumns;
};
