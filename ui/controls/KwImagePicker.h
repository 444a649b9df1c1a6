#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>

#include "platform/graphics/ImageList.h"

// A grid of the pictures of an image list, ten a row, each cell the picture
// size plus 6 pixels. A left click (or a drag with the left button) selects a
// cell and tells OnChange; the cell under the mouse is highlighted. Sizes
// itself to its cells.
class TkwImagePicker : public QWidget
{
    Q_OBJECT

public:
    static constexpr int ColumnCount = 10;
    static constexpr int BorderWidth = 2;

    explicit TkwImagePicker(QWidget *AParent = nullptr);

    TImageList *Images() const { return FImages; }
    void SetImages(TImageList *AImages);
    int SelImageIndex() const { return FSelImageIndex; }
    void SetSelImageIndex(int AIndex);
    int HighlightImageIndex() const { return FHighlightImageIndex; }
    void SetHighlightImageIndex(int AIndex);
    int RowCount() const;

    // The cell under a point of the control; -1 beyond the last picture.
    int ImageIndexAt(const QPoint &APoint) const;

    std::function<void()> OnChange;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *AEvent) override;
    void mousePressEvent(QMouseEvent *AEvent) override;
    void mouseMoveEvent(QMouseEvent *AEvent) override;
    void leaveEvent(QEvent *AEvent) override;

private:
    QSize CellSize() const;
    QRect CellRect(int AIndex) const;

    QPointer<TImageList> FImages;
    int FSelImageIndex = -1;
    int FHighlightImageIndex = -1;
};
