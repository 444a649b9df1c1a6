#include "ui/printing/KwTextDocumentPrinter.h"

#include <QtCore/QList>
#include <QtGui/QAbstractTextDocumentLayout>
#include <QtGui/QFont>
#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtGui/QTextBlock>
#include <QtGui/QTextDocument>
#include <QtGui/QTextFrame>
#include <QtGui/QTextLayout>
#include <QtGui/QTextTable>
#include <QtPrintSupport/QPrinter>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// A stretch of the laid-out document that no page break should cut.
struct TTextKeepTogether
{
    double Top = 0;
    double Bottom = 0;
};

// A table whose header rows are printed again on each page its body goes on.
struct TTextTableHeader
{
    double Top = 0;        // the header rows
    double Bottom = 0;
    double BodyBottom = 0; // the body runs from Bottom to here
};

// The boundary between two table rows: a page may end there, its border
// (up to Reach on either side) printed on both pages.
struct TTextRowBoundary
{
    double Y = 0;
    double Reach = 0;
};

struct TTextPrintedPage
{
    double Top = 0;
    double Bottom = 0;
    int Header = -1; // index into the headers, -1 for none
};

// The pages of a document laid out (without pages of its own) at the width
// of the printed page.
class TTextDocumentPages
{
public:
    TTextDocumentPages(QTextDocument *ADocument, double AContentHeight, double ABorderReach)
        : FDocument(ADocument)
        , FLayout(ADocument->documentLayout())
        , FBorderReach(ABorderReach)
    {
        CollectLines();
        CollectTables(ADocument->rootFrame());
        const auto byTop = [](const TTextKeepTogether &A, const TTextKeepTogether &B) { return A.Top < B.Top; };
        std::sort(FLines.begin(), FLines.end(), byTop);
        std::sort(FRows.begin(), FRows.end(), byTop);
        std::sort(FBoundaries.begin(), FBoundaries.end(),
                  [](const TTextRowBoundary &A, const TTextRowBoundary &B) { return A.Y < B.Y; });
        Paginate(AContentHeight);
    }

    const std::vector<TTextPrintedPage> &Pages() const { return FPages; }
    // How far a line drawn on a page may reach beyond the page's stretch
    // without being part of it (a line only touching it).
    double Overhang() const { return std::max(1.0, FShortestLine / 3); }
    const std::vector<TTextTableHeader> &Headers() const { return FHeaders; }

    // How far the border at Y reaches (0 when Y is no row boundary).
    double ReachAt(double AY) const
    {
        const auto it = std::lower_bound(FBoundaries.cbegin(), FBoundaries.cend(), AY - 0.5,
                                         [](const TTextRowBoundary &B, double AValue) { return B.Y < AValue; });
        return it != FBoundaries.cend() && it->Y <= AY + 0.5 ? it->Reach : 0.0;
    }

private:
    void CollectLines()
    {
        for (QTextBlock block = FDocument->begin(); block.isValid(); block = block.next()) {
            const QTextLayout *layout = block.layout();
            if (!layout || !block.isVisible())
                continue;
            const double top = FLayout->blockBoundingRect(block).top();
            for (int i = 0; i < layout->lineCount(); ++i) {
                const QTextLine line = layout->lineAt(i);
                FLines.push_back({top + line.y(), top + line.y() + line.height()});
                FShortestLine = FShortestLine > 0 ? std::min(FShortestLine, line.height()) : line.height();
            }
        }
    }

    void CollectTables(QTextFrame *AFrame)
    {
        for (QTextFrame *child : AFrame->childFrames()) {
            if (auto *table = qobject_cast<QTextTable *>(child))
                AddTable(table);
            CollectTables(child);
        }
    }

    // The text of a row, from the top of its highest cell text to the bottom
    // of its lowest; cells spanning rows are left out.
    bool RowText(QTextTable *ATable, int ARow, double &ATop, double &ABottom) const
    {
        bool any = false;
        for (int column = 0; column < ATable->columns(); ++column) {
            const QTextTableCell cell = ATable->cellAt(ARow, column);
            if (!cell.isValid() || cell.row() != ARow || cell.rowSpan() != 1 || cell.column() != column)
                continue;
            const double top = FLayout->blockBoundingRect(cell.firstCursorPosition().block()).top();
            const double bottom = FLayout->blockBoundingRect(cell.lastCursorPosition().block()).bottom();
            ATop = any ? std::min(ATop, top) : top;
            ABottom = any ? std::max(ABottom, bottom) : bottom;
            any = true;
        }
        return any;
    }

    void AddTable(QTextTable *ATable)
    {
        const int rows = ATable->rows();
        if (rows <= 0)
            return;
        const QRectF frame = FLayout->frameBoundingRect(ATable);
        // Row r lies between boundaries r and r + 1: the middle of the space
        // between the texts of two rows, where their common border runs.
        std::vector<double> boundaries(static_cast<size_t>(rows) + 1, frame.top());
        boundaries.back() = frame.bottom();
        double lastBottom = frame.top();
        for (int row = 0; row < rows; ++row) {
            double top = 0;
            double bottom = 0;
            if (!RowText(ATable, row, top, bottom)) {
                boundaries[static_cast<size_t>(row) + 1] = lastBottom;
                continue;
            }
            if (row > 0) {
                const double gap = std::max(0.0, top - lastBottom);
                boundaries[static_cast<size_t>(row)] = lastBottom + gap / 2;
                FBoundaries.push_back({lastBottom + gap / 2, std::min(gap / 2, FBorderReach)});
            }
            lastBottom = bottom;
        }
        for (int row = 0; row < rows; ++row) {
            const double top = boundaries[static_cast<size_t>(row)];
            const double bottom = std::max(top, boundaries[static_cast<size_t>(row) + 1]);
            FRows.push_back({top, bottom});
        }
        const int headerRows = std::clamp(ATable->format().headerRowCount(), 0, rows);
        if (headerRows > 0 && headerRows < rows) {
            FHeaders.push_back({boundaries.front(), boundaries[static_cast<size_t>(headerRows)], boundaries.back()});
            // The header never ends a page without the first row below it.
            FRows.push_back({boundaries.front(), boundaries[static_cast<size_t>(headerRows) + 1]});
        }
    }

    // ABreak moved up out of every stretch it cuts that starts below ATop
    // and is no taller than AMost (a taller one is broken where it stands).
    static double Unsplit(const std::vector<TTextKeepTogether> &AUnits, double ATop, double ABreak, double AMost)
    {
        double result = ABreak;
        for (bool moved = true; moved;) {
            moved = false;
            auto it = std::upper_bound(AUnits.cbegin(), AUnits.cend(), ATop,
                                       [](double AValue, const TTextKeepTogether &U) { return AValue < U.Top; });
            for (; it != AUnits.cend() && it->Top < result; ++it) {
                if (it->Bottom > result + 0.5 && it->Bottom - it->Top <= AMost) {
                    result = it->Top;
                    moved = true;
                    break;
                }
            }
        }
        return result;
    }

    // Where a page that starts at ATop and may hold down to ALimit ends.
    double BreakBefore(double ATop, double ALimit) const
    {
        const double room = ALimit - ATop;
        double result = ALimit;
        for (int round = 0; round < 8; ++round) {
            const double rows = Unsplit(FRows, ATop, result, room);
            const double lines = Unsplit(FLines, ATop, rows, room);
            if (lines == result)
                break;
            result = lines;
        }
        return result > ATop ? result : ALimit;
    }

    // The table whose body goes on at AY, when its header is to be repeated.
    int HeaderAt(double AY, double AContentHeight) const
    {
        for (int i = 0; i < static_cast<int>(FHeaders.size()); ++i) {
            const TTextTableHeader &header = FHeaders[static_cast<size_t>(i)];
            if (AY >= header.Bottom - 0.5 && AY < header.BodyBottom - 0.5
                && header.Bottom - header.Top < AContentHeight / 2)
                return i;
        }
        return -1;
    }

    void Paginate(double AContentHeight)
    {
        const double end = FLayout->documentSize().height();
        double top = 0;
        do {
            TTextPrintedPage page;
            page.Top = top;
            page.Header = FPages.empty() ? -1 : HeaderAt(top, AContentHeight);
            double room = AContentHeight;
            if (page.Header >= 0)
                room -= FHeaders[static_cast<size_t>(page.Header)].Bottom - FHeaders[static_cast<size_t>(page.Header)].Top;
            room = std::max(room, 1.0);
            page.Bottom = top + room >= end ? end : BreakBefore(top, top + room);
            FPages.push_back(page);
            top = page.Bottom;
        } while (top < end - 0.5);
    }

    QTextDocument *FDocument;
    QAbstractTextDocumentLayout *FLayout;
    double FBorderReach;
    double FShortestLine = 0;
    std::vector<TTextKeepTogether> FLines;
    std::vector<TTextKeepTogether> FRows;
    std::vector<TTextRowBoundary> FBoundaries;
    std::vector<TTextTableHeader> FHeaders;
    std::vector<TTextPrintedPage> FPages;
};

// Draws the stretch ATop to ABottom of the document with its top at AAt;
// lines reaching less than AOverhang into it are left out.
void DrawDocumentSpan(QPainter &APainter, QAbstractTextDocumentLayout *ALayout, double ATop, double ABottom,
                      double AAt, double AWidth, double AOverhang)
{
    APainter.save();
    APainter.translate(0, AAt - ATop);
    const QRectF clip(0, ATop, AWidth, std::max(0.0, ABottom - ATop));
    APainter.setClipRect(clip);
    QAbstractTextDocumentLayout::PaintContext context;
    // A line of the page before or after is not drawn at all (hidden by
    // the clip, its text would still be in the file, found on two pages).
    context.clip = clip.height() > 2 * AOverhang ? clip.adjusted(0, AOverhang, 0, -AOverhang) : clip;
    context.palette.setColor(QPalette::Text, Qt::black);
    ALayout->draw(&APainter, context);
    APainter.restore();
}

} // namespace

bool TkwTextDocumentPrinter::Print(const QTextDocument *ADocument, QPrinter *APrinter)
{
    if (!ADocument || !APrinter)
        return false;
    // A copy laid out for the printer: its fonts and lengths at the
    // printer's resolution, as wide as the page between its margins.
    std::unique_ptr<QTextDocument> document(ADocument->clone());
    document->documentLayout()->setPaintDevice(APrinter);
    document->setDocumentMargin(0);
    const double width = APrinter->width();
    const double height = APrinter->height();
    document->setTextWidth(width);

    QPainter painter;
    if (!painter.begin(APrinter))
        return false;
    const QFont numberFont(document->defaultFont(), APrinter);
    const QFontMetricsF numberMetrics(numberFont, APrinter);
    const double footer = numberMetrics.lineSpacing() * 2;
    // A border of up to two pixels of the screen.
    const double borderReach = APrinter->logicalDpiY() / 96.0 * 2;
    const TTextDocumentPages layout(document.get(), std::max(1.0, height - footer), borderReach);
    const std::vector<TTextPrintedPage> &pages = layout.Pages();

    const int count = static_cast<int>(pages.size());
    int from = APrinter->fromPage();
    int to = APrinter->toPage();
    if (from == 0 && to == 0) {
        from = 1;
        to = count;
    }
    from = std::max(1, from);
    to = std::min(count, to);
    QList<int> order;
    for (int number = from; number <= to; ++number)
        order.append(number);
    if (APrinter->pageOrder() == QPrinter::LastPageFirst)
        std::reverse(order.begin(), order.end());
    const int copies = APrinter->supportsMultipleCopies() ? 1 : std::max(1, APrinter->copyCount());
    const int documentCopies = APrinter->collateCopies() ? copies : 1;
    const int pageCopies = APrinter->collateCopies() ? 1 : copies;

    QAbstractTextDocumentLayout *documentLayout = document->documentLayout();
    bool first = true;
    for (int documentCopy = 0; documentCopy < documentCopies; ++documentCopy) {
        for (int number : order) {
            const TTextPrintedPage &page = pages[static_cast<size_t>(number) - 1];
            for (int pageCopy = 0; pageCopy < pageCopies; ++pageCopy) {
                if (APrinter->printerState() == QPrinter::Aborted || APrinter->printerState() == QPrinter::Error)
                    return painter.end();
                if (!first)
                    APrinter->newPage();
                first = false;
                double at = 0;
                if (page.Header >= 0) {
                    const TTextTableHeader &header = layout.Headers()[static_cast<size_t>(page.Header)];
                    DrawDocumentSpan(painter, documentLayout, header.Top - layout.ReachAt(header.Top),
                                     header.Bottom + layout.ReachAt(header.Bottom), 0, width, layout.Overhang());
                    at = header.Bottom - header.Top;
                }
                // Each page shows the border a row break runs along.
                const double topReach = page.Header >= 0 ? 0.0 : layout.ReachAt(page.Top);
                DrawDocumentSpan(painter, documentLayout, page.Top - topReach,
                                 page.Bottom + layout.ReachAt(page.Bottom), at - topReach, width,
                                 layout.Overhang());
                painter.setFont(numberFont);
                painter.setPen(Qt::black);
                painter.drawText(QRectF(0, height - footer, width, footer), Qt::AlignRight | Qt::AlignBottom,
                                 QString::number(number));
            }
        }
    }
    return painter.end();
}
