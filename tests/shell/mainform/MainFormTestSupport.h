#pragma once

#include "calendar/ReminderManager.h"
#include "calendar/events/EventsRegistration.h"
#include "calendar/tasks/TasksRegistration.h"
#include "datafile/DataFileLayer.h"
#include "datafile/services/MainWindowServices.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "foundation/options/Options.h"
#include "persistence/connection/CurrConnection.h"
#include "platform/core/NullValues.h"
#include "platform/navbar/NavBar.h"
#include "platform/navbar/NavBarGroup.h"
#include "records/contacts/Contact.h"
#include "records/core/InfoObject.h"
#include "records/RecordsLayer.h"
#include "shell/mainform/KwTrayIcon.h"
#include "shell/mainform/MainForm.h"
#include "shell/workpage/NavBarPanelInfo.h"
#include "shell/workpage/NavigatorFactory.h"
#include "shell/workpage/NullWorkPageForm.h"
#include "shell/workpage/WorkPageBaseForm.h"
#include "shell/workpage/WorkPageClass.h"
#include "shell/workpage/WorkPageFactory.h"
#include "shell/workpage/WorkPageNavigator.h"
#include "shell/workpage/WorkPageNavigatorListener.h"
#include "shell/workpage/WorkPageShower.h"
#include "tests/datafile/dbfile/FirebirdDBFileTestSupport.h"
#include "ui/KwCreateForm.h"
#include "ui/KwUiLayer.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// A page whose answer to leaving it the test decides.
class TTestPage : public TWorkPageBaseForm
{
    Q_OBJECT

public:
    using TWorkPageBaseForm::TWorkPageBaseForm;

    bool CloseQuery() override
    {
        ++CloseQueries;
        return AllowClose;
    }

    static const TWorkPageClass &Class()
    {
        static const TWorkPageClass pageClass(QStringLiteral("TTestPage"),
                                              [](QWidget *AOwner) { return CreateForm<TTestPage>(AOwner); });
        return pageClass;
    }

    static inline bool AllowClose = true;
    static inline int CloseQueries = 0;
};

// What the panes of the tests were asked, "<group>:show" or
// "<group>:show <kind> <id>", in order.
inline QStringList &NavigatorCalls()
{
    static QStringList calls;
    return calls;
}

// A navigator pane of a group: shows a TTestPage captioned with the group's
// name. It stands on the kind of page of its group (record lists on their
// record type); ShowWorkPage with a kind and a type records them. OnShow,
// when set, runs before the pane shows its page.
class TTestNavigator : public QWidget, public IWorkPageNavigator, public IWorkPageShower
{
    Q_OBJECT

public:
    TTestNavigator(QWidget *AOwner, const TNavBarPanelInfo &AInfo)
        : QWidget(AOwner)
        , FGroupName(AInfo.PanelName)
    {
        setObjectName(QStringLiteral("TestNavigator"));
        switch (AInfo.CreateNavigatorKind) {
        case cnkToday:
            FKind = wpkToday;
            break;
        case cnkCalendars:
            FKind = wpkCalendar;
            break;
        case cnkAdvancedFind:
            FKind = wpkAdvancedFind;
            break;
        case cnkRecycleBin:
            FKind = wpkRecycleBin;
            break;
        default:
            FKind = wpkInfo;
            FInfoTypeID = AInfo.InfoClass ? AInfo.InfoClass->InfoTypeID() : NullID;
            break;
        }
    }

    IWorkPageNavigatorListener *GetListener() override { return FListener; }
    void SetListener(IWorkPageNavigatorListener *AListener) override { FListener = AListener; }
    void ShowWorkPage() override
    {
        NavigatorCalls() << FGroupName + QStringLiteral(":show");
        if (OnShow) {
            const std::function<void()> onShow = OnShow;  // it may withdraw itself
            onShow();
        }
        if (!FListener)
            return;
        FListener->PrepareWorkPage(PageClass ? *PageClass : TTestPage::Class());
        FListener->ActivateWorkPage();
        FListener->SetWorkPageCaption(FGroupName);
    }
    void ShowWorkPage(TWorkPageKind AWorkPageKind, int AInfoTypeID) override
    {
        NavigatorCalls() << QStringLiteral("%1:show %2 %3").arg(FGroupName).arg(AWorkPageKind).arg(AInfoTypeID);
        if (AWorkPageKind == wpkInfo && AInfoTypeID != NullID)
            FInfoTypeID = AInfoTypeID;
        ShowWorkPage();
    }
    void GetCurrWorkPageInfo(TWorkPageKind &AWorkPageKind, int &AInfoTypeID) override
    {
        AWorkPageKind = FKind;
        AInfoTypeID = FKind == wpkInfo ? FInfoTypeID : NullID;
    }

    static inline std::function<void()> OnShow;
    // The class of the pages shown; TTestPage when none is set.
    static inline const TWorkPageClass *PageClass = nullptr;

private:
    QString FGroupName;
    TWorkPageKind FKind = wpkInfo;
    int FInfoTypeID = NullID;
    IWorkPageNavigatorListener *FListener = nullptr;
};

// Registers the test panes for the kinds given (every kind by default) and
// withdraws them again.
class TTestNavigators
{
public:
    explicit TTestNavigators(std::initializer_list<TCreateNavigatorKind> AKinds = {
                                 cnkSingleInfoType, cnkMultiInfoTypes, cnkCalendars, cnkToday, cnkDiary,
                                 cnkAdvancedFind, cnkRecycleBin})
        : FKinds(AKinds)
    {
        for (TCreateNavigatorKind kind : FKinds)
            TNavigatorFactory::RegisterNavigatorCreator(kind, [](QWidget *AOwner, const TNavBarPanelInfo &AInfo) {
                return new TTestNavigator(AOwner, AInfo);
            });
        NavigatorCalls().clear();
    }
    ~TTestNavigators()
    {
        for (TCreateNavigatorKind kind : FKinds)
            TNavigatorFactory::RegisterNavigatorCreator(kind, {});
        TTestNavigator::OnShow = nullptr;
        TTestNavigator::PageClass = nullptr;
    }

private:
    QList<TCreateNavigatorKind> FKinds;
};

// A tray icon that keeps its balloons, its menu and its click handler, and
// tells whether the desktop has a tray (Available).
class TTestTrayIcon : public IkwTrayIcon
{
public:
    TTestTrayIcon() { Last = this; }
    ~TTestTrayIcon() override
    {
        if (Last == this)
            Last = nullptr;
    }
    QString Identity() const override { return FIdentity; }
    void SetIdentity(const QString &AValue) override { FIdentity = AValue; }
    bool Enabled() const override { return FEnabled; }
    void SetEnabled(bool AValue) override { FEnabled = AValue; }
    QString Hint() const override { return FHint; }
    void SetHint(const QString &AValue) override { FHint = AValue; }
    void SetPopupMenu(QMenu *AMenu) override { PopupMenu = AMenu; }
    bool SupportsBalloonTips() const override { return Balloons; }
    void ShowBalloonTip(const QString &ATitle, const QString &AText, int ASeconds, TBalloonIcon AIcon) override
    {
        Shown << QStringLiteral("%1|%2|%3|%4").arg(ATitle, AText).arg(ASeconds).arg(AIcon);
    }
    void HideBalloonTip() override { Shown << QStringLiteral("hidden"); }
    bool Available() const override { return TrayAvailable; }
    void SetOnClick(TClickHandler AHandler) override { OnClick = std::move(AHandler); }

    QMenu *PopupMenu = nullptr;
    TClickHandler OnClick;

    static inline bool Balloons = true;
    static inline bool TrayAvailable = true;
    static inline QStringList Shown;
    static inline TTestTrayIcon *Last = nullptr;

private:
    QString FIdentity;
    QString FHint;
    bool FEnabled = false;
};

// Makes the main windows of a test use TTestTrayIcon, and goes back to the
// desktop's when it ends.
class TTestTray
{
public:
    TTestTray()
    {
        TkwTrayIcon::SetCreator([](QObject *) { return std::make_unique<TTestTrayIcon>(); });
    }
    ~TTestTray()
    {
        TkwTrayIcon::SetCreator({});
        TTestTrayIcon::Shown.clear();
        TTestTrayIcon::Balloons = true;
        TTestTrayIcon::TrayAvailable = true;
    }
};

// A new data file of the current format for the suite, made as the program
// makes it; every test opens it and gets a new main window over it, which
// closes it again when the test frees the window.
class MainFormTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        TkwUiLayer::Start();
        TFirebirdTestSupport::PrepareEngine();
        RegisterDataFileLayer();
        RegisterRecordsLayer();
        RegisterEvents();
        RegisterTasks();
        RegisterTestCalendars();
        TVxDBFileBase::InstallCurrConnectionProvider();
        TAppSplitUtils::RegisterDefaultInfoType(&TContact::ClassType());
        File() = NewCurrentFormatFile(QStringLiteral("mainform"), QString());
    }

    static void TearDownTestSuite()
    {
        TVxDBFileBase::FreeSole();
        UnregisterRecordsLayer();
        TCalendarServices::Register({});
        SetCurrConnectionProvider({});
        TAppSplitUtils::RegisterDefaultInfoType(nullptr);
        TNullWorkPageForm::Free();
        QFile::remove(File());
    }

    void TearDown() override
    {
        delete FMainForm.data();
        TTestPage::AllowClose = true;
        TTestPage::CloseQueries = 0;
    }

    static QString &File()
    {
        static QString file;
        return file;
    }

    // Opens the suite's file (as the data-file manager does, before it tells
    // the window).
    static void OpenFile() { TVxDBFileBase::Sole()->Open(File(), QString()); }

    TMainForm *NewMainForm()
    {
        FMainForm = CreateForm<TMainForm>();
        return FMainForm;
    }

    TMainForm *Main() const { return FMainForm; }
    TNavBarGroup *Group(const QString &AName) const { return FMainForm->nbMain->GroupByName(AName); }
    QString ActiveGroupName() const
    {
        TNavBarGroup *group = FMainForm->nbMain->ActiveGroup();
        return group ? group->objectName() : QString();
    }

    static int InfoTypeIDOf(const TDomainClass &AClass)
    {
        return static_cast<const TInfoObjectClass &>(AClass).InfoTypeID();
    }

private:
    QPointer<TMainForm> FMainForm;
};
