#pragma once

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QTime>

// Days since 30 December 1899, the time of day as the fraction.
using TDateTime = double;

// The conversions every date helper builds on.
class TDateTimeConv
{
public:
    TDateTimeConv() = delete;

    static TDateTime EncodeDate(int AYear, int AMonth, int ADay);  // EConvertError when invalid
    static bool TryEncodeDate(int AYear, int AMonth, int ADay, TDateTime &AResult);
    static TDateTime EncodeTime(int AHour, int AMin, int ASec, int AMSec);  // EConvertError when invalid
    static bool TryEncodeTime(int AHour, int AMin, int ASec, int AMSec, TDateTime &AResult);
    static void DecodeDate(TDateTime AValue, int &AYear, int &AMonth, int &ADay);
    static void DecodeTime(TDateTime AValue, int &AHour, int &AMin, int &ASec, int &AMSec);

    static TDateTime FromQDate(const QDate &ADate);
    static TDateTime FromQDateTime(const QDateTime &ADateTime);   // local wall-clock time
    static QDate ToQDate(TDateTime AValue);
    static QDateTime ToQDateTime(TDateTime AValue);               // local wall-clock time

    static TDateTime Now();
    static TDateTime Date();  // today, midnight
};
