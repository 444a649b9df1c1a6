/*
 * Shows the images of a TImageList as a grid of cells, ColumnCount to a row, and lets the mouse
 * pick one. CellRect lays the cells out from the current size, and ImageIndexAt maps a point back
 * to an image index. A click selects an image and calls OnChange, while hovering only highlights.
 * The selected cell is filled with a lightened highlight colour and framed; the hovered cell is
 * drawn as a raised tool button.
 */
#include "ui/controls/KwImagePicker.h"

#include "platform/graphics/ImageList.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOption>

TkwImagePicker::TkwImagePicker(QWidget *AParent)
    : QWidget(AParent)
{
    // Mouse tracking delivers move events while no button is pressed, which drives the hover
    // highlight.
    setMouseTracking(true);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

void TkwImagePicker::SetImages(TImageList *AImages)
{
    FImages = AImages;
    // Any change of the list updates the size hint and repaints the picker.
    if (FImages)
        connect(FImages, &TImageList::Changed, this, [this] {
            updateGeometry();
            update();
        });
    updateGeometry();
    adjustSize();
    update();
}

void TkwImagePicker::SetSelImageIndex(int AIndex)
{
    if (FSelImageIndex == AIndex)
        return;
    FSelImageIndex = AIndex;
    update();
}

void TkwImagePicker::SetHighlightImageIndex(int AIndex)
{
    if (FHighlightImageIndex == AIndex)
        return;
    FHighlightImageIndex = AIndex;
    update();
}

int TkwImagePicker::RowCount() const
{
    const int count = FImages ? FImages->Count() : 0;
    // Rounds up: 10 images at 4 to a row give 3 rows, and no images give 0.
    return (count + ColumnCount - 1) / ColumnCount;
}

QSize TkwImagePicker::CellSize() const
{
    // Each cell is the image size plus 3 pixels on each side, matching the offset of 3 used when
    // drawing; 22 by 22 without a list.
    return FImages ? QSize(FImages->Width() + 6, FImages->Height() + 6) : QSize(22, 22);
}

QSize TkwImagePicker::sizeHint() const
{
    const QSize cell = CellSize();
    // At least one row tall, so an empty list still gets room.
    return QSize(2 * BorderWidth + ColumnCount * cell.width(), 2 * BorderWidth + qMax(1, RowCount()) * cell.height());
}

QRect TkwImagePicker::CellRect(int AIndex) const
{
    const QRect client = rect().adjusted(BorderWidth, BorderWidth, -BorderWidth, -BorderWidth);
    const int rows = qMax(1, RowCount());
    // The cells share the client area evenly, so a picker larger than its hint gets larger cells;
    // the remainder of the integer division stays unused at the right and bottom.
    const int width = client.width() / ColumnCount;
    const int height = client.height() / rows;
    return QRect(client.left() + (AIndex % ColumnCount) * width, client.top() + (AIndex / ColumnCount) * height,
                 width, height);
}

int TkwImagePicker::ImageIndexAt(const QPoint &APoint) const
{
    const int count = FImages ? FImages->Count() : 0;
    // Tests every cell of the grid, empty cells of the last row included, and those give -1.
    for (int i = 0; i < RowCount() * ColumnCount; ++i)
        if (CellRect(i).contains(APoint))
            return i < count ? i : -1;
    return -1;
}

void TkwImagePicker::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (!FImages)
        return;
    for (int i = 0; i < FImages->Count(); ++i) {
        const QRect cell = CellRect(i);
        if (i == FSelImageIndex) {
            painter.fillRect(cell, palette().color(QPalette::Highlight).lighter(170));
            painter.setPen(palette().color(QPalette::Highlight));
            painter.drawRect(cell.adjusted(0, 0, -1, -1));
        } else if (i == FHighlightImageIndex) {
            QStyleOptionFrame option;
            option.initFrom(this);
            option.rect = cell;
            option.state |= QStyle::State_Raised;
            style()->drawPrimitive(QStyle::PE_PanelButtonTool, &option, &painter, this);
        }
        // The image is drawn after the cell background, 3 pixels into its cell, so it stays on
        // top.
        FImages->Draw(&painter, cell.left() + 3, cell.top() + 3, i);
    }
}

void TkwImagePicker::mousePressEvent(QMouseEvent *AEvent)
{
    if (AEvent->button() != Qt::LeftButton)
        return;
    const int index = ImageIndexAt(AEvent->position().toPoint());
    if (index < 0)
        return;
    SetSelImageIndex(index);
    // OnChange comes only from a click; dragging changes the selection without calling it.
    if (OnChange)
        OnChange();
}

void TkwImagePicker::mouseMoveEvent(QMouseEvent *AEvent)
{
    const int index = ImageIndexAt(AEvent->position().toPoint());
    // Dragging with the left button moves the selection; a point off the images leaves the
    // selection as it is.
    if (AEvent->buttons() & Qt::LeftButton) {
        if (index >= 0)
            SetSelImageIndex(index);
    } else {
        // With no left button held, the highlight follows the mouse, and -1 off the images clears
        // it.
        SetHighlightImageIndex(index);
    }
}

void TkwImagePicker::leaveEvent(QEvent *)
{
    // The hover highlight goes away when the mouse leaves the picker.
    SetHighlightImageIndex(-1);
}
