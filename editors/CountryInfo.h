#pragma once

#include "editors/CityInfo.h"
#include "editors/RegionNameList.h"

#include <QtCore/QString>

#include <memory>

class TCustomIniFile;

// The cities of one state, by name.
using TRegionCityList = TRegionNameList<TCityInfo>;
// The states of one country, by name, each with its cities.
using TRegionStateList = TRegionNameList<TRegionCityList>;

// One country or region of the region file: its code, the language ID of
// its users, and its states, which are read from the file on first use.
class TCountryInfo
{
public:
    // ARegionInfoFile: the manager's reader (not owned; may be nullptr).
    TCountryInfo(TCustomIniFile *ARegionInfoFile, const QString &ACountryName, const QString &ACountryCode,
                 int ALangID);
    ~TCountryInfo();

    const QString &CountryName() const { return FCountryName; }
    const QString &CountryCode() const { return FCountryCode; }
    int LangID() const { return FLangID; }
    // The states with their cities; loaded on the first call.
    const TRegionStateList &States();
    bool StatesLoaded() const { return FStates != nullptr; }

    // Splits a list value of the region file at its commas, nothing trimmed;
    // an empty value is an empty list.
    static QStringList SplitItems(const QString &AValue);

private:
    void LoadStates();

    TCustomIniFile *FRegionInfoFile = nullptr;
    QString FCountryName;
    QString FCountryCode;
    int FLangID = 0;
    std::unique_ptr<TRegionStateList> FStates;
};
