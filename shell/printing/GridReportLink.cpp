#include "shell/printing/GridReportLink.h"

#include "platform/grid/EditProperties.h"
#include "platform/grid/Grid.h"
#include "platform/grid/GridCardView.h"
#include "platform/grid/GridCardViewRow.h"
#include "platform/grid/GridDataModel.h"
#include "platform/grid/GridHeaderView.h"
#include "platform/grid/GridItem.h"
#include "platform/grid/GridTableView.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>
#include <QtPrintSupport/QPrinter>

#include <algorithm>

namespace {

// Grid widths are screen pixels of this resolution.
const double GridReportScreenDpi = 96.0;

QString GridReportCellText(TcxCustomGridTableView *AView, int ARecord, TcxCustomGridTableItem *AItem)
{
    return AView->RecordDisplayText(ARecord, AItem);
}

// The cell's picture when its value shows as one (priority, attachment
// flag, record icon) and it has no text.
QIcon GridReportCellIcon(TcxCustomGridTableView *AView, int ARecord, TcxCustomGridTableItem *AItem)
{
    return AItem->Properties() ? AItem->Properties()->DisplayIcon(AView->RecordValue(ARecord, AItem)) : QIcon();
}

void GridReportDrawCell(QPainter &APainter, const QRect &ARect, const QString &AText, const QIcon &AIcon,
                        int APadding)
{
    const QRect inner = ARect.adjusted(APadding, 0, -APadding, 0);
    if (AText.isEmpty() && !AIcon.isNull()) {
        const int side = std::min(inner.height(), inner.width());
        if (side > 0)
            AIcon.paint(&APainter, QRect(inner.left(), inner.top() + (inner.height() - side) / 2, side, side));
        return;
    }
    APainter.drawText(inner, Qt::AlignLeft | Qt::AlignVCenter,
                      APainter.fontMetrics().elidedText(AText, Qt::ElideRight, std::max(inner.width(), 0)));
}

} // namespace

TGridReportLink::TGridReportLink(QObject *AComponent)
    : TVxDxPSReportLink(AComponent)
{
}

QList<TcxCustomGridTableItem *> TGridReportLink::PrintedColumns(TcxGridTableView *AView)
{
    QList<TcxCustomGridTableItem *> columns;
    if (!AView)
        return columns;
    const QHeaderView *header = AView->Header();
    const int count = header ? header->count() : 0;
    // The order the header shows; items it does not know yet come last.
    for (int visual = 0; visual < count; ++visual) {
        TcxCustomGridTableItem *item = AView->Model()->ItemOfColumn(header->logicalIndex(visual));
        if (item && item->Visible() && !columns.contains(item))
            columns.append(item);
    }
    for (int i = 0; i < AView->ItemCount(); ++i) {
        TcxCustomGridTableItem *item = AView->Items(i);
        if (item->Visible() && !columns.contains(item))
            columns.append(item);
    }
    return columns;
}

void TGridReportLink::Paint(QPrinter *APrinter)
{
    auto *grid = qobject_cast<TcxGrid *>(Component());
    TcxCustomGridTableView *view = grid ? grid->ActiveView() : nullptr;
    if (!APrinter || !view)
        return;
    QPainter painter;
    if (!painter.begin(APrinter))
        return;
    painter.setFont(QFont(Font(), APrinter));
    if (auto *table = qobject_cast<TcxGridTableView *>(view))
        PaintTable(APrinter, painter, table);
    else if (auto *cards = qobject_cast<TcxGridCardView *>(view))
        PaintCards(APrinter, painter, cards);
    painter.end();
}

void TGridReportLink::PaintTable(QPrinter *APrinter, QPainter &APainter, TcxGridTableView *AView)
{
    const QList<TcxCustomGridTableItem *> columns = PrintedColumns(AView);
    const QRect page(0, 0, APrinter->width(), APrinter->height());
    const double toPrinter = APrinter->logicalDpiX() / GridReportScreenDpi;
    double total = 0;
    for (TcxCustomGridTableItem *column : columns)
        total += column->Width() * toPrinter;
    // Columns wider than the page together are narrowed in proportion.
    const double scale = total > page.width() ? page.width() / total : 1.0;
    QList<int> widths;
    for (TcxCustomGridTableItem *column : columns)
        widths.append(std::max(1, static_cast<int>(column->Width() * toPrinter * scale)));

    const QFont font = APainter.font();
    QFont bold = font;
    bold.setBold(true);
    const int lineSpacing = QFontMetrics(font, APrinter).lineSpacing();
    const int rowHeight = lineSpacing * 14 / 10;
    const int headerHeight = lineSpacing * 16 / 10;
    const int padding = std::max(1, lineSpacing / 4);
    const QPen gridPen(Qt::gray, 0);

    const auto paintHeader = [&](int ATop) {
        APainter.setFont(bold);
        int left = page.left();
        for (int i = 0; i < columns.size(); ++i) {
            const QRect cell(left, ATop, widths.at(i), headerHeight);
            APainter.fillRect(cell, QColor(230, 230, 230));
            APainter.setPen(gridPen);
            APainter.drawRect(cell);
            APainter.setPen(Qt::black);
            GridReportDrawCell(APainter, cell, columns.at(i)->Caption(), QIcon(), padding);
            left += widths.at(i);
        }
        APainter.setFont(font);
        return ATop + headerHeight;
    };

    int top = paintHeader(page.top());
    const int records = AView->RecordCount();
    for (int record = 0; record < records; ++record) {
        if (top + rowHeight > page.bottom() && top > page.top() + headerHeight) {
            APrinter->newPage();
            top = paintHeader(page.top());
        }
        int left = page.left();
        for (int i = 0; i < columns.size(); ++i) {
            const QRect cell(left, top, widths.at(i), rowHeight);
            APainter.setPen(gridPen);
            APainter.drawLine(cell.bottomLeft(), cell.bottomRight());
            APainter.setPen(Qt::black);
            GridReportDrawCell(APainter, cell, GridReportCellText(AView, record, columns.at(i)),
                               GridReportCellIcon(AView, record, columns.at(i)), padding);
            left += widths.at(i);
        }
        top += rowHeight;
    }
}

void TGridReportLink::PaintCards(QPrinter *APrinter, QPainter &APainter, TcxGridCardView *AView)
{
    const QList<TcxGridCardViewRow *> rows = AView->ShownRows();
    const QRect page(0, 0, APrinter->width(), APrinter->height());
    const double toPrinter = APrinter->logicalDpiX() / GridReportScreenDpi;
    const int gap = std::max(1, static_cast<int>(AView->CardIndent() * toPrinter));
    const int cardWidth = std::min(page.width(), std::max(1, static_cast<int>(AView->CardWidth() * toPrinter)));
    const int perLine = std::max(1, (page.width() + gap) / (cardWidth + gap));

    const QFont font = APainter.font();
    QFont bold = font;
    bold.setBold(true);
    const int lineHeight = QFontMetrics(font, APrinter).lineSpacing() * 13 / 10;
    const int padding = std::max(1, lineHeight / 5);
    const int cardHeight = std::max<int>(1, static_cast<int>(rows.size())) * lineHeight + 2 * padding;
    // The labels take the width of the widest, at most half the card.
    int labelWidth = 0;
    for (TcxGridCardViewRow *row : rows)
        if (row->Kind() != TcxCardViewRowKind::rkCaption)
            labelWidth = std::max(labelWidth, APainter.fontMetrics().horizontalAdvance(row->Caption() + QLatin1Char(':')));
    labelWidth = std::min(labelWidth + 2 * padding + 1, cardWidth / 2);

    int top = page.top();
    const int records = AView->RecordCount();
    for (int record = 0; record < records; ++record) {
        const int column = record % perLine;
        if (column == 0 && record > 0) {
            top += cardHeight + gap;
            if (top + cardHeight > page.bottom()) {
                APrinter->newPage();
                top = page.top();
            }
        }
        const QRect card(page.left() + column * (cardWidth + gap), top, cardWidth, cardHeight);
        APainter.setPen(QPen(Qt::gray, 0));
        APainter.drawRect(card);
        int lineTop = card.top() + padding;
        for (TcxGridCardViewRow *row : rows) {
            const QRect line(card.left(), lineTop, card.width(), lineHeight);
            lineTop += lineHeight;
            const QString value = GridReportCellText(AView, record, row);
            const QIcon icon = GridReportCellIcon(AView, record, row);
            if (row->Kind() == TcxCardViewRowKind::rkCaption) {
                APainter.fillRect(line.adjusted(1, 0, -1, 0), QColor(230, 230, 230));
                APainter.setPen(Qt::black);
                APainter.setFont(bold);
                GridReportDrawCell(APainter, line, value, icon, padding);
                APainter.setFont(font);
                continue;
            }
            APainter.setPen(Qt::darkGray);
            GridReportDrawCell(APainter, QRect(line.left(), line.top(), labelWidth, line.height()),
                               row->Caption() + QLatin1Char(':'), QIcon(), padding);
            APainter.setPen(Qt::black);
            GridReportDrawCell(APainter,
                               QRect(line.left() + labelWidth, line.top(), line.width() - labelWidth, line.height()),
                               value, icon, padding);
        }
    }
}
