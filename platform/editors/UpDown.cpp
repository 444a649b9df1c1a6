/*
 * Two stacked arrow buttons that move an integer position by FIncrement within [FMin, FMax] and
 * report it through PositionChanged. Holding a button repeats the step. When OnChangingEx is set,
 * it decides whether a step happens in place of the range check, and the result is still clamped.
 */
#include "platform/editors/UpDown.h"

#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

TUpDown::TUpDown(QWidget *AParent)
    : QWidget(AParent)
    , FUp(new QToolButton(this))
    , FDown(new QToolButton(this))
{
    FUp->setArrowType(Qt::UpArrow);
    FDown->setArrowType(Qt::DownArrow);
    for (QToolButton *button : {FUp, FDown}) {
        button->setFocusPolicy(Qt::NoFocus);
        // Holding a button repeats its click, and each click is one step.
        button->setAutoRepeat(true);
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        button->setFixedWidth(16);
        button->setIconSize(QSize(7, 7));
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(FUp);
    layout->addWidget(FDown);
    connect(FUp, &QToolButton::clicked, this, [this] { Step(1); });
    connect(FDown, &QToolButton::clicked, this, [this] { Step(-1); });
}

QSize TUpDown::sizeHint() const
{
    return QSize(16, 22);
}

void TUpDown::SetRange(int AMin, int AMax)
{
    FMin = AMin;
    // A reversed range collapses to AMin: SetRange(10, 5) gives 10..10.
    FMax = std::max(AMin, AMax);
    FPosition = std::clamp(FPosition, FMin, FMax);
}

void TUpDown::SetPosition(int AValue)
{
    FPosition = std::clamp(AValue, FMin, FMax);
}

void TUpDown::Step(int ADelta)
{
    // Only the sign of ADelta matters; each step moves by FIncrement.
    const int value = FPosition + (ADelta > 0 ? FIncrement : -FIncrement);
    // Trace with position 9, maximum 10 and increment 5: the value 14 is refused unless
    // OnChangingEx accepts it, in which case clamping sets the position to 10.
    if (OnChangingEx ? !OnChangingEx(value) : (value < FMin || value > FMax))
        return;
    FPosition = std::clamp(value, FMin, FMax);
    Q_EMIT PositionChanged(FPosition);
}
