/*
 * A navigator pane for several record types. A small list of types sits in pnlInfoTypes, which is
 * handed to an embedded TInfoNavigatorFrame, and picking a type switches that embedded pane to it.
 * Register adds a factory creator that builds the pane from a comma-separated list of class names.
 * Switching type first asks the listener to check and save the current work page; if the check
 * fails, the previous selection is restored later and the message shown. FDisableEvents makes
 * InfoTypeChanged ignore programmatic selection changes, and most other members forward to the
 * embedded pane.
 */
#include "shell/navigator/MultiTypesInfoNavigatorFrame.h"

#include "foundation/dialogs/MsgBoxUtils.h"
#include "persistence/domain/DomainClass.h"
#include "platform/graphics/ImageList.h"
#include "records/core/InfoObject.h"
#include "shell/navigator/InfoNavigatorFrame.h"
#include "shell/workpage/NavigatorFactory.h"
#include "shell/workpage/WorkPageNavigatorListener.h"
#include "ui/theme/ImagesForm.h"
#include "ui/KwCreateForm.h"
#include "ui/controls/KwPanel.h"

#include <QtCore/QScopeGuard>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

namespace {

const TInfoObjectClass *MultiTypesNodeClass(const QTreeWidgetItem *ANode)
{
    // The class pointer is stored as const void* in Qt::UserRole; a null node gives null.
    return ANode ? static_cast<const TInfoObjectClass *>(ANode->data(0, Qt::UserRole).value<const void *>())
                 : nullptr;
}

} // namespace

TMultiTypesInfoNavigatorFrame::TMultiTypesInfoNavigatorFrame(QWidget *AOwner) : TkwBaseFrame(AOwner)
{
    setObjectName(QStringLiteral("MultiTypesInfoNavigatorFrame"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The embedded pane is created through CreateForm, owned by this frame, and fills the layout
    // above the type panel.
    FInfoNavigator = CreateForm<TInfoNavigatorFrame>(this);
    layout->addWidget(FInfoNavigator);

    pnlInfoTypes = new TKwPanel(this);
    pnlInfoTypes->setObjectName(QStringLiteral("pnlInfoTypes"));
    pnlInfoTypes->SetNoSkin(true);
    auto *typesLayout = new QVBoxLayout(pnlInfoTypes);
    typesLayout->setContentsMargins(4, 4, 4, 4);
    tvInfoTypes = new QTreeWidget(pnlInfoTypes);
    tvInfoTypes->setObjectName(QStringLiteral("tvInfoTypes"));
    tvInfoTypes->setHeaderHidden(true);
    tvInfoTypes->setRootIsDecorated(false);
    tvInfoTypes->setFrameShape(QFrame::NoFrame);
    // No scroll bars; SizeTypePanel makes the panel tall enough for every row instead.
    tvInfoTypes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tvInfoTypes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    typesLayout->addWidget(tvInfoTypes);
    connect(tvInfoTypes, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *ACurrent, QTreeWidgetItem *) { InfoTypeChanged(ACurrent); });
}

TMultiTypesInfoNavigatorFrame::~TMultiTypesInfoNavigatorFrame()
{
    // From here on InfoTypeChanged returns at once, and the remembered node is dropped before the
    // child widgets are destroyed.
    ++FDisableEvents;
    FLastSelectedNode = nullptr;
}

void TMultiTypesInfoNavigatorFrame::Register()
{
    TNavigatorFactory::RegisterNavigatorCreator(
        cnkMultiInfoTypes, [](QWidget *AOwner, const TNavBarPanelInfo &AInfo) -> QWidget * {
            QList<const TInfoObjectClass *> classes;
            // Example: "A, B" gives the names "A" and "B" after trimming. Empty parts are skipped,
            // and names that do not resolve to a TInfoObjectClass are left out without notice.
            for (const QString &name : AInfo.InfoClassNames.split(u',', Qt::SkipEmptyParts))
                if (const auto *infoClass =
                        dynamic_cast<const TInfoObjectClass *>(TDomainClassRegistry::Find(name.trimmed())))
                    classes.append(infoClass);
            auto *pane = CreateForm<TMultiTypesInfoNavigatorFrame>(AOwner);
            pane->Initialize(classes);
            return pane;
        });
}

void TMultiTypesInfoNavigatorFrame::Initialize(const QList<const TInfoObjectClass *> &AInfoClasses)
{
    // Raised while the list is rebuilt, so clear() and the new rows never switch types.
    ++FDisableEvents;
    tvInfoTypes->clear();
    const TImagesForm *images = TImagesForm::Current();
    for (const TInfoObjectClass *infoClass : AInfoClasses) {
        auto *node = new QTreeWidgetItem(tvInfoTypes);
        node->setText(0, infoClass->InfoTypePluralName());
        node->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<const void *>(infoClass)));
        // Icons are set only when the current images form and its small image list exist.
        if (images && images->ilSmallMain)
            node->setIcon(0, images->ilSmallMain->Icon(infoClass->ImageIndex()));
    }
    --FDisableEvents;
    SizeTypePanel();
    // The embedded pane receives the type panel to place within its own layout.
    FInfoNavigator->SetInfoTypesCtrl(pnlInfoTypes);
    if (QTreeWidgetItem *first = tvInfoTypes->topLevelItem(0)) {
        // The counter is back at zero, so this change emits currentItemChanged and InfoTypeChanged
        // can run through the signal.
        tvInfoTypes->setCurrentItem(first);
        // Without a listener the change handler binds it alone.
        if (FLastSelectedNode != first)
            InfoTypeChanged(first);
    }
}

void TMultiTypesInfoNavigatorFrame::SizeTypePanel()
{
    int height = 0;
    for (int i = 0; i < tvInfoTypes->topLevelItemCount(); ++i) {
        const int row = tvInfoTypes->visualItemRect(tvInfoTypes->topLevelItem(i)).height();
        // Rows not yet laid out report height 0 and are estimated as the font height plus 4;
        // example: three such rows with a font height of 16 give 60.
        height += row > 0 ? row : tvInfoTypes->fontMetrics().height() + 4;
    }
    const QMargins margins = pnlInfoTypes->layout()->contentsMargins();
    // Example: rows totalling 60, plus 4 + 4 margins and a zero frame width for NoFrame, give a
    // fixed height of 68.
    pnlInfoTypes->setFixedHeight(height + margins.top() + margins.bottom() + 2 * tvInfoTypes->frameWidth());
}

void TMultiTypesInfoNavigatorFrame::InfoTypeChanged(QTreeWidgetItem *ACurrent)
{
    // Ignored while the counter is raised or when nothing is current.
    if (FDisableEvents > 0 || !ACurrent)
        return;
    IWorkPageNavigatorListener *listener = FInfoNavigator->GetListener();
    if (listener) {
        FErrMsg.clear();
        if (!listener->CheckCurrWorkPageData(FErrMsg)) {
            // The restore is queued, so the current item is not changed again from inside its own
            // change signal; FLastSelectedNode keeps the previous node for it.
            QMetaObject::invokeMethod(this, [this] { RestoreLastSelection(); }, Qt::QueuedConnection);
            return;
        }
        // Current page data is saved before the embedded pane switches type.
        listener->SaveCurrWorkPageData();
    }
    if (const TInfoObjectClass *infoClass = MultiTypesNodeClass(ACurrent)) {
        QWidget *mainWindow = window();
        // The main window stops repainting during the switch; the guard turns repainting back on
        // when the block ends.
        mainWindow->setUpdatesEnabled(false);
        const auto unlock = qScopeGuard([mainWindow] { mainWindow->setUpdatesEnabled(true); });
        FInfoNavigator->SetInfoTypeID(infoClass->InfoTypeID());
        // Without a listener the type is set but no work page is shown.
        if (listener)
            FInfoNavigator->ShowWorkPage();
    }
    tvInfoTypes->viewport()->update();
    // The node is remembered even when it carries no class.
    FLastSelectedNode = ACurrent;
}

void TMultiTypesInfoNavigatorFrame::RestoreLastSelection()
{
    if (FLastSelectedNode) {
        // Selecting under the raised counter keeps the handler from running the check again.
        ++FDisableEvents;
        tvInfoTypes->setCurrentItem(FLastSelectedNode);
        --FDisableEvents;
        tvInfoTypes->setFocus();
    }
    // The message is shown only when the failed check supplied one.
    if (!FErrMsg.isEmpty())
        TMsgBoxUtils::ShowInfo(FErrMsg, this);
}

// The page kind is ignored and the type is found by its ID; no matching row does nothing.
void TMultiTypesInfoNavigatorFrame::ShowWorkPage(TWorkPageKind /*AWorkPageKind*/, int AInfoTypeID)
{
    for (int i = 0; i < tvInfoTypes->topLevelItemCount(); ++i) {
        QTreeWidgetItem *node = tvInfoTypes->topLevelItem(i);
        const TInfoObjectClass *infoClass = MultiTypesNodeClass(node);
        if (!infoClass || infoClass->InfoTypeID() != AInfoTypeID)
            continue;
        if (tvInfoTypes->currentItem() == node)
            InfoTypeChanged(node);
        else
            tvInfoTypes->setCurrentItem(node);
        return;
    }
}

void TMultiTypesInfoNavigatorFrame::GetCurrWorkPageInfo(TWorkPageKind &AWorkPageKind, int &AInfoTypeID)
{
    FInfoNavigator->GetCurrWorkPageInfo(AWorkPageKind, AInfoTypeID);
}

void TMultiTypesInfoNavigatorFrame::AppLanguageChanged()
{
    for (int i = 0; i < tvInfoTypes->topLevelItemCount(); ++i)
        if (const TInfoObjectClass *infoClass = MultiTypesNodeClass(tvInfoTypes->topLevelItem(i)))
            tvInfoTypes->topLevelItem(i)->setText(0, infoClass->InfoTypePluralName());
    // Row texts can change size in the new language, so the panel height is measured again.
    SizeTypePanel();
}

// --- the embedded pane's ---------------------------------------------------------

IWorkPageNavigatorListener *TMultiTypesInfoNavigatorFrame::GetListener() { return FInfoNavigator->GetListener(); }
// From here each method passes straight to the embedded pane; InfoTypeChanged reads the listener
// back from it.
void TMultiTypesInfoNavigatorFrame::SetListener(IWorkPageNavigatorListener *AListener)
{
    FInfoNavigator->SetListener(AListener);
}
void TMultiTypesInfoNavigatorFrame::ShowWorkPage() { FInfoNavigator->ShowWorkPage(); }
int TMultiTypesInfoNavigatorFrame::GetInfoTypeID() { return FInfoNavigator->GetInfoTypeID(); }
// Bypasses the type list, so neither its current row nor FLastSelectedNode changes.
void TMultiTypesInfoNavigatorFrame::SetInfoTypeID(int AInfoTypeID) { FInfoNavigator->SetInfoTypeID(AInfoTypeID); }
int TMultiTypesInfoNavigatorFrame::GetSelectedFolderID() { return FInfoNavigator->GetSelectedFolderID(); }
TkwDxPopupMenu *TMultiTypesInfoNavigatorFrame::GetFolderPopupMenu() { return FInfoNavigator->GetFolderPopupMenu(); }
void TMultiTypesInfoNavigatorFrame::SetFolderPopupMenu(TkwDxPopupMenu *AMenu)
{
    FInfoNavigator->SetFolderPopupMenu(AMenu);
}
TInfoFolderSortKind TMultiTypesInfoNavigatorFrame::GetFolderSortKind() { return FInfoNavigator->GetFolderSortKind(); }
bool TMultiTypesInfoNavigatorFrame::GetShowHiddenFolders() { return FInfoNavigator->GetShowHiddenFolders(); }
bool TMultiTypesInfoNavigatorFrame::SelectedFolderHidden() { return FInfoNavigator->SelectedFolderHidden(); }
bool TMultiTypesInfoNavigatorFrame::CanNewFolder() { return FInfoNavigator->CanNewFolder(); }
bool TMultiTypesInfoNavigatorFrame::CanNewSubFolder() { return FInfoNavigator->CanNewSubFolder(); }
bool TMultiTypesInfoNavigatorFrame::CanRenameFolder() { return FInfoNavigator->CanRenameFolder(); }
bool TMultiTypesInfoNavigatorFrame::CanDeleteFolder() { return FInfoNavigator->CanDeleteFolder(); }
bool TMultiTypesInfoNavigatorFrame::CanMoveFolderUp() { return FInfoNavigator->CanMoveFolderUp(); }
bool TMultiTypesInfoNavigatorFrame::CanMoveFolderDown() { return FInfoNavigator->CanMoveFolderDown(); }
bool TMultiTypesInfoNavigatorFrame::CanMoveFolderTo() { return FInfoNavigator->CanMoveFolderTo(); }
bool TMultiTypesInfoNavigatorFrame::CanExpandAllFolders() { return FInfoNavigator->CanExpandAllFolders(); }
bool TMultiTypesInfoNavigatorFrame::CanCollapseAllFolders() { return FInfoNavigator->CanCollapseAllFolders(); }
bool TMultiTypesInfoNavigatorFrame::CanSortFolders() { return FInfoNavigator->CanSortFolders(); }
// Folder commands act on the embedded pane's tree for its current record type.
void TMultiTypesInfoNavigatorFrame::NewFolder() { FInfoNavigator->NewFolder(); }
void TMultiTypesInfoNavigatorFrame::NewSubFolder() { FInfoNavigator->NewSubFolder(); }
void TMultiTypesInfoNavigatorFrame::RenameFolder() { FInfoNavigator->RenameFolder(); }
void TMultiTypesInfoNavigatorFrame::DeleteFolder() { FInfoNavigator->DeleteFolder(); }
void TMultiTypesInfoNavigatorFrame::ToggleFolderHidden() { FInfoNavigator->ToggleFolderHidden(); }
void TMultiTypesInfoNavigatorFrame::MoveFolderUp() { FInfoNavigator->MoveFolderUp(); }
void TMultiTypesInfoNavigatorFrame::MoveFolderDown() { FInfoNavigator->MoveFolderDown(); }
void TMultiTypesInfoNavigatorFrame::MoveFolderTo() { FInfoNavigator->MoveFolderTo(); }
void TMultiTypesInfoNavigatorFrame::ExpandAllFolders() { FInfoNavigator->ExpandAllFolders(); }
void TMultiTypesInfoNavigatorFrame::CollapseAllFolders() { FInfoNavigator->CollapseAllFolders(); }
void TMultiTypesInfoNavigatorFrame::SetFolderSortKind(TInfoFolderSortKind AKind)
{
    FInfoNavigator->SetFolderSortKind(AKind);
}
void TMultiTypesInfoNavigatorFrame::SetShowHiddenFolders(bool AValue) { FInfoNavigator->SetShowHiddenFolders(AValue); }
bool TMultiTypesInfoNavigatorFrame::CanDropFolderTo(int ADropToFolderID)
{
    return FInfoNavigator->CanDropFolderTo(ADropToFolderID);
}
void TMultiTypesInfoNavigatorFrame::DropFolderTo(int ADropToFolderID) { FInfoNavigator->DropFolderTo(ADropToFolderID); }
// The filter text and SQL are those of the embedded pane's current type.
void TMultiTypesInfoNavigatorFrame::GetFilterInfo(QString &AFilterInfo) { FInfoNavigator->GetFilterInfo(AFilterInfo); }
void TMultiTypesInfoNavigatorFrame::SetFilterInfo(const QString &AFilterInfo)
{
    FInfoNavigator->SetFilterInfo(AFilterInfo);
}
void TMultiTypesInfoNavigatorFrame::GetFilterAsSQL(QString &AFilterSQL) { FInfoNavigator->GetFilterAsSQL(AFilterSQL); }
void TMultiTypesInfoNavigatorFrame::RefreshNavigator() { FInfoNavigator->RefreshNavigator(); }
