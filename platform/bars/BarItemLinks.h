#pragma once

#include <QtCore/QList>

class QAction;
class QWidget;

// The items of one menu, pop-up menu or toolbar, in their order: a view over
// the actions the widget shows. An item is a QAction (a command, a sub-menu's
// action, or a separator that begins a group); one action may be shown by
// several menus and toolbars, each showing it being one of its links.
// Freeing an action removes all its links; removing a link leaves the action.
class TBarItemLinks
{
public:
    explicit TBarItemLinks(QWidget *AOwner);

    QWidget *Owner() const { return FOwner; }
    int Count() const;
    // nullptr outside 0..Count-1.
    QAction *Item(int AIndex) const;
    // The first link of the item; -1 when the widget does not show it.
    int IndexOf(QAction *AItem) const;

    // Appends a link; with ABeginGroup a separator goes before it (not at the
    // very beginning, and not after another separator).
    void Add(QAction *AItem, bool ABeginGroup = false);
    // Inserts a link before position AIndex (Count or more: at the end).
    void Insert(int AIndex, QAction *AItem);
    // Appends a separator and answers it.
    QAction *AddSeparator();
    // Removes the link at AIndex; with AFreeItem the item itself is freed
    // (which removes it from every other menu and toolbar as well). Nothing
    // outside 0..Count-1.
    void Delete(int AIndex, bool AFreeItem);
    // Deletes every link, the last first.
    void Clear(bool AFreeItems);

    // Inserts the items right after ASeparator, in their order; at the end
    // when ASeparator is not shown here.
    void InsertAfter(QAction *ASeparator, const QList<QAction *> &AItems);
    // The items between ASeparator and the next separator (or the end).
    QList<QAction *> ItemsAfter(QAction *ASeparator) const;
    // Removes those items (freeing them with AFreeItems) and answers how
    // many there were.
    int RemoveAfter(QAction *ASeparator, bool AFreeItems);

    // Holds back the repainting of the widget while many links change.
    void BeginUpdate();
    void EndUpdate();

private:
    QWidget *FOwner;
    int FUpdateCount = 0;
    bool FUpdatesWereEnabled = true;
};
