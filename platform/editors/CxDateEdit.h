#pragma once

#include "platform/core/DateTime.h"

#include <QtWidgets/QDateEdit>

class QPushButton;

// The date editor of the editor pack: a date field with a drop-down month
// calendar that may carry "Today" and "Clear" buttons, and an empty state
// (the empty date, -700000.0). The empty state sits on the day before the
// smallest date, shown as a blank field.
//
// The field shows the locale's short date with a four-digit year
// (TcxDateText) and takes the date as typed text: every character typed
// stays where it was typed, and the text is read when the user presses Enter
// or leaves the field (a text that gives no date brings the last value back).
// Up and Down step the day, month or year at the cursor.
class TcxDateEdit : public QDateEdit
{
    Q_OBJECT

public:
    static constexpr TDateTime EmptyDate = -700000.0;

    explicit TcxDateEdit(QWidget *AParent = nullptr);

    // The date at midnight, or EmptyDate.
    TDateTime Date() const;
    // Sets the date (clamped into the range) or, for EmptyDate, empties the
    // field. Tells nothing (EditValueChanged is for the user's changes).
    void SetDate(TDateTime AValue);
    bool IsEmpty() const;
    // The field holds text typed since the value was last shown that is not
    // read yet (Enter or leaving the field reads it), other than the value's
    // own text.
    bool TextTyped() const;

    TDateTime MinDate() const { return FMinDate; }
    TDateTime MaxDate() const { return FMaxDate; }
    void SetDateRange(TDateTime AMinDate, TDateTime AMaxDate);

    bool ShowTodayButton() const { return FShowToday; }
    bool ShowClearButton() const { return FShowClear; }
    void SetButtons(bool AToday, bool AClear);

    // The drop-down calendar's buttons (tests press them).
    QPushButton *TodayButton() const { return FTodayButton; }
    QPushButton *ClearButton() const { return FClearButton; }

    // Empties the field as the Clear button does.
    void Clear();

Q_SIGNALS:
    // The user changed the value (typing, the calendar, the buttons).
    void EditValueChanged();

public:
    // Steps the day, month or year at the cursor (what was typed is read
    // first); an empty field takes today.
    void stepBy(int ASteps) override;

protected:
    QValidator::State validate(QString &AInput, int &APos) const override;
    void fixup(QString &AInput) const override;
    QDateTime dateTimeFromText(const QString &AText) const override;
    StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent *AEvent) override;
    void focusInEvent(QFocusEvent *AEvent) override;
    bool focusNextPrevChild(bool ANext) override;
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    void UserChanged();
    void ApplyRange();
    // The text the value shows as (the blank of the empty field included).
    QString ShownText() const;
    // The day, month or year under the cursor of the shown text.
    int SectionAtCursor() const;

    TDateTime FMinDate = -657434.0;
    TDateTime FMaxDate = 2958465.0;
    bool FShowToday = true;
    bool FShowClear = true;
    bool FSetting = false;
    QPushButton *FTodayButton = nullptr;
    QPushButton *FClearButton = nullptr;
};
