/*
 * Holds the main window's service object and the edition's record type as plain pointers that are
 * not owned. Each helper falls back to a windowless answer when no service object is registered.
 * It also builds the application title from the open data file, adding the login user and data
 * source when the file is opened over the network.
 */
#include "datafile/services/MainWindowServices.h"

#include "datafile/users/User.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "foundation/app/AppInfo.h"
#include "foundation/data/DBUtils.h"
#include "foundation/attachments/KwAttachmentUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/core/Exception.h"
#include "platform/core/Format.h"

#include <QtCore/QCoreApplication>

namespace {

IMainWindowServices *g_services = nullptr;
const TDomainClass *g_defaultInfoType = nullptr;

QString ApplicationTitle()
{
    TVxDBFileBase *file = TVxDBFileBase::Sole(false);
    // With no file object, or one without a path, the title is the product name alone.
    if (!file || file->FilePathName().isEmpty())
        return TAppInfo::ProductName();
    const QString fileName = TkwAttachmentUtils::ExtractBareFileName(file->FilePathName());
    QString title = fileName;
    if (file->NetworkMode()) {
        QString userName;
        // A failure reading the login user leaves the name empty, so the title is still built.
        try {
            if (const TUser *user = file->LoginUser())
                userName = user->GetName();
        } catch (const Exception &) {
            // The user's row cannot be read now: the title goes without it.
        }
        title = Format(TVxRSStore::Sole()->ConnectToServerInfoFmt(),
                       {userName, TDBUtils::GenerateDataSource(file->Server(), fileName)});
    }
    // For example, a local file named "Home" gives "Home - " followed by the product name.
    return title + QStringLiteral(" - ") + TAppInfo::ProductName();
}

} // namespace

IMainWindowServices *TMainWindowServices::Get()
{
    return g_services;
}

void TMainWindowServices::Register(IMainWindowServices *AServices)
{
    g_services = AServices;
}

IAppStatusShower *GetAppStatusShower()
{
    return g_services ? g_services->GetAppStatusShower() : nullptr;
}

void UpdateApplicationTitle()
{
    // The name is set before the window is told, so the window reads the new title.
    QCoreApplication::setApplicationName(ApplicationTitle());
    if (g_services)
        g_services->UpdateApplicationTitle();
}

const TDomainClass *TAppSplitUtils::GetDefaultInfoType()
{
    return g_defaultInfoType;
}

bool TAppSplitUtils::SupportsInfoType(const TDomainClass &AInfoType)
{
    // Pointer identity: an equal but different class object, or any class while none is
    // registered, is not supported.
    return g_defaultInfoType == &AInfoType;
}

bool TAppSplitUtils::SupportsOptionsSubType(TOptionsSubType ASubType)
{
    return ASubType != ostToday && ASubType != ostStickyNote;
}

void TAppSplitUtils::RegisterDefaultInfoType(const TDomainClass *AInfoType)
{
    g_defaultInfoType = AInfoType;
}

QString TCalendarTaskPaneDefaults::GetDefaultGridViewSetting()
{
    return g_services ? g_services->GetCalendarTaskPaneDefaultGridViewSetting() : QString();
}

QString NavigationPanelCaption(const QString &APanelName)
{
    // Without a main window, only the three protected panels have captions, in English.
    if (g_services)
        return g_services->GetNavigationPanelCaption(APanelName);
    if (APanelName == QLatin1String("pnlDiary"))
        return QStringLiteral("Diary");
    if (APanelName == QLatin1String("pnlNote"))
        return QStringLiteral("Notes");
    if (APanelName == QLatin1String("pnlPassword"))
        return QStringLiteral("Password Manager");
    return QString();
}
