#pragma once

#include "platform/core/TObject.h"

#include <QtCore/QString>
#include <QtCore/QUuid>

// Turns any text into the initials of its characters (the abbreviation a
// contact is found by). Chosen in the options by GUID and made by
// TAbbrArithmeticFactory.
class TAbbrArithmetic : public TObject
{
public:
    virtual QUuid GetAbbrArithmeticGUID() const = 0;
    // The abbreviation of the text.
    virtual QString GetAbbr(const QString &ASource) const = 0;
};
