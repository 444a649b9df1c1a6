// What the main window answers to the rest of the program: the change of
// day, the calendar page's view kind, the data file's status prompts in the
// tray icon's balloon, the window's title, the main-window services and a
// switch of the program's language.
#include "shell/mainform/MainForm.h"

#include "foundation/app/AppInfo.h"
#include "foundation/i18n/KwMultiLang.h"
#include "foundation/text/StrUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/bars/BarAction.h"
#include "platform/bars/BarActionList.h"
#include "platform/core/Format.h"
#include "platform/navbar/NavBar.h"
#include "platform/navbar/NavBarGroup.h"
#include "shell/CalendarViewServices.h"
#include "shell/mainform/MainFormEvent.h"
#include "shell/mainform/MainFormModuleConfig.h"
#include "shell/mainform/MainFormPrivate.h"
#include "shell/workpage/WorkPageFactory.h"
#include "shell/taskpane/CalendarTaskPaneFrame.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

// --- Day change, calendar, status, language ----------------------------------------

void TMainForm::DateChanged()
{
    TWorkPageBaseForm *page = GetCurrWorkPage();
    if (page->NeedRefreshViewWhenDateChanges())
        page->RefreshViewWhenDateChanges();
    if (!FWorkPageFactory)
        return;
    for (TWorkPageBaseForm *kept : FWorkPageFactory->CachedPages())
        if (kept != page && kept->NeedRefreshViewWhenDateChanges() && !FPagesBehindTheDay.contains(kept))
            FPagesBehindTheDay.append(kept);
}

void TMainForm::CatchUpWithTheDay(TWorkPageBaseForm *APage)
{
    FPagesBehindTheDay.removeAll(nullptr);
    if (!APage || !FPagesBehindTheDay.removeAll(APage))
        return;
    APage->RefreshViewWhenDateChanges();
}

bool TMainForm::CanProcessDateChangedEventNow()
{
    return GetCurrWorkPage()->CanProcessDateChangedEventNow();
}

void TMainForm::CalendarViewKindChanged(TCalendarViewKind AViewKind)
{
    const char *name = nullptr;
    switch (AViewKind) {
    case cvkDay: name = "actViewCalendarDay"; break;
    case cvkWeek: name = "actViewCalendarWeek"; break;
    case cvkMonth: name = "actViewCalendarMonth"; break;
    case cvkWorkWeek: name = "actViewCalendarWorkWeek"; break;
    case cvkYear: name = "actViewCalendarYear"; break;
    case cvkTimeGrid: name = "actViewCalendarTimeGrid"; break;
    }
    if (!name)
        return;
    if (TBarAction *action = alMain->ActionByName(QString::fromLatin1(name)))
        action->setChecked(true);
    if (FCurrWorkPage && FCurrWorkPage->IsCalendarWorkPage())
        UpdateCalendarPrevNext(AViewKind);
}

void TMainForm::ShowAppStatus(const QString &AText)
{
    if (FTrayIcon && FTrayIcon->SupportsBalloonTips())
        FTrayIcon->ShowBalloonTip(TAppInfo::ProductName(), AText, 30, IkwTrayIcon::biInformation);
}

void TMainForm::HideAppStatus()
{
    if (FTrayIcon && FTrayIcon->SupportsBalloonTips())
        FTrayIcon->HideBalloonTip();
}

void TMainForm::UpdateApplicationTitle()
{
    const QString title = QCoreApplication::applicationName();
    const QString caption = GetCurrWorkPage()->WorkPageCaption();
    setWindowTitle(MainFormPrivate::FileOpen() && !caption.isEmpty() ? title + QStringLiteral(" - ") + caption : title);
    if (FTrayIcon)
        FTrayIcon->SetHint(title);
}

QString TMainForm::GetCalendarTaskPaneDefaultGridViewSetting()
{
    return TCalendarTaskPaneFrame::GetDefaultGridViewSetting();
}

QString TMainForm::GetNavigationPanelCaption(const QString &APanelName)
{
    const TNavBarGroup *group = nbMain->GroupByName(APanelName);
    return group ? group->Caption() : QString();
}

void TMainForm::PostOpenUserManagement()
{
    TMainFormEvent::Post(this, TMainFormEvent::mfOpenUserManagement);
}

void TMainForm::AppLanguageChanged()
{
    nbMain->setFont(font());
    // The switch leaves the list located or filtered as it is: the box goes
    // on showing the text it is by (the translation put the box's chosen
    // letter back in it, and the commands' update below clears it as for a
    // new page).
    const QString locateOrFilterText = FLocateOrFilterText;
    // The page's texts first: the menus rebuilt below (Sort By) take the
    // page's column captions. The switch then leaves the page as it is.
    TkwMultiLang *languages = TkwMultiLang::Sole();
    if (TWorkPageBaseForm *page = GetCurrWorkPage(); page && !languages->IsLocalized(page)) {
        languages->SuppressLocalize(page);
        languages->Localize(page, true, QString());
    }
    ::UpdateApplicationTitle();
    if (TBarAction *website = alMain->ActionByName(QStringLiteral("actHelpVisitSoftwareWebsite")))
        website->setText(Format(TVxRSStore::Sole()->VisitSoftwareWebsiteFmt(), {TAppInfo::ProductName()}));
    SetWorkPageCaption(GetCurrWorkPage()->WorkPageCaption());
    UpdateStatusBarText();
    if (FEventLabelMenuManager)
        FEventLabelMenuManager->AppLanguageChanged();
    if (FTaskLabelMenuManager)
        FTaskLabelMenuManager->AppLanguageChanged();
    // What the toolbar took from its commands when it was made.
    if (siViewInterfaceStyleToolbar)
        siViewInterfaceStyleToolbar->setText(Act("actViewInterfaceStyle")->text());
    cbiLocateOrFilterText->lineEdit()->setPlaceholderText(TStrUtils::StripHotkey(Act("actEditInfoLocate")->text()));
    StripToolbarHotKeys();
    TMainFormModuleConfig::ApplyCaptions(*alMain);
    BuildGotoMenu();
    BuildNewMenus();
    UpdateWorkPageActions();
    if (CurrInfoViewPage())
        SetLocateOrFilterBoxText(locateOrFilterText);
    RelayoutAds();
}
