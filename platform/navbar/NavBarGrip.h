#pragma once

#include <QtWidgets/QWidget>

#include <functional>

// The grip between a navigation pane's control and its large buttons:
// dragging it up by the height of a button asks for one more large button,
// dragging it down for one fewer.
class TNavBarGrip : public QWidget
{
    Q_OBJECT

public:
    explicit TNavBarGrip(QWidget *AParent = nullptr);

    // The distance that counts as one step (the height of a large button).
    void SetStep(int APixels) { FStep = APixels > 0 ? APixels : 1; }
    // -1 for one step down (fewer buttons), +1 for one step up (more).
    std::function<void(int ADirection)> OnStep;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *AEvent) override;
    void mousePressEvent(QMouseEvent *AEvent) override;
    void mouseMoveEvent(QMouseEvent *AEvent) override;
    void mouseReleaseEvent(QMouseEvent *AEvent) override;

private:
    int FStep = 32;
    int FAnchorY = 0;
    bool FDragging = false;
};
