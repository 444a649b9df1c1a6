/*
 * Prints a grid's active view on a QPrinter. Paint opens one painter on the printer with the
 * report font and hands it to the table or card painter by view type; any other view type prints
 * nothing. Tables go to TReportTablePainter, with the columns from PrintedColumns and a callback
 * that gives each cell's text and icon. Cards are laid out here: screen-pixel sizes are scaled to
 * the printer's resolution, each card's height comes from wrapping every row's label and value,
 * and cards are placed in lines that move to a new page when they do not fit.
 */
#include "shell/printing/GridReportLink.h"

#include "platform/grid/EditProperties.h"
#include "platform/grid/Grid.h"
#include "platform/grid/GridCardView.h"
#include "platform/grid/GridCardViewRow.h"
#include "platform/grid/GridDataModel.h"
#include "platform/grid/GridHeaderView.h"
#include "platform/grid/GridItem.h"
#include "platform/grid/GridTableView.h"
#include "shell/printing/ReportTablePainter.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>
#include <QtPrintSupport/QPrinter>

#include <algorithm>

namespace {

// Grid widths are screen pixels of this resolution.
const double GridReportScreenDpi = 96.0;

// The text as the view formats it for display, not the raw value.
QString GridReportCellText(TcxCustomGridTableView *AView, int ARecord, TcxCustomGridTableItem *AItem)
{
    return AView->RecordDisplayText(ARecord, AItem);
}

// The cell's picture when its value shows as one (priority, attachment
// flag, record icon) and it has no text.
QIcon GridReportCellIcon(TcxCustomGridTableView *AView, int ARecord, TcxCustomGridTableItem *AItem)
{
    // An item without properties never gives an icon; which values give one is up to the
    // properties' DisplayIcon.
    return AItem->Properties() ? AItem->Properties()->DisplayIcon(AView->RecordValue(ARecord, AItem)) : QIcon();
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
    // Without a header the count is 0 and only the second loop collects columns.
    const int count = header ? header->count() : 0;
    // The order the header shows; items it does not know yet come last.
    for (int visual = 0; visual < count; ++visual) {
        // The header's visual positions are mapped to logical indexes so the print follows any
        // column reordering the user made.
        TcxCustomGridTableItem *item = AView->Model()->ItemOfColumn(header->logicalIndex(visual));
        if (item && item->Visible() && !columns.contains(item))
            columns.append(item);
    }
    // Visible items the header did not yield are appended in item order; the contains checks keep
    // each column listed once.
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
    // The font is rebuilt for the printer so its point size matches the printer's resolution.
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
    QList<TReportTablePainter::TColumn> printed;
    for (TcxCustomGridTableItem *column : columns)
        printed.append({column->Caption(), column->Width()});
    // The callback holds columns by reference; this is valid because table.Paint runs before
    // columns goes out of scope.
    TReportTablePainter table(printed, AView->RecordCount(), [AView, &columns](int ARow, int AColumn) {
        TReportTablePainter::TCell cell;
        cell.Text = GridReportCellText(AView, ARow, columns.at(AColumn));
        cell.Icon = GridReportCellIcon(AView, ARow, columns.at(AColumn));
        return cell;
    });
    table.Paint(APrinter, APainter);
}

void TGridReportLink::PaintCards(QPrinter *APrinter, QPainter &APainter, TcxGridCardView *AView)
{
    const QList<TcxGridCardViewRow *> rows = AView->ShownRows();
    const QRect page(0, 0, APrinter->width(), APrinter->height());
    // For example, a 600 dpi printer gives a factor of 6.25, so a card 250 screen pixels wide
    // becomes 1562 printer pixels.
    const double toPrinter = APrinter->logicalDpiX() / GridReportScreenDpi;
    const int gap = std::max(1, static_cast<int>(AView->CardIndent() * toPrinter));
    const int cardWidth = std::min(page.width(), std::max(1, static_cast<int>(AView->CardWidth() * toPrinter)));
    // Cards per line, counting the gap after each card: a 4800-pixel page with 1562-pixel cards
    // and a 62-pixel gap gives 4862 / 1624 = 2. At least one card always fits, even when the card
    // is wider than the page.
    const int perLine = std::max(1, (page.width() + gap) / (cardWidth + gap));

    const QFont font = APainter.font();
    QFont bold = font;
    bold.setBold(true);
    const int lineSpacing = std::max(1, QFontMetrics(font, APrinter).lineSpacing());
    // Row padding is 15% of the line spacing and card padding a quarter of it, each at least 1: a
    // spacing of 100 gives 15 and 25.
    const int rowPadding = std::max(1, lineSpacing * 3 / 20);
    const int padding = std::max(1, lineSpacing / 4);
    // The labels take the width of the widest, at most half the card.
    int labelWidth = 0;
    for (TcxGridCardViewRow *row : rows)
        if (row->Kind() != TcxCardViewRowKind::rkCaption)
            labelWidth = std::max(labelWidth, TReportTablePainter::TextWidth(row->Caption() + QLatin1Char(':'), font,
                                                                              APrinter));
    // The widest label plus padding on both sides and 1, capped at half the card: a 300-pixel
    // label with 25 padding gives 351, unless half the card is less.
    labelWidth = std::min(labelWidth + 2 * padding + 1, cardWidth / 2);
    const int labelRoom = labelWidth - 2 * padding;
    const int valueRoom = cardWidth - labelWidth - 2 * padding;
    const int captionRoom = cardWidth - 2 * padding;

    // The lines of each row of a card: its caption, or its label and value,
    // wrapped in their room.
    const auto rowLines = [&](int ARecord, TcxGridCardViewRow *ARow) {
        const QString value = GridReportCellText(AView, ARecord, ARow);
        if (ARow->Kind() == TcxCardViewRowKind::rkCaption)
            return std::max(1, TReportTablePainter::WrapText(value, bold, APrinter, captionRoom));
        // Label and value wrap separately, and the row is as tall as whichever needs more lines.
        return std::max({1, TReportTablePainter::WrapText(ARow->Caption() + QLatin1Char(':'), font, APrinter, labelRoom),
                         TReportTablePainter::WrapText(value, font, APrinter, valueRoom)});
    };
    const auto cardHeight = [&](int ARecord) {
        // The same row-height formula as paintCard, so the measured heights match what is drawn.
        int height = 2 * padding;
        for (TcxGridCardViewRow *row : rows)
            height += rowLines(ARecord, row) * lineSpacing + 2 * rowPadding;
        return height;
    };
    const auto paintCard = [&](int ARecord, const QRect &ACard) {
        // A width of 0 gives a cosmetic one-pixel pen at any resolution.
        APainter.setPen(QPen(Qt::gray, 0));
        APainter.drawRect(ACard);
        int top = ACard.top() + padding;
        for (TcxGridCardViewRow *row : rows) {
            const int height = rowLines(ARecord, row) * lineSpacing + 2 * rowPadding;
            const QRect line(ACard.left(), top, ACard.width(), height);
            top += height;
            const int textTop = line.top() + rowPadding;
            const QString value = GridReportCellText(AView, ARecord, row);
            const QIcon icon = GridReportCellIcon(AView, ARecord, row);
            if (row->Kind() == TcxCardViewRowKind::rkCaption) {
                // The fill is inset by one pixel so it does not cover the card's border.
                APainter.fillRect(line.adjusted(1, 0, -1, 0), QColor(230, 230, 230));
                APainter.setPen(Qt::black);
                APainter.setFont(bold);
                TReportTablePainter::WrapText(value, bold, APrinter, captionRoom, &APainter,
                                              QPoint(line.left() + padding, textTop));
                APainter.setFont(font);
                continue;
            }
            APainter.setPen(Qt::darkGray);
            TReportTablePainter::WrapText(row->Caption() + QLatin1Char(':'), font, APrinter, labelRoom, &APainter,
                                          QPoint(line.left() + padding, textTop));
            APainter.setPen(Qt::black);
            const int valueLeft = line.left() + labelWidth + padding;
            // The icon is drawn only when the cell has no text; it is a square no larger than one
            // line and the value room.
            if (value.isEmpty() && !icon.isNull()) {
                const int side = std::min(lineSpacing, valueRoom);
                if (side > 0)
                    icon.paint(&APainter, QRect(valueLeft, textTop, side, side));
            } else {
                TReportTablePainter::WrapText(value, font, APrinter, valueRoom, &APainter, QPoint(valueLeft, textTop));
            }
        }
    };

    // The cards in lines across the page, a line as high as its highest
    // card; a line that does not fit starts the next page.
    int top = page.top();
    const int records = AView->RecordCount();
    for (int first = 0; first < records; first += perLine) {
        const int last = std::min(records, first + perLine);
        int height = 1;
        for (int record = first; record < last; ++record)
            height = std::max(height, cardHeight(record));
        // A new page starts only when the line does not fit and the page already holds something;
        // a line taller than the page is drawn on its own page rather than pushing to a new page
        // again and again.
        if (top + height > page.bottom() && top > page.top()) {
            APrinter->newPage();
            top = page.top();
        }
        for (int record = first; record < last; ++record)
            paintCard(record, QRect(page.left() + (record - first) * (cardWidth + gap), top, cardWidth, height));
        // The same gap separates the lines vertically.
        top += height + gap;
    }
}
