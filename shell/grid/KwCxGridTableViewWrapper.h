#pragma once

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QString>

class TcxCustomGridTableItem;
class TcxCustomGridTableView;

// The extra settings of a table view's items that the grid lacks: a caption
// used when the item has none (KwAlternateCaption), whether the item is
// offered in the card and tree layouts, and whether it is the caption row of
// a card. Owned by the view it describes; handed out by TkwCxGridManager.
class TkwCxGridTableViewWrapper : public QObject
{
    Q_OBJECT

public:
    explicit TkwCxGridTableViewWrapper(TcxCustomGridTableView *AView);

    QString GetKwAlternateCaption(const TcxCustomGridTableItem *AItem) const;   // empty by default
    void SetKwAlternateCaption(TcxCustomGridTableItem *AItem, const QString &AValue);
    bool GetAvailableInCardView(const TcxCustomGridTableItem *AItem) const;     // true by default
    void SetAvailableInCardView(TcxCustomGridTableItem *AItem, bool AValue);
    bool GetAvailableInTreeList(const TcxCustomGridTableItem *AItem) const;     // true by default
    void SetAvailableInTreeList(TcxCustomGridTableItem *AItem, bool AValue);
    bool GetIsCaptionRowInCardView(const TcxCustomGridTableItem *AItem) const;  // false by default
    void SetIsCaptionRowInCardView(TcxCustomGridTableItem *AItem, bool AValue);

    // The item's caption when it has one, else its alternate caption.
    QString GetActualCaption(const TcxCustomGridTableItem *AItem) const;

private:
    // An item's entries go with the item.
    void Watch(TcxCustomGridTableItem *AItem);
    void Forget(const QObject *AItem);

    QHash<const QObject *, QString> FKwAlternateCaption;
    QHash<const QObject *, bool> FAvailableInCardView;
    QHash<const QObject *, bool> FAvailableInTreeList;
    QHash<const QObject *, bool> FIsCaptionRowInCardView;
    QHash<const QObject *, QMetaObject::Connection> FWatched;
};
