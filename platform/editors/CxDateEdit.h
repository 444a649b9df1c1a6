#pragma once

#include "platform/core/DateTime.h"

#include <QtWidgets/QDateEdit>

class QPushButton;

// The date editor of the editor pack: a date field with a drop-down month
// calendar that may carry "Today" and "Clear" buttons, and an empty state
// (the empty date, -700000.0). The empty state sits on the day before the
// smallest date, shown as a blank field.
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

protected:
    void keyPressEvent(QKeyEvent *AEvent) override;
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    void UserChanged();
    void ApplyRange();

    TDateTime FMinDate = -657434.0;
    TDateTime FMaxDate = 2958465.0;
    bool FShowToday = true;
    bool FShowClear = true;
    bool FSetting = false;
    QPushButton *FTodayButton = nullptr;
    QPushButton *FClearButton = nullptr;
};
