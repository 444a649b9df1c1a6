#pragma once

#include <QtCore/QString>

// Keys of an INI file, by section, as the options store keeps them.
class IkwIniFile
{
public:
    virtual ~IkwIniFile() = default;
    // The key's value; ADefault when the key is missing.
    virtual QString ReadString(const QString &ASection, const QString &AIdent, const QString &ADefault) = 0;
    virtual void WriteString(const QString &ASection, const QString &AIdent, const QString &AValue) = 0;
};
