#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QIcon>

#include <functional>

class QFont;
class QPaintDevice;
class QPainter;
class QPrinter;
class QRect;

// Prints rows of cells under column captions, as the report links of a
// grid's table and of a tree list do: the captions at the top of every page;
// the columns as wide as the screen shows them, or as their content needs,
// within the width of the page; every text whole, wrapped in its cell when
// the column is narrower than the text; a row never cut by a page break
// (one taller than a page goes on over the next pages, broken between its
// lines of text).
class TReportTablePainter
{
public:
    struct TColumn
    {
        QString Caption;
        // Screen pixels.
        int Width = 0;
    };

    // What a cell shows.
    struct TCell
    {
        QString Text;
        // Drawn when the cell has no text.
        QIcon Icon;
        // The first column of a tree: indented by the node's level, with
        // the node's check box in front when it has one.
        int Level = 0;
        bool HasCheckBox = false;
        Qt::CheckState CheckState = Qt::Unchecked;
        bool StrikeOut = false;
        // Invalid: black text, no background.
        QColor TextColor;
        QColor Background;
    };
    using TCellProc = std::function<TCell(int ARow, int AColumn)>;

    // ACell is asked twice for each cell (to size the columns, then to print).
    TReportTablePainter(QList<TColumn> AColumns, int ARowCount, TCellProc ACell);

    // The indent of one tree level, in screen pixels.
    void SetLevelIndent(int AValue) { FLevelIndent = AValue; }

    // Prints on APrinter's pages with APainter (open on it, in the font of
    // the table), starting on the current page.
    void Paint(QPrinter *APrinter, QPainter &APainter) const;

    // The widths of columns whose content needs AContent and that want
    // APreferred (at least AContent), in AAvailable: all that they want when
    // that fits; else all that the content needs and the rest shared in
    // proportion to what each wants beyond it; else the narrow ones keep
    // their content's width and the others share the rest alike (their
    // texts wrap).
    static QList<int> FitColumnWidths(const QList<int> &AContent, const QList<int> &APreferred, int AAvailable);

    // The lines AText takes wrapped in AWidth (at word boundaries, inside a
    // word only where it does not fit), drawn at ATopLeft when APainter is
    // given, one line spacing of AFont apart.
    static int WrapText(const QString &AText, const QFont &AFont, QPaintDevice *ADevice, int AWidth,
                        QPainter *APainter = nullptr, const QPoint &ATopLeft = QPoint());
    // The width of the longest line of AText.
    static int TextWidth(const QString &AText, const QFont &AFont, QPaintDevice *ADevice);

private:
    QList<TColumn> FColumns;
    int FRowCount;
    TCellProc FCell;
    int FLevelIndent = 0;
};
