#pragma once

#include "editors/CountryInfo.h"

#include <QtCore/QString>

#include <memory>

class TStringList;
class TUTF8IniFile;

// The country, state and city lists of the contact editor, read from the
// region file of the current language ("RegionInfo.ini" in the language
// folder). The country list is read when the manager is made, the states
// and cities of a country on its first use. Without the file every list and
// every answer is empty. Names are looked up ignoring letter case.
class TRegionManager
{
public:
    // The region file of the current language.
    TRegionManager();
    // Another region file (tests, other languages).
    explicit TRegionManager(const QString &ARegionInfoFile);
    ~TRegionManager();
    TRegionManager(const TRegionManager &) = delete;
    TRegionManager &operator=(const TRegionManager &) = delete;

    // Each fills AStrings anew, in file order.
    void GetCountries(TStringList &AStrings) const;
    void GetStates(const QString &ACountry, TStringList &AStrings) const;
    void GetCities(const QString &ACountry, const QString &AState, TStringList &AStrings) const;
    // The empty text for an unknown country, state or city.
    QString GetZipCode(const QString &ACountry, const QString &AState, const QString &ACity) const;
    QString GetAreaCode(const QString &ACountry, const QString &AState, const QString &ACity) const;
    QString GetCountryCode(const QString &ACountry) const;
    // The first country whose language ID equals ALangID exactly; empty
    // when none does.
    QString GetCountryByLangID(int ALangID) const;

private:
    void Load(const QString &ARegionInfoFile);
    TCountryInfo *FindCountry(const QString &ACountry) const;
    const TRegionCityList *FindCities(const QString &ACountry, const QString &AState) const;
    const TCityInfo *FindCity(const QString &ACountry, const QString &AState, const QString &ACity) const;

    std::unique_ptr<TUTF8IniFile> FRegionInfoFile;
    TRegionNameList<TCountryInfo> FCountries;
};
