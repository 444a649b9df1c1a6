#pragma once

#include <QtCore/QString>

// A status line of the application outside its windows (the tray icon's
// balloon hint), used while a file is encrypted or backed up on close.
class IAppStatusShower
{
public:
    virtual ~IAppStatusShower() = default;
    virtual void ShowAppStatus(const QString &AText) = 0;
    virtual void HideAppStatus() = 0;
};
