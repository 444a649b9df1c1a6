#pragma once

#include <QtWidgets/QTreeWidget>

// A tree whose nodes carry check boxes while ShowCheck is on; switched off,
// the boxes disappear and come back with the states they had.
class TkwCheckTree : public QTreeWidget
{
    Q_OBJECT
    Q_PROPERTY(bool ShowCheck READ ShowCheck WRITE SetShowCheck)

public:
    explicit TkwCheckTree(QWidget *AParent = nullptr);

    bool ShowCheck() const { return FShowCheck; }
    void SetShowCheck(bool AValue);
    // Adds a node (under AParent, or at the top) with a check state.
    QTreeWidgetItem *AddNode(QTreeWidgetItem *AParent, const QString &AText, Qt::CheckState AState = Qt::Unchecked);
    // The check state of a node, kept also while the boxes are hidden.
    Qt::CheckState CheckState(const QTreeWidgetItem *AItem) const;
    void SetCheckState(QTreeWidgetItem *AItem, Qt::CheckState AState);

    // Nodes times the first row's height, plus a horizontal scroll bar, plus
    // twice the frame; 25 without nodes.
    int GetBestHeight() const;

private:
    static constexpr int CHiddenStateRole = Qt::UserRole + 0x4b57;

    bool FShowCheck = true;
};
