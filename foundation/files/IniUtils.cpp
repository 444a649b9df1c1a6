#include "foundation/files/IniUtils.h"

#include "foundation/text/StrUtils.h"
#include "platform/core/Exception.h"
#include "platform/core/StoredFloat.h"
#include "platform/ini/CustomIniFile.h"

#include <cmath>

double TIniUtils::ReadFloat(TCustomIniFile &AIniFile, const QString &ASection, const QString &AName,
                            double ADefault)
{
    const QString text = AIniFile.ReadString(ASection, AName, QString());
    if (text.isEmpty())
        return ADefault;
    double value = 0;
    try {
        value = TStrUtils::StrToFloat(text);
    } catch (const EConvertError &) {
        // The stored form of any locale: "-0.5" is no number to the tolerant
        // parse where the separator is a comma (its first non-digit is the
        // sign).
        if (!StoredTextToFloat(text, value))
            return ADefault;
    }
    // "nan" and "inf" are no stored numbers either.
    return std::isfinite(value) ? value : ADefault;
}
