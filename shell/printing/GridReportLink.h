#pragma once

#include "shell/printing/VxDxPSReportLink.h"

#include <QtCore/QList>

class QPainter;
class TcxCustomGridTableItem;
class TcxGridCardView;
class TcxGridTableView;

// The report link of a grid (TcxGrid): the records of its active view as
// the user sees them. A table view prints its visible columns in their
// order, with the column headers at the top of every page, the columns as
// wide as the screen shows them or as their content needs within the page,
// and long texts wrapped in their cells; a row is never cut by a page break
// (TReportTablePainter). A card view prints its cards in lines across the
// page, each with its caption and the caption and value of every visible
// row, long values wrapped; a line of cards that does not fit on a page
// starts the next one.
class TGridReportLink : public TVxDxPSReportLink
{
public:
    explicit TGridReportLink(QObject *AComponent);

    void Paint(QPrinter *APrinter) override;

    // The columns a table view prints, in the order they show.
    static QList<TcxCustomGridTableItem *> PrintedColumns(TcxGridTableView *AView);

private:
    void PaintTable(QPrinter *APrinter, QPainter &APainter, TcxGridTableView *AView);
    void PaintCards(QPrinter *APrinter, QPainter &APainter, TcxGridCardView *AView);
};
