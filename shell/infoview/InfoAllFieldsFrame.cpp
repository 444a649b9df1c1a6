/*
 * A details pane that shows every field of the current record in a vertical grid bound to the
 * record's data set. It can filter the rows to all, filled or empty fields, and hides a category
 * when none of its rows remain visible. The constructor builds the grid. AfterConstruction records
 * the info class, subscribes to option notices, restores the saved row-header width and applies
 * the language and font; the destructor saves the width back and unsubscribes. Registration wraps
 * the frame factory in a maker type, so a class's all-fields factory can be recognised later.
 */
#include "shell/infoview/InfoAllFieldsFrame.h"

#include "datafile/options/OptionsNotificationMgr.h"
#include "foundation/options/Options.h"
#include "foundation/text/StringsUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "persistence/connection/DataSetSource.h"
#include "platform/core/StringList.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/Field.h"
#include "platform/graphics/Font.h"
#include "platform/grid/ImageComboBoxEditProperties.h"
#include "platform/verticalgrid/VerticalGrid.h"
#include "platform/verticalgrid/VerticalGridRow.h"
#include "records/users/FileOptions.h"
#include "records/users/GeneralFileOptions.h"
#include "records/core/InfoObject.h"
#include "shell/grid/PriorityGridUtils.h"

#include <QtWidgets/QVBoxLayout>

namespace {

// In the filled-fields range, a priority with this value counts as unset, so a record with this
// priority hides its priority row.
constexpr int InfoAllFieldsNormalPriority = 2;

const QString &InfoAllFieldsPriorityField()
{
    // A function-local static, so the returned reference outlives the call.
    static const QString name = QStringLiteral("C_Priority");
    return name;
}

// The details-frame maker of an all-fields pane, recognisable by its type.
struct TInfoAllFieldsFrameMaker
{
    TInfoAllFieldsFrameClass FrameClass;
    // An empty factory yields null instead of throwing on the call.
    TInfoDetailsFrame *operator()(QWidget *AOwner) const { return FrameClass ? FrameClass(AOwner) : nullptr; }
};

} // namespace

TInfoAllFieldsFrame::TInfoAllFieldsFrame(QWidget *AOwner) : TInfoDetailsFrame(AOwner)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    grdAllFields = new TcxVerticalGrid(this);
    grdAllFields->setObjectName(QStringLiteral("grdAllFields"));
    grdAllFields->SetRowHeaderBold(true);
    // dsInfo is pointed at the record's data set later by SetInfoObject.
    grdAllFields->SetDataSource(&dsInfo);
    layout->addWidget(grdAllFields);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

TInfoAllFieldsFrame::~TInfoAllFieldsFrame()
{
    // FInfoClass is set only in AfterConstruction, so a frame that never got that far neither
    // saves the width nor detaches.
    if (FInfoClass) {
        // The width is saved only while the file options have a row.
        if (TFileOptions *options = TFileOptions::Sole(false); options && options->HasRow())
            options->GeneralFileOptionsObj()->SetInfoViewVerticalGridRowHeaderWidth(*FInfoClass,
                                                                                    grdAllFields->RowHeaderWidth());
        if (TOptionsNotificationMgr *notifications = TOptionsNotificationMgr::Sole(false))
            notifications->DetachObserver(this);
    }
    grdAllFields->SetDataSource(nullptr);
}

void TInfoAllFieldsFrame::AfterConstruction()
{
    TInfoDetailsFrame::AfterConstruction();
    // Kept for the destructor, where the derived class is gone.
    FInfoClass = &GetInfoClass();
    TOptionsNotificationMgr::Sole()->AttachObserver(this);
    if (TFileOptions *options = TFileOptions::Sole(false); options && options->HasRow()) {
        const int width = options->GeneralFileOptionsObj()->GetInfoViewVerticalGridRowHeaderWidth(*FInfoClass);
        // A stored width below the grid's minimum is ignored, and the current width stays.
        if (width >= grdAllFields->RowHeaderMinWidth())
            grdAllFields->SetRowHeaderWidth(width);
    }
    // Called directly so the priority row gets its editor straight away.
    AppLanguageChanged();
    ApplyDetailsFont();
}

void TInfoAllFieldsFrame::SetInfoObject(TInfoObject *AInfoObject)
{
    // A null object, holder or data set unbinds the grid.
    TDataSet *dataSet = AInfoObject && AInfoObject->DataHolder() ? AInfoObject->DataHolder()->DataSet() : nullptr;
    dsInfo.SetDataSet(dataSet);
}

void TInfoAllFieldsFrame::SetReadOnly(bool AReadOnly)
{
    TInfoDetailsFrame::SetReadOnly(AReadOnly);
    grdAllFields->SetEditing(!AReadOnly);
}

void TInfoAllFieldsFrame::AppLanguageChanged()
{
    // The priority row is found by the grid's object name followed by the field name, for example
    // grdAllFieldsC_Priority.
    auto *row = qobject_cast<TcxEditorRow *>(
        grdAllFields->FindRow(grdAllFields->objectName() + InfoAllFieldsPriorityField()));
    if (!row)
        return;
    // New properties are built each time, so the freshly translated names replace the old ones.
    auto properties = std::make_unique<TcxImageComboBoxProperties>();
    TPriorityGridUtils::FillPriorityList(*properties);
    row->SetProperties(std::move(properties));
}

bool TInfoAllFieldsFrame::IsFieldVisible(const TcxEditorRow *ARow, const TField *AField) const
{
    // A null field, a null value and empty text all count as empty.
    const bool empty = !AField || AField->IsNull() || AField->AsString().isEmpty();
    switch (FShowFieldRange) {
    case 0:
        return true;
    case 1:
        // The priority row shows only when it has a value other than InfoAllFieldsNormalPriority.
        // A value of 2 therefore hides it, as a null value does.
        if (ARow->FieldName().compare(InfoAllFieldsPriorityField(), Qt::CaseInsensitive) == 0)
            return AField && !AField->IsNull() && AField->AsInteger() != InfoAllFieldsNormalPriority;
        return !empty;
    case 2:
        return empty;
    // An unknown range hides every field row.
    default:
        return false;
    }
}

void TInfoAllFieldsFrame::RefreshFieldsVisibleProp()
{
    TDataSet *dataSet = dsInfo.DataSet();
    // Without a record the rows keep their visibility until one shows.
    if (!dataSet || !dataSet->Active() || dataSet->IsEmpty())
        return;
    // The updates are batched, so the grid redraws only once.
    grdAllFields->BeginUpdate();
    for (int i = 0; i < grdAllFields->RowCount(); ++i)
        if (auto *row = qobject_cast<TcxEditorRow *>(grdAllFields->Rows(i)))
            row->SetVisible(IsFieldVisible(row, row->FieldName().isEmpty() ? nullptr
                                                                           : dataSet->FindField(row->FieldName())));
    // A category shows when a row below it (before the next category) shows.
    bool anyShown = false;
    // The loop walks bottom-up, so each category has already seen the rows below it when it is
    // reached. Example: rows Cat A, x shown, Cat B, y hidden give Cat B hidden and Cat A shown.
    for (int i = grdAllFields->RowCount() - 1; i >= 0; --i) {
        TcxCustomRow *row = grdAllFields->Rows(i);
        if (row->IsCategory()) {
            row->SetVisible(anyShown);
            // Reset so that the next category up counts only its own rows.
            anyShown = false;
        } else if (row->Visible()) {
            anyShown = true;
        }
    }
    grdAllFields->EndUpdate();
}

void TInfoAllFieldsFrame::SetShowFieldRange(int AValue)
{
    // Setting the same range again does nothing, so no refresh runs.
    if (AValue == FShowFieldRange)
        return;
    FShowFieldRange = AValue;
    RefreshFieldsVisibleProp();
}

QList<TInfoFieldRangeType> TInfoAllFieldsFrame::GetShowInfoFieldRangeTypes() const
{
    const TVxRSStore *texts = TVxRSStore::Sole();
    // Each entry's number is its range (0 all, 1 filled, 2 empty), matching the cases of
    // IsFieldVisible.
    return {{texts->InfoAllFields(), 0}, {texts->InfoFilledFields(), 1}, {texts->InfoEmptyFields(), 2}};
}

void TInfoAllFieldsFrame::GetShowInfoFieldRangeTypes(TStringList &ARangeTypes)
{
    // The list is cleared first, and each text then carries its range number as its attached
    // object.
    ARangeTypes.Clear();
    const TVxRSStore *texts = TVxRSStore::Sole();
    TStringsUtils::AddObject(ARangeTypes, texts->InfoAllFields(), 0);
    TStringsUtils::AddObject(ARangeTypes, texts->InfoFilledFields(), 1);
    TStringsUtils::AddObject(ARangeTypes, texts->InfoEmptyFields(), 2);
}

QMenu *TInfoAllFieldsFrame::AllFieldsPopupMenu() const
{
    return grdAllFields->PopupMenu();
}

void TInfoAllFieldsFrame::SetAllFieldsPopupMenu(QMenu *AValue)
{
    grdAllFields->SetPopupMenu(AValue);
}

void TInfoAllFieldsFrame::RegisterInfoAllFieldsFrame(const TDomainClass &AInfoClass,
                                                     const TInfoAllFieldsFrameClass &AFrameClass)
{
    TInfoDetailsFrame::RegisterInfoDetailsFrame(AInfoClass, TInfoAllFieldsFrameMaker{AFrameClass});
}

TInfoAllFieldsFrameClass TInfoAllFieldsFrame::GetInfoAllFieldsFrameClass(const TDomainClass &AInfoClass)
{
    const TInfoDetailsFrameClass frameClass = TInfoDetailsFrame::GetInfoDetailsFrameClass(AInfoClass);
    // The maker's type tells an all-fields pane without making one.
    if (const auto *maker = frameClass.target<TInfoAllFieldsFrameMaker>())
        return maker->FrameClass;
    return {};
}

void TInfoAllFieldsFrame::OptionsModified(TOptionsKinds AModifiedOptionsKinds)
{
    // Only font changes affect this frame.
    if (AModifiedOptionsKinds.Contains(okFont))
        ApplyDetailsFont();
}

void TInfoAllFieldsFrame::ApplyDetailsFont()
{
    // Without an options object the grid keeps its current font.
    if (TOptions *options = TOptions::Sole(false)) {
        TFont font;
        options->GetRecordDetailsFont(font);
        grdAllFields->setFont(font.ToQFont());
    }
}
