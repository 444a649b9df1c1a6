#pragma once

#include "ui/dates/KwDateEditBase.h"

#include <memory>

class TDataSource;
class TFieldDataLink;

// The date edit bound to a date field and, optionally, to the field of its
// calendar (the contact's birthday in C_Birthday and C_BirthdayCalendarID).
// A NULL date field reads as the empty date, and the empty date writes NULL.
// Setting Date or CalendarID writes the fields at once (the data set must be
// editing); the user's changes put the data set into edit mode first. A date
// the user is typing, not read yet, stays through a change of the row's
// values (a save of the row made elsewhere taken in), and is written when
// read unless it is the date shown before.
class TkwDBDateEdit : public TkwDateEditBase
{
    Q_OBJECT

public:
    explicit TkwDBDateEdit(QWidget *AParent = nullptr);
    ~TkwDBDateEdit() override;

    QString DataFieldOfDate() const;
    void SetDataFieldOfDate(const QString &AName);
    TDataSource *DataSourceOfDate() const;
    void SetDataSourceOfDate(TDataSource *ASource);
    QString DataFieldOfCalendar() const;
    void SetDataFieldOfCalendar(const QString &AName);
    TDataSource *DataSourceOfCalendar() const;
    void SetDataSourceOfCalendar(TDataSource *ASource);

protected:
    void ShowDate(TDateTime AValue) override;
    void ShowCalendarID(int AID) override;
    void UserSetDate(TDateTime AValue) override;
    TcxImageComboBox *CreateCalendarList() override;
    TcxDateEdit *CreateDateEdit() override;

private:
    void DateDataChange();
    void CalendarDataChange();
    // Writes the date field for the user's change; the shown value follows
    // the field again when it cannot be written.
    void WriteDateField(TDateTime AValue);
    void WriteCalendarField(int AID);

    std::unique_ptr<TFieldDataLink> FDataLinkOfDate;
    std::unique_ptr<TFieldDataLink> FDataLinkOfCalendar;
    // A change of the date field came while the user typed a date, and the
    // editor still shows the date before it.
    bool FTypedOverChange = false;
};
