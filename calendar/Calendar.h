#pragma once

#include "persistence/domain/DomainObject.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <memory>

class TCalendarArithmetic;

// One calendar row of the open data file (T_Calendar): the GUID that names
// the calendar kind, whether it is the Gregorian calendar, and the date
// arithmetic of that kind.
class TCalendar : public TDomainObject
{
    QAB_DOMAIN_OBJECT(TCalendar)
public:
    TCalendar();
    ~TCalendar() override;

    // C_CalendarGUID parsed as a GUID (braced or 32 plain digits, blanks
    // around it ignored); EConvertError for a text that is no GUID.
    QUuid GetCalendarGUID() const;
    // The same, answering false (AGUID untouched) instead of raising.
    bool TryGetCalendarGUID(QUuid &AGUID) const;
    // Written as braced text.
    void SetCalendarGUID(const QUuid &AValue);

    // C_IsGregorianCalendar.
    bool GetIsGregorianCalendar() const;
    void SetIsGregorianCalendar(bool AValue);

    // The calendar's arithmetic, made on first use and owned by the calendar;
    // nullptr for a GUID that is no built-in calendar.
    TCalendarArithmetic *GetCalendarArithmetic() const;
    // The arithmetic's calendar name; empty text when there is no arithmetic.
    QString GetName() const override;

private:
    mutable std::unique_ptr<TCalendarArithmetic> FCalendarArithmetic;
    mutable bool FCalendarArithmeticMade = false;
};

// Calendars of the list of the open file, in list order (not owned).
using TCalendarDynArray = QList<TCalendar *>;
