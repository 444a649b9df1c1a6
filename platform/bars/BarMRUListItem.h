#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>

class QAction;
class QMenu;

// The recently used entries of a menu (the recent files of the File menu):
// a group of menu items after a separator of its own, the most recent first,
// each shown with its number ("1 /home/ann/contacts.vktw"). The separator
// hides while the list is empty. Choosing an entry tells ItemClicked.
class TBarMRUListItem : public QObject
{
    Q_OBJECT

public:
    // The group begins in AMenu before ABefore (at the end for nullptr).
    TBarMRUListItem(QMenu *AMenu, QAction *ABefore = nullptr, const QString &AName = QString());
    ~TBarMRUListItem() override;

    // 4 unless set; entries beyond it fall off the end (0 or less: none).
    int MaxItemCount() const { return FMaxItemCount; }
    void SetMaxItemCount(int AValue);

    int Count() const { return static_cast<int>(FItems.size()); }
    // Empty outside 0..Count-1.
    QString Item(int AIndex) const;
    const QStringList &Items() const { return FItems; }
    void SetItems(const QStringList &AItems);

    // Puts the text at the top; an equal entry further down is dropped.
    // Empty texts are ignored.
    void Add(const QString &AText);
    void Remove(const QString &AText);
    void Clear();

    // The menu items of the entries, in order (for tests and the translation).
    QList<QAction *> ItemActions() const;

signals:
    void ItemClicked(const QString &AText);  // queued: after the menu closed

private:
    void Rebuild();

    QPointer<QMenu> FMenu;
    QPointer<QAction> FSeparator;
    QList<QPointer<QAction>> FActions;
    QStringList FItems;
    int FMaxItemCount = 4;
};
