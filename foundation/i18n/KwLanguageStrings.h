#pragma once

#include <QtCore/QString>

// Read access to the texts of a loaded language file, as the translation
// engine sees it. Sections and keys are matched without regard to case.
class IkwLanguageStrings
{
public:
    virtual ~IkwLanguageStrings() = default;

    // Reads key AName of section ASection into AValue and answers true when the
    // key is present, also when its value is empty; answers false (AValue left
    // as it is) when the key or the section is missing.
    virtual bool ReadString(const QString &ASection, const QString &AName, QString &AValue) const = 0;
};
