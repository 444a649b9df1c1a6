/*
 * Adapts the two date-edit control types to TEventTaskUtils::GetDateFromCtrl by passing each
 * control's date and its emptiness. All checking, defaulting and error reporting happens in that
 * shared helper.
 */
#include "ui/dates/EventTaskCtrlUtils.h"

#include "platform/editors/CxDateEdit.h"
#include "ui/dates/KwDateEditBase.h"

TDateTime TEventTaskCtrlUtils::GetDateFromCtrl(const TcxDateEdit &AEditCtrl, TDateTime ADefaultDate, bool AAllowNull,
                                               const TCalendarArithmetic *ACalendarArithmetic, bool ACheckError,
                                               const TEventTaskErrorProc &AErrorProc)
{
    // The pack editor reports emptiness through IsEmpty rather than through a null date.
    return TEventTaskUtils::GetDateFromCtrl(AEditCtrl.Date(), AEditCtrl.IsEmpty(), ADefaultDate, AAllowNull,
                                            ACalendarArithmetic, ACheckError, AErrorProc);
}

TDateTime TEventTaskCtrlUtils::GetDateFromCtrl(const TkwDateEditBase &AEditCtrl, TDateTime ADefaultDate,
                                               bool AAllowNull, const TCalendarArithmetic *ACalendarArithmetic,
                                               bool ACheckError, const TEventTaskErrorProc &AErrorProc)
{
    // The composite edit reports a null date through DateIsNull, which may be the case even when
    // its Date() returns a value.
    return TEventTaskUtils::GetDateFromCtrl(AEditCtrl.Date(), AEditCtrl.DateIsNull(), ADefaultDate, AAllowNull,
                                            ACalendarArithmetic, ACheckError, AErrorProc);
}
