/*
 * Holds one news item's properties, starting from per-day defaults, and decides whether the item
 * applies to the running program. IsMatch checks the excluded products, the MaxAppVer bound and
 * the date window in turn. MarkAsReaded removes the item's section and file by FID.
 */
#include "services/news/KwNewsEntry.h"

#include "foundation/app/AppInfo.h"
#include "foundation/dates/DateUtils.h"
#include "foundation/app/KwVersionInfo.h"
#include "platform/core/NullValues.h"
#include "services/news/KwLocalNewsIniFile.h"

#include <QtCore/QFileInfo>
#include <QtCore/QStringList>

#include <cmath>

TkwNewsMatchContext TkwNewsMatchContext::ForProgram(TDateTime AToday)
{
    TkwNewsMatchContext context;
    context.Today = AToday;
    // completeBaseName drops the folder and the last extension: "Tool.exe" gives "Tool".
    context.ProgramName = QFileInfo(TAppInfo::ProgramFileName()).completeBaseName();
    const TkwVersionInfo version;
    context.HasVersion = version.VersionInfoAvailable();
    context.MajorVer = version.FileMajorVer();
    context.MinorVer = version.FileMinorVer();
    return context;
}

TkwNewsEntry::TkwNewsEntry(TDateTime AToday, const QString &ANewsFolder)
    : FNewsFolder(ANewsFolder)
{
    SetAsDefault(AToday);
}

void TkwNewsEntry::SetAsDefault(TDateTime AToday)
{
    const QDate day = TDateTimeConv::ToQDate(AToday);
    FNewsKind = nkGeneralNews;
    FExcludeProducts.clear();
    // The day as eight digits with "01" appended, read as an int.
    FID = (day.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("01")).toInt();
    FPublishDate = std::floor(AToday);
    FStartDate = NullDateTime;
    FEndDate = NullDateTime;
    FTitle.clear();
    FContent.clear();
    FURLTitle.clear();
    FURL.clear();
    FRelatedProducts.clear();
    FOriginalPrice.clear();
    FMaxAppVer.clear();
}

bool TkwNewsEntry::RelatesToProduct(const QString &AProductName) const
{
    // Items are matched exactly, case-sensitively and without trimming: "A, B" holds " B" but not
    // "B".
    if (FRelatedProducts.isEmpty())
        return true;
    const QStringList products = FRelatedProducts.split(QLatin1Char(','));
    return products.contains(AProductName);
}

bool TkwNewsEntry::HasDateWindow() const
{
    return !TDateUtils::InvalidDate(FStartDate) && !TDateUtils::InvalidDate(FEndDate);
}

bool TkwNewsEntry::ExcludesProgram(const QString &AProgramName) const
{
    const QStringList items = FExcludeProducts.split(QLatin1Char(','));
    for (const QString &item : items)
    {
        // Each item's last character is dropped before a case-insensitive compare, so "Tool1"
        // excludes the program "tool"; items of one character or none are ignored.
        if (item.size() <= 1)
            continue;
        if (item.left(item.size() - 1).compare(AProgramName, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool TkwNewsEntry::VersionWithinBound(const TkwNewsMatchContext &AContext) const
{
    if (FMaxAppVer.isEmpty() || !AContext.HasVersion)
        return true;
    const QStringList parts = FMaxAppVer.split(QLatin1Char('.'));
    // Only "major.minor" sets a bound; "3" or "3.2.1" sets none.
    if (parts.size() != 2)
        return true;
    const int major = parts.at(0).trimmed().toInt();  // 0 when not a number
    if (major <= 0)
        return true;
    const int minor = parts.at(1).trimmed().toInt();
    // With MaxAppVer "3.2", programs 3.2 and 2.9 pass and 3.3 fails; a minor part that is not a
    // number reads as 0.
    return major > AContext.MajorVer || (major == AContext.MajorVer && minor >= AContext.MinorVer);
}

bool TkwNewsEntry::IsMatch(const TkwNewsMatchContext &AContext) const
{
    if (ExcludesProgram(AContext.ProgramName))
        return false;
    if (!VersionWithinBound(AContext))
        return false;
    if (!HasDateWindow())
        return false;
    const double today = std::floor(AContext.Today);
    // Inclusive at both ends, on whole days.
    return std::floor(FStartDate) <= today && today <= std::floor(FEndDate);
}

void TkwNewsEntry::MarkAsReaded()
{
    TkwLocalNewsIniFile(FNewsFolder).RemoveItem(FID);
}
