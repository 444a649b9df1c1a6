/*
 * Tests the registry through which the data-file layer reaches the main window.
 * TMainWindowServices::Register sets the object that UpdateApplicationTitle, GetAppStatusShower,
 * NavigationPanelCaption and TCalendarTaskPaneDefaults answer from. With null registered, each of
 * them gives a built-in answer; with the recording fake, each one forwards to it. A third test
 * covers TAppSplitUtils' default record type and the options pages it supports.
 */
#include "datafile/services/AppStatusShower.h"
#include "datafile/services/MainWindowServices.h"
#include "foundation/app/AppInfo.h"
#include "persistence/domain/DomainObject.h"

#include <QtCore/QCoreApplication>

#include <gtest/gtest.h>

namespace {

// Implements both interfaces so that GetAppStatusShower can hand out the same object. It counts
// title updates and keeps the last status text shown.
class TRecordingServices : public IMainWindowServices, public IAppStatusShower
{
public:
    IVxDBFileMgrClient *GetDBFileMgrClient() override { return nullptr; }
    IAppStatusShower *GetAppStatusShower() override { return this; }
    void UpdateApplicationTitle() override { ++TitleUpdates; }
    QString GetCalendarTaskPaneDefaultGridViewSetting() override { return QStringLiteral("<Grid/>"); }
    // The "!" suffix shows that the caption came from the registered window rather than from the
    // built-in names.
    QString GetNavigationPanelCaption(const QString &APanelName) override { return APanelName + QStringLiteral("!"); }
    void PostOpenUserManagement() override {}
    void ShowAppStatus(const QString &AText) override { Status = AText; }
    void HideAppStatus() override { Status.clear(); }

    int TitleUpdates = 0;
    QString Status;
};

TEST(MainWindowServicesTest, WithoutMainWindowEveryAnswerIsThatOfAnEmptyProgram)
{
    // The registry is global, so it is cleared first in case an earlier test left a window
    // registered.
    TMainWindowServices::Register(nullptr);
    EXPECT_EQ(GetAppStatusShower(), nullptr);
    UpdateApplicationTitle();  // nothing to do, nothing fails
    // With nothing registered and no file open, the application name stays the bare product name.
    EXPECT_EQ(QCoreApplication::applicationName(), TAppInfo::ProductName());  // no file open
    EXPECT_TRUE(TCalendarTaskPaneDefaults::GetDefaultGridViewSetting().isEmpty());
    // The built-in captions are derived from the panel name, e.g. "pnlNote" gives "Notes" and
    // "pnlPassword" gives "Password Manager".
    EXPECT_EQ(NavigationPanelCaption(QStringLiteral("pnlDiary")), QStringLiteral("Diary"));
    EXPECT_EQ(NavigationPanelCaption(QStringLiteral("pnlNote")), QStringLiteral("Notes"));
    EXPECT_EQ(NavigationPanelCaption(QStringLiteral("pnlPassword")), QStringLiteral("Password Manager"));
}

TEST(MainWindowServicesTest, RegisteredMainWindowAnswers)
{
    TRecordingServices services;
    TMainWindowServices::Register(&services);
    UpdateApplicationTitle();
    GetAppStatusShower()->ShowAppStatus(QStringLiteral("Encrypting"));
    EXPECT_EQ(services.TitleUpdates, 1);
    EXPECT_EQ(services.Status, QStringLiteral("Encrypting"));
    EXPECT_EQ(TCalendarTaskPaneDefaults::GetDefaultGridViewSetting(), QStringLiteral("<Grid/>"));
    EXPECT_EQ(NavigationPanelCaption(QStringLiteral("pnlNote")), QStringLiteral("pnlNote!"));
    // Unregistered before the stack object is destroyed, so no later call reaches a dead pointer.
    TMainWindowServices::Register(nullptr);
}

TEST(AppSplitUtilsTest, TheEditionOffersItsOneRecordTypeAndAllButTwoOptionsPages)
{
    // The default type is null until one is registered, and it is reset to null at the end for
    // other tests.
    EXPECT_EQ(TAppSplitUtils::GetDefaultInfoType(), nullptr);  // before the program registers it
    EXPECT_FALSE(TAppSplitUtils::SupportsInfoType(TDomainObject::ClassType()));
    TAppSplitUtils::RegisterDefaultInfoType(&TDomainObject::ClassType());
    EXPECT_EQ(TAppSplitUtils::GetDefaultInfoType(), &TDomainObject::ClassType());
    EXPECT_TRUE(TAppSplitUtils::SupportsInfoType(TDomainObject::ClassType()));
    TAppSplitUtils::RegisterDefaultInfoType(nullptr);

    // Walks every options page from ostGeneral to ostNetworkEdition. Only the Today and
    // sticky-note pages are unsupported.
    for (int page = ostGeneral; page <= ostNetworkEdition; ++page) {
        const auto subType = static_cast<TOptionsSubType>(page);
        EXPECT_EQ(TAppSplitUtils::SupportsOptionsSubType(subType), subType != ostToday && subType != ostStickyNote)
            << page;
    }
}

} // namespace
