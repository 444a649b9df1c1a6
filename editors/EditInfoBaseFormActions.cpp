// The record editor's actions, menus and toolbar, and the commands that
// open its companion windows.
#include "editors/EditInfoBaseForm.h"

#include "datafile/services/WorkPageKind.h"
#include "editors/EditInfoAssociatedInfosFrame.h"
#include "editors/SelectContactsForm.h"
#include "foundation/app/AppInfo.h"
#include "foundation/system/HelpUtils.h"
#include "platform/bars/BarAction.h"
#include "platform/bars/BarActionList.h"
#include "records/core/InfoObject.h"
#include "shell/Service.h"
#include "shell/ToolsServices.h"
#include "ui/priority/PriorityMenuManager.h"
#include "ui/folders/SelectCategoriesForm.h"
#include "ui/folders/SelectFolderForm.h"
#include "ui/folders/SelectFoldersForm.h"

#include <QtCore/QEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QToolBar>
// --- actions and bars -----------------------------------------------------------

void TEditInfoBaseForm::CreateActions()
{
    // FActions owns every action. Each action gets an object name, and Act, CreateBars and
    // ConnectActions all find actions later by that name.
    FActions = new TBarActionList(this, QStringLiteral("alMain"));
    // Name is the lookup key for Act. Caption is the shown text, where & marks the mnemonic
    // letter. An empty Shortcut means the action has no key.
    struct TActionDef
    {
        const char *Name;
        const char *Caption;
        QKeySequence Shortcut;
    };
    // Table order does not decide where an action appears; CreateBars does. For example,
    // actFileSaveAndClose takes Ctrl+S while plain Save takes Ctrl+Shift+S.
    const TActionDef defs[] = {
        {"actFileSaveAndClose", "&Save and Close", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"actFileSaveAndNew", "Save and &New", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {"actFileSave", "S&ave", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {"actFileDelete", "&Delete", QKeySequence(Qt::CTRL | Qt::Key_D)},
        {"actEditCopyTo", "&Copy to Group...", QKeySequence()},
        {"actFileClose", "&Close", QKeySequence()},
        {"actEditFolder", "&Owning Groups...", QKeySequence()},
        {"actEditCategory", "&Belong to Categories...", QKeySequence()},
        {"actEditContact", "&Related Contacts...", QKeySequence()},
        {"actViewFirstRecord", "&First", QKeySequence()},
        {"actViewPriorRecord", "&Previous", QKeySequence(Qt::CTRL | Qt::Key_PageUp)},
        {"actViewNextRecord", "&Next", QKeySequence(Qt::CTRL | Qt::Key_PageDown)},
        {"actViewLastRecord", "&Last", QKeySequence()},
        {"actEditAttachFile", "Add &Attachment...", QKeySequence()},
        {"actToolsOptions", "&Options...", QKeySequence()},
        {"actEditAddLinkToFile", "Add File &Link...", QKeySequence()},
        {"actHelpContents", "Help", QKeySequence(Qt::Key_F1)},
    };
    // Each action is parented to FActions and also added to the window, so its shortcut can fire
    // while the window is active.
    for (const TActionDef &def : defs) {
        auto *action = new TBarAction(FActions, QString::fromLatin1(def.Name));
        action->setText(QString::fromUtf8(def.Caption));
        // Only entries that define a key sequence get a shortcut.
        if (!def.Shortcut.isEmpty())
            action->setShortcut(def.Shortcut);
        addAction(action);
    }
}

// Looks an action up by the Latin-1 object name it was given in CreateActions.
TBarAction *TEditInfoBaseForm::Act(const char *AName) const
{
    return FActions->ActionByName(QString::fromLatin1(AName));
}

// Must run after CreateActions, because every menu and toolbar entry is found through Act.
void TEditInfoBaseForm::CreateBars()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("tbMainMenu"));
    // In the item list, "|" becomes a separator. Other names are looked up with Act, and any name
    // that finds no action is skipped silently. The menu is returned so callers can add more to
    // it.
    auto addMenu = [this, bar](const char *AName, const char *ATitle, std::initializer_list<const char *> AItems) {
        QMenu *menu = bar->addMenu(QString::fromUtf8(ATitle));
        menu->setObjectName(QString::fromLatin1(AName));
        for (const char *item : AItems) {
            // Only the first character is tested, so any item that starts with '|' counts as a
            // separator.
            if (item[0] == '|')
                menu->addSeparator();
            else if (TBarAction *action = Act(item))
                menu->addAction(action);
        }
        return menu;
    };
    addMenu("siFile", "&File",
            {"actFileSaveAndClose", "actFileSaveAndNew", "|", "actFileSave", "actFileDelete", "|", "actFileClose"});
    // The Edit menu ends with a separator so the Importance submenu added below stands apart from
    // Copy to Group.
    QMenu *edit = addMenu("siEdit", "&Edit",
                          {"actEditAttachFile", "actEditAddLinkToFile", "|", "actEditContact", "actEditFolder",
                           "actEditCategory", "|", "actEditCopyTo", "|"});
    // This submenu is handed to the priority menu manager in CreatePriorityMenuManager.
    // ConfigActions and ApplyUserRights show or hide it through its menuAction.
    FPriorityMenu = edit->addMenu(QStringLiteral("&Importance"));
    FPriorityMenu->setObjectName(QStringLiteral("siEditPriority"));
    addMenu("siView", "&View", {"actViewFirstRecord", "actViewPriorRecord", "actViewNextRecord", "actViewLastRecord"});
    addMenu("siTools", "&Tools", {"actToolsOptions"});

    // The toolbar is fixed in place and shows text only. Its size hint drives the window's minimum
    // width through FitToolBar.
    FToolBar = addToolBar(QStringLiteral("Toolbar"));
    FToolBar->setObjectName(QStringLiteral("tbMain"));
    FToolBar->setMovable(false);
    FToolBar->setFloatable(false);
    FToolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Turns off the main window's right-click popup, which would otherwise list the toolbar for
    // hiding.
    setContextMenuPolicy(Qt::NoContextMenu);
    // The toolbar uses the same "|" separator convention as the menus.
    for (const char *item : {"actFileSaveAndClose", "actFileSaveAndNew", "|", "actViewFirstRecord",
                             "actViewPriorRecord", "actViewNextRecord", "actViewLastRecord", "|",
                             "actEditAttachFile", "|", "actHelpContents", "|", "actFileClose"}) {
        if (item[0] == '|')
            FToolBar->addSeparator();
        else
            FToolBar->addAction(Act(item));
    }
}

// The on helper wraps a member function in a lambda and drops triggered's checked argument.
// Because this window is the context object, each connection ends when the window is destroyed.
void TEditInfoBaseForm::ConnectActions()
{
    auto on = [this](const char *AName, void (TEditInfoBaseForm::*AHandler)()) {
        connect(Act(AName), &QAction::triggered, this, [this, AHandler] { (this->*AHandler)(); });
    };
    on("actFileSaveAndClose", &TEditInfoBaseForm::SaveAndClose);
    on("actFileSaveAndNew", &TEditInfoBaseForm::SaveAndNew);
    on("actFileSave", &TEditInfoBaseForm::SaveInfo);
    on("actFileDelete", &TEditInfoBaseForm::DeleteRecord);
    on("actEditCopyTo", &TEditInfoBaseForm::CopyTo);
    // Close goes through close(), so closeEvent still runs the unsaved-changes query.
    connect(Act("actFileClose"), &QAction::triggered, this, [this] { close(); });
    on("actEditFolder", &TEditInfoBaseForm::OpenFolders);
    on("actEditCategory", &TEditInfoBaseForm::OpenCategories);
    on("actEditContact", &TEditInfoBaseForm::OpenContacts);
    on("actViewFirstRecord", &TEditInfoBaseForm::GoToFirstRecord);
    on("actViewPriorRecord", &TEditInfoBaseForm::GoToPriorRecord);
    on("actViewNextRecord", &TEditInfoBaseForm::GoToNextRecord);
    on("actViewLastRecord", &TEditInfoBaseForm::GoToLastRecord);
    // The attachment and link commands act on the record object itself and do nothing when no
    // record is loaded.
    connect(Act("actEditAttachFile"), &QAction::triggered, this, [this] {
        if (FInfoObject)
            FInfoObject->InsertAttachFile();
    });
    connect(Act("actEditAddLinkToFile"), &QAction::triggered, this, [this] {
        if (FInfoObject)
            FInfoObject->InsertLinkToFile();
    });
    on("actToolsOptions", &TEditInfoBaseForm::ShowOptions);
    on("actHelpContents", &TEditInfoBaseForm::ShowHelp);
}

// The minimum width is the toolbar's size hint plus 16 pixels, capped at the screen's available
// width. For example, a 700-pixel hint gives 716, but on a screen 600 pixels wide it gives 600.
// The width is set only when it differs from the current one.
void TEditInfoBaseForm::FitToolBar()
{
    int width = FToolBar->sizeHint().width() + 16;
    if (const QScreen *screen = this->screen())
        width = qMin(width, screen->availableGeometry().width());
    if (minimumWidth() != width)
        setMinimumWidth(width);
}

// Reacts to the toolbar's LayoutRequest events, which arrive when actions appear, disappear or are
// relabelled, so the window width keeps up. Qt calls this for the toolbar only while the window is
// installed as its event filter.
bool TEditInfoBaseForm::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (AWatched == FToolBar && AEvent->type() == QEvent::LayoutRequest)
        FitToolBar();
    // Every event is still passed on, so the toolbar does its own layout as usual.
    return TkwBaseMainForm::eventFilter(AWatched, AEvent);
}

// The manager works with the one Importance submenu. Its selection callback reports the editor's
// record class and the loaded record, and gives an empty object list when no record is loaded.
void TEditInfoBaseForm::CreatePriorityMenuManager()
{
    // The editor's own record; the priority chosen is saved with it.
    FPriorityMenuManager = std::make_unique<TPriorityMenuManager>(
        QList<QMenu *>{FPriorityMenu},
        [this](TPrioritySelection &ASelection, bool) {
            // Marks the selection as made of record objects rather than something else.
            ASelection.AreObjects = true;
            ASelection.InfoClass = &GetInfoClass();
            if (FInfoObject)
                ASelection.Objects.append(FInfoObject.get());
        },
        false);
}

// After a language change, captions and action texts are rebuilt through RefreshCaptionAndActions.
void TEditInfoBaseForm::AppLanguageChanged()
{
    RefreshCaptionAndActions();
}

// Sets visibility from what the record class allows: Related Contacts and Importance appear only
// where the class supports them. ApplyUserRights later narrows the same actions further by the
// user's rights.
void TEditInfoBaseForm::ConfigActions()
{
    const TInfoObjectClass &infoClass = GetInfoClass();
    Act("actEditContact")->setVisible(infoClass.AllowSetContacts());
    FPriorityMenu->menuAction()->setVisible(infoClass.AllowSetPriority());
    ApplyDefaultCommentFont();
    // Help and options are there when the program has them.
    Act("actToolsOptions")->setVisible(TService<IOptionsForm>::Registered());
}

// --- companions -----------------------------------------------------------------

void TEditInfoBaseForm::CopyTo()
{
    // Copying needs a stored record, so nothing happens for a new one. The editor's folder is
    // passed to the folder picker.
    if (FInfoObject && !IsNewInfo())
        TSelectFolderForm::ExecuteForCopyInfoTo(FInfoObject.get(), FFolderID, this);
}

// Each companion dialog works on the loaded record and does nothing without one.
void TEditInfoBaseForm::OpenFolders()
{
    if (FInfoObject)
        TSelectFoldersForm::Execute(FInfoObject.get(), this);
}

void TEditInfoBaseForm::OpenCategories()
{
    if (FInfoObject)
        TSelectCategoriesForm::Execute(FInfoObject.get(), this);
}

void TEditInfoBaseForm::OpenContacts()
{
    if (FInfoObject)
        TSelectContactsForm::Execute(FInfoObject.get(), this);
}

void TEditInfoBaseForm::ShowOptions()
{
    // Options opens only if the service is present, and opens on the record work-page kind and
    // this record type's ID.
    if (IOptionsForm *options = TService<IOptionsForm>::Get())
        options->Execute(wpkInfo, GetInfoClass().InfoTypeID(), this);
}

// The frame is found among the children by object name on every call. The result is null when the
// form has no such frame, so every caller checks it.
TEditInfoAssociatedInfosFrame *TEditInfoBaseForm::AssociatedInfosFrame() const
{
    return findChild<TEditInfoAssociatedInfosFrame *>(QStringLiteral("fraContactsCategories"));
}

void TEditInfoBaseForm::RefreshAssociatedInfos()
{
    if (TEditInfoAssociatedInfosFrame *frame = AssociatedInfosFrame())
        frame->Refresh();
}

void TEditInfoBaseForm::ShowHelp()
{
    // Opens the program's help file with an empty topic.
    THelpUtils::ShowHtmlHelpOrTell(TAppInfo::HelpFile(), QString(), this);
}
