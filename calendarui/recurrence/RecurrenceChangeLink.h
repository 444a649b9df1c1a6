#pragma once

#include "platform/core/Delegate.h"
#include "ui/dataedit/KwChangeHandlers.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

// One notification of a control that the change handlers of editor controls
// do not cover in the way the recurrence frame needs it (a date edit's date
// or calendar, a combo's chosen item, a time typed and confirmed), offered
// as the event property "OnChange" so that the frame's change-event manager
// can take the handler off while the frame fills its controls. The frame
// connects the control's signal to Fire; the handler gets the control as its
// sender.
class TRecurrenceChangeLink : public QObject
{
    Q_OBJECT
    Q_PROPERTY(TMethod OnChange READ OnChange WRITE SetOnChange)

public:
    TRecurrenceChangeLink(QObject *AControl, const TNotifyEvent &AHandler);

    TMethod OnChange() const { return FOnChange.Method(); }
    void SetOnChange(const TMethod &AValue) { FOnChange = TNotifyEvent::FromMethod(AValue); }

    void Fire();

private:
    QPointer<QObject> FControl;
    TNotifyEvent FOnChange;
};
