#pragma once

#include "shell/printing/VxDxPSReportLink.h"

#include <QtCore/QList>

class TcxTreeList;
class TcxTreeListColumn;
class TcxTreeListNode;

// The report link of a tree list (TcxTreeList): its nodes as the user sees
// them (the children of collapsed nodes are left out), one line each, in
// the visible columns in their order, with the column headers at the top of
// every page. The first column is indented by the node's level, so that
// the tree shows on paper; with check boxes each line starts with its box.
// Columns wider than the page are narrowed together; long texts are cut
// short with an ellipsis.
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
