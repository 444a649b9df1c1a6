/*
 * Reads countries, their states and their cities from a region INI file. Load reads the list of
 * country names and, for each one, its code and language ID from a section of the same name. It
 * builds a TCountryInfo per country that holds a pointer to the open file. The lookups go country
 * → state list → city, and each returns an empty string or nullptr as soon as a step is not found.
 * The Get… methods fill a TStringList from the names at one level.
 */
#include "editors/RegionManager.h"

#include "foundation/app/Local.h"
#include "foundation/files/UTF8IniFile.h"
#include "platform/core/StringList.h"

#include <QtCore/QFileInfo>

namespace {

// Key and section names in the region file. Each country has its own section, named after the
// country.
const QString CRegionCountrySection = QStringLiteral("Country/Region");
const QString CRegionCountryItemsKey = QStringLiteral("Items");
const QString CRegionCountryCodeKey = QStringLiteral("Country/Region Code");
const QString CRegionLangIDKey = QStringLiteral("LangID");

// Fills AStrings with ANames between BeginUpdate and EndUpdate.
void FillRegionNames(TStringList &AStrings, const QList<QString> &ANames)
{
    // BeginUpdate and EndUpdate are always paired, also when Add throws. The list is cleared
    // first, so an empty name list leaves it empty.
    AStrings.BeginUpdate();
    try {
        AStrings.Clear();
        for (const QString &name : ANames)
            AStrings.Add(name);
    } catch (...) {
        AStrings.EndUpdate();
        throw;
    }
    AStrings.EndUpdate();
}

} // namespace

TRegionManager::TRegionManager()
{
    // The default file comes from TLocal.
    Load(TLocal::GetRegionInfoFile());
}

TRegionManager::TRegionManager(const QString &ARegionInfoFile)
{
    Load(ARegionInfoFile);
}

TRegionManager::~TRegionManager() = default;

void TRegionManager::Load(const QString &ARegionInfoFile)
{
    // A missing or empty path, or a path that is not a file, leaves no file and no countries, so
    // every lookup finds nothing.
    if (ARegionInfoFile.isEmpty() || !QFileInfo(ARegionInfoFile).isFile())
        return;
    // The file is kept as a member, and each country is given a pointer to it.
    FRegionInfoFile = std::make_unique<TUTF8IniFile>(ARegionInfoFile);
    const QStringList names = TCountryInfo::SplitItems(
        FRegionInfoFile->ReadString(CRegionCountrySection, CRegionCountryItemsKey, QString()));
    for (const QString &name : names) {
        const QString code = FRegionInfoFile->ReadString(name, CRegionCountryCodeKey, QString());
        // A country section without LangID gets 0.
        const int langID = FRegionInfoFile->ReadInteger(name, CRegionLangIDKey, 0);
        FCountries.Add(name, std::make_unique<TCountryInfo>(FRegionInfoFile.get(), name, code, langID));
    }
}

TCountryInfo *TRegionManager::FindCountry(const QString &ACountry) const
{
    return FCountries.Find(ACountry);
}

const TRegionCityList *TRegionManager::FindCities(const QString &ACountry, const QString &AState) const
{
    TCountryInfo *country = FindCountry(ACountry);
    // A null country ends the chain with nullptr; the state list is searched only when the country
    // exists.
    return country ? country->States().Find(AState) : nullptr;
}

const TCityInfo *TRegionManager::FindCity(const QString &ACountry, const QString &AState,
                                          const QString &ACity) const
{
    const TRegionCityList *cities = FindCities(ACountry, AState);
    return cities ? cities->Find(ACity) : nullptr;
}

void TRegionManager::GetCountries(TStringList &AStrings) const
{
    FillRegionNames(AStrings, FCountries.Names());
}

void TRegionManager::GetStates(const QString &ACountry, TStringList &AStrings) const
{
    TCountryInfo *country = FindCountry(ACountry);
    // An unknown country empties the list instead of leaving the old names in it.
    FillRegionNames(AStrings, country ? country->States().Names() : QList<QString>());
}

void TRegionManager::GetCities(const QString &ACountry, const QString &AState, TStringList &AStrings) const
{
    const TRegionCityList *cities = FindCities(ACountry, AState);
    FillRegionNames(AStrings, cities ? cities->Names() : QList<QString>());
}

QString TRegionManager::GetZipCode(const QString &ACountry, const QString &AState, const QString &ACity) const
{
    const TCityInfo *city = FindCity(ACountry, AState, ACity);
    return city ? city->ZipCode() : QString();
}

QString TRegionManager::GetAreaCode(const QString &ACountry, const QString &AState, const QString &ACity) const
{
    const TCityInfo *city = FindCity(ACountry, AState, ACity);
    return city ? city->AreaCode() : QString();
}

QString TRegionManager::GetCountryCode(const QString &ACountry) const
{
    const TCountryInfo *country = FindCountry(ACountry);
    return country ? country->CountryCode() : QString();
}

QString TRegionManager::GetCountryByLangID(int ALangID) const
{
    // The first country in name order with the language ID wins. Because a missing LangID reads as
    // 0, asking for 0 finds the first country that has none.
    for (const QString &name : FCountries.Names()) {
        const TCountryInfo *country = FCountries.Find(name);
        if (country && country->LangID() == ALangID)
            return country->CountryName();
    }
    return QString();
}
