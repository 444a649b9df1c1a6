/*
 * Reads a country's states and their cities from the region file on demand. States builds the list
 * on its first call: one read of the country's section gives the state names, and one read per
 * state section gives its cities. The reader is borrowed, not owned. Without a reader the list is
 * made empty but counts as loaded.
 */
#include "editors/CountryInfo.h"

#include "platform/ini/CustomIniFile.h"

#include <QtCore/QStringList>

namespace {

const QString CRegionItemsKey = QStringLiteral("Items");
// A city is a name, a postal code and an area code.
constexpr int CCityValueCount = 3;

} // namespace

TCountryInfo::TCountryInfo(TCustomIniFile *ARegionInfoFile, const QString &ACountryName,
                           const QString &ACountryCode, int ALangID)
    : FRegionInfoFile(ARegionInfoFile), FCountryName(ACountryName), FCountryCode(ACountryCode), FLangID(ALangID)
{
}

TCountryInfo::~TCountryInfo() = default;

QStringList TCountryInfo::SplitItems(const QString &AValue)
{
    // QString::split on an empty string would give one empty item, so an empty value returns no
    // items instead.
    if (AValue.isEmpty())
        return {};
    return AValue.split(QLatin1Char(','));
}

const TRegionStateList &TCountryInfo::States()
{
    if (!FStates)
        LoadStates();
    return *FStates;
}

void TCountryInfo::LoadStates()
{
    // The list is made before the reader is checked, so StatesLoaded is true afterwards even
    // without a file.
    FStates = std::make_unique<TRegionStateList>();
    if (!FRegionInfoFile)
        return;
    const QStringList states = SplitItems(FRegionInfoFile->ReadString(FCountryName, CRegionItemsKey, QString()));
    for (const QString &state : states) {
        auto cities = std::make_unique<TRegionCityList>();
        const QStringList values = SplitItems(FRegionInfoFile->ReadString(state, CRegionItemsKey, QString()));
        // A trailing group of fewer than three values is no city.
        for (qsizetype i = 0; i + CCityValueCount <= values.size(); i += CCityValueCount)
            cities->Add(values[i], std::make_unique<TCityInfo>(values[i + 1], values[i + 2]));
        FStates->Add(state, std::move(cities));
    }
}
