#pragma once

#include "shell/printing/VxDxPSReportLink.h"

#include <QtCore/QList>

class TcxTreeList;
class TcxTreeListColumn;
class TcxTreeListNode;

// The report link of a tree list (TcxTreeList): its nodes as the user sees
// them (the children of collapsed nodes are left out), one row each, in
// the visible columns in their order, with the column headers at the top of
// every page. Each cell prints what the tree shows in it (its text as the
// tree's drawing gives it, struck out or coloured as on the screen); the
// first column is indented by the node's level, so that the tree shows on
// paper, behind the node's check box when the tree shows one. Columns are
// fitted to the page and long texts wrap, as in a grid's report.
class TTreeListReportLink : public TVxDxPSReportLink
{
public:
    explicit TTreeListReportLink(QObject *AComponent);

    void Paint(QPrinter *APrinter) override;

    // The columns printed, in the order they show.
    static QList<TcxTreeListColumn *> PrintedColumns(const TcxTreeList *ATreeList);
    // The nodes printed, in order: every node whose ancestors are expanded.
    static QList<TcxTreeListNode *> PrintedNodes(const TcxTreeList *ATreeList);
};
