/*
 * Maps each record priority to its catalogue name and shared image, fills an image combo box with
 * the five, and parses text back. The fill and the parse share GetPriorityName, so the names shown
 * are the names read back.
 */
#include "datafile/picklists/PriorityUtils.h"

#include "datafile/picklists/ImageComboBoxProperties.h"
#include "foundation/widgets/ImagesStore.h"
#include "foundation/strings/VxRSStore.h"

QString TPriorityUtils::GetPriorityName(TVxPriority APriority)
{
    const TVxRSStore *store = TVxRSStore::Sole();
    switch (APriority) {
    case vxpLowest:
        return store->LowestPriorityName();
    case vxpLow:
        return store->LowPriorityName();
    case vxpNormal:
        return store->NormalPriorityName();
    case vxpHigh:
        return store->HighPriorityName();
    case vxpHighest:
        return store->HighestPriorityName();
    }
    // Reached only by a value outside the five enumerators.
    return QString();
}

int TPriorityUtils::GetPriorityImageIndex(TVxPriority APriority)
{
    switch (APriority) {
    case vxpLowest:
        return TImagesStore::ImageIndexOfLowestPriority();
    case vxpLow:
        return TImagesStore::ImageIndexOfLowPriority();
    case vxpNormal:
        return TImagesStore::ImageIndexOfNormalPriority();
    case vxpHigh:
        return TImagesStore::ImageIndexOfHighPriority();
    case vxpHighest:
        return TImagesStore::ImageIndexOfHighestPriority();
    }
    return -1;
}

void TPriorityUtils::FillPriorityList(TImageComboBoxProperties &AItems)
{
    const TImageComboBoxProperties::TUpdateLock lock(AItems);
    AItems.Clear();
    for (int value = vxpLowest; value <= vxpHighest; ++value) {
        const auto priority = static_cast<TVxPriority>(value);
        // The value stored is the int 0 to 4 that the enum holds.
        AItems.Add(GetPriorityName(priority), value, GetPriorityImageIndex(priority));
    }
}

TVxPriority TPriorityUtils::StrToPriority(const QString &AStr)
{
    static const struct {
        TVxPriority Priority;
        const char *EnglishWord;
    } tests[] = {{vxpLowest, "Lowest"}, {vxpLow, "Low"}, {vxpHighest, "Highest"}, {vxpHigh, "High"}};
    for (const auto &test : tests) {
        if (AStr.compare(GetPriorityName(test.Priority), Qt::CaseInsensitive) == 0
            || AStr.contains(QLatin1String(test.EnglishWord), Qt::CaseSensitive))
            return test.Priority;
    }
    return vxpNormal;
}
