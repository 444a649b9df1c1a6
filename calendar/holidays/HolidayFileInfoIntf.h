#pragma once

#include "calendar/holidays/HolidayInfo.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

// A parsed holiday file: its "Info" section and its holidays in file order.
class IHolidayFileInfo
{
public:
    virtual ~IHolidayFileInfo() = default;
    virtual QString GetTitle() const = 0;
    virtual QString GetLocation() const = 0;
    virtual QStringList GetFolderPath() const = 0;
    virtual int GetLangID() const = 0;
    // The holidays; the import dialog sets their Checked flags in place.
    virtual QList<THolidayInfo> &GetHolidayInfos() = 0;
    virtual const QList<THolidayInfo> &GetHolidayInfos() const = 0;
};

// Parsed files are shared between the dialog and the importer.
using IHolidayFileInfoPtr = std::shared_ptr<IHolidayFileInfo>;
