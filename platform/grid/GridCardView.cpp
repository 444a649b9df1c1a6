#include "platform/grid/GridCardView.h"

#include "platform/grid/Grid.h"
#include "platform/grid/GridCardDelegate.h"
#include "platform/grid/GridCardViewRow.h"

#include <QtWidgets/QListView>

#include <algorithm>

TcxGridCardView::TcxGridCardView(TcxGrid *AGrid, const QString &AName) : TcxCustomGridTableView(AGrid, AName)
{
    FSite = new QListView(AGrid);
    FSite->setObjectName(AName + QStringLiteral("Site"));
    FSite->setViewMode(QListView::ListMode);
    FSite->setMovement(QListView::Static);
    FSite->setWrapping(true);
    FSite->setResizeMode(QListView::Adjust);
    // Every card has one size: the view never measures the cards it does not show.
    FSite->setUniformItemSizes(true);
    FSite->setLayoutMode(QListView::Batched);
    FSite->setItemDelegate(new TcxGridCardDelegate(this));
    FSite->setModelColumn(0);
    InitSite(FSite);
    SyncSite();
    if (AGrid)
        AGrid->ShowActiveView();
}

TcxGridCardView::~TcxGridCardView()
{
    delete FSite.data();
}

QAbstractItemView *TcxGridCardView::Site() const
{
    return FSite;
}

TcxGridCardViewRow *TcxGridCardView::CreateRow(const QString &AName)
{
    return static_cast<TcxGridCardViewRow *>(CreateItem(AName));
}

TcxGridCardViewRow *TcxGridCardView::Rows(int AIndex) const
{
    return static_cast<TcxGridCardViewRow *>(Items(AIndex));
}

void TcxGridCardView::SetCardWidth(int AValue)
{
    FCardWidth = std::max(AValue, 40);
    LayoutChanged();
}

void TcxGridCardView::SetCardIndent(int AValue)
{
    FCardIndent = std::max(AValue, 0);
    LayoutChanged();
}

void TcxGridCardView::SetLayoutDirection(TcxCardLayoutDirection AValue)
{
    FLayoutDirection = AValue;
    LayoutChanged();
}

QList<TcxGridCardViewRow *> TcxGridCardView::ShownRows() const
{
    QList<TcxGridCardViewRow *> result;
    for (int i = 0; i < RowCount(); ++i)
        if (Rows(i)->Kind() == TcxCardViewRowKind::rkCaption)
            result.prepend(Rows(i));
        else if (Rows(i)->Visible())
            result.append(Rows(i));
    return result;
}

int TcxGridCardView::LineHeight() const
{
    return (FSite ? FSite->fontMetrics().height() : 16) + 4;
}

QSize TcxGridCardView::CardSize() const
{
    return QSize(FCardWidth, std::max<int>(1, static_cast<int>(ShownRows().size())) * LineHeight() + 6);
}

TcxCustomGridTableItem *TcxGridCardView::NewItem()
{
    return new TcxGridCardViewRow(this);
}

void TcxGridCardView::SyncSite()
{
    if (!FSite)
        return;
    FSite->setFlow(FLayoutDirection == TcxCardLayoutDirection::ldHorizontal ? QListView::TopToBottom
                                                                             : QListView::LeftToRight);
    FSite->setSpacing(FCardIndent);
    // The cards' size changed: the list measures them again.
    FSite->setUniformItemSizes(false);
    FSite->setUniformItemSizes(true);
    FSite->doItemsLayout();
    FSite->viewport()->update();
}

TcxCustomGridTableItem *TcxGridCardView::ItemAt(const QPoint &APos) const
{
    if (!FSite)
        return nullptr;
    const QModelIndex index = FSite->indexAt(APos);
    if (!index.isValid())
        return nullptr;
    const int line = (APos.y() - FSite->visualRect(index).top() - 3) / LineHeight();
    const QList<TcxGridCardViewRow *> rows = ShownRows();
    return line >= 0 && line < rows.size() ? rows.at(line) : nullptr;
}
