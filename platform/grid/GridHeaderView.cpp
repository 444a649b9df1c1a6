/*
 * Horizontal header for a table view. It takes sort arrows and glyph alignment from the grid items
 * of its columns instead of from Qt's single sort column. In a banded view each section is painted
 * in two halves: the upper half holds its slice of the band cell and the lower half holds the
 * normal header. It also keeps the keyboard modifiers of the last press or release so other code
 * can read them.
 */
#include "platform/grid/GridHeaderView.h"

#include "platform/grid/GridDataModel.h"
#include "platform/grid/GridItem.h"
#include "platform/grid/GridTableView.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyleOptionHeader>

TcxGridHeaderView::TcxGridHeaderView(TcxGridTableView *AView) : QHeaderView(Qt::Horizontal), FView(AView)
{
    // Clickable and movable, so columns can be clicked and dragged into a new order.
    setSectionsClickable(true);
    setSectionsMovable(true);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setTextElideMode(Qt::ElideRight);
}

QSize TcxGridHeaderView::sizeHint() const
{
    QSize size = QHeaderView::sizeHint();
    if (FView->IsBanded())
        size.setHeight(size.height() * 2);
    return size;
}

void TcxGridHeaderView::initStyleOptionForIndex(QStyleOptionHeader *AOption, int ALogicalIndex) const
{
    QHeaderView::initStyleOptionForIndex(AOption, ALogicalIndex);
    // Qt's own indicator is cleared first, so only the items' sort orders show, and an unsorted
    // item shows none.
    AOption->sortIndicator = QStyleOptionHeader::None;
    if (TcxCustomGridTableItem *item = FView->Model()->ItemOfColumn(ALogicalIndex)) {
        // Qt's arrows: "down" stands for ascending.
        if (item->SortOrder() == TcxDataSortOrder::soAscending)
            AOption->sortIndicator = QStyleOptionHeader::SortDown;
        else if (item->SortOrder() == TcxDataSortOrder::soDescending)
            AOption->sortIndicator = QStyleOptionHeader::SortUp;
        // An alignment outside these three keeps the one Qt set.
        switch (item->HeaderGlyphAlignmentHorz()) {
        case TcxAlignmentHorz::taLeftJustify: AOption->iconAlignment = Qt::AlignLeft | Qt::AlignVCenter; break;
        case TcxAlignmentHorz::taRightJustify: AOption->iconAlignment = Qt::AlignRight | Qt::AlignVCenter; break;
        case TcxAlignmentHorz::taCenter: AOption->iconAlignment = Qt::AlignCenter; break;
        }
    }
}

void TcxGridHeaderView::paintSection(QPainter *APainter, const QRect &ARect, int ALogicalIndex) const
{
    if (!FView->IsBanded()) {
        QHeaderView::paintSection(APainter, ARect, ALogicalIndex);
        return;
    }
    // On an odd height the lower half gets the extra pixel: 25 gives a band of 12 and a header of
    // 13.
    const int half = ARect.height() / 2;
    QString caption;
    int first = -1;
    int last = -1;
    QRect bandRect(ARect.left(), ARect.top(), ARect.width(), half);
    // BandSpanOf gives the band's caption and the visual positions of its first and last columns.
    // Without a band, the cell covers only this section and has no caption.
    if (FView->BandSpanOf(ALogicalIndex, caption, first, last)) {
        const int left = sectionViewportPosition(logicalIndex(first));
        // The right edge is the last column's position plus its width, so the rectangle covers the
        // whole band even where it lies outside this section.
        const int right = sectionViewportPosition(logicalIndex(last)) + sectionSize(logicalIndex(last));
        bandRect = QRect(left, ARect.top(), right - left, half);
    }
    // The band's cell, painted across its columns and clipped to this one.
    APainter->save();
    // Each section paints the whole band cell but is clipped to its own upper half; neighbouring
    // sections paint the rest, so the caption comes out centred across the band.
    APainter->setClipRect(QRect(ARect.left(), ARect.top(), ARect.width(), half));
    QStyleOptionHeader band;
    band.initFrom(this);
    band.rect = bandRect;
    band.text = caption;
    band.textAlignment = Qt::AlignCenter;
    band.position = QStyleOptionHeader::Middle;
    style()->drawControl(QStyle::CE_Header, &band, APainter, this);
    APainter->restore();
    APainter->save();
    // The rectangle keeps ARect's top; the translation moves it into the lower half.
    APainter->translate(0, half);
    QHeaderView::paintSection(APainter, QRect(ARect.left(), ARect.top(), ARect.width(), ARect.height() - half),
                              ALogicalIndex);
    APainter->restore();
}

void TcxGridHeaderView::mousePressEvent(QMouseEvent *AEvent)
{
    // Stored before the base handler runs, so handlers of the signals it emits read this click's
    // keys.
    FLastClickModifiers = AEvent->modifiers();
    QHeaderView::mousePressEvent(AEvent);
}

void TcxGridHeaderView::mouseReleaseEvent(QMouseEvent *AEvent)
{
    // QHeaderView reports a click on release, so the keys are taken again here.
    FLastClickModifiers = AEvent->modifiers();
    QHeaderView::mouseReleaseEvent(AEvent);
}
