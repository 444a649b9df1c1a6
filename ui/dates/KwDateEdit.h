#pragma once

#include "ui/dates/KwDateEditBase.h"

// The date edit bound to nothing: the go-to-date dialog, the date condition
// of the advanced find. Callers convert between its empty date and the
// program's null date.
class TkwDateEdit : public TkwDateEditBase
{
    Q_OBJECT

public:
    explicit TkwDateEdit(QWidget *AParent = nullptr);

protected:
    TcxImageComboBox *CreateCalendarList() override;
    TcxDateEdit *CreateDateEdit() override;
};
