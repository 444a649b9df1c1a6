// The Go menu and the New menus, built from the page list, and the
// locate-or-filter box of the toolbar.
#include "shell/mainform/MainForm.h"

#include "foundation/text/StrUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/bars/BarAction.h"
#include "platform/bars/BarActionList.h"
#include "platform/core/Format.h"
#include "platform/core/NullValues.h"
#include "records/core/InfoObject.h"
#include "records/users/UserRights.h"
#include "datafile/services/MainWindowServices.h"
#include "shell/infoview/InfoViewBaseForm.h"

#include <QtCore/QScopeGuard>
#include <QtGui/QKeySequence>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QMenu>

// Rebuilds the Go menu from GetWorkPageKindInfos, with one checkable entry per page kind. Each
// entry's data holds its index in that list so UpdateGotoMenu can match it back, so the menu must
// be rebuilt whenever the list changes.
void TMainForm::BuildGotoMenu()
{
    const QList<QAction *> old = siGoto->actions();
    // Deleting the old actions removes them from the menu and from this window, so a rebuild does
    // not duplicate entries or their shortcuts.
    qDeleteAll(old);
    const TWorkPageKindInfoDynArray pages = GetWorkPageKindInfos();
    const TImageList *images = alMain->Images();
    for (int index = 0; index < pages.size(); ++index) {
        const TWorkPageKindInfo &info = pages.at(index);
        QAction *item = siGoto->addAction(info.WorkPageCaption);
        item->setCheckable(true);
        item->setData(index);
        if (images)
            item->setIcon(images->Icon(info.ImageIndex));
        if (!info.GotoShortCut.isEmpty()) {
            const QKeySequence shortcut(info.GotoShortCut, QKeySequence::PortableText);
            item->setShortcut(shortcut);
            // A key that a command has already (the search page's is the
            // search command's) shows here and stays the command's.
            for (const TBarAction *action : alMain->Actions()) {
                if (action->shortcut() == shortcut)
                    item->setShortcutContext(Qt::WidgetShortcut);
            }
        }
        // info is captured by value because pages is a local copy that ends with this method.
        connect(item, &QAction::triggered, this, [this, info] {
            // Window updates are held off while the page switches; the guard releases them on both
            // return paths, and only if LockWindowUpdate reported taking the lock.
            const bool locked = LockWindowUpdate();
            auto unlock = qScopeGuard([this, locked] {
                if (locked)
                    UnlockWindowUpdate();
            });
            // The advanced-find page is reached through its tools command instead of being shown
            // directly.
            if (info.WorkPageKind == wpkAdvancedFind) {
                Act("actToolsAdvancedFind")->Execute();
                return;
            }
            // A page kind without a record class keeps the record type shown now.
            const int infoTypeID = info.InfoClass ? info.InfoClass->InfoTypeID() : GetCurrInfoTypeID();
            ShowWorkPage(info.WorkPageKind, infoTypeID);
        });
    }
    // Adding the items to the window itself keeps their shortcuts working while the Go menu is
    // closed.
    addActions(siGoto->actions());
}

// With no current page every entry ends unchecked.
void TMainForm::UpdateGotoMenu()
{
    TWorkPageKind kind = wpkInfo;
    int infoTypeID = NullID;
    GetCurrWorkPageInfo(kind, infoTypeID);
    const TWorkPageKindInfoDynArray pages = GetWorkPageKindInfos();
    for (QAction *item : siGoto->actions()) {
        const int index = item->data().toInt();
        bool current = false;
        // The bound check skips an entry whose stored index no longer fits the list.
        if (index >= 0 && index < pages.size() && FCurrWorkPage) {
            const TWorkPageKindInfo &info = pages.at(index);
            // A record list (wpkInfo) must also match the record type; for other kinds the kind
            // alone decides.
            current = info.WorkPageKind == kind
                      && (kind != wpkInfo || (info.InfoClass && info.InfoClass->InfoTypeID() == infoTypeID));
        }
        item->setChecked(current);
    }
}

// Builds one New entry per supported record class in three places: the New submenu, the toolbar's
// drop-down and the tray menu. Each of these entries runs ExecuteNewInfo for that class.
void TMainForm::BuildNewMenus()
{
    for (QMenu *menu : {siActionNew, pmActionInfoInsertToolbar}) {
        const QList<QAction *> items = menu->actions();
        for (QAction *item : items)
            delete item;
    }
    const QList<QAction *> trayItems = pmTrayIcon->actions();
    // Only tray entries marked with the newInfo property are removed; the tray menu's own items
    // stay.
    for (QAction *item : trayItems) {
        if (item->property("newInfo").toBool())
            delete item;
    }
    // Each new entry is inserted before the same first remaining item, so they head the tray menu
    // in class order. With an empty menu they are appended.
    QAction *trayFirst = pmTrayIcon->actions().isEmpty() ? nullptr : pmTrayIcon->actions().first();
    const TImageList *images = alMain->Images();
    for (const TInfoObjectClass *infoClass : GetWorkPageInfoClasses()) {
        if (!infoClass || !TAppSplitUtils::SupportsInfoType(*infoClass))
            continue;
        const QString name = infoClass->InfoTypeName();
        // Hotkey markers are stripped from the type name before it fills the insert caption.
        const QString newCaption = Format(TVxRSStore::Sole()->InsertInfoCaptionFmt(), {TStrUtils::StripHotkey(name)});
        const QKeySequence shortcut(infoClass->NewInfoShortCut(), QKeySequence::PortableText);
        const QIcon icon = images ? images->Icon(infoClass->ImageIndex()) : QIcon();
        const auto open = [this, infoClass] { ExecuteNewInfo(infoClass); };

        QAction *item = siActionNew->addAction(icon, name);
        item->setShortcut(shortcut);
        connect(item, &QAction::triggered, this, open);
        QAction *toolbarItem = pmActionInfoInsertToolbar->addAction(icon, newCaption);
        // The same key as the New menu's entry: shown here, run there.
        toolbarItem->setShortcut(shortcut);
        toolbarItem->setShortcutContext(Qt::WidgetShortcut);
        connect(toolbarItem, &QAction::triggered, this, open);
        auto *trayItem = new QAction(icon, newCaption, pmTrayIcon);
        trayItem->setProperty("newInfo", true);
        connect(trayItem, &QAction::triggered, this, open);
        pmTrayIcon->insertAction(trayFirst, trayItem);
    }
    // The submenu shows only with two or more types and when the user may edit data; with one type
    // it stays hidden.
    siActionNew->menuAction()->setVisible(siActionNew->actions().size() >= 2 && TUserRights::CanEditData());
    // With one type the toolbar shows the single insert button instead of the drop-down, and only
    // if that command is itself visible.
    const bool dropDown = pmActionInfoInsertToolbar->actions().size() >= 2;
    siActionInfoInsertToolbar->setVisible(dropDown);
    itmActionInfoInsertToolbar->setVisible(!dropDown && Act("actActionInfoInsert")->isVisible());
}

// --- Locate or filter ---------------------------------------------------------

void TMainForm::LocateOrFilterTextEdited(const QString &AText)
{
    // This is set while the code itself writes the box, so text set that way does not start a
    // locate or filter.
    if (FSettingLocateOrFilterText)
        return;
    FLocateOrFilterText = AText;
    TInfoViewBaseForm *page = CurrInfoViewPage();
    // Without a list page the box locates.
    ExecuteLocateOrFilter(page ? page->GetLocateOrFilterType() : loftLocate);
}

void TMainForm::ExecuteLocateOrFilter(TLocateOrFilterType AType)
{
    // Checks the chosen command and names the drop-down after it, then applies the stored text to
    // the current list page, if there is one.
    TBarAction *action = Act(AType == loftFilter ? "actEditInfoFilter" : "actEditInfoLocate");
    action->setChecked(true);
    siLocateOrFilter->setText(action->text());
    if (TInfoViewBaseForm *page = CurrInfoViewPage())
        page->LocateOrFilter(AType, FLocateOrFilterText);
}

void TMainForm::ClearLocateOrFilterBox()
{
    SetLocateOrFilterBoxText(QString());
}

void TMainForm::SetLocateOrFilterBoxText(const QString &AText)
{
    // What the box shows is what the commands locate or filter by next.
    FLocateOrFilterText = AText;
    // The flag stays set through both calls, so edit signals they raise are ignored by
    // LocateOrFilterTextEdited. The guard clears it on leaving.
    FSettingLocateOrFilterText = true;
    auto done = qScopeGuard([this] { FSettingLocateOrFilterText = false; });
    // Clearing the selection first keeps a list item from replacing the edit text.
    cbiLocateOrFilterText->setCurrentIndex(-1);
    cbiLocateOrFilterText->setEditText(AText);
}

void TMainForm::UpdateLocateOrFilterMenu()
{
    // Without a list page, locate is the mode shown; only the cancel command of the current mode
    // is visible.
    TInfoViewBaseForm *page = CurrInfoViewPage();
    const bool filter = page && page->GetLocateOrFilterType() == loftFilter;
    Act("actEditInfoLocate")->setChecked(!filter);
    Act("actEditInfoFilter")->setChecked(filter);
    Act("actEditInfoCancelLocate")->setVisible(!filter);
    Act("actEditInfoCancelFilter")->setVisible(filter);
}
