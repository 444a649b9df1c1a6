/*
 * Maps Qt locales to the numeric language identifiers of language files and back, through two
 * tables: CPrimaries gives a Qt language its primary number, and CSubs gives sub-language numbers
 * for a language in a territory. FromLocale takes the primary number from the locale's language,
 * asks SubOf for the sub-language and packs both with MakeLangID. ToLocale unpacks an identifier
 * and searches the same tables the other way. Both searches are linear and take the first matching
 * row, so the order of the rows decides the winner where numbers repeat. The two support queries
 * read only the default locale.
 */
#include "foundation/i18n/LanguageIds.h"


namespace {
// One row of the primary table; several Qt languages may share one number, so a number alone need
// not name one language.
struct TPrimary
{
    QLocale::Language Language;
    int ID;
};

// For ToLocale the first row holding a number is the language returned, so 0x14 gives
// NorwegianBokmal and 0x1A gives Croatian.
const TPrimary CPrimaries[] = {
    {QLocale::Arabic, 0x01},     {QLocale::Bulgarian, 0x02},   {QLocale::Catalan, 0x03},
    {QLocale::Chinese, 0x04},    {QLocale::Czech, 0x05},       {QLocale::Danish, 0x06},
    {QLocale::German, 0x07},     {QLocale::Greek, 0x08},       {QLocale::English, 0x09},
    {QLocale::Spanish, 0x0A},    {QLocale::Finnish, 0x0B},     {QLocale::French, 0x0C},
    {QLocale::Hebrew, 0x0D},     {QLocale::Hungarian, 0x0E},   {QLocale::Icelandic, 0x0F},
    {QLocale::Italian, 0x10},    {QLocale::Japanese, 0x11},    {QLocale::Korean, 0x12},
    {QLocale::Dutch, 0x13},      {QLocale::NorwegianBokmal, 0x14}, {QLocale::NorwegianNynorsk, 0x14},
    {QLocale::Polish, 0x15},     {QLocale::Portuguese, 0x16},  {QLocale::Romansh, 0x17},
    {QLocale::Romanian, 0x18},   {QLocale::Russian, 0x19},     {QLocale::Croatian, 0x1A},
    {QLocale::Serbian, 0x1A},    {QLocale::Bosnian, 0x1A},     {QLocale::Slovak, 0x1B},
    {QLocale::Albanian, 0x1C},   {QLocale::Swedish, 0x1D},     {QLocale::Thai, 0x1E},
    {QLocale::Turkish, 0x1F},    {QLocale::Urdu, 0x20},        {QLocale::Indonesian, 0x21},
    {QLocale::Ukrainian, 0x22},  {QLocale::Belarusian, 0x23},  {QLocale::Slovenian, 0x24},
    {QLocale::Estonian, 0x25},   {QLocale::Latvian, 0x26},     {QLocale::Lithuanian, 0x27},
    {QLocale::Tajik, 0x28},      {QLocale::Persian, 0x29},     {QLocale::Vietnamese, 0x2A},
    {QLocale::Armenian, 0x2B},   {QLocale::Azerbaijani, 0x2C}, {QLocale::Basque, 0x2D},
    {QLocale::Macedonian, 0x2F}, {QLocale::Afrikaans, 0x36},   {QLocale::Georgian, 0x37},
    {QLocale::Faroese, 0x38},    {QLocale::Hindi, 0x39},       {QLocale::Maltese, 0x3A},
    {QLocale::Irish, 0x3C},      {QLocale::Malay, 0x3E},       {QLocale::Kazakh, 0x3F},
    {QLocale::Kyrgyz, 0x40},     {QLocale::Swahili, 0x41},     {QLocale::Uzbek, 0x43},
    {QLocale::Tatar, 0x44},      {QLocale::Bengali, 0x45},     {QLocale::Punjabi, 0x46},
    {QLocale::Gujarati, 0x47},   {QLocale::Tamil, 0x49},       {QLocale::Telugu, 0x4A},
    {QLocale::Kannada, 0x4B},    {QLocale::Malayalam, 0x4C},   {QLocale::Marathi, 0x4E},
    {QLocale::Mongolian, 0x50},  {QLocale::Welsh, 0x52},       {QLocale::Khmer, 0x53},
    {QLocale::Lao, 0x54},        {QLocale::Galician, 0x56},
};

// One row of the sub-language table; a Territory of AnyTerritory names no country, and ToLocale
// skips such a row.
struct TSub
{
    QLocale::Language Language;
    QLocale::Territory Territory;
    int Sub;
};

// Sub-languages other than the default 0x01 of the language's main country.
const TSub CSubs[] = {
    {QLocale::Arabic, QLocale::Iraq, 0x02},          {QLocale::Arabic, QLocale::Egypt, 0x03},
    {QLocale::Arabic, QLocale::Libya, 0x04},         {QLocale::Arabic, QLocale::Algeria, 0x05},
    {QLocale::Arabic, QLocale::Morocco, 0x06},       {QLocale::Arabic, QLocale::Tunisia, 0x07},
    {QLocale::Arabic, QLocale::Oman, 0x08},          {QLocale::Arabic, QLocale::Yemen, 0x09},
    {QLocale::Arabic, QLocale::Syria, 0x0A},         {QLocale::Arabic, QLocale::Jordan, 0x0B},
    {QLocale::Arabic, QLocale::Lebanon, 0x0C},       {QLocale::Arabic, QLocale::Kuwait, 0x0D},
    {QLocale::Arabic, QLocale::UnitedArabEmirates, 0x0E}, {QLocale::Arabic, QLocale::Bahrain, 0x0F},
    {QLocale::Arabic, QLocale::Qatar, 0x10},
    {QLocale::Chinese, QLocale::Taiwan, 0x01},       {QLocale::Chinese, QLocale::China, 0x02},
    {QLocale::Chinese, QLocale::HongKong, 0x03},     {QLocale::Chinese, QLocale::Singapore, 0x04},
    {QLocale::Chinese, QLocale::Macao, 0x05},
    {QLocale::German, QLocale::Switzerland, 0x02},   {QLocale::German, QLocale::Austria, 0x03},
    {QLocale::German, QLocale::Luxembourg, 0x04},    {QLocale::German, QLocale::Liechtenstein, 0x05},
    {QLocale::English, QLocale::UnitedKingdom, 0x02}, {QLocale::English, QLocale::Australia, 0x03},
    {QLocale::English, QLocale::Canada, 0x04},       {QLocale::English, QLocale::NewZealand, 0x05},
    {QLocale::English, QLocale::Ireland, 0x06},      {QLocale::English, QLocale::SouthAfrica, 0x07},
    {QLocale::English, QLocale::Jamaica, 0x08},      {QLocale::English, QLocale::Belize, 0x0A},
    {QLocale::English, QLocale::TrinidadAndTobago, 0x0B}, {QLocale::English, QLocale::Zimbabwe, 0x0C},
    {QLocale::English, QLocale::Philippines, 0x0D},  {QLocale::English, QLocale::India, 0x10},
    {QLocale::English, QLocale::Malaysia, 0x11},     {QLocale::English, QLocale::Singapore, 0x12},
    {QLocale::Spanish, QLocale::Mexico, 0x02},       {QLocale::Spanish, QLocale::Spain, 0x03},
    {QLocale::Spanish, QLocale::Guatemala, 0x04},    {QLocale::Spanish, QLocale::CostaRica, 0x05},
    {QLocale::Spanish, QLocale::Panama, 0x06},       {QLocale::Spanish, QLocale::DominicanRepublic, 0x07},
    {QLocale::Spanish, QLocale::Venezuela, 0x08},    {QLocale::Spanish, QLocale::Colombia, 0x09},
    {QLocale::Spanish, QLocale::Peru, 0x0A},         {QLocale::Spanish, QLocale::Argentina, 0x0B},
    {QLocale::Spanish, QLocale::Ecuador, 0x0C},      {QLocale::Spanish, QLocale::Chile, 0x0D},
    {QLocale::Spanish, QLocale::Uruguay, 0x0E},      {QLocale::Spanish, QLocale::Paraguay, 0x0F},
    {QLocale::Spanish, QLocale::Bolivia, 0x10},      {QLocale::Spanish, QLocale::ElSalvador, 0x11},
    {QLocale::Spanish, QLocale::Honduras, 0x12},     {QLocale::Spanish, QLocale::Nicaragua, 0x13},
    {QLocale::Spanish, QLocale::PuertoRico, 0x14},   {QLocale::Spanish, QLocale::UnitedStates, 0x15},
    {QLocale::French, QLocale::Belgium, 0x02},       {QLocale::French, QLocale::Canada, 0x03},
    {QLocale::French, QLocale::Switzerland, 0x04},   {QLocale::French, QLocale::Luxembourg, 0x05},
    {QLocale::French, QLocale::Monaco, 0x06},
    {QLocale::Italian, QLocale::Switzerland, 0x02},
    {QLocale::Dutch, QLocale::Belgium, 0x02},
    {QLocale::NorwegianNynorsk, QLocale::AnyTerritory, 0x02},
    {QLocale::Portuguese, QLocale::Brazil, 0x01},    {QLocale::Portuguese, QLocale::Portugal, 0x02},
    {QLocale::Swedish, QLocale::Finland, 0x02},
    {QLocale::Croatian, QLocale::Croatia, 0x01},
    {QLocale::Malay, QLocale::Brunei, 0x02},
};

// Serbian is told apart by script alone (Cyrillic 0x03, any other 0x02) and Nynorsk is 0x02,
// before the table is asked; otherwise the row with the same language and territory wins. Chinese
// in a territory the table lacks falls back to its script: Traditional gives 0x01, any other 0x02.
// Any other language without a row gets 0x01.
int SubOf(const QLocale &ALocale)
{
    const QLocale::Language language = ALocale.language();
    if (language == QLocale::Serbian)
        return ALocale.script() == QLocale::CyrillicScript ? 0x03 : 0x02;
    if (language == QLocale::NorwegianNynorsk)
        return 0x02;
    for (const TSub &sub : CSubs) {
        if (sub.Language == language && sub.Territory == ALocale.territory())
            return sub.Sub;
    }
    if (language == QLocale::Chinese)  // a territory of its own: by script
        return ALocale.script() == QLocale::TraditionalChineseScript ? 0x01 : 0x02;
    return 0x01;
}
} // namespace

// Example: German in Austria finds primary 0x07 and sub 0x03, so the result is (0x03 << 10) | 0x07
// = 0x0C07. A language missing from CPrimaries, the C locale among them, gives 0.
int TLanguageIds::FromLocale(const QLocale &ALocale)
{
    for (const TPrimary &primary : CPrimaries) {
        if (primary.Language == ALocale.language())
            return MakeLangID(primary.ID, SubOf(ALocale));
    }
    return 0;
}

int TLanguageIds::UserDefaultLangID()
{
    // QLocale() is the application's default locale, which follows the system's unless
    // QLocale::setDefault changed it.
    return FromLocale(QLocale());
}

// Example: 0x0804 splits into primary 0x04 and sub 0x02, finds Chinese, then its China row, giving
// QLocale(Chinese, China). Without a matching row, as for English sub 0x01, QLocale(language) lets
// Qt choose the language's default territory.
QLocale TLanguageIds::ToLocale(int ALangID)
{
    const int primaryID = PrimaryLangID(ALangID);
    const int subID = SubLangID(ALangID);
    for (const TPrimary &primary : CPrimaries) {
        if (primary.ID != primaryID)
            continue;
        for (const TSub &sub : CSubs) {
            if (sub.Language == primary.Language && sub.Sub == subID && sub.Territory != QLocale::AnyTerritory)
                return QLocale(sub.Language, sub.Territory);
        }
        return QLocale(primary.Language);
    }
    // An unknown primary number, 0 included, gives the C locale.
    return QLocale::c();
}

bool TLanguageIds::FarEastLanguageSupport()
{
    const QLocale::Language language = QLocale().language();
    // Only the language counts, not the script or territory, so Chinese, Japanese and Korean are
    // the only languages that answer true.
    return language == QLocale::Chinese || language == QLocale::Japanese || language == QLocale::Korean;
}

bool TLanguageIds::MiddleEastLanguageSupport()
{
    return QLocale().textDirection() == Qt::RightToLeft;
}
