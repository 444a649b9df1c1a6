/*
 * Builds the global search page's grid in code and keeps its layout with the open data file.
 * CreateResultRows makes the in-memory dataset of hits and points dsList at it; CreateGrid makes a
 * table view bound to dsList, one column per field, the Edit action and its context menu.
 * FillIconList must run after CreateGrid, because it fills the editor properties that CreateGrid
 * put on the icon column. The layout travels as XML through TcxGridViewCustomizer: it is read from
 * the file's settings row into the grid, written back with an immediate save, and its default
 * comes from a throwaway page.
 */
#include "tools/GlobalSearchResultForm.h"

#include "datafile/picklists/ImageComboBoxProperties.h"
#include "datafile/VxUtils.h"
#include "foundation/dates/DateUtils.h"
#include "foundation/options/Options.h"
#include "persistence/views/GridViewSetting.h"
#include "platform/core/DateTime.h"
#include "platform/dataset/DataSet.h"
#include "platform/graphics/Font.h"
#include "platform/grid/Grid.h"
#include "platform/grid/GridColumn.h"
#include "platform/grid/GridItemOptions.h"
#include "platform/grid/GridLevel.h"
#include "platform/grid/GridTableView.h"
#include "platform/grid/ImageComboBoxEditProperties.h"
#include "records/users/FileOptions.h"
#include "shell/grid/CxGridViewCustomizer.h"
#include "tools/GlobalSearchResultRows.h"
#include "ui/theme/ImagesForm.h"

#include <QtGui/QAction>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QLayout>
#include <QtWidgets/QMenu>

// The page's grid: its rows, columns and menu, and its layout kept with the
// data file.

using namespace GlobalSearchResultRows;

QString TGlobalSearchResultForm::GetDefaultGridViewSetting()
{
    // Builds a temporary page through the private constructor and reads its untouched layout; the
    // unique_ptr deletes that page when the function returns.
    const std::unique_ptr<TGlobalSearchResultForm> page(
        new TGlobalSearchResultForm(nullptr, TForDefaultGridViewSetting()));
    return page->GetGridViewSetting();
}

QString TGlobalSearchResultForm::GetGridViewSetting() const
{
    return TcxGridViewCustomizer::GetGridViewSetting(grdList);
}

void TGlobalSearchResultForm::CreateResultRows()
{
    // Elsewhere a hit is found by the pair InfoTypeID and ID (see LocateRow). Title is a memo
    // field, so its length is not capped, while TypeName is limited to 255 characters.
    FResultRows = std::make_unique<TDataSet>();
    TFieldDefs &defs = FResultRows->FieldDefs();
    defs.Add(CGlobalSearchID, TFieldType::ftInteger);
    defs.Add(CGlobalSearchInfoTypeID, TFieldType::ftInteger);
    defs.Add(CGlobalSearchTitle, TFieldType::ftMemo);
    defs.Add(CGlobalSearchTypeName, TFieldType::ftString, 255);
    defs.Add(CGlobalSearchCreationTime, TFieldType::ftDateTime);
    defs.Add(CGlobalSearchLastModificationTime, TFieldType::ftDateTime);
    // The dataset must be open before rows can be appended. Pointing dsList at it lets the grid
    // view bound to dsList show the rows.
    FResultRows->Open();
    dsList.SetDataSet(FResultRows.get());
}

void TGlobalSearchResultForm::CreateGrid()
{
    grdList = new TcxGrid(this);
    grdList->setObjectName(QStringLiteral("grdList"));
    layout()->addWidget(grdList);
    grdListMainView = new TcxGridTableView(grdList, QStringLiteral("grdListMainView"));
    grdListMainLevel = grdList->CreateLevel(QStringLiteral("grdListMainLevel"));
    grdListMainLevel->SetGridView(grdListMainView);
    grdListMainView->SetEditing(false);
    grdListMainView->SetCellSelect(false);
    grdListMainView->SetMultiSelect(false);

    // Every column is bound to one dataset field by name, gets a starting width and is read-only.
    const auto newColumn = [this](const QString &AName, const QString &AFieldName, int AWidth) {
        TcxGridColumn *column = grdListMainView->CreateColumn(AName);
        column->SetFieldName(AFieldName);
        column->SetWidth(AWidth);
        column->Options()->SetEditing(false);
        return column;
    };
    // The icon column is bound to InfoTypeID and uses image combo box properties, which map each
    // value to an image. With descriptions hidden, only the picture shows. It stays 22 pixels wide
    // and cannot be focused, resized or sorted.
    grdListMainViewIcon = newColumn(QStringLiteral("grdListMainViewIcon"), CGlobalSearchInfoTypeID, 22);
    grdListMainViewIcon->SetMinWidth(22);
    grdListMainViewIcon->Options()->SetFocusing(false);
    grdListMainViewIcon->Options()->SetHorzSizing(false);
    grdListMainViewIcon->Options()->SetSorting(false);
    auto icons = std::make_unique<TcxImageComboBoxProperties>();
    icons->SetShowDescriptions(false);
    grdListMainViewIcon->SetProperties(std::move(icons));
    grdListMainViewType = newColumn(QStringLiteral("grdListMainViewType"), CGlobalSearchTypeName, 100);
    grdListMainViewTitle = newColumn(QStringLiteral("grdListMainViewTitle"), CGlobalSearchTitle, 300);
    // Hits are sorted by title, ascending, until the user picks another order or a stored layout
    // replaces it.
    grdListMainViewTitle->SetSortOrder(TcxDataSortOrder::soAscending);
    grdListMainViewC_CreationTime =
        newColumn(QStringLiteral("grdListMainViewC_CreationTime"), CGlobalSearchCreationTime, 165);
    grdListMainViewC_LastModificationTime =
        newColumn(QStringLiteral("grdListMainViewC_LastModificationTime"), CGlobalSearchLastModificationTime, 165);
    // The ID is bound to a column but is never shown and is left out of the customization list, so
    // the user cannot bring it back.
    grdListMainViewID = newColumn(QStringLiteral("grdListMainViewID"), CGlobalSearchID, 60);
    grdListMainViewID->SetVisible(false);
    grdListMainViewID->SetHidden(true);
    grdListMainViewID->SetVisibleForCustomization(false);
    grdListMainViewType->SetCaption(QStringLiteral("Type"));
    grdListMainViewTitle->SetCaption(QStringLiteral("Title"));
    grdListMainViewC_CreationTime->SetCaption(QStringLiteral("Creation Time"));
    grdListMainViewC_LastModificationTime->SetCaption(QStringLiteral("Last Modification Time"));
    // Despite its name, the creation-time handler formats both time columns.
    for (TcxGridColumn *column : {grdListMainViewC_CreationTime, grdListMainViewC_LastModificationTime})
        column->OnGetDisplayText = [this](TcxCustomGridTableItem *AItem, int ARecordIndex, QString &AText) {
            grdListMainViewC_CreationTimeGetDisplayText(AItem, ARecordIndex, AText);
        };
    grdListMainView->SetDataSource(&dsList);

    actEdit = new QAction(this);
    actEdit->setObjectName(QStringLiteral("actEdit"));
    // Ctrl+O itself belongs to the main window's command that opens the
    // focused hit (a second shortcut here would make the key ambiguous);
    // the menu shows it.
    actEdit->setText(QStringLiteral("&Edit\tCtrl+O"));
    connect(actEdit, &QAction::triggered, this, &TGlobalSearchResultForm::actEditExecute);
    addAction(actEdit);
    pmList = new QMenu(this);
    pmList->setObjectName(QStringLiteral("pmList"));
    pmList->addAction(actEdit);
    // The view's own widget raises customContextMenuRequested, which pmListPopup turns into the
    // menu.
    QAbstractItemView *site = grdListMainView->Site();
    site->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(site, &QWidget::customContextMenuRequested, this, &TGlobalSearchResultForm::pmListPopup);
    // Only the mouse button and the modifiers are passed on; the record index and the clicked
    // column are dropped.
    connect(grdListMainView, &TcxCustomGridTableView::CellDblClick, this,
            [this](int, TcxCustomGridTableItem *, Qt::MouseButton AButton, Qt::KeyboardModifiers AModifiers) {
                grdListMainViewCellDblClick(AButton, AModifiers);
            });
    connect(grdListMainView, &TcxCustomGridTableView::KeyDown, this, &TGlobalSearchResultForm::grdListMainViewKeyDown);
}

void TGlobalSearchResultForm::FillIconList()
{
    // The cast relies on CreateGrid having given the icon column image combo box properties. Each
    // copied item keeps its description, its value (a record type id) and its image index.
    auto *icons = static_cast<TcxImageComboBoxProperties *>(grdListMainViewIcon->Properties());
    TImageComboBoxProperties types;
    TVxUtils::FillInfoTypeIconList(types);
    QList<TcxImageComboBoxItem> items;
    for (const TImageComboBoxItem &item : types.Items())
        items.append(TcxImageComboBoxItem{item.Description, item.Value, item.ImageIndex});
    icons->SetItems(items);
    // With no current images form, the items keep their values but no image list is set.
    if (TImagesForm *images = TImagesForm::Current())
        icons->SetImages(images->ilSmallMain);
    // Repaints the rows already shown so they pick up the new icons.
    grdListMainView->Site()->viewport()->update();
}

void TGlobalSearchResultForm::ApplyListFont()
{
    // When no options object exists, the grid keeps its current font.
    if (TOptions *options = TOptions::Sole(false)) {
        TFont font;
        options->GetRecordListFont(font);
        grdList->setFont(font.ToQFont());
    }
}

void TGlobalSearchResultForm::ApplyStoredGridViewSetting()
{
    // With no open data file there is no settings row to read.
    if (!OpenFileConnection())
        return;
    TFileOptions *fileOptions = TFileOptions::Sole(false);
    if (!fileOptions)
        return;
    TGridViewSetting *setting = fileOptions->GlobalSearchResultGridViewSettingObj();
    // A stored layout with no columns is ignored, so the grid keeps the layout it was built with.
    if (setting && setting->ColumnCount() > 0)
        TcxGridViewCustomizer::ApplyToGrid(grdList, *setting);
}

void TGlobalSearchResultForm::StoreGridViewSetting()
{
    TFileOptions *fileOptions = TFileOptions::Sole(false);
    if (!fileOptions)
        return;
    // Copies the grid's current layout into the settings object and saves the file options at
    // once. Nothing is stored when either object is missing.
    if (TGridViewSetting *setting = fileOptions->GlobalSearchResultGridViewSettingObj()) {
        TcxGridViewCustomizer::LoadFromGrid(grdList, *setting);
        fileOptions->Save();
    }
}

void TGlobalSearchResultForm::grdListMainViewC_CreationTimeGetDisplayText(TcxCustomGridTableItem *AItem,
                                                                           int ARecordIndex, QString &AText)
{
    const Variant value = grdListMainView->RecordValue(ARecordIndex, AItem);
    // An empty cell shows as empty text. Any other value is shown in the program's short
    // date-and-time format.
    AText = value.isNull() ? QString()
                           : TDateUtils::FormatShortDateTime(TDateTimeConv::FromQDateTime(value.toDateTime()));
}

void TGlobalSearchResultForm::pmListPopup(const QPoint &APos)
{
    // The enabled state is worked out again before each showing, so it follows the hit focused at
    // that moment.
    actEdit->setEnabled(CanEditInfo());
    // The requested position is relative to the viewport, so it is mapped to screen coordinates
    // for popup.
    pmList->popup(grdListMainView->Site()->viewport()->mapToGlobal(APos));
}
