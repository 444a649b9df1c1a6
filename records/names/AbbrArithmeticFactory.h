#pragma once

#include "records/names/AbbrArithmetic.h"

#include <QtCore/QString>
#include <QtCore/QUuid>

#include <memory>

// Makes the abbreviation method the options name by GUID.
class TAbbrArithmeticFactory
{
public:
    TAbbrArithmeticFactory() = delete;

    // A new abbreviation method whose GUID equals AGUID; nullptr when none has it.
    static std::unique_ptr<TAbbrArithmetic> CreateAbbrArithmetic(const QUuid &AGUID);
    // nullptr for an empty text or a text that is no GUID; otherwise as above.
    static std::unique_ptr<TAbbrArithmetic> CreateAbbrArithmetic(const QString &AGUIDString);
};
