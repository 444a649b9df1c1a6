#include "shell/printing/TreeListReportLink.h"

#include "platform/grid/EditProperties.h"
#include "platform/treelist/TreeList.h"
#include "platform/treelist/TreeListColumn.h"
#include "platform/treelist/TreeListDataModel.h"
#include "platform/treelist/TreeListNode.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>
#include <QtPrintSupport/QPrinter>

#include <algorithm>

namespace {

// Tree-list widths are screen pixels of this resolution.
const double TreeReportScreenDpi = 96.0;

void TreeReportDrawText(QPainter &APainter, const QRect &ARect, const QString &AText)
{
    APainter.drawText(ARect, Qt::AlignLeft | Qt::AlignVCenter,
                      APainter.fontMetrics().elidedText(AText, Qt::ElideRight, std::max(ARect.width(), 0)));
}

void TreeReportDrawCheckBox(QPainter &APainter, const QRect &ABox, Qt::CheckState AState)
{
    APainter.setPen(QPen(Qt::black, 0));
    APainter.drawRect(ABox);
    if (AState == Qt::Unchecked)
        return;
    if (AState == Qt::PartiallyChecked) {
        APainter.fillRect(ABox.adjusted(ABox.width() / 4, ABox.height() / 4, -ABox.width() / 4, -ABox.height() / 4),
                          Qt::gray);
        return;
    }
    const QPointF a(ABox.left() + ABox.width() * 0.2, ABox.top() + ABox.height() * 0.55);
    const QPointF b(ABox.left() + ABox.width() * 0.42, ABox.top() + ABox.height() * 0.78);
    const QPointF c(ABox.left() + ABox.width() * 0.82, ABox.top() + ABox.height() * 0.22);
    APainter.setPen(QPen(Qt::black, std::max(1.0, ABox.width() / 8.0)));
    APainter.drawPolyline(QList<QPointF>{a, b, c});
}

} // namespace

TTreeListReportLink::TTreeListReportLink(QObject *AComponent)
    : TVxDxPSReportLink(AComponent)
{
}

QList<TcxTreeListColumn *> TTreeListReportLink::PrintedColumns(const TcxTreeList *ATreeList)
{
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
    const QList<TcxTreeListNode *> &top = ATreeList->Root()->Children();
    for (auto it = top.crbegin(); it != top.crend(); ++it)
        pending.append(*it);
    while (!pending.isEmpty()) {
        TcxTreeListNode *node = pending.takeLast();
        nodes.append(node);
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
    if (!painter.begin(APrinter))
        return;
    painter.setFont(QFont(Font(), APrinter));

    const QList<TcxTreeListColumn *> columns = PrintedColumns(tree);
    const QList<TcxTreeListNode *> nodes = PrintedNodes(tree);
    const QRect page(0, 0, APrinter->width(), APrinter->height());
    const double toPrinter = APrinter->logicalDpiX() / TreeReportScreenDpi;
    double total = 0;
    for (TcxTreeListColumn *column : columns)
        total += column->Width() * toPrinter;
    const double scale = total > page.width() ? page.width() / total : 1.0;
    QList<int> widths;
    for (TcxTreeListColumn *column : columns)
        widths.append(std::max(1, static_cast<int>(column->Width() * toPrinter * scale)));

    const QFont font = painter.font();
    QFont bold = font;
    bold.setBold(true);
    const int lineSpacing = QFontMetrics(font, APrinter).lineSpacing();
    const int rowHeight = lineSpacing * 14 / 10;
    const int headerHeight = lineSpacing * 16 / 10;
    const int padding = std::max(1, lineSpacing / 4);
    const int indent = std::max(1, static_cast<int>(tree->indentation() * toPrinter));
    const int boxSide = std::max(2, lineSpacing * 8 / 10);
    const QPen gridPen(Qt::gray, 0);

    const auto paintHeader = [&](int ATop) {
        painter.setFont(bold);
        int left = page.left();
        for (int i = 0; i < columns.size(); ++i) {
            const QRect cell(left, ATop, widths.at(i), headerHeight);
            painter.fillRect(cell, QColor(230, 230, 230));
            painter.setPen(gridPen);
            painter.drawRect(cell);
            painter.setPen(Qt::black);
            TreeReportDrawText(painter, cell.adjusted(padding, 0, -padding, 0), columns.at(i)->Caption());
            left += widths.at(i);
        }
        painter.setFont(font);
        return ATop + headerHeight;
    };

    TcxTreeListDataModel *model = tree->DataModel();
    int top = paintHeader(page.top());
    for (TcxTreeListNode *node : nodes) {
        if (top + rowHeight > page.bottom() && top > page.top() + headerHeight) {
            APrinter->newPage();
            top = paintHeader(page.top());
        }
        int left = page.left();
        for (int i = 0; i < columns.size(); ++i) {
            const QRect cell(left, top, widths.at(i), rowHeight);
            painter.setPen(gridPen);
            painter.drawLine(cell.bottomLeft(), cell.bottomRight());
            painter.setPen(Qt::black);
            QRect inner = cell.adjusted(padding, 0, -padding, 0);
            if (i == 0) {
                // The tree's shape: each level one indent further in.
                inner.setLeft(std::min(inner.right(), inner.left() + node->Level() * indent));
                if (tree->CheckBoxes()) {
                    const QRect box(inner.left(), cell.top() + (cell.height() - boxSide) / 2, boxSide, boxSide);
                    if (box.right() < inner.right())
                        TreeReportDrawCheckBox(painter, box, node->CheckState());
                    painter.setPen(Qt::black);
                    inner.setLeft(std::min(inner.right(), box.right() + padding));
                }
            }
            const TcxTreeListColumn *column = columns.at(i);
            if (const TcxEditProperties *properties = column->Properties()) {
                // A value shown as a picture prints as one.
                const Variant value = model->Value(node, column);
                const QString text = properties->DisplayText(value);
                const QIcon icon = properties->DisplayIcon(value);
                if (text.isEmpty() && !icon.isNull()) {
                    const int side = std::min(inner.height(), inner.width());
                    if (side > 0)
                        icon.paint(&painter, QRect(inner.left(), inner.top() + (inner.height() - side) / 2, side, side));
                } else {
                    TreeReportDrawText(painter, inner, text);
                }
            } else {
                TreeReportDrawText(painter, inner, model->Text(node, column));
            }
            left += widths.at(i);
        }
        top += rowHeight;
    }
    painter.end();
}
