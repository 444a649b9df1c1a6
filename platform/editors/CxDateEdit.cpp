#include "platform/editors/CxDateEdit.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace {
// The month calendar with a row of buttons below its grid: its size counts
// the row, which QCalendarWidget's own size leaves out.
class TcxDateEditCalendar : public QCalendarWidget
{
public:
    explicit TcxDateEditCalendar(QWidget *AParent)
        : QCalendarWidget(AParent)
    {
    }
    QWidget *ButtonRow = nullptr;

    QSize sizeHint() const override { return WithButtonRow(QCalendarWidget::sizeHint()); }
    QSize minimumSizeHint() const override { return WithButtonRow(QCalendarWidget::minimumSizeHint()); }

private:
    QSize WithButtonRow(QSize ASize) const
    {
        if (ButtonRow && !ButtonRow->isHidden())
            ASize.rheight() += ButtonRow->sizeHint().height();
        return ASize;
    }
};
} // namespace

TcxDateEdit::TcxDateEdit(QWidget *AParent)
    : QDateEdit(AParent)
{
    setCalendarPopup(true);
    setSpecialValueText(QStringLiteral(" "));
    setKeyboardTracking(false);
    auto *calendar = new TcxDateEditCalendar(this);
    calendar->setGridVisible(false);
    // The buttons go below the month grid, inside the calendar's own layout.
    auto *buttons = new QWidget(calendar);
    auto *row = new QHBoxLayout(buttons);
    row->setContentsMargins(4, 2, 4, 4);
    FTodayButton = new QPushButton(QStringLiteral("Today"), buttons);
    FTodayButton->setObjectName(QStringLiteral("btnToday"));
    FClearButton = new QPushButton(QStringLiteral("Clear"), buttons);
    FClearButton->setObjectName(QStringLiteral("btnClear"));
    row->addStretch();
    row->addWidget(FTodayButton);
    row->addWidget(FClearButton);
    row->addStretch();
    if (auto *layout = qobject_cast<QVBoxLayout *>(calendar->layout()))
        layout->addWidget(buttons);
    calendar->ButtonRow = buttons;
    setCalendarWidget(calendar);
    connect(FTodayButton, &QPushButton::clicked, this, [this, calendar] {
        SetDate(TDateTimeConv::Date());
        calendar->window()->hide();
        UserChanged();
    });
    connect(FClearButton, &QPushButton::clicked, this, [this, calendar] {
        calendar->window()->hide();
        Clear();
    });
    calendar->installEventFilter(this);
    connect(this, &QDateEdit::dateChanged, this, [this] {
        if (!FSetting)
            UserChanged();
    });
    ApplyRange();
    SetDate(TDateTimeConv::Date());
}

void TcxDateEdit::ApplyRange()
{
    FSetting = true;
    // The day before the range is the empty state.
    setDateRange(TDateTimeConv::ToQDate(std::trunc(FMinDate)).addDays(-1), TDateTimeConv::ToQDate(std::trunc(FMaxDate)));
    FSetting = false;
}

TDateTime TcxDateEdit::Date() const
{
    return IsEmpty() ? EmptyDate : TDateTimeConv::FromQDate(date());
}

bool TcxDateEdit::IsEmpty() const
{
    return date() == minimumDate();
}

void TcxDateEdit::SetDate(TDateTime AValue)
{
    FSetting = true;
    if (std::abs(AValue - EmptyDate) < 1e-9)
        setDate(minimumDate());
    else {
        const TDateTime day = std::clamp(std::trunc(AValue), std::trunc(FMinDate), std::trunc(FMaxDate));
        setDate(TDateTimeConv::ToQDate(day));
    }
    FSetting = false;
}

void TcxDateEdit::SetDateRange(TDateTime AMinDate, TDateTime AMaxDate)
{
    const TDateTime value = Date();
    FMinDate = AMinDate;
    FMaxDate = std::max(AMinDate, AMaxDate);
    ApplyRange();
    SetDate(value);
}

void TcxDateEdit::SetButtons(bool AToday, bool AClear)
{
    FShowToday = AToday;
    FShowClear = AClear;
    FTodayButton->setVisible(AToday);
    FClearButton->setVisible(AClear);
    FTodayButton->parentWidget()->setVisible(AToday || AClear);
}

void TcxDateEdit::Clear()
{
    if (IsEmpty())
        return;
    SetDate(EmptyDate);
    UserChanged();
}

void TcxDateEdit::UserChanged()
{
    Q_EMIT EditValueChanged();
}

bool TcxDateEdit::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    // An empty field drops down at today's month.
    if (AWatched == calendarWidget() && AEvent->type() == QEvent::Show && IsEmpty()) {
        const QDate today = QDate::currentDate();
        calendarWidget()->setCurrentPage(today.year(), today.month());
    }
    return QDateEdit::eventFilter(AWatched, AEvent);
}

void TcxDateEdit::keyPressEvent(QKeyEvent *AEvent)
{
    // Delete or Backspace with the whole text selected empties the field.
    if (!isReadOnly() && FShowClear && (AEvent->key() == Qt::Key_Delete || AEvent->key() == Qt::Key_Backspace)
        && (AEvent->modifiers() & Qt::ControlModifier)) {
        Clear();
        return;
    }
    QDateEdit::keyPressEvent(AEvent);
}
