#pragma once

class QListWidget;
class QListWidgetItem;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

// List views whose items carry a pointer as their data: a list with columns
// is a QTreeWidget of top-level items, a plain list a QListWidget. The pointer
// is kept as the data of the item's first column (Qt::UserRole).
class TListViewUtils
{
public:
    TListViewUtils() = delete;

    static void *GetItemData(const QTreeWidgetItem *AItem);
    static void SetItemData(QTreeWidgetItem *AItem, void *AData);
    static void *GetItemData(const QListWidgetItem *AItem);
    static void SetItemData(QListWidgetItem *AItem, void *AData);

    // The first item whose data is AData; nullptr when none.
    static QTreeWidgetItem *FindItemByData(const QTreeWidget *AListItems, const void *AData);
    static QListWidgetItem *FindItemByData(const QListWidget *AListItems, const void *AData);
    // Some item is checked.
    static bool HasCheckedItem(const QTreeWidget *AListItems);
    static bool HasCheckedItem(const QListWidget *AListItems);
    // Makes a list with columns redo the automatic widths of its columns (its
    // header's stretching and fit-to-contents sections), as a change of its
    // size does. Nothing before the control has a native window.
    static void ForceDoAutoSize(QWidget *ACtrl);
};
