// The main window's Language menu, its interface styles (skins) and the
// ads of its status bar.
#include "shell/mainform/MainForm.h"

#include "foundation/i18n/KwMultiLang.h"
#include "foundation/app/Local.h"
#include "foundation/options/Options.h"
#include "foundation/text/StrUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/bars/BarAction.h"
#include "platform/bars/BarActionList.h"
#include "platform/core/Format.h"
#include "shell/ConnectedServices.h"
#include "shell/mainform/KwAdControl.h"
#include "shell/Service.h"
#include "ui/theme/KwDxSkins.h"

#include <QtCore/QFileInfo>
#include <QtCore/QScopeGuard>
#include <QtGui/QActionGroup>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

// --- Languages -------------------------------------------------------------------

void TMainForm::BuildLanguageMenu()
{
    // clear() deletes the actions the menu owns, which are all those made by addAction here.
    siToolsLanguage->clear();
    // The exclusive group keeps one language checked at a time.
    auto *group = new QActionGroup(siToolsLanguage);
    group->setExclusive(true);
    TkwMultiLang *languages = TkwMultiLang::Sole();
    // Languages are compared by file name only and ignore case, so a different folder still
    // matches the current file.
    const QString current = QFileInfo(languages->CurrLanguageFileName()).fileName();
    const TLanguageFileInfoDynArray infos = languages->GetLanguageFileInfos();
    for (int index = 0; index < infos.size(); ++index) {
        const QString fileName = QFileInfo(infos.at(index).LanguageFile).fileName();
        QString caption = infos.at(index).LanguageName;
        // A language without a name shows its file's base name; for example, "de.lng" shows "de".
        if (caption.isEmpty())
            caption = QFileInfo(fileName).completeBaseName();
        QAction *item = siToolsLanguage->addAction(caption);
        item->setCheckable(true);
        item->setData(index);
        // The object name carries the file name so LanguageClicked can find which entry to check.
        item->setObjectName(fileName);
        group->addAction(item);
        item->setChecked(fileName.compare(current, Qt::CaseInsensitive) == 0);
        connect(item, &QAction::triggered, this, [this, fileName] { LanguageClicked(fileName); });
    }
    // The menu is hidden when there are no language files.
    siToolsLanguage->menuAction()->setVisible(!infos.isEmpty());
}

void TMainForm::LanguageClicked(const QString &ALanguageFileName)
{
    {
        // BeginLocalize and EndLocalize bracket the translation; the guard calls EndLocalize even
        // when Localize throws.
        BeginLocalize();
        auto done = qScopeGuard([this] { EndLocalize(); });
        // Every open window, this one too, is translated; then
        // AppLanguageChanged rebuilds the menus made from the catalogue.
        TkwMultiLang::Sole()->Localize(ALanguageFileName);
    }
    // After the translation, only the entry whose object name matches the chosen file stays
    // checked.
    for (QAction *item : siToolsLanguage->actions())
        item->setChecked(item->objectName().compare(ALanguageFileName, Qt::CaseInsensitive) == 0);
}

// --- Interface styles --------------------------------------------------------------

void TMainForm::BuildInterfaceStyleMenu(QMenu *AMenu)
{
    AMenu->clear();
    auto *group = new QActionGroup(AMenu);
    group->setExclusive(true);
    const QString active = TKwDxSkins::GetActiveSkinName();
    // The active skin, compared without regard to case, is the checked entry; choosing an entry
    // applies that skin at once.
    for (const QString &name : TKwDxSkins::GetSkinNames()) {
        QAction *item = AMenu->addAction(name);
        item->setCheckable(true);
        group->addAction(item);
        item->setChecked(name.compare(active, Qt::CaseInsensitive) == 0);
        connect(item, &QAction::triggered, this, [name] { TKwDxSkins::SetActiveSkin(name); });
    }
}

// --- Ads -------------------------------------------------------------------------

void TMainForm::CreateAdControls()
{
    // Panel 1 with the rotating ads, panel 2 with the product family's link.
    pnlAds = new QWidget(sbMain);
    pnlAds->setObjectName(QStringLiteral("pnlAds"));
    auto *adsLayout = new QHBoxLayout(pnlAds);
    adsLayout->setContentsMargins(0, 0, 0, 0);
    // The rotating control sits left in a panel whose stretch takes up the spare width.
    AdCtrl1 = new TkwAdControl(pnlAds);
    AdCtrl1->setObjectName(QStringLiteral("AdCtrl1"));
    adsLayout->addWidget(AdCtrl1);
    adsLayout->addStretch(1);
    // Stretch factor 1 lets the panel fill the bar's free width.
    sbMain->addWidget(pnlAds, 1);
    // The inline ads start the rotation; fetched ads join it later.
    QStringList texts;
    QStringList urls;
    QList<int> seconds;
    // Without an ad service the lists stay empty, so the control starts with no ads.
    if (IkwAdCenter *ads = TService<IkwAdCenter>::Get())
        ads->GetInlineAds(texts, urls, seconds);
    AdCtrl1->SetAds(texts, urls, seconds);
    // addPermanentWidget puts the link at the bar's right end, where temporary messages do not
    // cover it.
    AdCtrl2 = new TkwAdControl(sbMain);
    AdCtrl2->setObjectName(QStringLiteral("AdCtrl2"));
    sbMain->addPermanentWidget(AdCtrl2);
    // The layout and colours need both controls, so they come last.
    RelayoutAds();
    ApplyAdColors();
}

void TMainForm::RelayoutAds()
{
    // Returns while the rotating control does not exist.
    if (!AdCtrl1)
        return;
    // Panel 0 keeps its width beside a shown ad, and fills the bar without.
    const bool hasAd = AdCtrl1->HasAd();
    pnlAds->setVisible(hasAd);
    // With an ad, the status text is fixed at 250 pixels; without one, the fixed width is lifted
    // and the minimum reset to 0 so the label can take the bar.
    lblStatusText->setFixedWidth(hasAd ? 250 : QWIDGETSIZE_MAX);
    if (!hasAd)
        lblStatusText->setMinimumWidth(0);
    // The product family's link, in the menu font.
    const QString text = TStrUtils::StripHotkey(
        Format(TVxRSStore::Sole()->VisitSoftwareWebsiteFmt(), {TVxRSStore::Sole()->QuelmarinPIMProductName()}));
    AdCtrl2->SetAd(text, TLocal::Sole()->QuelmarinPIMWebsiteURL(), 300);
    // The width is fitted to the link text as drawn in the menu font.
    AdCtrl2->setFixedWidth(AdCtrl2->GetBestWidth(QApplication::font("QMenu")));
}

void TMainForm::ApplyAdColors()
{
    // Both controls take the status bar's text colour, with red as their second colour.
    const QColor text = sbMain->palette().color(QPalette::WindowText);
    for (TkwAdControl *control : {AdCtrl1, AdCtrl2}) {
        if (control)
            control->SetColors(text, Qt::red);
    }
}

void TMainForm::AddAds(const QStringList &AAdTexts, const QStringList &AAdURLs,
                       const QList<int> &AAdDisplaySecondsArray)
{
    // Ads that arrive after Finalize, or before the controls exist, are dropped.
    if (!AdCtrl1 || FFinalized)
        return;
    AdCtrl1->AddAds(AAdTexts, AAdURLs, AAdDisplaySecondsArray);
    // Relayout shows the panel if these ads are the first ones it has.
    RelayoutAds();
}
