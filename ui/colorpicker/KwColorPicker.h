#pragma once

#include "platform/graphics/Color.h"

#include <QtCore/QList>
#include <QtWidgets/QWidget>

class QPushButton;

// A grid of colour cells to choose one from: forty standard colours and a
// row of further ones, which holds the selected colour whenever the standard
// cells lack it (a colour stored earlier, or one chosen through "More
// Colors..."), the latest first. A click on a cell, or Enter or Space on the
// cell the arrow keys moved to, chooses its colour; "More Colors..." opens
// the colour dialog (TkwColorDialog) on the selected colour. Placed in a
// drop-down or a menu, the picker closes it before the dialog shows.
//
// Changed is emitted when the user chooses a colour (also the one selected
// already), never when code sets one.
class TkwColorPicker : public QWidget
{
    Q_OBJECT

public:
    explicit TkwColorPicker(QWidget *AParent = nullptr);
    ~TkwColorPicker() override;

    // The cells of the standard grid and of the further row.
    static constexpr int StandardColumnCount = 8;
    static constexpr int StandardRowCount = 5;
    static constexpr int FurtherColorCount = StandardColumnCount;

    TColor SelectedColor() const { return FSelectedColor; }
    // Selects the colour; one that no cell holds goes first into the further
    // row (its oldest colour dropping out when the row is full).
    void SetSelectedColor(TColor AColor);

    // Every cell's colour, the standard grid first, row by row.
    QList<TColor> Colors() const;
    // The cell index of a colour (-1: none holds it).
    int IndexOfColor(TColor AColor) const;
    // The cell the keyboard is on (-1: none).
    int CurrentIndex() const { return FCurrentIndex; }
    // Where a cell is drawn, in the picker's coordinates.
    QRect CellRect(int AIndex) const;

    QPushButton *MoreColorsButton() const { return btnMoreColors; }

    // Runs the colour dialog; a colour the user accepts is chosen.
    void MoreColors();

    QSize sizeHint() const override;

Q_SIGNALS:
    void Changed();

protected:
    void paintEvent(QPaintEvent *AEvent) override;
    void mouseMoveEvent(QMouseEvent *AEvent) override;
    void mouseReleaseEvent(QMouseEvent *AEvent) override;
    void leaveEvent(QEvent *AEvent) override;
    void keyPressEvent(QKeyEvent *AEvent) override;
    bool event(QEvent *AEvent) override;
    void showEvent(QShowEvent *AEvent) override;

private:
    int CellAt(const QPoint &APoint) const;
    int CellCount() const;
    void Choose(TColor AColor);
    void CloseHostingPopup();
    void SetTexts();

    QList<TColor> FFurtherColors;
    TColor FSelectedColor;
    int FCurrentIndex = -1;
    int FHotIndex = -1;
    QPushButton *btnMoreColors;
};
