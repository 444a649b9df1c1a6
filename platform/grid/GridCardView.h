#pragma once

#include "platform/grid/GridView.h"

#include <QtCore/QPointer>

#include <QtWidgets/QListView>

class TcxGridCardViewRow;

// A card view: one card per record, laid out in columns (horizontal layout)
// or rows (vertical layout). A card shows its caption row on top and then,
// one line each, the caption and value of every visible data row, in row
// order.
class TcxGridCardView : public TcxCustomGridTableView
{
    Q_OBJECT
    Q_PROPERTY(int CardWidth READ CardWidth WRITE SetCardWidth)
    Q_PROPERTY(int CardIndent READ CardIndent WRITE SetCardIndent)

public:
    TcxGridCardView(TcxGrid *AGrid, const QString &AName);
    ~TcxGridCardView() override;

    QAbstractItemView *Site() const override;
    QListView *CardSite() const { return FSite; }

    TcxGridCardViewRow *CreateRow(const QString &AName = QString());
    int RowCount() const { return ItemCount(); }
    TcxGridCardViewRow *Rows(int AIndex) const;

    int CardWidth() const { return FCardWidth; }
    void SetCardWidth(int AValue);
    // The space around the cards.
    int CardIndent() const { return FCardIndent; }
    void SetCardIndent(int AValue);
    TcxCardLayoutDirection LayoutDirection() const { return FLayoutDirection; }
    void SetLayoutDirection(TcxCardLayoutDirection AValue);

    // The rows a card shows, caption row first, then the visible data rows.
    QList<TcxGridCardViewRow *> ShownRows() const;
    // The height of one line of a card.
    int LineHeight() const;
    // The size of every card.
    QSize CardSize() const;

protected:
    TcxCustomGridTableItem *NewItem() override;
    void SyncSite() override;
    TcxCustomGridTableItem *ItemAt(const QPoint &APos) const override;

private:
    QPointer<QListView> FSite;
    int FCardWidth = 200;
    int FCardIndent = 7;
    TcxCardLayoutDirection FLayoutDirection = TcxCardLayoutDirection::ldHorizontal;
};
