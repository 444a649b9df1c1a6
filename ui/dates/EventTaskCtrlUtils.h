#pragma once

#include "calendar/eventtask/EventTaskUtils.h"
#include "platform/core/DateTime.h"

class TCalendarArithmetic;
class TcxDateEdit;
class TkwDateEditBase;

// The scheduling helpers that read the editors' controls.
class TEventTaskCtrlUtils
{
public:
    TEventTaskCtrlUtils() = delete;

    // The control's date when it holds one that ACalendarArithmetic
    // supports; ADefaultDate for an empty control with AAllowNull; anything
    // else calls AErrorProc when ACheckError is set (it raises) and gives
    // ADefaultDate (TEventTaskUtils::GetDateFromCtrl).
    static TDateTime GetDateFromCtrl(const TcxDateEdit &AEditCtrl, TDateTime ADefaultDate, bool AAllowNull,
                                     const TCalendarArithmetic *ACalendarArithmetic, bool ACheckError,
                                     const TEventTaskErrorProc &AErrorProc);
    static TDateTime GetDateFromCtrl(const TkwDateEditBase &AEditCtrl, TDateTime ADefaultDate, bool AAllowNull,
                                     const TCalendarArithmetic *ACalendarArithmetic, bool ACheckError,
                                     const TEventTaskErrorProc &AErrorProc);
};
