#pragma once

#include "calendarui/eventlist/EventTimeTexts.h"
#include "shell/infoview/InfoAllFieldsFrame.h"

// The all-fields pane of an event: importance, date, time ("All day",
// "Multi-day" or the start and end times), days left, subject, location,
// categories and the two record times. The end date, end time and contacts
// rows never show (the time row says it all). Registered as the event's
// details frame; create it through CreateForm.
class TEventAllFieldsFrame : public TInfoAllFieldsFrame
{
    Q_OBJECT

public:
    explicit TEventAllFieldsFrame(QWidget *AOwner = nullptr);

    static void Register();

    const TDomainClass &GetInfoClass() const override;
    bool IsFieldVisible(const TcxEditorRow *ARow, const TField *AField) const override;

    // The reference time of "Days Left"; the clock when unset.
    const TGetCurrentTimeFunc &OnGetCurrentTime() const { return FOnGetCurrentTime; }
    void SetOnGetCurrentTime(const TGetCurrentTimeFunc &AValue) { FOnGetCurrentTime = AValue; }

private:
    // The start and end of the record shown; null date-times without one.
    TDateTime FieldTime(const char *AFieldName) const;

    TGetCurrentTimeFunc FOnGetCurrentTime;
};
