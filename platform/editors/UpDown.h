#pragma once

#include <QtWidgets/QWidget>

#include <functional>

class QToolButton;

// The up-down control: two small arrow buttons that step a position between
// a minimum and a maximum. The changing check may refuse a new position.
class TUpDown : public QWidget
{
    Q_OBJECT

public:
    explicit TUpDown(QWidget *AParent = nullptr);

    int Min() const { return FMin; }
    int Max() const { return FMax; }
    void SetRange(int AMin, int AMax);
    int Position() const { return FPosition; }
    // Sets the position without asking the changing check.
    void SetPosition(int AValue);
    int Increment() const { return FIncrement; }
    void SetIncrement(int AValue) { FIncrement = AValue; }

    // Steps up (ADelta > 0) or down by the increment, as a click does.
    void Step(int ADelta);

    // Asked before a click moves the position: false keeps it. Empty: every
    // position within the range is taken.
    std::function<bool(int ANewValue)> OnChangingEx;

    QSize sizeHint() const override;

Q_SIGNALS:
    void PositionChanged(int AValue);

private:
    QToolButton *FUp;
    QToolButton *FDown;
    int FMin = 0;
    int FMax = 100;
    int FPosition = 0;
    int FIncrement = 1;
};
