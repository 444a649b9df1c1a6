/*
 * Prints a tree list as a table. The table holds the visible columns in their shown order and one
 * row for each node whose ancestors are all expanded, in the order the tree shows them. Paint
 * collects both lists and turns each column into a caption and a width for TReportTablePainter. It
 * also hands the table a callback that builds each cell from the tree's own view option for that
 * node and column. The first column also carries the node's level and its check box.
 */
#include "shell/printing/TreeListReportLink.h"

#include "platform/treelist/TreeList.h"
#include "platform/treelist/TreeListColumn.h"
#include "platform/treelist/TreeListNode.h"
#include "shell/printing/ReportTablePainter.h"

#include <QtGui/QPainter>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QStyleOptionViewItem>


TTreeListReportLink::TTreeListReportLink(QObject *AComponent)
    : TVxDxPSReportLink(AComponent)
{
}

QList<TcxTreeListColumn *> TTreeListReportLink::PrintedColumns(const TcxTreeList *ATreeList)
{
    // A null tree prints no columns.
    QList<TcxTreeListColumn *> columns;
    if (!ATreeList)
        return columns;
    for (TcxTreeListColumn *column : ATreeList->ColumnsByPosition())
        if (column->Visible())
            columns.append(column);
    return columns;
}

QList<TcxTreeListNode *> TTreeListReportLink::PrintedNodes(const TcxTreeList *ATreeList)
{
    QList<TcxTreeListNode *> nodes;
    if (!ATreeList || !ATreeList->Root())
        return nodes;
    // Depth first without recursion: deep trees print as well as flat ones.
    QList<TcxTreeListNode *> pending;
    // Top-level children are pushed last to first, so takeLast yields the first child first. For
    // example, top nodes A, B, with A expanded over A1, A2, give A, A1, A2, B. The root itself is
    // never printed.
    const QList<TcxTreeListNode *> &top = ATreeList->Root()->Children();
    for (auto it = top.crbegin(); it != top.crend(); ++it)
        pending.append(*it);
    while (!pending.isEmpty()) {
        TcxTreeListNode *node = pending.takeLast();
        nodes.append(node);
        // A collapsed node still prints; only its children are skipped.
        if (!ATreeList->NodeExpanded(node))
            continue;
        const QList<TcxTreeListNode *> &children = node->Children();
        for (auto it = children.crbegin(); it != children.crend(); ++it)
            pending.append(*it);
    }
    return nodes;
}

void TTreeListReportLink::Paint(QPrinter *APrinter)
{
    auto *tree = qobject_cast<TcxTreeList *>(Component());
    if (!APrinter || !tree)
        return;
    QPainter painter;
    // When the printer cannot be opened for painting, nothing is printed.
    if (!painter.begin(APrinter))
        return;
    // The link's font is made for the printer as its paint device, so it is sized for the
    // printer's resolution rather than the screen's.
    painter.setFont(QFont(Font(), APrinter));

    const QList<TcxTreeListColumn *> columns = PrintedColumns(tree);
    const QList<TcxTreeListNode *> nodes = PrintedNodes(tree);
    QList<TReportTablePainter::TColumn> printed;
    for (TcxTreeListColumn *column : columns)
        printed.append({column->Caption(), column->Width()});
    // The screen's text colour prints black (a dark skin's would not show
    // on paper); other colours, as of late or completed tasks, print as
    // they show.
    const QColor screenText = tree->palette().color(QPalette::Text);
    // The callback captures nodes, columns and tree by reference, so the table must be painted
    // before this function returns. ARow indexes nodes and AColumn indexes columns.
    TReportTablePainter table(printed, static_cast<int>(nodes.size()), [&](int ARow, int AColumn) {
        TcxTreeListNode *node = nodes.at(ARow);
        const QStyleOptionViewItem option = tree->CellViewOption(node, columns.at(AColumn));
        TReportTablePainter::TCell cell;
        cell.Text = option.text;
        cell.Icon = option.icon;
        cell.StrikeOut = option.font.strikeOut();
        const QColor text = option.palette.color(QPalette::Text);
        if (text != screenText)
            cell.TextColor = text;
        // Only a brush with a style gives the cell a background; a cell without one keeps the
        // table's default.
        if (option.backgroundBrush.style() != Qt::NoBrush)
            cell.Background = option.backgroundBrush.color();
        if (AColumn == 0) {
            // The tree's shape: each level one indent further in, behind
            // the node's check box.
            cell.Level = node->Level();
            Qt::CheckState state = Qt::Unchecked;
            cell.HasCheckBox = tree->NodeCheckBox(node, state);
            cell.CheckState = state;
        }
        return cell;
    });
    // Each level of the tree moves the first column in by the tree's own indentation.
    table.SetLevelIndent(tree->indentation());
    table.Paint(APrinter, painter);
    painter.end();
}
