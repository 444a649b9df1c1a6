/*
 * Builds the record-list page: a bordered panel holds a vertical splitter, with the list grid
 * above and, below it, a horizontal splitter with the details pane and the comment pane.
 * SetInfoClass binds the page to a record class and rebuilds what depends on the class: the
 * designed columns, the controller, the details and comment frames taken from their registries,
 * the priority lists and the special column captions. Queries and commands go through the
 * controller, and each command runs only after its Can check passes. A static registry maps record
 * class names to page classes, and a second one caches each class's designed grid layout.
 * Record-changed listeners receive this page as the navigator.
 */
#include "shell/infoview/InfoViewBaseForm.h"

#include "foundation/widgets/KwOfficeColors.h"
#include "foundation/options/Options.h"
#include "foundation/strings/VxRSStore.h"
#include "persistence/schema/DataSchema.h"
#include "persistence/mapping/DomainNotificationMgr.h"
#include "persistence/schema/KwFieldDef.h"
#include "persistence/schema/TableDef.h"
#include "platform/core/Format.h"
#include "platform/core/NullValues.h"
#include "platform/graphics/Font.h"
#include "platform/grid/Grid.h"
#include "platform/grid/GridCardView.h"
#include "platform/grid/GridColumn.h"
#include "platform/grid/GridLevel.h"
#include "platform/grid/GridTableView.h"
#include "platform/grid/ImageComboBoxEditProperties.h"
#include "platform/treelist/TreeList.h"
#include "platform/treelist/TreeListColumn.h"
#include "platform/verticalgrid/VerticalGrid.h"
#include "datafile/options/OptionsNotificationMgr.h"
#include "records/types/Folder.h"
#include "records/core/InfoObject.h"
#include "records/users/UserRights.h"
#include "shell/grid/CxGridViewCustomizer.h"
#include "shell/infoview/InfoAllFieldsFrame.h"
#include "shell/infoview/InfoViewController.h"
#include "shell/infoview/InfoViewDataSet.h"
#include "platform/dataset/DataSet.h"
#include "shell/grid/KwCxGridManager.h"
#include "shell/grid/KwCxGridTableViewWrapper.h"
#include "shell/grid/KwCxGridUtils.h"
#include "shell/grid/PriorityGridUtils.h"
#include "shell/workpage/WorkPageClass.h"
#include "ui/dataedit/InfoDetailsFrame.h"
#include "ui/KwCreateForm.h"
#include "ui/controls/KwPanel.h"

#include <QtCore/QHash>
#include <QtWidgets/QApplication>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The key is the record class name; a later registration for the same class replaces the earlier
// one.
QHash<QString, const TWorkPageClass *> &InfoViewFormRegistry()
{
    static QHash<QString, const TWorkPageClass *> registry;
    return registry;
}

// The designed grid layout of each record class's registered page class.
QHash<QString, QString> &DesignedGridViewSettings()
{
    static QHash<QString, QString> layouts;
    return layouts;
}

// A panel of the page: no outer border, window-coloured.
TKwPanel *NewInfoViewPanel(QWidget *AParent, const QString &AName)
{
    auto *panel = new TKwPanel(AParent);
    panel->setObjectName(AName);
    panel->SetNoSkin(true);
    // Border lines are switched on with every side hidden; each caller shows the sides it needs.
    panel->SetBorderLines(true);
    panel->SetShowTopBorder(false);
    panel->SetShowBottomBorder(false);
    panel->SetShowLeftBorder(false);
    panel->SetShowRigthBorder(false);
    TInfoViewBaseForm::SetPanelColor(panel, QPalette::Base);
    auto *layout = new QVBoxLayout(panel);
    // With no margins and no spacing, the single child fills the panel.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return panel;
}

QSplitter *NewInfoViewSplitter(Qt::Orientation AOrientation, QWidget *AParent, const QString &AName)
{
    auto *splitter = new QSplitter(AOrientation, AParent);
    splitter->setObjectName(AName);
    splitter->setHandleWidth(4);
    // Dragging cannot collapse a pane to zero size.
    splitter->setChildrenCollapsible(false);
    return splitter;
}

// The caption of a column: the data schema's name of the field, else the
// field name without its prefix.
QString InfoViewFieldCaption(const TInfoObjectClass &AInfoClass, const QString &AFieldName)
{
    // Sole(false) may give null. When no schema, table or non-empty display name is found, the
    // prefix rule applies: C_Priority becomes Priority, the prefix is matched without regard to
    // case, and a name without it stays as it is.
    if (TkwDataSchema *schema = TkwDataSchema::Sole(false)) {
        if (TkwTableDef *table = schema->TableDefs().Find(AInfoClass.GetTableName()))
            if (TkwFieldDef *field = table->FieldDefs().Find(AFieldName); field && !field->DisplayName().isEmpty())
                return field->DisplayName();
    }
    return AFieldName.startsWith(QLatin1String("C_"), Qt::CaseInsensitive) ? AFieldName.mid(2) : AFieldName;
}

} // namespace

// --- construction ----------------------------------------------------------------

void TInfoViewBaseForm::SetPanelColor(TKwPanel *APanel, QPalette::ColorRole ARole)
{
    // The panel's Window colour is taken from the application palette's colour for ARole, so the
    // panel follows that role of the application's theme.
    QPalette palette = APanel->palette();
    palette.setColor(QPalette::Window, QApplication::palette().color(ARole));
    APanel->setPalette(palette);
    APanel->update();
}

// The page is built with no record class yet. A generic controller is bound to the table view, and
// the details and comment area starts hidden.
TInfoViewBaseForm::TInfoViewBaseForm(QWidget *AOwner)
    : TWorkPageBaseForm(AOwner),
      FInfoTypeID(NullID),
      FFolderID(NullID)
{
    pnlCaption->SetShowBottomBorder(false);

    pnlBorder = NewInfoViewPanel(this, QStringLiteral("pnlBorder"));
    pnlBorder->SetShowLeftBorder(true);
    pnlBorder->SetShowRigthBorder(true);
    pnlBorder->SetShowBottomBorder(true);
    // The base form's layout is cast to a QVBoxLayout; stretch 1 gives the border panel all the
    // spare height.
    static_cast<QVBoxLayout *>(layout())->addWidget(pnlBorder, 1);

    spltrList = NewInfoViewSplitter(Qt::Vertical, pnlBorder, QStringLiteral("spltrList"));
    pnlBorder->layout()->addWidget(spltrList);

    pnlList = NewInfoViewPanel(spltrList, QStringLiteral("pnlList"));
    pnlList->SetShowBottomBorder(true);
    grdList = new TcxGrid(pnlList);
    grdList->setObjectName(QStringLiteral("grdList"));
    pnlList->layout()->addWidget(grdList);
    // The grid gets two views, a table and a card view; the main level shows the table view.
    grdListMainView = new TcxGridTableView(grdList, QStringLiteral("grdListMainView"));
    grdListCardView = new TcxGridCardView(grdList, QStringLiteral("grdListCardView"));
    grdListMainLevel = grdList->CreateLevel(QStringLiteral("grdListMainLevel"));
    grdListMainLevel->SetGridView(grdListMainView);
    grdListMainView->SetGridMode(true);
    // C_ID is the key field of the table view. Multi-select and automatic drag are on by default,
    // and drag is set to manual below for users who may not edit data.
    grdListMainView->SetKeyFieldNames(QStringLiteral("C_ID"));
    grdListMainView->SetMultiSelect(true);
    grdListMainView->SetDragMode(TcxDragMode::dmAutomatic);
    HookGridView(grdListMainView);
    SetUpCardView(grdListCardView);

    pnlDetailsComment = NewInfoViewPanel(spltrList, QStringLiteral("pnlDetailsComment"));
    pnlDetailsComment->SetShowTopBorder(true);
    spltrDetails = NewInfoViewSplitter(Qt::Horizontal, pnlDetailsComment, QStringLiteral("spltrDetails"));
    pnlDetailsComment->layout()->addWidget(spltrDetails);
    pnlDetails = NewInfoViewPanel(spltrDetails, QStringLiteral("pnlDetails"));
    pnlDetails->SetShowRigthBorder(true);
    pnlComment = NewInfoViewPanel(spltrDetails, QStringLiteral("pnlComment"));
    pnlComment->SetShowLeftBorder(true);
    // The panes were created with their splitter as parent; adding them again fixes the order: the
    // list above the details and comment, and the details to the left of the comment.
    spltrList->addWidget(pnlList);
    spltrList->addWidget(pnlDetailsComment);
    spltrDetails->addWidget(pnlDetails);
    spltrDetails->addWidget(pnlComment);
    // The panes' shares (kept within 10..90 per cent) decide their sizes,
    // not what their contents would like.
    for (QWidget *pane : {static_cast<QWidget *>(pnlList), static_cast<QWidget *>(pnlDetailsComment),
                          static_cast<QWidget *>(pnlDetails), static_cast<QWidget *>(pnlComment)})
        pane->setMinimumSize(1, 1);
    // When the splitter grows, the list takes the extra height and the details and comment area
    // keeps its size.
    spltrList->setStretchFactor(0, 1);
    spltrList->setStretchFactor(1, 0);
    connect(spltrList, &QSplitter::splitterMoved, this, [this] { ListSplitterMoved(); });
    connect(spltrDetails, &QSplitter::splitterMoved, this, [this] { DetailsSplitterMoved(); });

    // A customizer and a generic controller exist from the start, so the queries work before
    // SetInfoClass; BuildForInfoClass replaces both.
    FGridViewCustomizer = std::make_unique<TcxGridViewCustomizer>(grdList);
    FInfoViewController = std::make_unique<TInfoViewController>(nullptr);
    FInfoViewController->SetGridView(grdListMainView);
    ColorSplitters();
    ApplyListFont();
    // The page subscribes to notifications about folder records; the destructor makes the same
    // call with false.
    TDomainNotificationMgr::Sole().DeleteNotification(this, TFolder::ClassType(), true);
    if (TOptionsNotificationMgr *options = TOptionsNotificationMgr::Sole(false))
        options->AttachObserver(this);
    // For users who may not edit data, both views get manual drag mode.
    if (!TUserRights::CanEditData()) {
        grdListMainView->SetDragMode(TcxDragMode::dmManual);
        grdListCardView->SetDragMode(TcxDragMode::dmManual);
    }
    pnlDetailsComment->hide();
}

TInfoViewBaseForm::~TInfoViewBaseForm()
{
    // The views and splitters go with the widget, after this page's parts:
    // they must not reach the page meanwhile.
    for (QObject *sender : {static_cast<QObject *>(grdListMainView), static_cast<QObject *>(grdListCardView),
                            static_cast<QObject *>(spltrList), static_cast<QObject *>(spltrDetails)})
        if (sender)
            sender->disconnect(this);
    // The tree list's callbacks and event filters that point at this page are removed first.
    if (FTreeList) {
        FTreeList->OnFocusedNodeChanged = nullptr;
        FTreeList->OnSelectionChanged = nullptr;
        FTreeList->removeEventFilter(this);
        FTreeList->viewport()->removeEventFilter(this);
    }
    // These calls undo the folder and options subscriptions made in the constructor.
    TDomainNotificationMgr::Sole().DeleteNotification(this, TFolder::ClassType(), false);
    if (TOptionsNotificationMgr *options = TOptionsNotificationMgr::Sole(false))
        options->DetachObserver(this);
    // The view setting is saved while the views, frames and data set still exist.
    SaveViewSetting();
    // The frames are held in guarded pointers: each reads as null if the frame is already
    // destroyed, and deleting null does nothing.
    delete FInfoDetailsFrame.data();
    delete FInfoCommentFrame.data();
    // The controller is detached from the data set and the view before the data set is released.
    FInfoViewController->SetInfoViewDataSet(nullptr);
    FInfoViewController->SetGridView(nullptr);
    ReleaseDataSet();
    FViewSetting.reset();
}

// A page class without a record class is not registered.
void TInfoViewBaseForm::RegisterInfoViewForm(const TWorkPageClass &APageClass)
{
    if (APageClass.InfoClass())
        InfoViewFormRegistry().insert(APageClass.InfoClass()->ClassName(), &APageClass);
}

void TInfoViewBaseForm::UnRegisterInfoViewForm(const TInfoObjectClass &AInfoClass)
{
    InfoViewFormRegistry().remove(AInfoClass.ClassName());
}

const TWorkPageClass *TInfoViewBaseForm::GetInfoViewForm(const TInfoObjectClass &AInfoClass)
{
    return InfoViewFormRegistry().value(AInfoClass.ClassName());
}

QString TInfoViewBaseForm::GetDefaultGridViewSetting(const TInfoObjectClass &AInfoClass)
{
    // A cached layout is returned at once. Otherwise a throwaway page is built, and it fills the
    // cache only when it is of the registered page class (see BuildForInfoClass).
    const auto known = DesignedGridViewSettings().constFind(AInfoClass.ClassName());
    if (known != DesignedGridViewSettings().cend())
        return *known;
    // A page of the class, made once and thrown away, tells its design.
    const TWorkPageClass *pageClass = GetInfoViewForm(AInfoClass);
    // Without a registered page class the base page is used; a page that is not a list page gives
    // an empty string.
    std::unique_ptr<TWorkPageBaseForm> page(pageClass ? pageClass->Create(nullptr)
                                                      : CreateForm<TInfoViewBaseForm>(nullptr));
    auto *listPage = qobject_cast<TInfoViewBaseForm *>(page.get());
    if (!listPage)
        return QString();
    // SetInfoClass runs BuildForInfoClass, which sets FDesignedGridViewSetting.
    listPage->SetInfoClass(&AInfoClass);
    return listPage->FDesignedGridViewSetting;
}

QList<const TWorkPageClass *> TInfoViewBaseForm::GetInfoViewForms()
{
    return InfoViewFormRegistry().values();
}

void TInfoViewBaseForm::SetInfoClass(const TInfoObjectClass *AInfoClass)
{
    // Null or the class already set does nothing, so the page is rebuilt only when the class
    // changes.
    if (!AInfoClass || AInfoClass == FInfoClass)
        return;
    FInfoClass = AInfoClass;
    FInfoTypeID = AInfoClass->InfoTypeID();
    BuildForInfoClass();
}

void TInfoViewBaseForm::BuildForInfoClass()
{
    // The columns are made first, because the priority lists and the special captions look them
    // up; the customizer is rebuilt last, just before the layout is read.
    CreateDesignedColumns();
    PageTreeList();
    // The factory chooses the controller for the record class, replacing the generic one made in
    // the constructor.
    FInfoViewController = TInfoViewController::CreateInfoViewController(*FInfoClass, nullptr);
    FInfoViewController->SetGridView(CurrGridView());
    CreateDetailsFrame();
    CreateCommentFrame();
    FillPriorityLists();
    SetupSpecialColumns();
    FGridViewCustomizer = std::make_unique<TcxGridViewCustomizer>(grdList);
    // What the page class looks like before any layout is applied: the
    // default layout of its views.
    FDesignedGridViewSetting = GetGridViewSetting();
    const TWorkPageClass *pageClass = GetInfoViewForm(*FInfoClass);
    const QString pageClassName = pageClass ? pageClass->ClassName() : QStringLiteral("TInfoViewBaseForm");
    // Only a page whose own class is the registered page class stores its layout, so that another
    // page shown for the class does not overwrite the cache. Example: with no page class
    // registered, only a plain TInfoViewBaseForm stores it.
    if (pageClassName == QLatin1String(metaObject()->className()))
        DesignedGridViewSettings().insert(FInfoClass->ClassName(), FDesignedGridViewSetting);
}

void TInfoViewBaseForm::CreateDesignedColumns()
{
    const QString nameField = FInfoClass->GetNameFieldName();
    // Nothing is created when the class has no name field or the table view already has a column
    // for it, so a second call adds nothing.
    if (nameField.isEmpty() || TkwCxGridUtils::GetColumnByFieldName(grdListMainView, nameField, false))
        return;
    TcxGridColumn *column =
        grdListMainView->CreateColumn(TkwCxGridUtils::MakeColumnNameOfField(grdListMainView, nameField));
    column->SetFieldName(nameField);
    column->SetCaption(InfoViewFieldCaption(*FInfoClass, nameField));
    column->SetWidth(240);
    // The categories and priority columns follow the name column, which is 240 wide; priority is
    // 90 wide and categories 160. Priority gets an image combo box, which FillPriorityLists fills.
    for (const char *field : {"C_Categories", "C_Priority"}) {
        const QString name = QLatin1String(field);
        TcxGridColumn *extra =
            grdListMainView->CreateColumn(TkwCxGridUtils::MakeColumnNameOfField(grdListMainView, name));
        extra->SetFieldName(name);
        extra->SetCaption(InfoViewFieldCaption(*FInfoClass, name));
        extra->SetWidth(name == QLatin1String("C_Priority") ? 90 : 160);
        if (name == QLatin1String("C_Priority"))
            extra->SetProperties(std::make_unique<TcxImageComboBoxProperties>());
    }
}

void TInfoViewBaseForm::CreateDetailsFrame()
{
    // Any earlier frame is deleted first; a class with no registered frame leaves the details pane
    // empty.
    delete FInfoDetailsFrame.data();
    const TInfoDetailsFrameClass frameClass = TInfoDetailsFrame::GetInfoDetailsFrameClass(*FInfoClass);
    if (!frameClass)
        return;
    FInfoDetailsFrame = frameClass(this);
    if (!FInfoDetailsFrame)
        return;
    pnlDetails->layout()->addWidget(FInfoDetailsFrame);
    // Only an all-fields pane gets the details pop-up menu and reports its in-place edits to the
    // page.
    if (auto *allFields = qobject_cast<TInfoAllFieldsFrame *>(FInfoDetailsFrame.data())) {
        allFields->SetAllFieldsPopupMenu(FInfoViewDetailsPopupMenu ? FInfoViewDetailsPopupMenu->DxPopupMenu()
                                                                   : nullptr);
        connect(allFields->grdAllFields, &TcxVerticalGrid::EditSubmitted, this, [this] { InPlaceEditSubmitted(); });
    }
    FInfoDetailsFrame->show();
    DoAfterCreateDetailsFrame();
}

void TInfoViewBaseForm::CreateCommentFrame()
{
    delete FInfoCommentFrame.data();
    // The frame's class name comes from the virtual GetInfoCommentFrameClass, so a derived page
    // can name another frame.
    const TInfoCommentFrameClass frameClass = TInfoCommentFrame::GetInfoCommentFrameClass(GetInfoCommentFrameClass());
    if (!frameClass)
        return;
    FInfoCommentFrame = frameClass(this);
    if (!FInfoCommentFrame)
        return;
    pnlComment->layout()->addWidget(FInfoCommentFrame);
    // The comment frame reads the page's own data source.
    FInfoCommentFrame->SetDataSource(&dsInfo);
    FInfoCommentFrame->show();
}

QString TInfoViewBaseForm::GetInfoCommentFrameClass()
{
    return TInfoCommentFrame::RichViewEditCommentFrameName();
}

void TInfoViewBaseForm::FillPriorityLists()
{
    // Both the table view and the card view can have a priority column; a view without one is
    // skipped.
    for (TcxCustomGridTableView *view : {static_cast<TcxCustomGridTableView *>(grdListMainView),
                                         static_cast<TcxCustomGridTableView *>(grdListCardView)}) {
        TcxCustomGridTableItem *item =
            view->FindItemByName(TkwCxGridUtils::MakeColumnNameOfField(view, QStringLiteral("C_Priority")));
        if (!item)
            continue;
        if (auto *properties = qobject_cast<TcxImageComboBoxProperties *>(item->Properties()))
            TPriorityGridUtils::FillPriorityList(*properties);
    }
    if (TcxTreeList *tree = PageTreeList())
        if (TcxTreeListColumn *column = TkwCxGridUtils::GetColumnByFieldName(tree, QStringLiteral("C_Priority")))
            if (auto *properties = qobject_cast<TcxImageComboBoxProperties *>(column->Properties())) {
                TPriorityGridUtils::FillPriorityList(*properties);
                // The tree's viewport is repainted so that the new priority entries show at once.
                tree->viewport()->update();
            }
}

void TInfoViewBaseForm::ColorSplitters()
{
    const QString style = QStringLiteral("QSplitter::handle { background-color: %1; }")
                              .arg(TkwOfficeColors::GetSplitterColor().name());
    spltrList->setStyleSheet(style);
    spltrDetails->setStyleSheet(style);
}

void TInfoViewBaseForm::ApplyListFont()
{
    // Sole(false) may give null; the fonts then stay as they are.
    if (TOptions *options = TOptions::Sole(false)) {
        TFont font;
        options->GetRecordListFont(font);
        grdList->setFont(font.ToQFont());
        if (FTreeList)
            FTreeList->setFont(font.ToQFont());
    }
}

void TInfoViewBaseForm::SetupSpecialColumns()
{
    // These settings are kept by the table view's wrapper; without a wrapper nothing changes.
    TcxGridTableView *view = GetTableView();
    TkwCxGridTableViewWrapper *wrapper = TkwCxGridManager::GetTableViewWrapper(view);
    if (!wrapper)
        return;
    TVxRSStore *texts = TVxRSStore::Sole();
    const auto column = [view](const QString &AKey) {
        return view->FindItemByName(TkwCxGridUtils::MakeColumnNameOfField(view, AKey));
    };
    // The icon column gets a caption from the string store and is kept out of the card view and
    // the tree list.
    if (TcxCustomGridTableItem *icon = column(QStringLiteral("Icon"))) {
        wrapper->SetKwAlternateCaption(icon, texts->Icon());
        wrapper->SetAvailableInCardView(icon, false);
        wrapper->SetAvailableInTreeList(icon, false);
    }
    if (TcxCustomGridTableItem *attachment = column(QStringLiteral("C_AttachmentFlag"))) {
        wrapper->SetKwAlternateCaption(attachment, texts->AttachmentFlag());
        wrapper->SetAvailableInCardView(attachment, false);
    }
    // The name column becomes the caption row of each card.
    if (FInfoClass)
        if (TcxCustomGridTableItem *name = column(FInfoClass->GetNameFieldName()))
            wrapper->SetIsCaptionRowInCardView(name, true);
    if (TcxCustomGridTableItem *priority = column(QStringLiteral("C_Priority")))
        wrapper->SetKwAlternateCaption(priority, GetPriorityColumnCaption());
}

QString TInfoViewBaseForm::GetPriorityColumnCaption()
{
    return TVxRSStore::Sole()->Importance();
}

void TInfoViewBaseForm::AppLanguageChanged()
{
    TWorkPageBaseForm::AppLanguageChanged();
    FillPriorityLists();
    SetupSpecialColumns();
    // Captions are copied from the table view only to a card view that has rows or a tree list
    // that has columns.
    if (grdListCardView->RowCount() > 0)
        TkwCxGridUtils::SyncCaptionsFromTableViewToCardView(GetTableView(), grdListCardView);
    if (TcxTreeList *tree = PageTreeList(); tree && tree->ColumnCount() > 0)
        TkwCxGridUtils::SyncCaptionsFromTableViewToTreeList(GetTableView(), tree);
    // The rows in the order of the new language.
    if (TDataSet *rows = FInfoViewDataSet ? FInfoViewDataSet->DataSet() : nullptr;
        rows && rows->Active() && rows->State() == TDataSetState::dsBrowse && !rows->SortFields().isEmpty())
        rows->SetSortFields(rows->SortFields());
}

// --- pop-up menus ------------------------------------------------------------------

void TInfoViewBaseForm::SetInfoViewListPopupMenu(TkwDxPopupMenu *AMenu)
{
    FInfoViewListPopupMenu = AMenu;
    // The same menu serves the grid and, when the page has one, its tree list.
    grdList->SetPopupMenu(AMenu ? AMenu->DxPopupMenu() : nullptr);
    if (TcxTreeList *tree = PageTreeList())
        tree->SetPopupMenu(AMenu ? AMenu->DxPopupMenu() : nullptr);
}

void TInfoViewBaseForm::SetInfoViewDetailsPopupMenu(TkwDxPopupMenu *AMenu)
{
    FInfoViewDetailsPopupMenu = AMenu;
    // The menu is also kept in a field, so that CreateDetailsFrame can give it to a frame made
    // later.
    if (auto *allFields = qobject_cast<TInfoAllFieldsFrame *>(FInfoDetailsFrame.data()))
        allFields->SetAllFieldsPopupMenu(AMenu ? AMenu->DxPopupMenu() : nullptr);
}

// --- queries ---------------------------------------------------------------------

bool TInfoViewBaseForm::IsInfoWorkPage(const TInfoObjectClass *AInfoClass) const
{
    // A null class gives false, even on a page that has no class.
    return AInfoClass && AInfoClass == GetInfoClass();
}

int TInfoViewBaseForm::RecordCount() const
{
    if (!FInfoViewDataSet)
        return 0;
    // The tree list counts every node, expanded or not; otherwise the current grid view's record
    // count is used.
    return TreeListShown() ? FTreeList->AbsoluteCount() : CurrGridView()->RecordCount();
}

TLocateOrFilterType TInfoViewBaseForm::GetLocateOrFilterType() const
{
    // The stored view setting takes precedence over the page's own field; LocateOrFilter writes to
    // both.
    return FViewSetting ? FViewSetting->GeneralViewSettingObj().LocateOrFilterType : FLocateOrFilterType;
}

TInfoObject *TInfoViewBaseForm::FocusedInfoObject() const
{
    return FInfoViewController->FocusedInfoObject();
}

bool TInfoViewBaseForm::FocusedRecordHasAttachments()
{
    TInfoObject *focused = FocusedInfoObject();
    // A record whose data set has no attachment-flag field counts as having no attachments.
    if (!focused || !focused->DataHolder() || !focused->DataHolder()->DataSet()->FindField(u"C_AttachmentFlag"))
        return false;
    return focused->AttachmentFlag();
}

QList<int> TInfoViewBaseForm::SelectedRecordIDs()
{
    if (!FInfoViewDataSet)
        return {};
    // When only the focused record is selected, its key is read from the focused record; otherwise
    // the controller lists the selection.
    if (FInfoViewController->SelectedFocusedRecordOnly()) {
        TInfoObject *focused = FocusedInfoObject();
        return focused ? QList<int>{focused->GetKey()} : QList<int>();
    }
    return FInfoViewController->GetSelectedRecordIDs();
}

// Inserting also needs a data set.
bool TInfoViewBaseForm::CanInsertInfo() { return FInfoViewDataSet && FInfoViewController->CanInsertInfo(); }
bool TInfoViewBaseForm::CanOpenEditForms() { return FInfoViewController->CanOpenEditForms(); }
bool TInfoViewBaseForm::CanEditInfo() { return FInfoViewController->CanEditInfo(); }
bool TInfoViewBaseForm::CanDeleteInfo() { return FInfoViewController->CanDeleteInfo(); }
bool TInfoViewBaseForm::CanInsertChildInfo() { return FInfoViewController->CanInsertChildInfo(); }
bool TInfoViewBaseForm::CanInsertSameLevelInfo() { return FInfoViewController->CanInsertSameLevelInfo(); }
bool TInfoViewBaseForm::CanIndent() { return FInfoViewController->CanIndent(); }
bool TInfoViewBaseForm::CanOutdent() { return FInfoViewController->CanOutdent(); }
bool TInfoViewBaseForm::CanMoveUp() { return FInfoViewController->CanMoveUp(); }
bool TInfoViewBaseForm::CanMoveDown() { return FInfoViewController->CanMoveDown(); }
bool TInfoViewBaseForm::HasSelectedRecord() { return FInfoViewController->HasSelectedRecord(); }
bool TInfoViewBaseForm::SelectedFocusedRecordOnly() { return FInfoViewController->SelectedFocusedRecordOnly(); }

QString TInfoViewBaseForm::GetInsertInfoCaption()
{
    const QString name = FInfoClass ? FInfoClass->InfoTypeName() : QString();
    // The record type name fills the format string; with no class it is empty.
    return Format(TVxRSStore::Sole()->InsertInfoCaptionFmt(), {name});
}

bool TInfoViewBaseForm::IsSorted()
{
    const QList<TInfoListColumn> columns = GetInfoListColumns();
    // The list counts as sorted when any of its columns is sorted.
    return std::any_of(columns.cbegin(), columns.cend(), [](const TInfoListColumn &AColumn) { return AColumn.Sorted; });
}

QList<TShowInfoFieldRangeType> TInfoViewBaseForm::GetShowInfoFieldRangeTypes()
{
    QList<TShowInfoFieldRangeType> result;
    // Ranges come only from an all-fields pane; any other pane gives none.
    if (auto *allFields = qobject_cast<TInfoAllFieldsFrame *>(FInfoDetailsFrame.data()))
        for (const TInfoFieldRangeType &range : allFields->GetShowInfoFieldRangeTypes())
            result.append({range.Text, range.Value});
    return result;
}

bool TInfoViewBaseForm::CurrShowInfoFieldRangeIs(int AShowFieldRange)
{
    if (auto *allFields = qobject_cast<TInfoAllFieldsFrame *>(FInfoDetailsFrame.data()))
        return allFields->ShowFieldRange() == AShowFieldRange;
    // Without an all-fields pane, only range 0 (all fields) counts as current.
    return AShowFieldRange == 0;
}

TGeneralViewSettingRec TInfoViewBaseForm::GetGeneralViewSetting() const
{
    // The class defaults come first, and the stored settings then override the layout fields one
    // by one; the locate-or-filter type is set last, from either source.
    TGeneralViewSettingRec setting = FInfoClass ? FInfoClass->DefaultGeneralViewSetting() : TGeneralViewSettingRec();
    if (FViewSetting) {
        const TGeneralViewSetting &general = FViewSetting->GeneralViewSettingObj();
        setting.AllowToggleShowDetails = general.AllowToggleShowDetails;
        setting.ShowDetails = general.ShowDetails;
        setting.ShowDetailsAtLeft = general.ShowDetailsAtLeft;
        setting.AllowToggleShowComment = general.AllowToggleShowComment;
        setting.ShowComment = general.ShowComment;
        setting.DetailsCommentHeightPercent = general.DetailsCommentHeightPercent;
        setting.CommentWidthPercent = general.CommentWidthPercent;
        setting.AllowSetShowDetailsFieldRange = general.AllowSetShowDetailsFieldRange;
        setting.ShowDetailsFieldRange = general.ShowDetailsFieldRange;
        setting.ShowRecordsOfSubFolders = general.ShowRecordsOfSubFolders;
    }
    setting.LocateOrFilterType = GetLocateOrFilterType();
    return setting;
}

void TInfoViewBaseForm::LocateOrFilter(TLocateOrFilterType AType, const QString &AText)
{
    // The type is kept in the page's field and, when there is one, in the view setting, so
    // GetLocateOrFilterType finds it either way.
    FLocateOrFilterType = AType;
    if (FViewSetting)
        FViewSetting->GeneralViewSettingObj().LocateOrFilterType = AType;
    // The list follows the record found: it alone is focused and selected,
    // so that the commands act on it.
    if (FInfoViewDataSet && FInfoViewDataSet->LocateOrFilter(AType, AText))
        FInfoViewController->OnlySelectFocusedRecord();
}

void TInfoViewBaseForm::CancelLocateOrFilter()
{
    if (FInfoViewDataSet)
        FInfoViewDataSet->CancelLocateOrFilter();
}

void TInfoViewBaseForm::CloseRichViewDialogs()
{
    if (FInfoCommentFrame)
        FInfoCommentFrame->CloseRichViewDialogs();
}

QObject *TInfoViewBaseForm::GetComponentToPrint(bool /*APreview*/)
{
    // The component printed is whichever of the tree list and the grid is shown.
    if (TreeListShown())
        return FTreeList;
    return grdList;
}

// --- commands --------------------------------------------------------------------

void TInfoViewBaseForm::InsertInfo()
{
    // Each command checks its own Can function before it calls its Do method.
    if (CanInsertInfo())
        DoInsertInfo();
}

void TInfoViewBaseForm::EditInfo()
{
    if (!CanOpenEditForms())
        return;
    // An editor reads the stored record: the row's pending edit is stored
    // first, and one that cannot be opens nothing.
    SaveCurrentRow();
    DoEditInfo();
}

void TInfoViewBaseForm::DeleteInfo()
{
    if (!CanDeleteInfo())
        return;
    // As for editing, the row's pending edit is stored first.
    SaveCurrentRow();
    DoDeleteInfo();
}

void TInfoViewBaseForm::Indent()
{
    if (CanIndent())
        DoIndent();
}

void TInfoViewBaseForm::Outdent()
{
    if (CanOutdent())
        DoOutdent();
}

void TInfoViewBaseForm::MoveUp()
{
    if (CanMoveUp())
        DoMoveUp();
}

void TInfoViewBaseForm::MoveDown()
{
    if (CanMoveDown())
        DoMoveDown();
}

// Each Do method forwards to the controller; editing also passes the page's folder ID.
void TInfoViewBaseForm::DoInsertInfo() { FInfoViewController->InsertInfo(); }
void TInfoViewBaseForm::DoEditInfo() { FInfoViewController->EditInfo(FFolderID); }
void TInfoViewBaseForm::DoDeleteInfo() { FInfoViewController->DeleteInfo(); }
void TInfoViewBaseForm::DoIndent() { FInfoViewController->Indent(); }
void TInfoViewBaseForm::DoOutdent() { FInfoViewController->Outdent(); }
void TInfoViewBaseForm::DoMoveUp() { FInfoViewController->MoveUp(); }
void TInfoViewBaseForm::DoMoveDown() { FInfoViewController->MoveDown(); }

// --- record-changed listeners ----------------------------------------------------

void TInfoViewBaseForm::AddInfoRecordOnChangedListener(const TInfoRecordOnChangedEvent &AListener)
{
    FOnChangedListeners.Add(AListener);
}

void TInfoViewBaseForm::RemoveInfoRecordOnChangedListener(const TInfoRecordOnChangedEvent &AListener)
{
    FOnChangedListeners.Remove(AListener);
}

void TInfoViewBaseForm::DoInfoRecordChanged()
{
    // Every listener receives this page as the navigator whose records changed.
    FOnChangedListeners.CallAll<void(IInfoRecordNavigator *)>(static_cast<IInfoRecordNavigator *>(this));
}
