/*
 * Holds the grid's views and levels, and shows the active view by stacking each view's widget in a
 * QStackedLayout the first time that widget is shown. Views register through ViewCreated and
 * unregister through ViewDestroyed. During destruction the grid frees the views itself and ignores
 * their unregistering. A right-click on a shown widget opens whatever pop-up menu the grid holds
 * at that moment.
 */
#include "platform/grid/Grid.h"

#include "platform/grid/GridLevel.h"
#include "platform/grid/GridView.h"

#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStackedLayout>

TcxGrid::TcxGrid(QWidget *AParent) : QWidget(AParent), FStack(new QStackedLayout(this))
{
    FStack->setContentsMargins(0, 0, 0, 0);
}

TcxGrid::~TcxGrid()
{
    // The views go first: each frees its widget, which the layout holds.
    FDestroying = true;
    const QList<TcxCustomGridTableView *> views = FViews;
    FViews.clear();
    qDeleteAll(views);
}

TcxCustomGridTableView *TcxGrid::Views(int AIndex) const
{
    return AIndex >= 0 && AIndex < FViews.size() ? FViews.at(AIndex) : nullptr;
}

TcxCustomGridTableView *TcxGrid::FindView(const QString &AName) const
{
    for (TcxCustomGridTableView *view : FViews)
        if (view->objectName().compare(AName, Qt::CaseInsensitive) == 0)
            return view;
    return nullptr;
}

TcxGridLevel *TcxGrid::CreateLevel(const QString &AName)
{
    auto *level = new TcxGridLevel(this, AName);
    FLevels.append(level);
    return level;
}

TcxGridLevel *TcxGrid::Levels(int AIndex) const
{
    return AIndex >= 0 && AIndex < FLevels.size() ? FLevels.at(AIndex) : nullptr;
}

TcxCustomGridTableView *TcxGrid::ActiveView() const
{
    // Only the first level counts; the levels after it never decide what is shown.
    return FLevels.isEmpty() ? nullptr : FLevels.front()->GridView();
}

void TcxGrid::BeginUpdate()
{
    for (TcxCustomGridTableView *view : std::as_const(FViews))
        view->BeginUpdate();
}

void TcxGrid::EndUpdate()
{
    for (TcxCustomGridTableView *view : std::as_const(FViews))
        view->EndUpdate();
}

void TcxGrid::ShowActiveView()
{
    TcxCustomGridTableView *view = ActiveView();
    QAbstractItemView *site = view ? view->Site() : nullptr;
    if (!site)
        return;
    // The indexOf test makes sure the widget and its context-menu connection are added only once,
    // however often the view is shown.
    if (FStack->indexOf(site) < 0) {
        FStack->addWidget(site);
        site->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(site, &QWidget::customContextMenuRequested, this, [this, site](const QPoint &APos) {
            // The menu is read at click time, so a menu set later is used, and a freed one (the
            // QPointer turns null) shows nothing.
            if (FPopupMenu)
                FPopupMenu->popup(site->viewport()->mapToGlobal(APos));
        });
    }
    FStack->setCurrentWidget(site);
}

void TcxGrid::ViewCreated(TcxCustomGridTableView *AView)
{
    FViews.append(AView);
}

void TcxGrid::ViewDestroyed(TcxCustomGridTableView *AView)
{
    if (FDestroying)
        return;
    FViews.removeAll(AView);
}
