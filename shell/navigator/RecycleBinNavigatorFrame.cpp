/*
 * Builds the recycle-bin navigator pane: a tree with one node per supported record class (the
 * class pointer is kept in the node's item data), a customize-view link, and a context menu
 * holding the empty action. Every selection change goes through InfoTypeChanged, whether the user
 * makes it or ShowWorkPage does. It asks the listener for the class's list page, switches that
 * page to deleted records and activates it. FDisableEvents is a counter that mutes InfoTypeChanged
 * while the code itself rebuilds or selects nodes; scope guards lower it again even when an
 * exception is thrown.
 */
#include "shell/navigator/RecycleBinNavigatorFrame.h"

#include "datafile/services/MainWindowServices.h"
#include "foundation/dialogs/MsgBoxUtils.h"
#include "foundation/widgets/UIUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/core/Format.h"
#include "platform/core/NullValues.h"
#include "platform/graphics/ImageList.h"
#include "records/core/InfoObject.h"
#include "records/users/UserRights.h"
#include "shell/navigator/CustomizeCurrViewLink.h"
#include "shell/infoview/InfoViewBaseForm.h"
#include "shell/workpage/NavigatorFactory.h"
#include "shell/navigator/RecycleBinManager.h"
#include "shell/workpage/WorkPageClass.h"
#include "shell/workpage/WorkPageNavigatorListener.h"
#include "ui/theme/ImagesForm.h"
#include "ui/KwCreateForm.h"
#include "ui/controls/KwDxPopupMenu.h"
#include "ui/controls/KwPanel.h"
#include "ui/controls/KwTreeView.h"

#include <QtCore/QScopeGuard>
#include <QtGui/QAction>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// Reads back the pointer FillInfoTypes stored as const void* under Qt::UserRole of column 0; a
// null node, or a node without that data, gives nullptr.
const TInfoObjectClass *RecycleBinNodeClass(const QTreeWidgetItem *ANode)
{
    return ANode ? static_cast<const TInfoObjectClass *>(ANode->data(0, Qt::UserRole).value<const void *>())
                 : nullptr;
}

} // namespace

TRecycleBinNavigatorFrame::TRecycleBinNavigatorFrame(QWidget *AOwner) : TkwBaseFrame(AOwner)
{
    CreateComponents();
}

// The counter is raised and never lowered, so any currentItemChanged the tree sends while its
// items are torn down finds InfoTypeChanged returning at once.
TRecycleBinNavigatorFrame::~TRecycleBinNavigatorFrame()
{
    // The tree must not report its clearing.
    ++FDisableEvents;
}

void TRecycleBinNavigatorFrame::Register()
{
    // The creator ignores the TNavBarPanelInfo argument; every recycle-bin pane is built the same
    // way.
    TNavigatorFactory::RegisterNavigatorCreator(
        cnkRecycleBin, [](QWidget *AOwner, const TNavBarPanelInfo &) -> QWidget * {
            return CreateForm<TRecycleBinNavigatorFrame>(AOwner);
        });
}

void TRecycleBinNavigatorFrame::CreateComponents()
{
    setObjectName(QStringLiteral("RecycleBinNavigatorFrame"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    pnlInfoTypes = TKwPanel::NewPaneSection(this, QStringLiteral("pnlInfoTypes"), false);
    tvInfoTypes = new TkwTreeView(pnlInfoTypes);
    tvInfoTypes->setObjectName(QStringLiteral("tvInfoTypes"));
    tvInfoTypes->setFrameShape(QFrame::NoFrame);
    tvInfoTypes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvInfoTypes->setSelectionMode(QAbstractItemView::SingleSelection);
    tvInfoTypes->setRootIsDecorated(false);
    tvInfoTypes->setItemsExpandable(false);
    tvInfoTypes->setIndentation(19);
    tvInfoTypes->setMouseTracking(true);  // hot tracking
    tvInfoTypes->SetNoScroll(true);
    tvInfoTypes->setContextMenuPolicy(Qt::CustomContextMenu);
    // The viewport filter lets eventFilter make a right-clicked node current before the context
    // menu is requested.
    tvInfoTypes->viewport()->installEventFilter(this);
    pnlInfoTypes->layout()->addWidget(tvInfoTypes);

    pnlLinksSepBar = TKwPanel::NewPaneSection(this, QStringLiteral("pnlLinksSepBar"), true);
    pnlLinks = TKwPanel::NewPaneSection(this, QStringLiteral("pnlLinks"), false);
    lblCustomizeCurrView = NewCustomizeCurrViewLink(pnlLinks);
    connect(lblCustomizeCurrView, &QPushButton::clicked, this, [this] { LinkActivated(); });

    actEmptyDeletedInfos = new QAction(QStringLiteral("&Empty Deleted Records"), this);
    actEmptyDeletedInfos->setObjectName(QStringLiteral("actEmptyDeletedInfos"));
    connect(actEmptyDeletedInfos, &QAction::triggered, this, [this] { EmptyDeletedInfos(); });
    pmInfoTypes = new QMenu(this);
    pmInfoTypes->setObjectName(QStringLiteral("pmInfoTypes"));
    pmInfoTypes->addAction(actEmptyDeletedInfos);
    // PopupInfoTypes shows the QMenu through this wrapper, not directly.
    pmInfoTypes2 = new TkwDxPopupMenu(this, QStringLiteral("pmInfoTypes2"));
    pmInfoTypes2->SetDxPopupMenu(pmInfoTypes);

    layout->addWidget(pnlInfoTypes);
    layout->addWidget(pnlLinksSepBar);
    layout->addWidget(pnlLinks);
    // The stretch keeps the sections at the top, at the fixed heights UpdatePanelHeight gives
    // them.
    layout->addStretch(1);

    // The tree is filled before currentItemChanged is connected, so building the nodes never opens
    // a page.
    FillInfoTypes();
    connect(tvInfoTypes, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *ACurrent, QTreeWidgetItem *) { InfoTypeChanged(ACurrent); });
    connect(tvInfoTypes, &QTreeWidget::customContextMenuRequested, this,
            [this](const QPoint &APos) { PopupInfoTypes(APos); });
}

void TRecycleBinNavigatorFrame::AfterConstruction()
{
    TkwBaseFrame::AfterConstruction();
    // The action's state is set before its first use; AppLanguageChanged then sets the titles and
    // the panel heights.
    UpdateEmptyAction();
    AppLanguageChanged();
}

void TRecycleBinNavigatorFrame::FillInfoTypes()
{
    ++FDisableEvents;
    // The guard lowers the counter even if filling throws, so later selections are not muted for
    // good.
    const auto enableEvents = qScopeGuard([this] { --FDisableEvents; });
    tvInfoTypes->clear();
    const TImagesForm *images = TImagesForm::Current();
    for (const TInfoObjectClass *infoClass : GetWorkPageInfoClasses()) {
        // Classes the edition does not support get no node, so the tree can hold fewer nodes than
        // there are classes.
        if (!TAppSplitUtils::SupportsInfoType(*infoClass))
            continue;
        auto *node = new QTreeWidgetItem(tvInfoTypes);
        node->setText(0, infoClass->TitleOfDeleted());
        node->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<const void *>(infoClass)));
        // Without the image form or its small list, nodes show text only.
        if (images && images->ilSmallMain)
            node->setIcon(0, images->ilSmallMain->Icon(infoClass->ImageIndexOfDeleted()));
    }
}

void TRecycleBinNavigatorFrame::UpdatePanelHeight()
{
    const QMargins margins = pnlInfoTypes->layout()->contentsMargins();
    // The panel is fixed to the tree's best height plus the panel margins, so the non-scrolling
    // tree shows every node and the link section sits right below it.
    pnlInfoTypes->setFixedHeight(tvInfoTypes->GetBestHeight() + margins.top() + margins.bottom());
    const QMargins linkMargins = pnlLinks->layout()->contentsMargins();
    pnlLinks->setFixedHeight(lblCustomizeCurrView->sizeHint().height() + linkMargins.top() +
                             linkMargins.bottom());
}

void TRecycleBinNavigatorFrame::AppLanguageChanged()
{
    lblCustomizeCurrView->setFont(font());
    // Titles depend on the language, so each node's text is read again from its class; a node
    // without class data keeps its text.
    for (int i = 0; i < tvInfoTypes->topLevelItemCount(); ++i) {
        QTreeWidgetItem *node = tvInfoTypes->topLevelItem(i);
        if (const TInfoObjectClass *infoClass = RecycleBinNodeClass(node))
            node->setText(0, infoClass->TitleOfDeleted());
    }
    UpdateEmptyAction();
    UpdatePanelHeight();
}

const TInfoObjectClass *TRecycleBinNavigatorFrame::SelectedInfoClass() const
{
    QTreeWidgetItem *node = tvInfoTypes->currentItem();
    // A node that is current but not selected counts as no selection.
    return node && node->isSelected() ? RecycleBinNodeClass(node) : nullptr;
}

void TRecycleBinNavigatorFrame::UpdateEmptyAction()
{
    // The caption follows the selected node; the command needs the right.
    const TInfoObjectClass *infoClass = SelectedInfoClass();
    // With no selection the caption keeps whatever text it had last.
    if (infoClass)
        actEmptyDeletedInfos->setText(
            Format(TVxRSStore::Sole()->EmptyDeletedInfosCaptionFmt(), {infoClass->TitleOfDeleted()}));
    // Enabled only when the user holds the right and a node is selected.
    TUserRights::SetActionsEnabled({actEmptyDeletedInfos}, TUserRights::CanDeleteRecycleBinData() && infoClass,
                                   false);
}

// Selects a node from code without triggering InfoTypeChanged; ShowWorkPage then calls
// InfoTypeChanged itself, so the page is shown once.
void TRecycleBinNavigatorFrame::SelectWithoutEvents(QTreeWidgetItem *ANode)
{
    ++FDisableEvents;
    const auto enableEvents = qScopeGuard([this] { --FDisableEvents; });
    tvInfoTypes->setCurrentItem(ANode);
    // Selection is set explicitly because SelectedInfoClass requires the node to be selected, not
    // just current.
    if (ANode)
        ANode->setSelected(true);
}

void TRecycleBinNavigatorFrame::InfoTypeChanged(QTreeWidgetItem *ANode)
{
    // Muted events, or a null current item such as after the tree is cleared, do nothing at all.
    if (FDisableEvents > 0 || !ANode)
        return;
    // The action is brought up to date even when there is no listener to show a page.
    UpdateEmptyAction();
    const TInfoObjectClass *infoClass = RecycleBinNodeClass(ANode);
    if (!FListener || !infoClass)
        return;
    QWidget *mainWindow = window();
    // Updates are turned off only if they were on, and the guard turns them back on only in that
    // case, so a caller that had already disabled them keeps control.
    const bool locked = mainWindow->updatesEnabled();
    if (locked)
        mainWindow->setUpdatesEnabled(false);
    const auto unlock = qScopeGuard([this, mainWindow, locked] {
        if (locked)
            mainWindow->setUpdatesEnabled(true);
        // Repaints the tree after the main window's updates return, since its selection repaint
        // may have been dropped while they were off.
        tvInfoTypes->viewport()->update();
    });
    // The bin's lists are read-only: there is nothing to check before leaving.
    if (const TWorkPageClass *pageClass = TInfoViewBaseForm::GetInfoViewForm(*infoClass)) {
        // If the prepared page is not a TInfoViewBaseForm, no deleted list is loaded, but the
        // caption is still set and the page activated.
        if (auto *page = qobject_cast<TInfoViewBaseForm *>(FListener->PrepareWorkPage(*pageClass))) {
            page->SetInfoClass(infoClass);
            // Loading the deleted records runs inside the busy indicator.
            TUIUtils::DoBusy([page] { page->ShowDeletedInfos(); });
        }
    }
    // The caption is the node's text, which is the class's TitleOfDeleted.
    FListener->SetWorkPageCaption(ANode->text(0));
    FListener->ActivateWorkPage();
}

void TRecycleBinNavigatorFrame::ShowWorkPage()
{
    QTreeWidgetItem *node = tvInfoTypes->currentItem();
    // Falls back to the first node; in an empty tree node is nullptr and InfoTypeChanged returns
    // early.
    if (!node || !node->isSelected()) {
        node = tvInfoTypes->topLevelItem(0);
        SelectWithoutEvents(node);
    }
    InfoTypeChanged(node);
}

void TRecycleBinNavigatorFrame::ShowWorkPage(TWorkPageKind /*AWorkPageKind*/, int AInfoTypeID)
{
    // NullID, or an ID that no node carries, leaves the current selection as it is.
    if (AInfoTypeID != NullID) {
        for (int i = 0; i < tvInfoTypes->topLevelItemCount(); ++i) {
            QTreeWidgetItem *node = tvInfoTypes->topLevelItem(i);
            const TInfoObjectClass *infoClass = RecycleBinNodeClass(node);
            if (infoClass && infoClass->InfoTypeID() == AInfoTypeID) {
                SelectWithoutEvents(node);
                break;
            }
        }
    }
    ShowWorkPage();
}

void TRecycleBinNavigatorFrame::GetCurrWorkPageInfo(TWorkPageKind &AWorkPageKind, int &AInfoTypeID)
{
    // The kind is always wpkRecycleBin; the ID is NullID when nothing is selected.
    AWorkPageKind = wpkRecycleBin;
    const TInfoObjectClass *infoClass = SelectedInfoClass();
    AInfoTypeID = infoClass ? infoClass->InfoTypeID() : NullID;
}

TInfoViewBaseForm *TRecycleBinNavigatorFrame::CurrInfoViewPage() const
{
    return FListener ? qobject_cast<TInfoViewBaseForm *>(FListener->GetCurrWorkPage()) : nullptr;
}

void TRecycleBinNavigatorFrame::EmptyDeletedInfos()
{
    // Refreshed first so the enabled check below reflects the current selection and rights;
    // without them the command returns silently.
    UpdateEmptyAction();
    const TInfoObjectClass *infoClass = SelectedInfoClass();
    if (!infoClass || !actEmptyDeletedInfos->isEnabled())
        return;
    // No is the default button, so pressing Enter does not empty the bin.
    if (!TMsgBoxUtils::ShowYesNo(Format(TVxRSStore::Sole()->EmptyDeletedInfosPromptFmt(),
                                        {infoClass->TitleOfDeleted()}),
                                 mbrNo, this, MsgBoxStyles({mbsQuestionIcon})))
        return;
    try {
        TUIUtils::DoBusy(true);
        // The guard ends the busy state even when emptying throws, and it does so before the
        // warning is shown, because the guard's scope ends inside the try.
        const auto done = qScopeGuard([] { TUIUtils::DoBusy(false); });
        TRecycleBinManager::EmptyDeletedInfos(infoClass->InfoTypeID());
    } catch (const ERecycleBinNotEmptied &AError) {
        // Only ERecycleBinNotEmptied is caught; any other exception propagates and skips the
        // refresh.
        TMsgBoxUtils::ShowWarning(AError.Message(), this);
    }
    // The view is refreshed after success and after a reported failure alike; a rolled-back
    // emptying leaves its contents unchanged.
    if (FListener)
        FListener->GetCurrWorkPage()->RefreshView();
}

void TRecycleBinNavigatorFrame::LinkActivated()
{
    if (TInfoViewBaseForm *page = CurrInfoViewPage())
        page->CustomizeCurrView();
}

void TRecycleBinNavigatorFrame::PopupInfoTypes(const QPoint &APos)
{
    // A right click on empty space shows no menu.
    if (!tvInfoTypes->itemAt(APos))
        return;
    UpdateEmptyAction();
    const QPoint global = tvInfoTypes->viewport()->mapToGlobal(APos);
    // The request position is in viewport coordinates, so it is mapped from the viewport to global
    // coordinates.
    pmInfoTypes2->Popup(global.x(), global.y());
}

bool TRecycleBinNavigatorFrame::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    // A right click selects the node under the mouse before its menu opens.
    if (AEvent->type() == QEvent::MouseButtonPress && AWatched == tvInfoTypes->viewport()) {
        auto *mouse = static_cast<QMouseEvent *>(AEvent);
        // Only a press of the right button alone counts. Making the node current sends
        // currentItemChanged, so its page is shown before the menu opens.
        if (mouse->buttons() == Qt::RightButton)
            if (QTreeWidgetItem *node = tvInfoTypes->itemAt(mouse->position().toPoint()))
                tvInfoTypes->setCurrentItem(node);
    }
    // The press is not consumed; the tree still handles it normally.
    return TkwBaseFrame::eventFilter(AWatched, AEvent);
}
