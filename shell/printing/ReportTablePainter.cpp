/*
 * Lays out and prints a table of cells on a QPrinter, page after page. Paint first asks the cell
 * callback for every cell to measure content widths and fits the columns to the page with
 * FitColumnWidths. It then asks again, row by row, to measure wrapped heights and paint. All sizes
 * come from the painter font's line spacing on the printer, and screen-pixel widths and indents
 * are scaled by the printer's logical DPI over 96. Each page opens with the header row; a row that
 * does not fit moves to the next page, and one taller than a page is painted again under a clip
 * rectangle, slice by slice.
 */
#include "shell/printing/ReportTablePainter.h"

#include <QtCore/QRect>
#include <QtGui/QFont>
#include <QtGui/QFontMetrics>
#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtGui/QTextLayout>
#include <QtGui/QTextOption>
#include <QtPrintSupport/QPrinter>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

namespace {

// Widths on the screen are pixels of this resolution.
const double ReportScreenDpi = 96.0;

// Line breaks of a value (a note, an address) stay line breaks.
QString ReportPrintableText(const QString &AText)
{
    QString text = AText;
    // Dropping \r makes CRLF count once; \n becomes U+2028, which QTextLayout breaks on and
    // TextWidth splits on.
    text.remove(QLatin1Char('\r'));
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return text;
}

void ReportDrawCheckBox(QPainter &APainter, const QRect &ABox, Qt::CheckState AState)
{
    APainter.save();
    // A zero-width pen is cosmetic: one device pixel thick at any printer resolution.
    APainter.setPen(QPen(Qt::black, 0));
    APainter.setBrush(Qt::NoBrush);
    APainter.drawRect(ABox);
    if (AState == Qt::PartiallyChecked) {
        // The partial state is a gray square inset a quarter on each side, so a 40-pixel box gets
        // a 20-pixel fill.
        APainter.fillRect(ABox.adjusted(ABox.width() / 4, ABox.height() / 4, -ABox.width() / 4, -ABox.height() / 4),
                          Qt::gray);
    } else if (AState == Qt::Checked) {
        // The tick runs through three points given as fractions of the box, with a stroke an
        // eighth of the box width and at least 1.
        const QPointF a(ABox.left() + ABox.width() * 0.2, ABox.top() + ABox.height() * 0.55);
        const QPointF b(ABox.left() + ABox.width() * 0.42, ABox.top() + ABox.height() * 0.78);
        const QPointF c(ABox.left() + ABox.width() * 0.82, ABox.top() + ABox.height() * 0.22);
        APainter.setPen(QPen(Qt::black, std::max(1.0, ABox.width() / 8.0)));
        APainter.drawPolyline(QList<QPointF>{a, b, c});
    }
    // Restores the caller's pen and brush.
    APainter.restore();
}

// The sizes of one printed table, in printer pixels.
struct TReportMetrics
{
    // Paint sets every field; Padding, RowPadding, HeaderPadding and BoxSide are fractions of
    // LineSpacing.
    QFont Font;
    QFont Bold;
    int LineSpacing = 1;
    int Padding = 1;      // left and right in a cell
    int RowPadding = 1;   // above and below the text of a row
    int HeaderPadding = 1;
    int LevelIndent = 0;
    int BoxSide = 2;
};

} // namespace

TReportTablePainter::TReportTablePainter(QList<TColumn> AColumns, int ARowCount, TCellProc ACell)
    : FColumns(std::move(AColumns))
    , FRowCount(std::max(0, ARowCount))
    , FCell(std::move(ACell))
{
}

int TReportTablePainter::WrapText(const QString &AText, const QFont &AFont, QPaintDevice *ADevice, int AWidth,
                                  QPainter *APainter, const QPoint &ATopLeft)
{
    // Lines are placed this far apart, so the line count times the spacing is the height a caller
    // reserves.
    const int lineSpacing = QFontMetrics(AFont, ADevice).lineSpacing();
    QTextLayout layout(ReportPrintableText(AText), AFont, ADevice);
    QTextOption option;
    // Breaks inside a word only when the word alone is wider than the line.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    int lines = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // A zero or negative width is raised to 1 so a squeezed cell still lays out.
        line.setLineWidth(std::max(1, AWidth));
        line.setPosition(QPointF(0, lines * lineSpacing));
        ++lines;
    }
    layout.endLayout();
    // Without a painter this only measures, as the header sizing and rowHeight use it.
    if (APainter && lines > 0)
        layout.draw(APainter, ATopLeft);
    return lines;
}

int TReportTablePainter::TextWidth(const QString &AText, const QFont &AFont, QPaintDevice *ADevice)
{
    const QFontMetricsF metrics(AFont, ADevice);
    qreal result = 0;
    // Splits on the separators from ReportPrintableText, so a multi-line value is as wide as its
    // longest line.
    for (const QString &line : ReportPrintableText(AText).split(QChar::LineSeparator))
        result = std::max(result, metrics.horizontalAdvance(line));
    // A line exactly as wide as its text still holds it.
    return static_cast<int>(std::ceil(result)) + 1;
}

QList<int> TReportTablePainter::FitColumnWidths(const QList<int> &AContent, const QList<int> &APreferred,
                                                int AAvailable)
{
    const qsizetype count = AContent.size();
    QList<int> content;
    QList<int> preferred;
    for (qsizetype i = 0; i < count; ++i) {
        // Each content width is at least 1 and each preferred width at least its content; a
        // missing preferred entry counts as 0, so the content width is used.
        content.append(std::max(1, AContent.at(i)));
        preferred.append(std::max(content.at(i), i < APreferred.size() ? APreferred.at(i) : 0));
    }
    // Summed in qint64 so that many wide columns cannot overflow int.
    const qint64 wantedContent = std::accumulate(content.cbegin(), content.cend(), qint64(0));
    const qint64 wantedPreferred = std::accumulate(preferred.cbegin(), preferred.cend(), qint64(0));
    if (wantedPreferred <= AAvailable)
        return preferred;
    QList<int> result = content;
    // For example, content {100, 50}, preferred {200, 50}, available 200 give spare 50 and beyond
    // 100, so the result is {150, 50}. beyond is positive here because preferred exceeds the
    // available width, which is at least content; truncation can leave a few pixels unused.
    if (wantedContent <= AAvailable) {
        const double spare = double(AAvailable - wantedContent);
        const double beyond = double(wantedPreferred - wantedContent);
        for (qsizetype i = 0; i < count; ++i)
            result[i] += static_cast<int>(spare * (preferred.at(i) - content.at(i)) / beyond);
        return result;
    }
    // The narrowest first: each keeps its width while it is no more than an
    // equal share of what is left.
    QList<qsizetype> order(count);
    std::iota(order.begin(), order.end(), qsizetype(0));
    std::stable_sort(order.begin(), order.end(),
                     [&content](qsizetype A, qsizetype B) { return content.at(A) < content.at(B); });
    // A negative AAvailable counts as 0, and a squeezed column still gets at least 1 pixel.
    double left = std::max(AAvailable, 0);
    // For example, content {30, 100, 200} in 240: 30 ≤ 80 keeps 30 with 210 left, 100 ≤ 105 keeps
    // 100 with 110 left, and 200 > 110 gets 110.
    for (qsizetype k = 0; k < count; ++k) {
        const qsizetype column = order.at(k);
        const double share = left / double(count - k);
        if (content.at(column) <= share) {
            left -= content.at(column);
            continue;
        }
        for (qsizetype rest = k; rest < count; ++rest)
            result[order.at(rest)] = std::max(1, static_cast<int>(share));
        break;
    }
    return result;
}

void TReportTablePainter::Paint(QPrinter *APrinter, QPainter &APainter) const
{
    // Without a printer or columns nothing prints; zero rows still print the header.
    if (!APrinter || FColumns.isEmpty())
        return;
    const QRect page(0, 0, APrinter->width(), APrinter->height());
    // A 600 dpi printer gives 6.25 printer pixels per screen pixel, so a 160-pixel column prefers
    // 1000.
    const double toPrinter = APrinter->logicalDpiX() / ReportScreenDpi;
    TReportMetrics metrics;
    metrics.Font = APainter.font();
    metrics.Bold = metrics.Font;
    metrics.Bold.setBold(true);
    metrics.LineSpacing = std::max(1, QFontMetrics(metrics.Font, APrinter).lineSpacing());
    // With a line spacing of 40: Padding 10, RowPadding 8, HeaderPadding 12, BoxSide 32.
    metrics.Padding = std::max(1, metrics.LineSpacing / 4);
    metrics.RowPadding = std::max(1, metrics.LineSpacing / 5);
    metrics.HeaderPadding = std::max(1, metrics.LineSpacing * 3 / 10);
    metrics.LevelIndent = std::max(0, static_cast<int>(FLevelIndent * toPrinter));
    metrics.BoxSide = std::max(2, metrics.LineSpacing * 8 / 10);
    const qsizetype columnCount = FColumns.size();

    // What comes before the text of a tree's first cell.
    const auto leadWidth = [&metrics](const TCell &ACell, qsizetype AColumn) {
        // Only column 0 carries the tree indent and the check box.
        if (AColumn != 0)
            return 0;
        return ACell.Level * metrics.LevelIndent + (ACell.HasCheckBox ? metrics.BoxSide + metrics.Padding : 0);
    };
    const auto cellFont = [&metrics](const TCell &ACell) {
        QFont font = metrics.Font;
        // Strike-out is set per cell; bold is used only for the captions.
        font.setStrikeOut(ACell.StrikeOut);
        return font;
    };

    // The columns: as wide as the screen shows them, or as their content
    // needs, within the page.
    QList<int> content;
    QList<int> preferred;
    for (const TColumn &column : FColumns) {
        // Captions are measured in bold with both paddings, and screen widths are scaled to the
        // printer.
        content.append(TextWidth(column.Caption, metrics.Bold, APrinter) + 2 * metrics.Padding);
        preferred.append(static_cast<int>(column.Width * toPrinter));
    }
    for (int row = 0; row < FRowCount; ++row) {
        for (qsizetype column = 0; column < columnCount; ++column) {
            const TCell cell = FCell(row, static_cast<int>(column));
            // An icon-only cell needs one line spacing, the square its icon is drawn in.
            const int body = cell.Text.isEmpty() && !cell.Icon.isNull() ? metrics.LineSpacing
                                                                         : TextWidth(cell.Text, cellFont(cell), APrinter);
            // Each column's content width is its widest cell including the lead, so texts stay on
            // one line when the page allows those widths.
            content[column] = std::max(content.at(column), leadWidth(cell, column) + body + 2 * metrics.Padding);
        }
    }
    const QList<int> widths = FitColumnWidths(content, preferred, page.width());

    const QPen gridPen(Qt::gray, 0);
    int headerHeight = 0;
    // The header is as tall as the caption that wraps into the most lines, and at least one line.
    for (qsizetype column = 0; column < columnCount; ++column)
        headerHeight = std::max(headerHeight, WrapText(FColumns.at(column).Caption, metrics.Bold, APrinter,
                                                       widths.at(column) - 2 * metrics.Padding));
    headerHeight = std::max(1, headerHeight) * metrics.LineSpacing + 2 * metrics.HeaderPadding;

    const auto paintHeader = [&](int ATop) {
        APainter.setFont(metrics.Bold);
        int left = page.left();
        for (qsizetype column = 0; column < columnCount; ++column) {
            const QRect cell(left, ATop, widths.at(column), headerHeight);
            APainter.fillRect(cell, QColor(230, 230, 230));
            APainter.setPen(gridPen);
            APainter.drawRect(cell);
            APainter.setPen(Qt::black);
            WrapText(FColumns.at(column).Caption, metrics.Bold, APrinter, cell.width() - 2 * metrics.Padding,
                     &APainter, QPoint(cell.left() + metrics.Padding, cell.top() + metrics.HeaderPadding));
            left += widths.at(column);
        }
        APainter.setFont(metrics.Font);
        // Returns the top of the first body row under the header.
        return ATop + headerHeight;
    };

    // The space of a cell's text after its lead.
    const auto textLeft = [&](const TCell &ACell, qsizetype AColumn, int ALeft) {
        // Clamped so the text start stays inside the cell even when a deep indent is wider than
        // the column.
        return std::min(ALeft + metrics.Padding + leadWidth(ACell, AColumn),
                        ALeft + widths.at(AColumn) - metrics.Padding - 1);
    };
    const auto rowHeight = [&](const QList<TCell> &ACells) {
        // At least one line, so a row of empty or icon-only cells still has height.
        int lines = 1;
        int left = page.left();
        for (qsizetype column = 0; column < columnCount; ++column) {
            const TCell &cell = ACells.at(column);
            const int start = textLeft(cell, column, left);
            const int room = left + widths.at(column) - metrics.Padding - start;
            if (!cell.Text.isEmpty())
                lines = std::max(lines, WrapText(cell.Text, cellFont(cell), APrinter, room));
            left += widths.at(column);
        }
        return lines * metrics.LineSpacing + 2 * metrics.RowPadding;
    };
    const auto paintRow = [&](const QList<TCell> &ACells, int ATop, int AHeight) {
        int left = page.left();
        for (qsizetype column = 0; column < columnCount; ++column) {
            const TCell &cell = ACells.at(column);
            const QRect rect(left, ATop, widths.at(column), AHeight);
            if (cell.Background.isValid())
                APainter.fillRect(rect, cell.Background);
            APainter.setPen(gridPen);
            // Only the bottom edge of each body cell is ruled.
            APainter.drawLine(rect.bottomLeft(), rect.bottomRight());
            const int lineTop = ATop + metrics.RowPadding;
            if (column == 0 && cell.HasCheckBox) {
                const int boxLeft = left + metrics.Padding + cell.Level * metrics.LevelIndent;
                const QRect box(boxLeft, lineTop + (metrics.LineSpacing - metrics.BoxSide) / 2, metrics.BoxSide,
                                metrics.BoxSide);
                // The box is left out when it would reach the cell's right edge.
                if (box.right() < rect.right())
                    ReportDrawCheckBox(APainter, box, cell.CheckState);
            }
            const int start = textLeft(cell, column, left);
            const int room = rect.right() - metrics.Padding - start;
            if (cell.Text.isEmpty() && !cell.Icon.isNull()) {
                // The icon is a square one line spacing wide, shrunk to the room left after the
                // lead.
                const int side = std::min(metrics.LineSpacing, room);
                if (side > 0)
                    cell.Icon.paint(&APainter, QRect(start, lineTop, side, side));
            } else if (!cell.Text.isEmpty()) {
                const QFont font = cellFont(cell);
                APainter.setFont(font);
                // An invalid TextColor prints black.
                APainter.setPen(cell.TextColor.isValid() ? cell.TextColor : QColor(Qt::black));
                WrapText(cell.Text, font, APrinter, room, &APainter, QPoint(start, lineTop));
                APainter.setFont(metrics.Font);
            }
            left += widths.at(column);
        }
    };

    // bodyTop marks the first row position on a page, below the header.
    int top = paintHeader(page.top());
    const int bodyTop = top;
    for (int row = 0; row < FRowCount; ++row) {
        QList<TCell> cells;
        for (qsizetype column = 0; column < columnCount; ++column)
            cells.append(FCell(row, static_cast<int>(column)));
        const int height = rowHeight(cells);
        // A row that does not fit starts the next page, unless it would not
        // fit there either.
        if (top + height > page.bottom() && top > bodyTop && height <= page.bottom() - bodyTop) {
            APrinter->newPage();
            top = paintHeader(page.top());
        }
        // Also painted whole when less than one line spacing of room is left, where no slice could
        // end between two lines.
        if (top + height <= page.bottom() || page.bottom() - top < metrics.LineSpacing) {
            paintRow(cells, top, height);
            top += height;
            continue;
        }
        // Taller than a page: printed in slices over the pages, each ending
        // between two lines of its texts.
        int done = 0;
        // Each pass paints the whole row shifted up by done and clipped to the slice, so only the
        // next part shows.
        while (done < height) {
            const int room = page.bottom() - top;
            int slice = height - done;
            if (slice > room) {
                // The first slice also carries the row's top padding, and each slice is a whole
                // number of line spacings, at least one: room 130, RowPadding 8 and LineSpacing 40
                // give 8 + 3 × 40 = 128.
                const int lead = done == 0 ? metrics.RowPadding : 0;
                slice = lead + std::max(1, (room - lead) / metrics.LineSpacing) * metrics.LineSpacing;
            }
            APainter.save();
            APainter.setClipRect(QRect(page.left(), top, page.width(), slice));
            paintRow(cells, top - done, height);
            APainter.restore();
            done += slice;
            top += slice;
            if (done < height) {
                APrinter->newPage();
                // Each continuation page repeats the header before the rest of the row.
                top = paintHeader(page.top());
            }
        }
    }
}
