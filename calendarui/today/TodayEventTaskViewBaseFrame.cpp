/*
 * Base pane for a Today-page list. It builds a read-only, multi-select grid with no header on
 * dsInfo and filters the grid's viewport, turning mouse moves, leaves, button releases and
 * context-menu events into hot tracking, record opening and the Edit menu. Subclasses supply the
 * record class, the list, the ID column and, if they want, check-box handling and their own edit
 * action. AfterConstruction must run once construction has finished, because it calls the virtual
 * InfoClass. Every path that opens a record goes through RecordIDOfRow, then
 * CheckRecordNotDeleted, then OpenRecordForEdit.
 */
#include "calendarui/today/TodayEventTaskViewBaseFrame.h"

#include "datafile/options/OptionsNotificationMgr.h"
#include "editors/EditInfoBaseForm.h"
#include "foundation/options/Options.h"
#include "foundation/widgets/UIUtils.h"
#include "platform/core/Exception.h"
#include "platform/core/NullValues.h"
#include "platform/graphics/Font.h"
#include "platform/grid/Grid.h"
#include "platform/grid/GridColumn.h"
#include "platform/grid/GridDataModel.h"
#include "platform/grid/GridItemOptions.h"
#include "platform/grid/GridLevel.h"
#include "platform/grid/GridTableView.h"
#include "shell/infoview/InfoViewController.h"
#include "shell/infoview/InfoViewDataSet.h"
#include "shell/app/KwApplication.h"

#include <QtGui/QAction>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTreeView>
#include <QtWidgets/QVBoxLayout>

TTodayEventTaskViewBaseFrame::TTodayEventTaskViewBaseFrame(QWidget *AOwner)
    : TkwBaseFrame(AOwner)
    , FRecordIDForAction(NullID)
{
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    grdInfo = new TcxGrid(this);
    grdInfo->setObjectName(QStringLiteral("grdInfo"));
    grdInfoMainView = new TcxGridTableView(grdInfo, QStringLiteral("grdInfoMainView"));
    grdInfo->CreateLevel(QStringLiteral("grdInfoLevel"))->SetGridView(grdInfoMainView);
    grdInfoMainView->SetKeyFieldNames(QStringLiteral("C_ID"));
    grdInfoMainView->SetEditing(false);
    grdInfoMainView->SetCellSelect(false);
    grdInfoMainView->SetMultiSelect(true);
    grdInfoMainView->SetDataSource(&dsInfo);
    auto *site = grdInfoMainView->TableSite();
    site->horizontalHeader()->hide();
    site->horizontalHeader()->setStretchLastSection(true);
    site->setShowGrid(false);
    site->setFocusPolicy(Qt::StrongFocus);
    site->setMouseTracking(true);
    site->viewport()->setMouseTracking(true);
    // Mouse tracking on the viewport makes MouseMove arrive with no button pressed, which the
    // event filter needs for hot tracking.
    site->viewport()->installEventFilter(this);
    site->setFrameShape(QFrame::NoFrame);
    box->addWidget(grdInfo);

    actEdit = new QAction(QStringLiteral("&Edit"), this);
    actEdit->setObjectName(QStringLiteral("actEdit"));
    addAction(actEdit);
    connect(actEdit, &QAction::triggered, this, [this] { actEditExecute(); });
    pmGrid = new QMenu(this);
    pmGrid->setObjectName(QStringLiteral("pmGrid"));
    pmGrid->addAction(actEdit);

    // Of the view's MouseDown signal, only a double click on empty space is acted on.
    connect(grdInfoMainView, &TcxCustomGridTableView::MouseDown, this,
            [this](QMouseEvent *AEvent, bool AHitRecord) { grdInfoMainViewMouseDown(AEvent, AHitRecord); });
}

TTodayEventTaskViewBaseFrame::~TTodayEventTaskViewBaseFrame()
{
    // Detaches only if AfterConstruction attached, so a frame destroyed before then detaches
    // nothing.
    if (FObservingOptions)
        TOptionsNotificationMgr::Sole()->DetachObserver(this);
    // dsInfo is a member destroyed before the base class deletes the child grid, so the view lets
    // go of it first.
    grdInfoMainView->SetDataSource(nullptr);
}

void TTodayEventTaskViewBaseFrame::AfterConstruction()
{
    TkwBaseFrame::AfterConstruction();
    TOptionsNotificationMgr::Sole()->AttachObserver(this);
    FObservingOptions = true;
    // InfoClass is pure virtual, so this call needs the finished subclass; that is why it happens
    // here and not in the constructor.
    FInfoViewController = TInfoViewController::CreateInfoViewController(InfoClass(), nullptr);
    FInfoViewController->SetGridView(grdInfoMainView);
    ApplyFonts();
}

// The column name is the view's name plus AKey, so "C_ID" gives "grdInfoMainViewC_ID". AVisible
// also decides whether customization lists the column.
TcxGridColumn *TTodayEventTaskViewBaseFrame::NewColumn(const QString &AKey, const QString &AFieldName, bool AVisible)
{
    TcxGridColumn *column = grdInfoMainView->CreateColumn(QStringLiteral("grdInfoMainView") + AKey);
    column->SetFieldName(AFieldName);
    column->Options()->SetEditing(false);
    column->SetVisible(AVisible);
    column->SetVisibleForCustomization(AVisible);
    return column;
}

void TTodayEventTaskViewBaseFrame::ApplyFonts()
{
    TFont font;
    // With no options object, the default TFont is used.
    if (TOptions *options = TOptions::Sole(false))
        options->GetRecordListFont(font);
    const QFont listFont = font.ToQFont();
    grdInfo->setFont(listFont);
    grdInfoMainView->Site()->setFont(listFont);
    FGroupFont = listFont;
    FGroupFont.setBold(true);
    FGroupFont.setUnderline(true);
    grdInfoMainView->SetGroupStyleFont(FGroupFont);
    // The hot row (the selected one) shows underlined.
    QFont selectionFont = listFont;
    selectionFont.setUnderline(true);
    grdInfoMainView->SetSelectionStyleFont(selectionFont);
    auto *site = grdInfoMainView->TableSite();
    // Row height is the bold, underlined group font plus 6 pixels, so group rows and data rows
    // share one height. For example, a 16-pixel font height gives 22-pixel rows.
    site->verticalHeader()->setDefaultSectionSize(QFontMetrics(FGroupFont).height() + 6);
}

void TTodayEventTaskViewBaseFrame::OptionsModified(TOptionsKinds AModifiedOptionsKinds)
{
    // Only font changes matter to this pane.
    if (AModifiedOptionsKinds.Contains(okFont))
        ApplyFonts();
}

int TTodayEventTaskViewBaseFrame::RecordIDOfRow(int ARecordIndex) const
{
    // Out-of-range indexes, including -1 for no row, give NullID before RecordValue is called.
    if (ARecordIndex < 0 || ARecordIndex >= grdInfoMainView->RecordCount())
        return NullID;
    const Variant value = grdInfoMainView->RecordValue(ARecordIndex, IDColumn());
    // A null or invalid cell value also maps to NullID.
    return value.isNull() || !value.isValid() ? NullID : value.toInt();
}

bool TTodayEventTaskViewBaseFrame::CheckRecordNotDeleted(int ARecordID)
{
    // Before the subclass has a list, every record counts as deleted and nothing opens.
    TInfoViewDataSet *list = InfoViewDataSet();
    if (!list)
        return false;
    try {
        // Only EAbort is turned into false; other exceptions leave this method.
        list->CheckIfRecordDeletedByOtherUser(ARecordID, true);
    } catch (const EAbort &) {
        return false;
    }
    return true;
}

void TTodayEventTaskViewBaseFrame::OpenRecordOfRow(int ARecordIndex)
{
    const int id = RecordIDOfRow(ARecordIndex);
    if (id == NullID)
        return;
    if (!CheckRecordNotDeleted(id))
        return;
    OpenRecordForEdit(id);
}

void TTodayEventTaskViewBaseFrame::OpenRecordForEdit(int ARecordID)
{
    TEditInfoBaseForm::ExecuteForEdit(nullptr, InfoClass(), ARecordID, NullID);
}

bool TTodayEventTaskViewBaseFrame::CanPopupMenu()
{
    return grdInfoMainView->SelectedRecordCount() > 0;
}

void TTodayEventTaskViewBaseFrame::pmGridPopup()
{
    const QList<int> selected = grdInfoMainView->SelectedRecordIndexes();
    // The ID is captured as the menu opens, so Edit still has a target after the mouse leaves the
    // grid for the menu and hot tracking clears the selection.
    FRecordIDForAction = selected.isEmpty() ? NullID : RecordIDOfRow(selected.first());
    actEdit->setEnabled(!selected.isEmpty());
}

void TTodayEventTaskViewBaseFrame::actEditExecute()
{
    const QList<int> selected = grdInfoMainView->SelectedRecordIndexes();
    // A current selection wins; otherwise the ID captured at popup is used.
    const int id = selected.isEmpty() ? FRecordIDForAction : RecordIDOfRow(selected.first());
    if (id == NullID || !CheckRecordNotDeleted(id))
        return;
    OpenRecordForEdit(id);
}

void TTodayEventTaskViewBaseFrame::ShowPopupMenu(const QPoint &AGlobalPos)
{
    if (!CanPopupMenu())
        return;
    pmGridPopup();
    pmGrid->popup(AGlobalPos);
}

void TTodayEventTaskViewBaseFrame::TakeFocusFromOtherList(QWidget *AControl)
{
    QWidget *mainForm = TUIUtils::MainForm();
    // Focus moves only while the main window is active, so hovering never takes focus for a window
    // in the background.
    if (!mainForm || !mainForm->isActiveWindow())
        return;
    QWidget *focused = QApplication::focusWidget();
    // Nothing to do if focus is already on AControl or inside it.
    if (!focused || focused == AControl || AControl->isAncestorOf(focused))
        return;
    // Focus moves only away from another table or tree view; an edit field or other control keeps
    // focus while the mouse passes over.
    if (qobject_cast<QTableView *>(focused) || qobject_cast<QTreeView *>(focused))
        AControl->setFocus();
}

void TTodayEventTaskViewBaseFrame::grdInfoMainViewMouseMove(const QPoint &APos)
{
    QTableView *site = grdInfoMainView->TableSite();
    const QModelIndex index = site->indexAt(APos);
    const int record = grdInfoMainView->RecordOfSiteIndex(index);
    // A point that is off every record, such as below the last row, clears both the cursor and the
    // selection.
    if (record < 0) {
        site->viewport()->unsetCursor();
        grdInfoMainView->ClearSelection();
        return;
    }
    TcxCustomGridTableItem *item = grdInfoMainView->Model()->ItemOfColumn(index.column());
    // Check-box cells keep the normal cursor, because a click there calls CheckBoxCellClick
    // instead of opening the record.
    if (IsCheckBoxItem(item))
        site->viewport()->unsetCursor();
    else
        site->viewport()->setCursor(Qt::PointingHandCursor);
    // Clears and reselects only when the selection is not exactly this one record, so moving
    // within the hot row changes nothing.
    if (!(grdInfoMainView->SelectedRecordCount() == 1 && grdInfoMainView->IsRecordSelected(record))) {
        grdInfoMainView->ClearSelection();
        grdInfoMainView->SelectRecord(record);
    }
    TakeFocusFromOtherList(site);
}

void TTodayEventTaskViewBaseFrame::grdInfoMainViewMouseLeave()
{
    grdInfoMainView->TableSite()->viewport()->unsetCursor();
    grdInfoMainView->ClearSelection();
}

void TTodayEventTaskViewBaseFrame::grdInfoMainViewMouseDown(QMouseEvent *AEvent, bool AHitRecord)
{
    // Needs AHitRecord false and no model index under the point, so a double click on a row or
    // cell never makes a new record.
    if (AEvent->type() == QEvent::MouseButtonDblClick && AEvent->button() == Qt::LeftButton && !AHitRecord
        && !grdInfoMainView->TableSite()->indexAt(AEvent->position().toPoint()).isValid())
        TEditInfoBaseForm::ExecuteForNew(nullptr, InfoClass(), NullID, nullptr);
}

void TTodayEventTaskViewBaseFrame::grdInfoMainViewCellClick(QMouseEvent *AEvent)
{
    // Clicks with any modifier, and clicks with any button but the left, do nothing here.
    if (AEvent->button() != Qt::LeftButton || AEvent->modifiers() != Qt::NoModifier)
        return;
    QTableView *site = grdInfoMainView->TableSite();
    const QModelIndex index = site->indexAt(AEvent->position().toPoint());
    const int record = grdInfoMainView->RecordOfSiteIndex(index);
    if (record < 0)
        return;
    // Exceptions must not leave the Qt event filter, so any exception from toggling or opening
    // goes to the application's handler.
    try {
        if (IsCheckBoxItem(grdInfoMainView->Model()->ItemOfColumn(index.column())))
            CheckBoxCellClick(record);
        else
            OpenRecordOfRow(record);
    } catch (...) {
        TkwApplication::HandleException(std::current_exception());
    }
}

bool TTodayEventTaskViewBaseFrame::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    // Only the grid's viewport is handled here; Leave ends hot tracking when the mouse exits it.
    if (AWatched == grdInfoMainView->Site()->viewport()) {
        switch (AEvent->type()) {
        case QEvent::MouseMove:
            grdInfoMainViewMouseMove(static_cast<QMouseEvent *>(AEvent)->position().toPoint());
            break;
        case QEvent::Leave:
            grdInfoMainViewMouseLeave();
            break;
        case QEvent::MouseButtonRelease:
            // A click acts on button release, not on press.
            grdInfoMainViewCellClick(static_cast<QMouseEvent *>(AEvent));
            break;
        case QEvent::ContextMenu:
            ShowPopupMenu(static_cast<QContextMenuEvent *>(AEvent)->globalPos());
            // The event is consumed, so the view shows no context menu of its own.
            return true;
        default:
            break;
        }
    }
    return TkwBaseFrame::eventFilter(AWatched, AEvent);
}
