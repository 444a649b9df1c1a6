#include "platform/editors/CxDateEdit.h"

#include "platform/core/DateTimeFormat.h"
#include "platform/editors/CxDateText.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {
// The year a date typed without one, or with a short one, is read in.
int ThisYear()
{
    return TDateTimeConv::ToQDate(TDateTimeConv::Date()).year();
}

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
    setDisplayFormat(TcxDateText::DisplayFormat(TDateFormatSettings::System()));
    // A date has no zone: in local time the midnight of a day on which the
    // clocks go forward at midnight does not exist.
    setTimeSpec(Qt::UTC);
    // The field is edited as plain text: the cursor stays where the user
    // types instead of jumping from section to section.
    disconnect(lineEdit(), SIGNAL(cursorPositionChanged(int,int)), this, nullptr);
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

bool TcxDateEdit::TextTyped() const
{
    return lineEdit()->text() != ShownText();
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
    if (AMinDate == FMinDate && std::max(AMinDate, AMaxDate) == FMaxDate)
        return;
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
        const QDate today = TDateTimeConv::ToQDate(TDateTimeConv::Date());
        calendarWidget()->setCurrentPage(today.year(), today.month());
    }
    return QDateEdit::eventFilter(AWatched, AEvent);
}

QString TcxDateEdit::ShownText() const
{
    return IsEmpty() ? specialValueText() : textFromDateTime(dateTime());
}

QValidator::State TcxDateEdit::validate(QString &AInput, int &APos) const
{
    // The blank of the empty field goes once something is typed beside it.
    int blanks = 0;
    while (blanks < AInput.size() && AInput.at(blanks).isSpace())
        ++blanks;
    if (blanks > 0 && blanks < AInput.size()) {
        AInput.remove(0, blanks);
        APos = std::max(0, APos - blanks);
    }
    QDate date;
    return TcxDateText::Parse(AInput, displayFormat(), ThisYear(), date);
}

void TcxDateEdit::fixup(QString &) const
{
    // A text that gives no date is left as typed; the last value comes back.
}

QDateTime TcxDateEdit::dateTimeFromText(const QString &AText) const
{
    QDate date;
    if (TcxDateText::Parse(AText, displayFormat(), ThisYear(), date) != QValidator::Acceptable)
        return dateTime();
    if (!date.isValid())
        return minimumDate().startOfDay(Qt::UTC);
    const QDate first = TDateTimeConv::ToQDate(std::trunc(FMinDate));
    const QDate last = TDateTimeConv::ToQDate(std::trunc(FMaxDate));
    return std::clamp(date, first, std::max(first, last)).startOfDay(Qt::UTC);
}

int TcxDateEdit::SectionAtCursor() const
{
    const QString text = lineEdit()->text();
    const int cursor = lineEdit()->cursorPosition();
    int section = -1;
    for (int i = 0; i < text.size(); ++i) {
        if (!text.at(i).isDigit() || (i > 0 && text.at(i - 1).isDigit()))
            continue;
        ++section;
        int end = i;
        while (end < text.size() && text.at(end).isDigit())
            ++end;
        if (cursor <= end)
            return std::min(section, 2);
    }
    return std::clamp(section, 0, 2);
}

void TcxDateEdit::stepBy(int ASteps)
{
    // What the user typed counts first.
    if (lineEdit()->text() != ShownText())
        interpretText();
    const TDateTime before = Date();
    if (IsEmpty()) {
        SetDate(TDateTimeConv::Date());
    } else {
        const int section = SectionAtCursor();
        const QChar field = TcxDateText::FieldOrder(displayFormat()).at(section);
        const QDate date = TDateTimeConv::ToQDate(before);
        SetDate(TDateTimeConv::FromQDate(field == u'y'   ? date.addYears(ASteps)
                                         : field == u'M' ? date.addMonths(ASteps)
                                                         : date.addDays(ASteps)));
        // The cursor stays in the part it stepped.
        const QString text = lineEdit()->text();
        int run = -1;
        for (int i = 0; i < text.size(); ++i) {
            if (text.at(i).isDigit() && (i + 1 == text.size() || !text.at(i + 1).isDigit()) && ++run == section) {
                lineEdit()->setCursorPosition(i + 1);
                break;
            }
        }
    }
    if (Date() != before)
        UserChanged();
}

QAbstractSpinBox::StepEnabled TcxDateEdit::stepEnabled() const
{
    return isReadOnly() ? StepNone : StepEnabled(StepUpEnabled | StepDownEnabled);
}

void TcxDateEdit::keyPressEvent(QKeyEvent *AEvent)
{
    // Delete or Backspace with the whole text selected empties the field.
    if (!isReadOnly() && FShowClear && (AEvent->key() == Qt::Key_Delete || AEvent->key() == Qt::Key_Backspace)
        && (AEvent->modifiers() & Qt::ControlModifier)) {
        Clear();
        return;
    }
    // Typing and moving the cursor edit the text as it stands.
    // Enter reads the text, selects it all and goes on to the window.
    const bool editKey = AEvent->key() == Qt::Key_Backspace || AEvent->key() == Qt::Key_Delete
                      || AEvent->key() == Qt::Key_Left || AEvent->key() == Qt::Key_Right
                      || AEvent->key() == Qt::Key_Home || AEvent->key() == Qt::Key_End
                      || AEvent->key() == Qt::Key_Return || AEvent->key() == Qt::Key_Enter;
    const bool typed = !AEvent->text().isEmpty() && AEvent->text().at(0).isPrint()
                    && !(AEvent->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
    if ((editKey && !(AEvent->modifiers() & Qt::AltModifier)) || typed) {
        QAbstractSpinBox::keyPressEvent(AEvent);
        return;
    }
    QDateEdit::keyPressEvent(AEvent);
}

void TcxDateEdit::focusInEvent(QFocusEvent *AEvent)
{
    // Tab selects the whole text, a click puts the cursor where it points.
    QAbstractSpinBox::focusInEvent(AEvent);
}

bool TcxDateEdit::focusNextPrevChild(bool ANext)
{
    // Tab leaves the field rather than moving between day, month and year.
    return QAbstractSpinBox::focusNextPrevChild(ANext);
}
