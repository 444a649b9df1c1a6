/*
 * Reads and writes News.ini through a fresh TIniFile on each call, and names item files by ID in
 * the same folder. AddItem and RemoveItem keep one section per item, and Items lists the numbered
 * sections back.
 */
#include "services/news/KwLocalNewsIniFile.h"

#include "platform/core/NullValues.h"
#include "platform/ini/IniFile.h"

#include <QtCore/QFile>

#include <cmath>

namespace {

const QString CNewsGeneralSection = QStringLiteral("General");
const QString CLatestRemoteNewsIDKey = QStringLiteral("LatestRemoteNewsID");
const QString CNewsStartDateKey = QStringLiteral("StartDate");
const QString CNewsEndDateKey = QStringLiteral("EndDate");
// Read when StartDate or EndDate is missing; the header calls this value not set.
constexpr int CNewsNullDayNumber = 3000000;

} // namespace

TkwLocalNewsIniFile::TkwLocalNewsIniFile(const QString &ANewsFolder)
    : FFolder(ANewsFolder)
{
}

QString TkwLocalNewsIniFile::FileName(const QString &ANewsFolder)
{
    // Plain concatenation, so the folder must end with "/".
    return ANewsFolder + QStringLiteral("News.ini");
}

QString TkwLocalNewsIniFile::ItemFile(int AID) const
{
    return FFolder + QString::number(AID) + QStringLiteral(".xml");
}

int TkwLocalNewsIniFile::LatestRemoteNewsID() const
{
    TIniFile ini(FileName(FFolder));
    // A missing file or key gives -1.
    return ini.ReadInteger(CNewsGeneralSection, CLatestRemoteNewsIDKey, -1);
}

void TkwLocalNewsIniFile::SetLatestRemoteNewsID(int AValue)
{
    TIniFile ini(FileName(FFolder));
    ini.WriteInteger(CNewsGeneralSection, CLatestRemoteNewsIDKey, AValue);
}

QList<TkwLocalNewsIniFile::TItem> TkwLocalNewsIniFile::Items() const
{
    TIniFile ini(FileName(FFolder));
    QList<TItem> items;
    for (const QString &section : ini.ReadSections())
    {
        bool isNumber = false;
        // Trimmed, so " 12 " gives 12; a name such as General fails toInt and is skipped.
        const int id = section.trimmed().toInt(&isNumber);
        if (!isNumber)
            continue;
        TItem item;
        item.ID = id;
        item.StartDate = ini.ReadInteger(section, CNewsStartDateKey, CNewsNullDayNumber);
        item.EndDate = ini.ReadInteger(section, CNewsEndDateKey, CNewsNullDayNumber);
        items.append(item);
    }
    return items;
}

void TkwLocalNewsIniFile::AddItem(int AID, TDateTime AStartDate, TDateTime AEndDate)
{
    TIniFile ini(FileName(FFolder));
    const QString section = QString::number(AID);
    // Floored to whole days: 45000.75 is stored as 45000.
    ini.WriteInteger(section, CNewsStartDateKey, static_cast<int>(std::floor(AStartDate)));
    ini.WriteInteger(section, CNewsEndDateKey, static_cast<int>(std::floor(AEndDate)));
}

void TkwLocalNewsIniFile::RemoveItem(int AID)
{
    TIniFile ini(FileName(FFolder));
    // The section is erased even when no item file exists.
    ini.EraseSection(QString::number(AID));
    const QString file = ItemFile(AID);
    if (QFile::exists(file))
        QFile::remove(file);
}
