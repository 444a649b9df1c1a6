/*
 * The diary group's navigator pane holds a date tree and a folder tree and sends every navigator,
 * shower, filter and folder call to whichever one the current view kind selects. Each view is made
 * on first use, added hidden to the vertical layout, and given the pane's listener, popup menu and
 * info type as it is made. FDiaryViewKind is the shared state: AfterConstruction reads it from the
 * file's general options, SetDiaryViewKind writes it back, and SwitchDiaryViewKind shows the
 * matching view and hides the other. Most folder queries answer false in the date view without
 * making the folder tree.
 */
#include "calendarui/diary/DiaryNavigatorFrame.h"

#include "calendarui/diary/DiaryDateViewNavigatorFrame.h"
#include "platform/core/NullValues.h"
#include "records/notes/Diary.h"
#include "records/users/FileOptions.h"
#include "records/users/GeneralFileOptions.h"
#include "shell/InfoClassOf.h"
#include "shell/navigator/InfoNavigatorFrame.h"
#include "shell/workpage/NavigatorFactory.h"
#include "ui/KwCreateForm.h"
#include "ui/forms/KwScrollingWinControlContainer.h"

#include <QtCore/QScopeGuard>
#include <QtWidgets/QVBoxLayout>

namespace {

// Sole(false) can yield nullptr, and an options object without a row has no settings to read.
// Either case returns nullptr, so callers keep the default view kind or skip saving it.
TGeneralFileOptions *DiaryPaneFileOptions()
{
    TFileOptions *options = TFileOptions::Sole(false);
    return options && options->HasRow() ? options->GeneralFileOptionsObj() : nullptr;
}

} // namespace

// FInfoTypeID starts as the diary's type ID. The layout has no margins or spacing, so the view
// that shows fills the pane.
TDiaryNavigatorFrame::TDiaryNavigatorFrame(QWidget *AOwner)
    : TkwBaseFrame(AOwner), FInfoTypeID(InfoClassOf<TDiary>()->InfoTypeID())
{
    setObjectName(QStringLiteral("DiaryNavigatorFrame"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

// Deleting through QPointer::data() is harmless for a view already destroyed elsewhere, because
// its pointer is null by then. If deleting the container also destroys the folder navigator, the
// last delete sees null.
TDiaryNavigatorFrame::~TDiaryNavigatorFrame()
{
    // The views keep their selections in the file's settings as they go.
    delete FDiaryDateViewNavigatorFrame.data();
    delete FScrollingWinControlContainer.data();
    delete FInfoNavigatorFrame.data();
}

void TDiaryNavigatorFrame::Register()
{
    // The panel info is ignored; each pane made this way reads its view kind in AfterConstruction.
    TNavigatorFactory::RegisterNavigatorCreator(
        cnkDiary, [](QWidget *AOwner, const TNavBarPanelInfo &) -> QWidget * {
            return CreateForm<TDiaryNavigatorFrame>(AOwner);
        });
}

void TDiaryNavigatorFrame::AfterConstruction()
{
    TkwBaseFrame::AfterConstruction();
    // Without settings, FDiaryViewKind keeps its default, dvkDateView.
    if (const TGeneralFileOptions *options = DiaryPaneFileOptions())
        FDiaryViewKind = options->DiaryViewKind();
    // Passing false shows the view without asking it to show the diary list during construction.
    SwitchDiaryViewKind(FDiaryViewKind, false);
}

// --- the two views -------------------------------------------------------------

TDiaryDateViewNavigatorFrame *TDiaryNavigatorFrame::EnsureDateNavigator()
{
    if (!FDiaryDateViewNavigatorFrame) {
        auto *navigator = CreateForm<TDiaryDateViewNavigatorFrame>(this);
        navigator->hide();
        layout()->addWidget(navigator);
        // The new view takes the folder tree's listener when that tree exists, otherwise the
        // stored one. SetListener keeps all of them equal, so both sources agree.
        navigator->SetListener(FInfoNavigatorFrame ? FInfoNavigatorFrame->GetListener() : FListener);
        FDiaryDateViewNavigatorFrame = navigator;
    }
    return FDiaryDateViewNavigatorFrame;
}

TInfoNavigatorFrame *TDiaryNavigatorFrame::EnsureFolderNavigator()
{
    if (!FInfoNavigatorFrame) {
        auto *navigator = CreateForm<TInfoNavigatorFrame>(this);
        // The folder tree lives inside a scrolling container. The container, not the navigator, is
        // added to the layout and shown or hidden.
        auto *container = new TkwScrollingWinControlContainer(this, navigator);
        container->hide();
        layout()->addWidget(container);
        navigator->SetListener(FDiaryDateViewNavigatorFrame ? FDiaryDateViewNavigatorFrame->GetListener()
                                                            : FListener);
        navigator->SetFolderPopupMenu(FFolderPopupMenu);
        navigator->SetInfoTypeID(FInfoTypeID);
        FInfoNavigatorFrame = navigator;
        FScrollingWinControlContainer = container;
    }
    return FInfoNavigatorFrame;
}

void TDiaryNavigatorFrame::SwitchDiaryViewKind(TDiaryViewKind AKind, bool AShowPage)
{
    QWidget *mainWindow = window();
    // Window repaints are suspended only if they were on. The scope guard turns them back on when
    // the function returns; a caller that had already turned them off finds them still off
    // afterwards.
    const bool lock = mainWindow->updatesEnabled();
    if (lock)
        mainWindow->setUpdatesEnabled(false);
    const auto unlock = qScopeGuard([mainWindow, lock] {
        if (lock)
            mainWindow->setUpdatesEnabled(true);
    });
    if (AKind == dvkDateView) {
        EnsureDateNavigator()->show();
        if (FScrollingWinControlContainer)
            FScrollingWinControlContainer->hide();
    } else {
        // This call also makes the container, so FScrollingWinControlContainer is set before the
        // next line uses it.
        EnsureFolderNavigator();
        FScrollingWinControlContainer->show();
        if (FDiaryDateViewNavigatorFrame)
            FDiaryDateViewNavigatorFrame->hide();
    }
    // ActiveNavigator reads FDiaryViewKind, not AKind. Both callers set FDiaryViewKind to AKind
    // before calling, which this step relies on.
    if (AShowPage)
        ActiveNavigator()->ShowWorkPage();
}

void TDiaryNavigatorFrame::SetDiaryViewKind(TDiaryViewKind AKind)
{
    // Choosing the current kind again neither saves anything nor shows the page again.
    if (AKind == FDiaryViewKind)
        return;
    FDiaryViewKind = AKind;
    // The kind is saved to the file's settings before the switch, so AfterConstruction restores it
    // next time.
    if (TGeneralFileOptions *options = DiaryPaneFileOptions())
        options->SetDiaryViewKind(AKind);
    SwitchDiaryViewKind(AKind, true);
}

// Like ActiveShower and ActiveFilterInfo, this makes the view if it is missing, so the result is
// never null.
IWorkPageNavigator *TDiaryNavigatorFrame::ActiveNavigator()
{
    if (InDateView())
        return EnsureDateNavigator();
    return EnsureFolderNavigator();
}

IWorkPageShower *TDiaryNavigatorFrame::ActiveShower()
{
    if (InDateView())
        return EnsureDateNavigator();
    return EnsureFolderNavigator();
}

IInfoViewFilterInfo *TDiaryNavigatorFrame::ActiveFilterInfo()
{
    if (InDateView())
        return EnsureDateNavigator();
    return EnsureFolderNavigator();
}

// --- navigator -----------------------------------------------------------------

IWorkPageNavigatorListener *TDiaryNavigatorFrame::GetListener()
{
    // The date view's listener is preferred, then the folder tree's, then the stored one when
    // neither view exists yet.
    if (FDiaryDateViewNavigatorFrame)
        return FDiaryDateViewNavigatorFrame->GetListener();
    if (FInfoNavigatorFrame)
        return FInfoNavigatorFrame->GetListener();
    return FListener;
}

void TDiaryNavigatorFrame::SetListener(IWorkPageNavigatorListener *AListener)
{
    // Stored so that a view made later gets the same listener.
    FListener = AListener;
    if (FDiaryDateViewNavigatorFrame)
        FDiaryDateViewNavigatorFrame->SetListener(AListener);
    if (FInfoNavigatorFrame)
        FInfoNavigatorFrame->SetListener(AListener);
}

void TDiaryNavigatorFrame::ShowWorkPage()
{
    ActiveNavigator()->ShowWorkPage();
}

void TDiaryNavigatorFrame::ShowWorkPage(TWorkPageKind AWorkPageKind, int AInfoTypeID)
{
    ActiveShower()->ShowWorkPage(AWorkPageKind, AInfoTypeID);
}

void TDiaryNavigatorFrame::GetCurrWorkPageInfo(TWorkPageKind &AWorkPageKind, int &AInfoTypeID)
{
    ActiveShower()->GetCurrWorkPageInfo(AWorkPageKind, AInfoTypeID);
}

void TDiaryNavigatorFrame::GetFilterInfo(QString &AFilterInfo)
{
    ActiveFilterInfo()->GetFilterInfo(AFilterInfo);
}

void TDiaryNavigatorFrame::SetFilterInfo(const QString &AFilterInfo)
{
    ActiveFilterInfo()->SetFilterInfo(AFilterInfo);
}

void TDiaryNavigatorFrame::GetFilterAsSQL(QString &AFilterSQL)
{
    ActiveFilterInfo()->GetFilterAsSQL(AFilterSQL);
}

void TDiaryNavigatorFrame::RefreshNavigator()
{
    // The date tree is rebuilt even while hidden, but the folder tree is only reread in the group
    // view.
    if (FDiaryDateViewNavigatorFrame)
        FDiaryDateViewNavigatorFrame->RefreshNavigator();
    if (FInfoNavigatorFrame && !InDateView())
        FInfoNavigatorFrame->RefreshNavigator();
}

// --- folders -------------------------------------------------------------------

int TDiaryNavigatorFrame::GetInfoTypeID()
{
    return FInfoTypeID;
}

void TDiaryNavigatorFrame::SetInfoTypeID(int AInfoTypeID)
{
    FInfoTypeID = AInfoTypeID;
    if (FInfoNavigatorFrame)
        FInfoNavigatorFrame->SetInfoTypeID(AInfoTypeID);
}

int TDiaryNavigatorFrame::GetSelectedFolderID()
{
    // In the date view the null ID is returned without making the folder tree.
    return InDateView() ? NullID : EnsureFolderNavigator()->GetSelectedFolderID();
}

void TDiaryNavigatorFrame::SetFolderPopupMenu(TkwDxPopupMenu *AMenu)
{
    FFolderPopupMenu = AMenu;
    if (FInfoNavigatorFrame)
        FInfoNavigatorFrame->SetFolderPopupMenu(AMenu);
}

// The short-circuit means a date-view query never makes the folder tree.
bool TDiaryNavigatorFrame::CanNewFolder() { return !InDateView() && EnsureFolderNavigator()->CanNewFolder(); }
bool TDiaryNavigatorFrame::CanNewSubFolder() { return !InDateView() && EnsureFolderNavigator()->CanNewSubFolder(); }
bool TDiaryNavigatorFrame::CanDeleteFolder() { return !InDateView() && EnsureFolderNavigator()->CanDeleteFolder(); }
bool TDiaryNavigatorFrame::CanRenameFolder() { return !InDateView() && EnsureFolderNavigator()->CanRenameFolder(); }
bool TDiaryNavigatorFrame::CanMoveFolderUp() { return !InDateView() && EnsureFolderNavigator()->CanMoveFolderUp(); }
bool TDiaryNavigatorFrame::CanMoveFolderDown() { return !InDateView() && EnsureFolderNavigator()->CanMoveFolderDown(); }
bool TDiaryNavigatorFrame::CanMoveFolderTo() { return !InDateView() && EnsureFolderNavigator()->CanMoveFolderTo(); }
bool TDiaryNavigatorFrame::CanExpandAllFolders()
{
    return !InDateView() && EnsureFolderNavigator()->CanExpandAllFolders();
}
bool TDiaryNavigatorFrame::CanCollapseAllFolders()
{
    return !InDateView() && EnsureFolderNavigator()->CanCollapseAllFolders();
}
bool TDiaryNavigatorFrame::CanSortFolders() { return !InDateView() && EnsureFolderNavigator()->CanSortFolders(); }
bool TDiaryNavigatorFrame::SelectedFolderHidden()
{
    return !InDateView() && EnsureFolderNavigator()->SelectedFolderHidden();
}
bool TDiaryNavigatorFrame::GetShowHiddenFolders()
{
    return !InDateView() && EnsureFolderNavigator()->GetShowHiddenFolders();
}
// Unlike the queries around it, this asks the folder tree even in the date view, making it if
// needed.
TInfoFolderSortKind TDiaryNavigatorFrame::GetFolderSortKind() { return EnsureFolderNavigator()->GetFolderSortKind(); }
bool TDiaryNavigatorFrame::CanDropFolderTo(int ADropToFolderID)
{
    return !InDateView() && EnsureFolderNavigator()->CanDropFolderTo(ADropToFolderID);
}

// Every folder command goes to the folder tree whatever view shows, making the tree first if it is
// missing.
void TDiaryNavigatorFrame::NewFolder() { EnsureFolderNavigator()->NewFolder(); }
void TDiaryNavigatorFrame::NewSubFolder() { EnsureFolderNavigator()->NewSubFolder(); }
void TDiaryNavigatorFrame::DeleteFolder() { EnsureFolderNavigator()->DeleteFolder(); }
void TDiaryNavigatorFrame::RenameFolder() { EnsureFolderNavigator()->RenameFolder(); }
void TDiaryNavigatorFrame::ToggleFolderHidden() { EnsureFolderNavigator()->ToggleFolderHidden(); }
void TDiaryNavigatorFrame::MoveFolderUp() { EnsureFolderNavigator()->MoveFolderUp(); }
void TDiaryNavigatorFrame::MoveFolderDown() { EnsureFolderNavigator()->MoveFolderDown(); }
void TDiaryNavigatorFrame::MoveFolderTo() { EnsureFolderNavigator()->MoveFolderTo(); }
void TDiaryNavigatorFrame::ExpandAllFolders() { EnsureFolderNavigator()->ExpandAllFolders(); }
void TDiaryNavigatorFrame::CollapseAllFolders() { EnsureFolderNavigator()->CollapseAllFolders(); }
void TDiaryNavigatorFrame::SetFolderSortKind(TInfoFolderSortKind AKind) { EnsureFolderNavigator()->SetFolderSortKind(AKind); }
void TDiaryNavigatorFrame::SetShowHiddenFolders(bool AValue) { EnsureFolderNavigator()->SetShowHiddenFolders(AValue); }
void TDiaryNavigatorFrame::DropFolderTo(int ADropToFolderID) { EnsureFolderNavigator()->DropFolderTo(ADropToFolderID); }
