/*
 * Builds and drives the search navigator pane, whose state hangs on FInfoClass. With a record
 * type, the pane shows the location choices and folder tree; without one, it shows the record-type
 * check boxes. CreateComponents only builds the widgets. AfterConstruction attaches the options
 * observer, fills the type combo and picks its first type. A combo edit first passes
 * CanEditInfoType and then InfoTypeChanged, which sets FInfoClass, refills folders or builds the
 * boxes, rearranges the panels and asks FListener for the matching work page. No page is shown
 * until a listener is set.
 */
#include "shell/navigator/AdvancedFindNavigatorFrame.h"

#include "datafile/options/OptionsNotificationMgr.h"
#include "datafile/services/MainWindowServices.h"
#include "datafile/passwords/VxModulePasswords3X.h"
#include "foundation/dialogs/MsgBoxUtils.h"
#include "foundation/options/Options.h"
#include "foundation/widgets/UIUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/core/Format.h"
#include "platform/core/NullValues.h"
#include "platform/editors/CxImageComboBox.h"
#include "platform/graphics/Font.h"
#include "records/notes/Diary.h"
#include "records/secrets/EmailAccount.h"
#include "records/secrets/FTPAccount.h"
#include "records/secrets/FavoriteURL.h"
#include "records/core/InfoObject.h"
#include "records/types/InfoTypeMgr.h"
#include "records/notes/Note.h"
#include "records/secrets/Password.h"
#include "records/secrets/SoftRegCode.h"
#include "shell/InfoClassOf.h"
#include "shell/navigator/CustomizeCurrViewLink.h"
#include "shell/infoview/InfoViewBaseForm.h"
#include "shell/workpage/NavigatorFactory.h"
#include "shell/Service.h"
#include "shell/ToolsServices.h"
#include "shell/workpage/WorkPageClass.h"
#include "shell/workpage/WorkPageNavigatorListener.h"
#include "ui/folders/FolderUtils.h"
#include "ui/theme/ImagesForm.h"
#include "ui/KwCreateForm.h"
#include "ui/controls/KwPanel.h"
#include "ui/controls/KwTreeView.h"
#include "ui/login/LoginModuleForm.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QScopeGuard>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace {
// Receives the warnings logged when no page is registered for the chosen search.
Q_LOGGING_CATEGORY(lcSearchPane, "qab.shell.searchpane")

constexpr int SearchPaneFolderBorder = 4;

// Every panel gets a QVBoxLayout with ABorder on all sides, and later code casts to that layout. A
// separator is a one-pixel-high bar instead of a window-coloured panel.
TKwPanel *NewSearchPanePanel(QWidget *AParent, const QString &AName, bool ASeparator, int ABorder)
{
    auto *panel = new TKwPanel(AParent);
    panel->setObjectName(AName);
    if (ASeparator) {
        panel->SetOffice2003SectionStyle(true);
        panel->setFixedHeight(1);
    } else {
        // The pane is of the window colour throughout.
        panel->SetNoSkin(true);
        QPalette palette = panel->palette();
        // Window takes the Base colour so the panel blends with the frame, which paints its
        // background in Base.
        palette.setColor(QPalette::Window, palette.color(QPalette::Base));
        panel->setPalette(palette);
    }
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(ABorder, ABorder, ABorder, ABorder);
    layout->setSpacing(2);
    return panel;
}

// The protected module a record type belongs to; -1 for none.
int SearchPaneModuleOf(const TInfoObjectClass *AInfoClass)
{
    if (AInfoClass == InfoClassOf<TDiary>())
        return mkDiary;
    if (AInfoClass == InfoClassOf<TNote>())
        return mkNotes;
    // All five secret-record classes share the password manager module.
    for (const TInfoObjectClass *secret : {InfoClassOf<TPassword>(), InfoClassOf<TSoftRegCode>(),
                                           InfoClassOf<TEmailAccount>(), InfoClassOf<TFTPAccount>(),
                                           InfoClassOf<TFavoriteURL>()})
        if (AInfoClass == secret)
            return mkPasswordManager;
    return -1;
}
} // namespace

TAdvancedFindNavigatorFrame::TAdvancedFindNavigatorFrame(QWidget *AOwner)
    : TkwBaseFrame(AOwner)
{
    // Filling the combo and the folders is left to AfterConstruction.
    CreateComponents();
}

TAdvancedFindNavigatorFrame::~TAdvancedFindNavigatorFrame()
{
    // Mirrors the attach in AfterConstruction; the detach happens only when the manager is there.
    if (TOptionsNotificationMgr *options = TOptionsNotificationMgr::Sole(false))
        options->DetachObserver(this);
}

void TAdvancedFindNavigatorFrame::Register()
{
    TNavigatorFactory::RegisterNavigatorCreator(
        cnkAdvancedFind, [](QWidget *AOwner, const TNavBarPanelInfo &) -> QWidget * {
            return CreateForm<TAdvancedFindNavigatorFrame>(AOwner);
        });
}

void TAdvancedFindNavigatorFrame::CreateComponents()
{
    setObjectName(QStringLiteral("AdvancedFindNavigatorFrame"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    pnlOptions = NewSearchPanePanel(this, QStringLiteral("pnlOptions"), false, 4);
    lblInfoType = new QLabel(QStringLiteral("&Look in:"), pnlOptions);
    lblInfoType->setObjectName(QStringLiteral("lblInfoType"));
    cbInfoType = new TcxImageComboBox(pnlOptions);
    cbInfoType->setObjectName(QStringLiteral("cbInfoType"));
    // Shown while no record type is chosen.
    cbInfoType->setPlaceholderText(TVxRSStore::Sole()->GlobalSearchCaption());
    // The buddy lets the "&Look in:" mnemonic move focus to the combo.
    lblInfoType->setBuddy(cbInfoType);
    lblFolders = new QLabel(QStringLiteral("Location:"), pnlOptions);
    lblFolders->setObjectName(QStringLiteral("lblFolders"));
    rbAny = new QRadioButton(QStringLiteral("Unli&mited"), pnlOptions);
    rbAny->setObjectName(QStringLiteral("rbAny"));
    rbAny->setChecked(true);
    rbMemberOf = new QRadioButton(QStringLiteral("&Belonging to:"), pnlOptions);
    rbMemberOf->setObjectName(QStringLiteral("rbMemberOf"));
    // The record-type boxes of the global search take the place of the
    // location choices.
    pnlInfoTypes = new QWidget(pnlOptions);
    pnlInfoTypes->setObjectName(QStringLiteral("pnlInfoTypes"));
    auto *boxes = new QVBoxLayout(pnlInfoTypes);
    boxes->setContentsMargins(2, 0, 2, 0);
    boxes->setSpacing(1);
    // Shown later only by ArrangeCtrls, for the global search once its boxes exist.
    pnlInfoTypes->hide();
    // The cast relies on NewSearchPanePanel giving every panel a QVBoxLayout.
    auto *options = static_cast<QVBoxLayout *>(pnlOptions->layout());
    options->addWidget(lblInfoType);
    options->addWidget(cbInfoType);
    options->addSpacing(6);
    options->addWidget(lblFolders);
    options->addWidget(rbAny);
    options->addWidget(rbMemberOf);
    options->addWidget(pnlInfoTypes);

    // Uses the named border because SizeFoldersPanel adds twice that border to the tree's height.
    pnlFolders = NewSearchPanePanel(this, QStringLiteral("pnlFolders"), false, SearchPaneFolderBorder);
    tvFolders = new TkwTreeView(pnlFolders);
    tvFolders->setObjectName(QStringLiteral("tvFolders"));
    tvFolders->SetNoScroll(true);
    // Several folders can be chosen at once.
    tvFolders->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tvFolders->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvFolders->setRootIsDecorated(false);
    tvFolders->setIndentation(19);
    pnlFolders->layout()->addWidget(tvFolders);

    pnlIncludeSubGroups = NewSearchPanePanel(this, QStringLiteral("pnlIncludeSubGroups"), false, 4);
    cbIncludeSubFolders = new QCheckBox(QStringLiteral("Include su&bgroups"), pnlIncludeSubGroups);
    cbIncludeSubFolders->setObjectName(QStringLiteral("cbIncludeSubFolders"));
    cbIncludeSubFolders->setChecked(true);
    pnlIncludeSubGroups->layout()->addWidget(cbIncludeSubFolders);

    pnlLinksSepBar = NewSearchPanePanel(this, QStringLiteral("pnlLinksSepBar"), true, 0);
    pnlLinks = NewSearchPanePanel(this, QStringLiteral("pnlLinks"), false, 4);
    lblCustomizeCurrView = NewCustomizeCurrViewLink(pnlLinks);

    QWidget::setTabOrder(cbInfoType, rbAny);
    QWidget::setTabOrder(rbAny, rbMemberOf);
    QWidget::setTabOrder(rbMemberOf, tvFolders);
    QWidget::setTabOrder(tvFolders, cbIncludeSubFolders);
    QWidget::setTabOrder(cbIncludeSubFolders, lblCustomizeCurrView);

    // The combo may change only when the current page accepts being left.
    cbInfoType->OnEditing = [this] { return CanEditInfoType(); };
    connect(cbInfoType, &TcxImageComboBox::EditValueChanged, this, [this] {
        // The type chosen again changes nothing.
        if (TInfoTypeMgr::Sole()->GetInfoClass(InfoTypeID()) != FInfoClass)
            InfoTypeChanged();
    });
    connect(rbAny, &QRadioButton::toggled, this, [this] { UpdateEnabling(); });
    connect(rbMemberOf, &QRadioButton::toggled, this, [this] { UpdateEnabling(); });
    // Expanding or collapsing changes the tree's best height, so its panel is resized.
    connect(tvFolders, &QTreeWidget::itemExpanded, this, [this] { SizeFoldersPanel(); });
    connect(tvFolders, &QTreeWidget::itemCollapsed, this, [this] { SizeFoldersPanel(); });
    connect(lblCustomizeCurrView, &QPushButton::clicked, this, [this] { LinkActivated(); });
    // FInfoClass is still null here, so the global-search arrangement shows until
    // AfterConstruction picks a type.
    ArrangeCtrls();
}

void TAdvancedFindNavigatorFrame::AfterConstruction()
{
    TkwBaseFrame::AfterConstruction();
    if (TOptionsNotificationMgr *options = TOptionsNotificationMgr::Sole(false))
        options->AttachObserver(this);
    ApplyLinkFont();
    ApplyFolderFont();
    if (const TImagesForm *images = TImagesForm::Current())
        cbInfoType->SetImages(images->ilSmallMain);
    // On this first fill the combo takes the first offered type.
    FillInfoTypeList();
    rbAny->setChecked(true);
    // With rbAny checked, this disables the tree and the subgroup box.
    UpdateEnabling();
    // The pane stands on the first type until it is asked to show another.
    FInfoClass = TInfoTypeMgr::Sole()->GetInfoClass(InfoTypeID());
    // No offered types leaves FInfoClass null, and the folder tree stays empty.
    if (FInfoClass)
        FillFolders();
    ArrangeCtrls();
}

// --- look --------------------------------------------------------------------

void TAdvancedFindNavigatorFrame::ApplyLinkFont()
{
    QFont font = this->font();
    font.setUnderline(false);
    lblCustomizeCurrView->setFont(font);
}

void TAdvancedFindNavigatorFrame::ApplyFolderFont()
{
    // Without options the tree keeps its font but is still resized.
    if (TOptions *options = TOptions::Sole(false)) {
        TFont font;
        options->GetFolderFont(font);
        tvFolders->setFont(font.ToQFont());
    }
    SizeFoldersPanel();
}

void TAdvancedFindNavigatorFrame::OptionsModified(TOptionsKinds AModifiedOptionsKinds)
{
    // Only font changes concern the pane.
    if (AModifiedOptionsKinds.Contains(okFont))
        ApplyFolderFont();
}

void TAdvancedFindNavigatorFrame::SizeFoldersPanel()
{
    // A best height of 120 gives a panel of 120 + 2 × 4 = 128.
    pnlFolders->setFixedHeight(tvFolders->GetBestHeight() + 2 * SearchPaneFolderBorder);
}

void TAdvancedFindNavigatorFrame::UpdateEnabling()
{
    tvFolders->setEnabled(rbMemberOf->isChecked());
    // The subgroup box follows the tree, so both are off while "Unlimited" is checked.
    cbIncludeSubFolders->setEnabled(tvFolders->isEnabled());
}

void TAdvancedFindNavigatorFrame::ArrangeCtrls()
{
    const bool located = FInfoClass != nullptr;
    // The check-box panel shows only in the global search, and only once boxes exist.
    pnlInfoTypes->setVisible(!located && !FInfoTypeCheckBoxes.isEmpty());
    for (QWidget *control : std::initializer_list<QWidget *>{lblFolders, rbAny, rbMemberOf, pnlFolders,
                                                              pnlIncludeSubGroups, pnlLinksSepBar, pnlLinks})
        control->setVisible(located);
    auto *box = static_cast<QVBoxLayout *>(layout());
    // Only the layout items are deleted, not the widgets. The panels are re-added in a fixed
    // order, and the stretch keeps them at the top.
    while (box->count() > 0)
        delete box->takeAt(0);
    for (QWidget *panel : std::initializer_list<QWidget *>{pnlOptions, pnlFolders, pnlIncludeSubGroups,
                                                            pnlLinksSepBar, pnlLinks})
        box->addWidget(panel);
    box->addStretch(1);
}

// --- record types ------------------------------------------------------------

QList<const TInfoObjectClass *> TAdvancedFindNavigatorFrame::OfferedInfoClasses()
{
    QList<const TInfoObjectClass *> classes;
    // Keeps the work-page order and drops the types TAppSplitUtils does not support.
    for (const TInfoObjectClass *infoClass : GetWorkPageInfoClasses())
        if (TAppSplitUtils::SupportsInfoType(*infoClass))
            classes.append(infoClass);
    return classes;
}

int TAdvancedFindNavigatorFrame::InfoTypeID() const
{
    const QVariant value = cbInfoType->Value();
    // An empty or null combo value reads as NullID.
    return value.isValid() && !value.isNull() ? value.toInt() : NullID;
}

void TAdvancedFindNavigatorFrame::FillInfoTypeList()
{
    // Both values are read before ClearItems empties the combo.
    const bool firstFill = cbInfoType->count() == 0;
    const int current = InfoTypeID();
    // Items come and go without the change event.
    cbInfoType->ClearItems();
    const QList<const TInfoObjectClass *> classes = OfferedInfoClasses();
    for (const TInfoObjectClass *infoClass : classes)
        cbInfoType->AddItem(infoClass->InfoTypePluralName(), infoClass->InfoTypeID(), infoClass->ImageIndex());
    // A refill, such as after a language change, keeps the earlier choice. Only the very first
    // fill picks the first type; a later refill with nothing chosen stays on the global search.
    if (current != NullID)
        cbInfoType->SetValue(current);
    else if (firstFill && !classes.isEmpty())
        cbInfoType->SetValue(classes.first()->InfoTypeID());
}

bool TAdvancedFindNavigatorFrame::CanEditInfoType()
{
    // Without a listener there is no page to protect.
    if (!FListener)
        return true;
    QString errMsg;
    // Valid page data is saved before the switch. Otherwise the message is shown, and the combo
    // edit is refused.
    if (FListener->CheckCurrWorkPageData(errMsg)) {
        FListener->SaveCurrWorkPageData();
        return true;
    }
    TMsgBoxUtils::ShowInfo(errMsg, this);
    return false;
}

void TAdvancedFindNavigatorFrame::InfoTypeChanged()
{
    cbInfoType->hidePopup();
    update();
    FInfoClass = TInfoTypeMgr::Sole()->GetInfoClass(InfoTypeID());
    // The boxes are made on the first switch to the global search.
    if (!FInfoClass)
        CreateInfoTypeCheckBoxes();
    {
        QWidget *mainWindow = window();
        const bool updates = mainWindow->updatesEnabled();
        // Painting is paused while panels are refilled and rearranged. The guard restores the
        // earlier state when the block ends, also on an exception.
        mainWindow->setUpdatesEnabled(false);
        const auto unlock = qScopeGuard([mainWindow, updates] { mainWindow->setUpdatesEnabled(updates); });
        if (FInfoClass) {
            FillFolders();
            // A new type starts again with "Unlimited".
            rbAny->setChecked(true);
            UpdateEnabling();
        }
        ArrangeCtrls();
    }
    // Runs after the rearrangement, so the pane already matches the page it asks for.
    ShowWorkPage();
}

void TAdvancedFindNavigatorFrame::CreateInfoTypeCheckBoxes()
{
    // Built once; later switches keep the user's ticks.
    if (!FInfoTypeCheckBoxes.isEmpty())
        return;
    TVxModulePasswords3X *modules = TVxModulePasswords3X::Sole(false);
    for (const TInfoObjectClass *infoClass : OfferedInfoClasses()) {
        auto *box = new QCheckBox(infoClass->InfoTypePluralName(), pnlInfoTypes);
        box->setObjectName(QStringLiteral("cbInfoType") + QString::number(infoClass->InfoTypeID()));
        const int module = SearchPaneModuleOf(infoClass);
        // A box starts checked unless its module needs a log-in. With no module manager, every box
        // starts checked.
        box->setChecked(module < 0 || !modules || !modules->NeedsLogIn(static_cast<TVxModuleKind>(module)));
        pnlInfoTypes->layout()->addWidget(box);
        const TInfoTypeCheckBox entry{box, infoClass};
        // The entry is captured by value and outlives this loop.
        connect(box, &QCheckBox::clicked, this, [this, entry](bool AChecked) { InfoTypeCheckBoxClicked(entry, AChecked); });
        FInfoTypeCheckBoxes.append(entry);
    }
}

void TAdvancedFindNavigatorFrame::InfoTypeCheckBoxClicked(const TInfoTypeCheckBox &ABox, bool AChecked)
{
    const int module = SearchPaneModuleOf(ABox.InfoClass);
    // Ticking a protected type asks for its log-in, and a failed or cancelled log-in clears the
    // tick again. Unticking never asks.
    if (AChecked && module >= 0 && !TLoginModuleForm::Execute(static_cast<TVxModuleKind>(module), this))
        ABox.Box->setChecked(false);
}

// --- folders -----------------------------------------------------------------

void TAdvancedFindNavigatorFrame::FillFolders()
{
    TFolderUtils::FillFolderList(FInfoClass->InfoTypeID(), tvFolders, false, false, true);
    bool nested = false;
    // The loop stops at the first top-level folder that has children.
    for (int i = 0; i < tvFolders->topLevelItemCount() && !nested; ++i)
        nested = tvFolders->topLevelItem(i)->childCount() > 0;
    // Branch marks show only when some folder is nested.
    tvFolders->setRootIsDecorated(nested);
    // The tree is sized only after everything is expanded, so the panel fits the whole tree.
    tvFolders->expandAll();
    if (tvFolders->topLevelItemCount() > 0)
        tvFolders->scrollToItem(tvFolders->topLevelItem(0));
    SizeFoldersPanel();
}

// --- pages -------------------------------------------------------------------

void TAdvancedFindNavigatorFrame::ShowWorkPage(TWorkPageKind /*AWorkPageKind*/, int AInfoTypeID)
{
    cbInfoType->SetValue(AInfoTypeID);
    // Called directly, so the pane and page are rebuilt even for the type already shown.
    InfoTypeChanged();
}

void TAdvancedFindNavigatorFrame::GetCurrWorkPageInfo(TWorkPageKind &AWorkPageKind, int &AInfoTypeID)
{
    // The kind is always wpkAdvancedFind.
    AWorkPageKind = wpkAdvancedFind;
    AInfoTypeID = InfoTypeID();
}

void TAdvancedFindNavigatorFrame::ShowWorkPage()
{
    if (!FListener)
        return;
    if (FInfoClass) {
        const TWorkPageClass *pageClass = TInfoViewBaseForm::GetInfoViewForm(*FInfoClass);
        // With no list registered, a warning is logged and the current page stays.
        if (!pageClass) {
            qCWarning(lcSearchPane, "No record list is registered for %s", qUtf8Printable(FInfoClass->ClassName()));
            return;
        }
        // If the page is not a record list, the caption is still set and the page activated.
        if (auto *page = qobject_cast<TInfoViewBaseForm *>(FListener->PrepareWorkPage(*pageClass))) {
            page->SetInfoClass(FInfoClass);
            TUIUtils::DoBusy([page] { page->ShowAdvancedFind(); });
        }
        FListener->SetWorkPageCaption(
            Format(TVxRSStore::Sole()->AdvancedFindFmt(), {FInfoClass->InfoTypePluralName()}));
        // Caption first, then activation; the global search below does these the other way round.
        FListener->ActivateWorkPage();
        return;
    }
    IAdvancedFindForms *forms = TService<IAdvancedFindForms>::Get();
    if (!forms) {
        qCWarning(lcSearchPane, "No global search page is registered");
        return;
    }
    FListener->PrepareWorkPage(forms->GlobalSearchResultFormClass());
    FListener->ActivateWorkPage();
    FListener->SetWorkPageCaption(TVxRSStore::Sole()->GlobalSearchCaption());
}

TInfoViewBaseForm *TAdvancedFindNavigatorFrame::CurrInfoViewPage() const
{
    return FListener ? qobject_cast<TInfoViewBaseForm *>(FListener->GetCurrWorkPage()) : nullptr;
}

void TAdvancedFindNavigatorFrame::LinkActivated()
{
    // The link acts only while a record list page is current.
    if (TInfoViewBaseForm *page = CurrInfoViewPage())
        page->CustomizeCurrView();
}

// --- language ----------------------------------------------------------------

void TAdvancedFindNavigatorFrame::AppLanguageChanged()
{
    ApplyLinkFont();
    cbInfoType->setPlaceholderText(TVxRSStore::Sole()->GlobalSearchCaption());
    // Reloads the plural names while keeping the current choice.
    FillInfoTypeList();
    if (FInfoClass) {
        // Only the default folder's node is renamed; other folder names are left as they are.
        const int defaultFolderID = TInfoTypeMgr::Sole()->GetDefaultFolderID(FInfoClass->InfoTypeID());
        if (QTreeWidgetItem *node = TFolderUtils::FindNode(tvFolders, defaultFolderID))
            node->setText(0, TInfoTypeMgr::GetDefaultFolderName(*FInfoClass));
    }
    SizeFoldersPanel();
    // Only the texts change; the ticks are kept.
    for (const TInfoTypeCheckBox &box : std::as_const(FInfoTypeCheckBoxes))
        box.Box->setText(box.InfoClass->InfoTypePluralName());
}
