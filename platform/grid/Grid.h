#pragma once

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <QtWidgets/QMenu>

class QStackedLayout;
class TcxCustomGridTableView;
class TcxGridLevel;

// The grid control: owns its views and levels and shows the view of its
// first level, each view through its own widget. Its font and pop-up menu
// are those of every view.
class TcxGrid : public QWidget
{
    Q_OBJECT

public:
    explicit TcxGrid(QWidget *AParent = nullptr);
    ~TcxGrid() override;

    // Views are made with the grid as their owner and leave it when freed.
    int ViewCount() const { return static_cast<int>(FViews.size()); }
    TcxCustomGridTableView *Views(int AIndex) const;
    // Names compare without regard to letter case.
    TcxCustomGridTableView *FindView(const QString &AName) const;

    TcxGridLevel *CreateLevel(const QString &AName);
    int LevelCount() const { return static_cast<int>(FLevels.size()); }
    TcxGridLevel *Levels(int AIndex) const;
    // The view the first level names; nullptr without one.
    TcxCustomGridTableView *ActiveView() const;

    // Brackets every view's updates.
    void BeginUpdate();
    void EndUpdate();

    QMenu *PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(QMenu *AValue) { FPopupMenu = AValue; }

    // Shows the active view's widget (the levels and views call it).
    void ShowActiveView();

private:
    friend class TcxCustomGridTableView;
    void ViewCreated(TcxCustomGridTableView *AView);
    void ViewDestroyed(TcxCustomGridTableView *AView);

    QStackedLayout *FStack;
    QList<TcxCustomGridTableView *> FViews;
    QList<TcxGridLevel *> FLevels;
    QPointer<QMenu> FPopupMenu;
    bool FDestroying = false;
};
