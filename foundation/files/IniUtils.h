#pragma once

#include <QtCore/QString>

class TCustomIniFile;

// Helpers over any INI file.
class TIniUtils
{
public:
    TIniUtils() = delete;

    // The value read as text and converted with TStrUtils::StrToFloat (which
    // takes "." and "," as the decimal separator in any locale), else as a
    // stored float ("-0.5" under a decimal comma); ADefault for a missing or
    // empty value or one that is no (finite) number. Errors other than the
    // conversion's pass on.
    static double ReadFloat(TCustomIniFile &AIniFile, const QString &ASection, const QString &AName,
                            double ADefault);
};
