#pragma once

#include <QtCore/QRect>
#include <QtGui/QPixmap>
#include <QtWidgets/QScrollBar>

// The scroll bar of a grid's table. A range that grows or shrinks by a few
// rows (a record saved into a long list) repaints the bar only when what it
// shows changes (the handle's place or size, an end reached or left), and a
// bar painted again unchanged (its container raised once more as the table
// lays out its rows) draws what it drew last time instead of letting the
// style draw every gradient again. While the mouse is on the bar it paints as
// any scroll bar does.
class TcxGridScrollBar : public QScrollBar
{
    Q_OBJECT

public:
    explicit TcxGridScrollBar(Qt::Orientation AOrientation, QWidget *AParent = nullptr);

protected:
    void sliderChange(SliderChange AChange) override;
    void paintEvent(QPaintEvent *AEvent) override;

private:
    // What a painting shows: the handle's rectangle and whether the value
    // stands at either end.
    struct TShown
    {
        QRect Handle;
        bool AtMinimum = false;
        bool AtMaximum = false;
        bool operator==(const TShown &AOther) const = default;
    };
    TShown Shown() const;
    // Everything else a painting depends on, for the drawing kept.
    struct TLook
    {
        TShown Shown;
        QSize Size;
        qreal Ratio = 1;
        int State = 0;
        qint64 Palette = 0;
        const void *Style = nullptr;
        bool operator==(const TLook &AOther) const = default;
    };

    TShown FPainted;
    bool FHasPainted = false;
    TLook FDrawnLook;
    QPixmap FDrawn;
};
