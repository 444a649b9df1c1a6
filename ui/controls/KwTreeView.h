#pragma once

#include <QtWidgets/QTreeWidget>

// The program's tree view (a tree widget without header). NoScroll switches
// its scroll bars off.
class TkwTreeView : public QTreeWidget
{
    Q_OBJECT
    Q_PROPERTY(bool NoScroll READ NoScroll WRITE SetNoScroll)

public:
    explicit TkwTreeView(QWidget *AParent = nullptr);

    bool NoScroll() const { return FNoScroll; }
    void SetNoScroll(bool AValue);

    // The height that shows every node: 25 without nodes; else the number of
    // nodes times the height of the first node's row, plus a horizontal
    // scroll bar unless NoScroll, plus twice the frame with a border.
    int GetBestHeight() const;

    // The number of nodes at every depth.
    static int NodeCount(const QTreeWidget *ATree);
    // The height of the first node's row (its size hint before the tree is
    // laid out).
    static int FirstRowHeight(const QTreeWidget *ATree);

private:
    bool FNoScroll = false;
};
