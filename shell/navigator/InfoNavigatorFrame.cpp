/*
 * A navigator pane for one record type. Its vertical layout stacks an all-records node in its own
 * tree, a folder tree, an optional filter frame and the customize-view link. SetInfoTypeID loads
 * the record class, filter frame and folders, and restores the last folder chosen from the file
 * options. Choosing a node in either tree first asks the current work page to check and save its
 * data. It then shows all records or one folder's records and clears the other tree's selection,
 * so at most one tree holds a selection. FDisableEvents is a counter that mutes the change
 * handlers while the code itself moves the selection. FLastSelectedNode is the node to return to
 * when leaving the page is refused.
 */
#include "shell/navigator/InfoNavigatorFrame.h"

#include "datafile/options/OptionsNotificationMgr.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "foundation/dialogs/MsgBoxUtils.h"
#include "foundation/options/Options.h"
#include "foundation/widgets/UIUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "persistence/mapping/DomainNotificationMgr.h"
#include "platform/core/Exception.h"
#include "platform/core/NullValues.h"
#include "platform/graphics/Font.h"
#include "records/users/FileOptions.h"
#include "records/types/Folder.h"
#include "records/types/FolderGateway.h"
#include "records/users/GeneralFileOptions.h"
#include "records/core/InfoObject.h"
#include "records/types/InfoTypeMgr.h"
#include "records/users/UserRights.h"
#include "records/users/VxOtherUserDeletedRecordMgr.h"
#include "shell/FolderDialogs.h"
#include "shell/navigator/CustomizeCurrViewLink.h"
#include "shell/infoview/InfoViewBaseForm.h"
#include "shell/navigator/InfoViewFilterFrame.h"
#include "shell/workpage/NavigatorFactory.h"
#include "shell/Service.h"
#include "shell/workpage/WorkPageClass.h"
#include "shell/workpage/WorkPageNavigatorListener.h"
#include "ui/folders/FolderUtils.h"
#include "ui/theme/ImagesForm.h"
#include "platform/graphics/ImageList.h"
#include "ui/KwCreateForm.h"
#include "ui/controls/KwDxPopupMenu.h"
#include "ui/controls/KwPanel.h"

#include <QtCore/QScopeGuard>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

namespace {

// Null when the sole file options object is missing or has no row. Callers then neither store nor
// restore the last folder.
TGeneralFileOptions *NavigatorFileOptions()
{
    TFileOptions *options = TFileOptions::Sole(false);
    return options && options->HasRow() ? options->GeneralFileOptionsObj() : nullptr;
}

// The height a tree needs to show every expanded node.
int NavigatorTreeBestHeight(QTreeWidget *ATree)
{
    // Only rows whose ancestors are all expanded count. The row height starts from the font height
    // plus 4 and is replaced by any measured item rect. For example, 5 shown rows of 20 px with a
    // frame width of 1 give 102.
    int rows = 0;
    int rowHeight = ATree->fontMetrics().height() + 4;
    for (QTreeWidgetItemIterator it(ATree); *it; ++it) {
        bool shown = true;
        for (QTreeWidgetItem *parent = (*it)->parent(); parent; parent = parent->parent())
            shown = shown && parent->isExpanded();
        if (!shown)
            continue;
        ++rows;
        const QRect rect = ATree->visualItemRect(*it);
        if (rect.height() > 0)
            rowHeight = rect.height();
    }
    // The trees never scroll, so the panel must be tall enough for every shown row.
    return rows * rowHeight + 2 * ATree->frameWidth();
}

// Scroll bars are off and editing is off. The panel around the tree is sized to fit it by
// UpdatePanelHeights, and right clicks go to the folder menu through customContextMenuRequested.
QTreeWidget *NewNavigatorTree(QWidget *AParent, const QString &AName)
{
    auto *tree = new QTreeWidget(AParent);
    tree->setObjectName(AName);
    tree->setHeaderHidden(true);
    tree->setColumnCount(1);
    tree->setFrameShape(QFrame::NoFrame);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    tree->setMouseTracking(true);  // hot tracking
    tree->setIndentation(19);
    tree->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tree->setContextMenuPolicy(Qt::CustomContextMenu);
    return tree;
}

// Section style is used for the caption and separator bars, and no skin for the panels that hold
// content. The 4 px margins are changed later for the folder panel.
TKwPanel *NewNavigatorPanel(QWidget *AParent, const QString &AName, bool ASection)
{
    auto *panel = new TKwPanel(AParent);
    panel->setObjectName(AName);
    if (ASection)
        panel->SetOffice2003SectionStyle(true);
    else
        panel->SetNoSkin(true);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(0);
    return panel;
}

void SetNavigatorPanelBorder(TKwPanel *APanel, int ABorder)
{
    APanel->layout()->setContentsMargins(ABorder, ABorder, ABorder, ABorder);
}

} // namespace

// IDs start as the null ID. Observers are attached in AfterConstruction, not here.
TInfoNavigatorFrame::TInfoNavigatorFrame(QWidget *AOwner)
    : TkwBaseFrame(AOwner), FInfoTypeID(NullID), FDefaultFolderID(NullID)
{
    CreateComponents();
}

// Stores the selection only while a record class is set, and undoes each registration made in
// AfterConstruction.
TInfoNavigatorFrame::~TInfoNavigatorFrame()
{
    if (FInfoClass)
        StoreLastSelectedFolder();
    if (TOptionsNotificationMgr *options = TOptionsNotificationMgr::Sole(false))
        options->DetachObserver(this);
    TDomainNotificationMgr &notifications = TDomainNotificationMgr::Sole();
    notifications.InsertNotification(this, TFolder::ClassType(), false);
    notifications.UpdateNotification(this, TFolder::ClassType(), false);
    notifications.DeleteNotification(this, TFolder::ClassType(), false);
    // The trees must not report their clearing.
    ++FDisableEvents;
    FLastSelectedNode = nullptr;
}

void TInfoNavigatorFrame::Register()
{
    // The panel info passed to the creator is ignored.
    TNavigatorFactory::RegisterNavigatorCreator(
        cnkSingleInfoType, [](QWidget *AOwner, const TNavBarPanelInfo &) -> QWidget * {
            return CreateForm<TInfoNavigatorFrame>(AOwner);
        });
}

void TInfoNavigatorFrame::CreateComponents()
{
    setObjectName(QStringLiteral("InfoNavigatorFrame"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    pnlMyInfo = NewNavigatorPanel(this, QStringLiteral("pnlMyInfo"), true);
    pnlMyInfo->setFixedHeight(18);
    pnlMyInfo->SetCaptionAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    pnlAllInfos = NewNavigatorPanel(this, QStringLiteral("pnlAllInfos"), false);
    tvAllInfos = NewNavigatorTree(pnlAllInfos, QStringLiteral("tvAllInfos"));
    tvAllInfos->setRootIsDecorated(false);
    tvAllInfos->setItemsExpandable(false);
    // The all-records tree holds a single node whose data is the all-records folder ID. It is
    // neither decorated nor expandable.
    auto *all = new QTreeWidgetItem(tvAllInfos);
    all->setData(0, Qt::UserRole, TFolderUtils::GetFolderIDOfAllInfos());
    pnlAllInfos->layout()->addWidget(tvAllInfos);

    pnlInfoFolderSepBar = NewNavigatorPanel(this, QStringLiteral("pnlInfoFolderSepBar"), true);
    pnlInfoFolderSepBar->setFixedHeight(1);
    pnlInfoFolder = NewNavigatorPanel(this, QStringLiteral("pnlInfoFolder"), false);
    tvInfoFolder = NewNavigatorTree(pnlInfoFolder, QStringLiteral("tvInfoFolder"));
    tvInfoFolder->setRootIsDecorated(false);
    // Only the folder tree can start a drag.
    tvInfoFolder->setDragEnabled(true);
    // Both trees take folders dragged within the folder tree and records
    // dragged from a record list.
    for (QTreeWidget *tree : {tvAllInfos, tvInfoFolder}) {
        tree->setAcceptDrops(true);
        tree->viewport()->setAcceptDrops(true);
    }
    pnlInfoFolder->layout()->addWidget(tvInfoFolder);

    pnlFilterSepBar = NewNavigatorPanel(this, QStringLiteral("pnlFilterSepBar"), true);
    pnlFilterSepBar->setFixedHeight(1);
    // The filter panels stay hidden until ReplaceFilterFrame finds a filter frame class for the
    // record type.
    pnlFilterSepBar->hide();
    pnlFilter = NewNavigatorPanel(this, QStringLiteral("pnlFilter"), false);
    pnlFilter->hide();

    pnlLinksSepBar = NewNavigatorPanel(this, QStringLiteral("pnlLinksSepBar"), true);
    pnlLinksSepBar->setFixedHeight(1);
    pnlLinks = NewNavigatorPanel(this, QStringLiteral("pnlLinks"), false);
    lblCustomizeCurrView = NewCustomizeCurrViewLink(pnlLinks);
    connect(lblCustomizeCurrView, &QPushButton::clicked, this, [this] { LinkActivated(); });

    connect(tvAllInfos, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *ACurrent, QTreeWidgetItem *) { AllInfosChanged(ACurrent); });
    connect(tvInfoFolder, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *ACurrent, QTreeWidgetItem *) { InfoFolderChanged(ACurrent); });
    // The viewport filters feed drags and right clicks to eventFilter. The folder menu pops up
    // only when a menu with an inner menu is set. Expanding or collapsing changes the number of
    // shown rows, so the panel heights are recomputed.
    for (QTreeWidget *tree : {tvAllInfos, tvInfoFolder}) {
        tree->viewport()->installEventFilter(this);
        connect(tree, &QTreeWidget::customContextMenuRequested, this, [this, tree](const QPoint &APos) {
            if (FFolderPopupMenu && FFolderPopupMenu->DxPopupMenu())
                FFolderPopupMenu->DxPopupMenu()->popup(tree->viewport()->mapToGlobal(APos));
        });
        connect(tree, &QTreeWidget::itemExpanded, this, [this] { UpdatePanelHeights(); });
        connect(tree, &QTreeWidget::itemCollapsed, this, [this] { UpdatePanelHeights(); });
    }
    ArrangeCtrls();
}

void TInfoNavigatorFrame::AfterConstruction()
{
    // Registrations here pair with the ones undone in the destructor. The language and font calls
    // set the texts and the heights that depend on them.
    TkwBaseFrame::AfterConstruction();
    if (TOptionsNotificationMgr *options = TOptionsNotificationMgr::Sole(false))
        options->AttachObserver(this);
    TDomainNotificationMgr &notifications = TDomainNotificationMgr::Sole();
    notifications.InsertNotification(this, TFolder::ClassType(), true);
    notifications.UpdateNotification(this, TFolder::ClassType(), true);
    notifications.DeleteNotification(this, TFolder::ClassType(), true);
    // Folders are dragged only by users who may edit them.
    if (!TUserRights::CanEditGroup())
        tvInfoFolder->setDragEnabled(false);
    AppLanguageChanged();
    ApplyFonts();
}

// --- layout ------------------------------------------------------------------

void TInfoNavigatorFrame::ArrangeCtrls()
{
    // Rebuilds the layout from scratch. Deleting a layout item leaves its widget alive and
    // parented to the frame, so the hidden panels simply drop out of the stack.
    auto *box = static_cast<QVBoxLayout *>(layout());
    while (box->count() > 0)
        delete box->takeAt(0);
    if (FInfoTypesCtrl)
        box->addWidget(FInfoTypesCtrl);
    box->addWidget(pnlMyInfo);
    box->addWidget(pnlAllInfos);
    // The separator bar's hidden flag stands for the folder panel, since UpdateFolderPanel sets
    // both together. isHidden is used rather than isVisible so this works before the frame is
    // shown.
    const bool folders = !pnlInfoFolderSepBar->isHidden();
    if (folders) {
        box->addWidget(pnlInfoFolderSepBar);
        box->addWidget(pnlInfoFolder);
    }
    if (!pnlFilterSepBar->isHidden()) {
        box->addWidget(pnlFilterSepBar);
        box->addWidget(pnlFilter);
    }
    box->addWidget(pnlLinksSepBar);
    box->addWidget(pnlLinks);
    box->addStretch(1);
}

// A control set earlier stays parented to the frame but leaves the layout. Null leaves no control
// at the top.
void TInfoNavigatorFrame::SetInfoTypesCtrl(QWidget *AControl)
{
    FInfoTypesCtrl = AControl;
    if (AControl)
        AControl->setParent(this);
    ArrangeCtrls();
}

void TInfoNavigatorFrame::UpdatePanelHeights()
{
    const auto margins = [](TKwPanel *APanel) {
        const QMargins m = APanel->layout()->contentsMargins();
        return m.top() + m.bottom();
    };
    // Each panel's fixed height is its tree's best height (or the link's size hint) plus the
    // panel's top and bottom margins.
    pnlAllInfos->setFixedHeight(NavigatorTreeBestHeight(tvAllInfos) + margins(pnlAllInfos));
    pnlInfoFolder->setFixedHeight(NavigatorTreeBestHeight(tvInfoFolder) + margins(pnlInfoFolder));
    pnlLinks->setFixedHeight(lblCustomizeCurrView->sizeHint().height() + margins(pnlLinks));
}

void TInfoNavigatorFrame::ApplyFonts()
{
    // Without an options object the trees keep their font, but the heights are still recomputed.
    if (TOptions *options = TOptions::Sole(false)) {
        TFont font;
        options->GetFolderFont(font);
        tvAllInfos->setFont(font.ToQFont());
        tvInfoFolder->setFont(font.ToQFont());
    }
    UpdatePanelHeights();
}

void TInfoNavigatorFrame::OptionsModified(TOptionsKinds AModifiedOptionsKinds)
{
    if (AModifiedOptionsKinds.Contains(okFont))
        ApplyFonts();
}

void TInfoNavigatorFrame::AppLanguageChanged()
{
    // Texts depend on the record class, so nothing is renamed before one is set.
    if (FInfoClass) {
        if (QTreeWidgetItem *node = TFolderUtils::FindNode(tvInfoFolder, FDefaultFolderID))
            node->setText(0, TInfoTypeMgr::GetDefaultFolderName(*FInfoClass));
        SetCaptions();
        TInfoViewBaseForm *page = CurrInfoViewPage();
        // The caption comes from the all-records node when it is current, or else from the
        // selected folder. It goes to the work page only when that page shows this record class.
        QTreeWidgetItem *selected = tvAllInfos->currentItem() ? tvAllInfos->currentItem() : SelectedFolderNode();
        if (page && page->InfoClass() == FInfoClass && selected && FListener)
            FListener->SetWorkPageCaption(selected->text(0));
    }
    UpdatePanelHeights();
}

void TInfoNavigatorFrame::SetCaptions()
{
    // Needs FInfoClass to be set. The selected-state pixmap is added only when the image list has
    // that image.
    QTreeWidgetItem *all = tvAllInfos->topLevelItem(0);
    all->setText(0, FInfoClass->TitleOfAll());
    if (const TImagesForm *images = TImagesForm::Current(); images && images->ilSmallMain) {
        QIcon icon = images->ilSmallMain->Icon(FInfoClass->ImageIndexOfAll());
        if (images->ilSmallMain->HasImage(FInfoClass->SelectedIndexOfAll()))
            icon.addPixmap(images->ilSmallMain->Pixmap(FInfoClass->SelectedIndexOfAll()), QIcon::Selected);
        all->setIcon(0, icon);
    }
    pnlMyInfo->SetCaption(QLatin1Char(' ') + FInfoClass->TitleOfMyInfos());
}

void TInfoNavigatorFrame::SetFolderPopupMenu(TkwDxPopupMenu *AMenu)
{
    FFolderPopupMenu = AMenu;
}

// --- binding -----------------------------------------------------------------

TInfoViewBaseForm *TInfoNavigatorFrame::CurrInfoViewPage() const
{
    return FListener ? qobject_cast<TInfoViewBaseForm *>(FListener->GetCurrWorkPage()) : nullptr;
}

QTreeWidgetItem *TInfoNavigatorFrame::SelectedFolderNode() const
{
    // Null when the folder panel is hidden or when the current item is not also selected.
    if (pnlInfoFolder->isHidden())
        return nullptr;
    QTreeWidgetItem *node = tvInfoFolder->currentItem();
    return node && node->isSelected() ? node : nullptr;
}

void TInfoNavigatorFrame::StoreLastSelectedFolder()
{
    // Stores the null ID for the all-records node or the folder's key. With neither selected, the
    // stored value is left as it was.
    TGeneralFileOptions *options = NavigatorFileOptions();
    if (!options || !FInfoClass)
        return;
    QTreeWidgetItem *all = tvAllInfos->currentItem();
    if (all && all->isSelected())
        options->SetInfoViewLastSelectedFolderID(*FInfoClass, NullID);
    else if (QTreeWidgetItem *folder = SelectedFolderNode())
        options->SetInfoViewLastSelectedFolderID(*FInfoClass, TFolderUtils::NodeID(folder));
}

void TInfoNavigatorFrame::SetInfoTypeID(int AInfoTypeID)
{
    // The guard lowers the counter on every return path, so the trees' change handlers stay muted
    // until the end.
    ++FDisableEvents;
    const auto enableEvents = qScopeGuard([this] { --FDisableEvents; });
    // Stored before FInfoClass changes, because the stored value is keyed by the current class. An
    // unknown type returns after this, leaving the old class and trees in place.
    if (FInfoClass)
        StoreLastSelectedFolder();
    TInfoTypeMgr *types = TInfoTypeMgr::Sole();
    const TInfoObjectClass *infoClass = types->GetInfoClass(AInfoTypeID);
    if (!infoClass)
        return;
    FInfoTypeID = AInfoTypeID;
    FInfoClass = infoClass;
    FDefaultFolderID = types->GetDefaultFolderID(AInfoTypeID);
    ReplaceFilterFrame();
    SetCaptions();
    FillFolderTree();

    // The last folder is restored only when the folder panel is shown. A null ID or a folder that
    // no longer exists leaves the all-records node selected.
    if (!pnlInfoFolder->isHidden()) {
        const TGeneralFileOptions *options = NavigatorFileOptions();
        const int last = options ? options->GetInfoViewLastSelectedFolderID(*FInfoClass) : NullID;
        if (QTreeWidgetItem *node = last == NullID ? nullptr : TFolderUtils::FindNode(tvInfoFolder, last)) {
            tvInfoFolder->setCurrentItem(node);
            node->setSelected(true);
        }
    }
    // Whichever tree ends up with the selection, the other is cleared and FLastSelectedNode
    // follows it.
    if (QTreeWidgetItem *folder = SelectedFolderNode()) {
        tvAllInfos->setCurrentItem(nullptr);
        tvAllInfos->clearSelection();
        FLastSelectedNode = folder;
        tvInfoFolder->scrollToItem(folder);
    } else {
        SelectAllInfosNode();
        if (tvInfoFolder->topLevelItemCount() > 0)
            tvInfoFolder->scrollToItem(tvInfoFolder->topLevelItem(0));
    }
    UpdateTabOrder();
}

void TInfoNavigatorFrame::SelectAllInfosNode()
{
    tvInfoFolder->setCurrentItem(nullptr);
    tvInfoFolder->clearSelection();
    QTreeWidgetItem *all = tvAllInfos->topLevelItem(0);
    tvAllInfos->setCurrentItem(all);
    all->setSelected(true);
    FLastSelectedNode = all;
}

void TInfoNavigatorFrame::ReplaceFilterFrame()
{
    // The old filter frame is deleted even when the new type has none. The panel is then hidden
    // together with its separator bar.
    delete FInfoViewFilterFrame;
    FInfoViewFilterFrame = nullptr;
    const TInfoViewFilterFrameClass frameClass = TInfoViewFilterFrame::GetInfoViewFilterFrameClass(*FInfoClass);
    if (frameClass)
        FInfoViewFilterFrame = frameClass(pnlFilter);
    pnlFilterSepBar->setVisible(FInfoViewFilterFrame != nullptr);
    pnlFilter->setVisible(FInfoViewFilterFrame != nullptr);
    if (!FInfoViewFilterFrame)
        return;
    pnlFilter->layout()->addWidget(FInfoViewFilterFrame);
    const QMargins margins = pnlFilter->layout()->contentsMargins();
    // The panel height is fixed from the frame's best height plus the panel margins.
    pnlFilter->setFixedHeight(FInfoViewFilterFrame->GetBestFixHeight() + margins.top() + margins.bottom());
    FInfoViewFilterFrame->SetShowInNavigator(true);
    // Filter changes reach the current page only when it shows this record class.
    FInfoViewFilterFrame->SetOnFilterChanged([this](const QString &AFilterSQL) {
        if (TInfoViewBaseForm *page = CurrInfoViewPage(); page && page->InfoClass() == FInfoClass)
            page->SetInfoViewBaseFilter(AFilterSQL);
    });
    FInfoViewFilterFrame->show();
}

void TInfoNavigatorFrame::FillFolderTree()
{
    // Cleared before refilling, since the node it points to may belong to the old tree.
    FLastSelectedNode = nullptr;
    tvInfoFolder->setUpdatesEnabled(false);
    TFolderUtils::FillFolderList(FInfoTypeID, tvInfoFolder, false, false, true);
    tvInfoFolder->expandAll();
    tvInfoFolder->setUpdatesEnabled(true);
    UpdateFolderPanel();
}

void TInfoNavigatorFrame::UpdateFolderPanel()
{
    bool nested = false;
    // Root decoration and the thinner 2 px border appear only when some top-level folder has
    // children.
    for (int i = 0; i < tvInfoFolder->topLevelItemCount() && !nested; ++i)
        nested = tvInfoFolder->topLevelItem(i)->childCount() > 0;
    tvInfoFolder->setRootIsDecorated(nested);
    SetNavigatorPanelBorder(pnlInfoFolder, nested ? 2 : 4);
    // With the default folder alone there is nothing to choose.
    int count = 0;
    // Counting stops at two. For example, a tree holding only the default folder counts 1, so the
    // folder panel is hidden and the all-records node is selected.
    for (QTreeWidgetItemIterator it(tvInfoFolder); *it && count < 2; ++it)
        ++count;
    const bool show = count > 1;
    pnlInfoFolderSepBar->setVisible(show);
    pnlInfoFolder->setVisible(show);
    if (!show) {
        tvInfoFolder->setCurrentItem(nullptr);
        tvInfoFolder->clearSelection();
        QTreeWidgetItem *all = tvAllInfos->currentItem();
        if (!all || !all->isSelected())
            SelectAllInfosNode();
    }
    ArrangeCtrls();
    UpdatePanelHeights();
}

void TInfoNavigatorFrame::UpdateTabOrder()
{
    // The tree that holds the selection comes first in the tab order.
    if (SelectedFolderNode())
        QWidget::setTabOrder(tvInfoFolder, tvAllInfos);
    else
        QWidget::setTabOrder(tvAllInfos, tvInfoFolder);
}

// --- selection ---------------------------------------------------------------

bool TInfoNavigatorFrame::CanLeaveCurrentPage()
{
    // Without a listener there is no page data to guard. A failed check keeps its message in
    // FErrMsg for RestoreLastSelection.
    if (!FListener)
        return true;
    FErrMsg.clear();
    if (FListener->CheckCurrWorkPageData(FErrMsg)) {
        FListener->SaveCurrWorkPageData();
        return true;
    }
    // The restore is queued so it runs after the tree has finished handling the change that called
    // this.
    QMetaObject::invokeMethod(this, [this] { RestoreLastSelection(); }, Qt::QueuedConnection);
    return false;
}

void TInfoNavigatorFrame::RestoreLastSelection()
{
    // The inner block ends the guard before the message box opens, so events are live again while
    // it shows.
    ++FDisableEvents;
    {
        const auto enableEvents = qScopeGuard([this] { --FDisableEvents; });
        if (FLastSelectedNode) {
            QTreeWidget *tree = FLastSelectedNode->treeWidget();
            QTreeWidget *other = tree == tvAllInfos ? tvInfoFolder : tvAllInfos;
            tree->setCurrentItem(FLastSelectedNode);
            FLastSelectedNode->setSelected(true);
            tree->setFocus();
            other->setCurrentItem(nullptr);
            other->clearSelection();
        }
    }
    if (!FErrMsg.isEmpty())
        TMsgBoxUtils::ShowInfo(FErrMsg, this);
}

void TInfoNavigatorFrame::AllInfosChanged(QTreeWidgetItem *ACurrent)
{
    // A null current item comes from clearing a tree and is ignored. When leaving is refused, the
    // queued restore puts the old node back.
    if (FDisableEvents > 0 || !ACurrent)
        return;
    if (CanLeaveCurrentPage()) {
        if (TInfoViewBaseForm *page = CurrInfoViewPage()) {
            ++FDisableEvents;
            tvInfoFolder->setCurrentItem(nullptr);
            tvInfoFolder->clearSelection();
            --FDisableEvents;
            // FLastSelectedNode moves only when a page exists to show the records.
            TUIUtils::DoBusy([page] { page->ShowAllInfos(); });
            FListener->SetWorkPageCaption(ACurrent->text(0));
            FLastSelectedNode = ACurrent;
        }
    }
    UpdateTabOrder();
}

void TInfoNavigatorFrame::InfoFolderChanged(QTreeWidgetItem *ACurrent)
{
    // Same steps as AllInfosChanged, but for one folder's records.
    if (FDisableEvents > 0 || !ACurrent)
        return;
    if (CanLeaveCurrentPage()) {
        if (TInfoViewBaseForm *page = CurrInfoViewPage()) {
            ++FDisableEvents;
            tvAllInfos->setCurrentItem(nullptr);
            tvAllInfos->clearSelection();
            --FDisableEvents;
            const int folderID = TFolderUtils::NodeID(ACurrent);
            TUIUtils::DoBusy([page, folderID] { page->ShowInfos(folderID); });
            FListener->SetWorkPageCaption(ACurrent->text(0));
            FLastSelectedNode = ACurrent;
        }
        // The deleted-folder check is queued so it runs after the page shows the folder.
        QMetaObject::invokeMethod(this, [this] { CheckSelectedFolderDeleted(); }, Qt::QueuedConnection);
    }
    UpdateTabOrder();
}

void TInfoNavigatorFrame::CheckSelectedFolderDeleted()
{
    QTreeWidgetItem *node = SelectedFolderNode();
    TVxDBFileBase *file = TVxDBFileBase::Sole(false);
    // Runs only in network mode, where another user may have deleted the selected folder.
    if (!node || !file || !file->NetworkMode())
        return;
    const int folderID = TFolderUtils::NodeID(node);
    if (!TVxOtherUserDeletedRecordMgr::RecordHasDeletedByOtherUser(TFolder::ClassType(), folderID, false))
        return;
    // The check's exception is swallowed, and the folder's nodes are removed either way.
    try {
        TVxOtherUserDeletedRecordMgr::CheckIfRecordDeletedByOtherUser(TFolder::ClassType(), folderID, false, false);
    } catch (const Exception &) {
    }
    RemoveFolderNodes({folderID});
}

bool TInfoNavigatorFrame::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    // Drag events for both viewports go to HandleDragEvent first. Events it handles are consumed.
    if (AWatched == tvInfoFolder->viewport() && HandleDragEvent(tvInfoFolder, AEvent))
        return true;
    if (AWatched == tvAllInfos->viewport() && HandleDragEvent(tvAllInfos, AEvent))
        return true;
    // A right click selects the folder under the mouse before its menu opens.
    if (AEvent->type() == QEvent::MouseButtonPress && AWatched == tvInfoFolder->viewport()) {
        auto *mouse = static_cast<QMouseEvent *>(AEvent);
        // Only a press of the right button alone moves the current folder.
        if (mouse->buttons() == Qt::RightButton)
            if (QTreeWidgetItem *node = tvInfoFolder->itemAt(mouse->position().toPoint()))
                tvInfoFolder->setCurrentItem(node);
    }
    return TkwBaseFrame::eventFilter(AWatched, AEvent);
}

void TInfoNavigatorFrame::LinkActivated()
{
    if (TInfoViewBaseForm *page = CurrInfoViewPage())
        page->CustomizeCurrView();
}

// --- pages -------------------------------------------------------------------

void TInfoNavigatorFrame::ShowWorkPage()
{
    // Nothing happens without a record class, a listener or a page class for the class.
    if (!FInfoClass || !FListener)
        return;
    const TWorkPageClass *pageClass = TInfoViewBaseForm::GetInfoViewForm(*FInfoClass);
    if (!pageClass)
        return;
    // The prepared page gets the record class and the current selection. It is activated even when
    // it is not a record list form.
    auto *page = qobject_cast<TInfoViewBaseForm *>(FListener->PrepareWorkPage(*pageClass));
    if (page) {
        page->SetInfoClass(FInfoClass);
        QTreeWidgetItem *all = tvAllInfos->currentItem();
        if (all && all->isSelected()) {
            TUIUtils::DoBusy([page] { page->ShowAllInfos(); });
            FListener->SetWorkPageCaption(all->text(0));
        } else if (QTreeWidgetItem *folder = SelectedFolderNode()) {
            const int folderID = TFolderUtils::NodeID(folder);
            TUIUtils::DoBusy([page, folderID] { page->ShowInfos(folderID); });
            FListener->SetWorkPageCaption(folder->text(0));
        }
    }
    FListener->ActivateWorkPage();
}

void TInfoNavigatorFrame::ShowWorkPage(TWorkPageKind /*AWorkPageKind*/, int /*AInfoTypeID*/)
{
    // The kind and type are ignored, since this pane has one record type of its own.
    ShowWorkPage();
}

void TInfoNavigatorFrame::GetCurrWorkPageInfo(TWorkPageKind &AWorkPageKind, int &AInfoTypeID)
{
    // Always reports a record page of this pane's type.
    AWorkPageKind = wpkInfo;
    AInfoTypeID = FInfoTypeID;
}

int TInfoNavigatorFrame::GetSelectedFolderID()
{
    QTreeWidgetItem *folder = SelectedFolderNode();
    // The null ID also covers the all-records node and a hidden folder panel.
    return folder ? TFolderUtils::NodeID(folder) : NullID;
}

void TInfoNavigatorFrame::RefreshNavigator()
{
    if (!FInfoClass)
        return;
    // Reloads through SetInfoTypeID and keeps the selection when it can.
    const int before = GetSelectedFolderID();
    SetInfoTypeID(FInfoTypeID);
    // The page is shown again only when the selected folder changed and the listener's active
    // navigator is this pane or contains it.
    if (GetSelectedFolderID() == before || !FListener)
        return;
    // This pane, or the multi-type pane it is embedded in, is the active one.
    auto *active = dynamic_cast<QWidget *>(FListener->GetActiveNavigator());
    if (active && (active == this || active->isAncestorOf(this)))
        ShowWorkPage();
}

// --- filter ------------------------------------------------------------------

void TInfoNavigatorFrame::GetFilterInfo(QString &AFilterInfo)
{
    // Without a filter frame the filter info is empty, and SetFilterInfo does nothing.
    AFilterInfo = FInfoViewFilterFrame ? FInfoViewFilterFrame->FilterInfo() : QString();
}

void TInfoNavigatorFrame::SetFilterInfo(const QString &AFilterInfo)
{
    if (FInfoViewFilterFrame)
        FInfoViewFilterFrame->SetFilterInfo(AFilterInfo);
}

void TInfoNavigatorFrame::GetFilterAsSQL(QString &AFilterSQL)
{
    // Without a filter frame the filter SQL is empty.
    AFilterSQL = FInfoViewFilterFrame ? FInfoViewFilterFrame->GetFilterAsSQL() : QString();
}

