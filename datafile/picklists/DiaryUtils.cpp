/*
 * Names the diary's icon kinds and date ranges from the product's string catalogue, sorts the
 * kinds into the weather and mood lists, and reads a kind back from text. The list fill and the
 * parse both go through GetDiaryIconKindName, so the names shown are the names parsed.
 */
#include "datafile/picklists/DiaryUtils.h"

#include "datafile/picklists/ImageComboBoxProperties.h"
#include "foundation/widgets/ImagesStore.h"
#include "foundation/strings/VxRSStore.h"

void TDiaryUtils::FillDiaryIconKindList(TImageComboBoxProperties &AItems, TWeatherOrEmotionKind AKind)
{
    // The clear and every add reach OnChanged as a single notice when the lock ends with the
    // scope.
    const TImageComboBoxProperties::TUpdateLock lock(AItems);
    AItems.Clear();
    // dikGeneral passes both tests, so it heads both lists.
    for (int value = dikGeneral; value <= dikLove; ++value) {
        const bool belongs = AKind == woekWeather ? IsWeatherIconKind(value) : IsEmotionIconKind(value);
        if (belongs)
            AItems.Add(GetDiaryIconKindName(value), value,
                       TImagesStore::ImageIndexOfDiaryIconKind(static_cast<TDiaryIconKind>(value)));
    }
}

QString TDiaryUtils::GetDiaryIconKindName(int AIconKind)
{
    const TVxRSStore *store = TVxRSStore::Sole();
    switch (AIconKind) {
    case dikGeneral:
        return store->DiaryIconKind_General();
    case dikCloudy:
        return store->DiaryIconKind_Cloudy();
    case dikPartlyCloudy:
        return store->DiaryIconKind_PartlyCloudy();
    case dikFine:
        return store->DiaryIconKind_Fine();
    case dikRain:
        return store->DiaryIconKind_Rain();
    case dikSnow:
        return store->DiaryIconKind_Snow();
    case dikHappy:
        return store->DiaryIconKind_Happy();
    case dikSad:
        return store->DiaryIconKind_Sad();
    case dikDoubt:
        return store->DiaryIconKind_Doubt();
    case dikSigh:
        return store->DiaryIconKind_Sigh();
    case dikIdea:
        return store->DiaryIconKind_Idea();
    case dikLove:
        return store->DiaryIconKind_Love();
    // Any other int, such as one read from stored data, gets the empty name.
    default:
        return QString();
    }
}

bool TDiaryUtils::IsWeatherIconKind(int AIconKind)
{
    return AIconKind >= dikGeneral && AIconKind <= dikSnow;
}

bool TDiaryUtils::IsEmotionIconKind(int AIconKind)
{
    return AIconKind == dikGeneral || (AIconKind >= dikHappy && AIconKind <= dikLove);
}

TDiaryIconKind TDiaryUtils::StrToDiaryIconKind(const QString &AStr)
{
    // Partly cloudy comes before cloudy so that its text is not read as
    // the plain cloudy kind.
    static const struct {
        TDiaryIconKind Kind;
        const char *EnglishWord;
        const char *SecondWord;
    } tests[] = {{dikPartlyCloudy, "Partly", "Cloudy"},
                 {dikCloudy, "Cloudy", nullptr},
                 {dikFine, "Fine", nullptr},
                 {dikRain, "Rain", nullptr},
                 {dikSnow, "Snow", nullptr},
                 {dikHappy, "Happy", nullptr},
                 {dikSad, "Sad", nullptr},
                 {dikDoubt, "Doubt", nullptr},
                 {dikSigh, "Sigh", nullptr},
                 {dikIdea, "Idea", nullptr},
                 {dikLove, "Love", nullptr}};
    for (const auto &test : tests) {
        const QString name = GetDiaryIconKindName(test.Kind);
        // The empty check keeps an empty text from matching a kind whose name is empty. Each entry
        // tries its name and then its English words before the next entry is tried, so an earlier
        // entry's word beats a later entry's name.
        if (!name.isEmpty() && AStr.compare(name, Qt::CaseInsensitive) == 0)
            return test.Kind;
        // Letter case counts here: "Rain" gives dikRain, but "rainy" matches no word and, unless
        // it is a catalogue name, ends as dikGeneral.
        if (AStr.contains(QLatin1String(test.EnglishWord), Qt::CaseSensitive)
            && (!test.SecondWord || AStr.contains(QLatin1String(test.SecondWord), Qt::CaseSensitive)))
            return test.Kind;
    }
    // The general kind has no entry, so its own name also ends here.
    return dikGeneral;
}

QString TDiaryUtils::GetDiaryDateRangeKindName(int ADateRangeKind)
{
    const TVxRSStore *store = TVxRSStore::Sole();
    switch (ADateRangeKind) {
    case ddrkAll:
        return store->DiaryDateRangeKind_All();
    case ddrkToday:
        return store->DiaryDateRangeKind_Today();
    case ddrkCurrentMonth:
        return store->DiaryDateRangeKind_CurrentMonth();
    case ddrkCurrentYear:
        return store->DiaryDateRangeKind_CurrentYear();
    case ddrkLast7Days:
        return store->DiaryDateRangeKind_Last7Days();
    case ddrkLast30Days:
        return store->DiaryDateRangeKind_Last30Days();
    // ddrkNone shares this empty name with unknown values.
    default:
        return QString();
    }
}
