/*
 * Creates the designed columns of record lists in a grid view from compact definitions, and
 * dresses the common ones. Create does the main work: each definition becomes a column named from
 * its key, and a definition is skipped when a column of that name already exists, so repeated
 * calls add nothing twice. CreateLeading runs Create for the icon, attachment and priority columns
 * and then gives each of them an image combo editor. Column and ColumnIs look columns up by key
 * and compare field names. ShowShortDateTime installs ShortDateTimeText as a column's display-text
 * hook.
 */
#include "editors/otherlists/InfoListColumns.h"

#include "editors/otherlists/AllFieldsRows.h"
#include "foundation/dates/DateUtils.h"
#include "platform/core/DateTime.h"
#include "platform/graphics/ImageList.h"
#include "platform/grid/GridBandedColumn.h"
#include "platform/grid/GridBandedTableView.h"
#include "platform/grid/GridColumn.h"
#include "platform/grid/GridItemOptions.h"
#include "platform/grid/GridTableView.h"
#include "platform/grid/ImageComboBoxEditProperties.h"
#include "records/core/InfoObject.h"
#include "shell/grid/KwCxGridUtils.h"
#include "ui/theme/ImagesForm.h"

namespace {

// The picture of the attachment flag in the shared small images.
constexpr int InfoListAttachmentImageIndex = 70;

} // namespace

void TInfoListColumns::CreateLeading(TcxGridTableView *AView, const TInfoObjectClass &AInfoClass,
                                     TcxGridBand *ALeadBand)
{
    // In a banded view, ALeadBand receives these three columns; with nullptr they go into the view
    // itself.
    Create(AView,
           {{"Icon", "C_ID", "", 22, true}, {"C_AttachmentFlag", nullptr, "", 18, true},
            {"C_Priority", nullptr, "", 22, true}},
           ALeadBand);
    // Without a current images form, the image columns get no image list.
    TImageList *smallImages = TImagesForm::Current() ? TImagesForm::Current()->ilSmallMain : nullptr;
    // A column of this name that existed before, and that Create therefore skipped, is dressed
    // here as well.
    if (TcxCustomGridTableItem *icon = Column(AView, QStringLiteral("Icon"))) {
        auto properties = std::make_unique<TcxImageComboBoxProperties>();
        properties->SetShowDescriptions(false);
        properties->SetImages(smallImages);
        // The icon column is given no items, so the record class's image index, set here as the
        // default, is the picture it has to show.
        properties->SetDefaultImageIndex(AInfoClass.ImageIndex());
        icon->SetProperties(std::move(properties));
        icon->SetMinWidth(22);
        icon->SetHeaderGlyphAlignmentHorz(TcxAlignmentHorz::taCenter);
        icon->Options()->SetEditing(false);
        icon->Options()->SetFocusing(false);
        icon->Options()->SetHorzSizing(false);
        icon->Options()->SetSorting(false);
    }
    if (TcxCustomGridTableItem *attachment = Column(AView, QStringLiteral("C_AttachmentFlag"))) {
        attachment->SetMinWidth(18);
        auto properties = std::make_unique<TcxImageComboBoxProperties>();
        properties->SetShowDescriptions(false);
        // There are two items: a false flag shows no picture (index -1), and a true flag shows the
        // attachment picture from the small images.
        properties->SetItems({{QString(), false, -1}, {QString(), true, InfoListAttachmentImageIndex}});
        properties->SetImages(smallImages);
        attachment->SetProperties(std::move(properties));
        attachment->Options()->SetEditing(false);
        attachment->Options()->SetFocusing(false);
        attachment->Options()->SetHorzSizing(false);
    }
    if (TcxCustomGridTableItem *priority = Column(AView, QStringLiteral("C_Priority"))) {
        priority->SetMinWidth(22);
        auto properties = std::make_unique<TcxImageComboBoxProperties>();
        properties->SetShowDescriptions(false);
        priority->SetProperties(std::move(properties));
        priority->Options()->SetHorzSizing(false);
    }
}

void TInfoListColumns::Create(TcxGridTableView *AView, std::initializer_list<TInfoListColumnDef> ADefs,
                              TcxGridBand *ABand)
{
    // This is nullptr for a plain table view; in that case ABand is ignored and the columns go
    // into the view itself.
    auto *banded = qobject_cast<TcxGridBandedTableView *>(AView);
    for (const TInfoListColumnDef &def : ADefs) {
        const QString key = QLatin1String(def.Key);
        // The name is derived from the view and the key, so a later call with the same key in the
        // same view finds it.
        const QString name = TkwCxGridUtils::MakeColumnNameOfField(AView, key);
        // An existing column is kept as it is, and its definition is not applied to it.
        if (AView->FindItemByName(name))
            continue;
        TcxGridColumn *column = banded && ABand ? banded->CreateBandedColumn(ABand, name) : AView->CreateColumn(name);
        // A nullptr Field means the column shows the field named by its key. The Icon column's
        // definition gives C_ID, so it shows that field instead.
        column->SetFieldName(def.Field ? QLatin1String(def.Field) : key);
        column->SetCaption(QLatin1String(def.Caption));
        // A width of 0 or less leaves the column at its default width.
        if (def.Width > 0)
            column->SetWidth(def.Width);
        column->SetVisible(def.Visible);
        column->SetHeaderAlignmentHorz(TcxAlignmentHorz::taCenter);
        // The categories are chosen in their dialog, the times are stamped.
        if (ColumnIs(column, "C_Categories") || ColumnIs(column, "C_CreationTime")
            || ColumnIs(column, "C_LastModificationTime"))
            column->Options()->SetEditing(false);
        // The two times get their short date-time text through the display-text hook, not through
        // an editor.
        if (ColumnIs(column, "C_CreationTime") || ColumnIs(column, "C_LastModificationTime"))
            ShowShortDateTime(column);
        // Yes/no fields are recognised by the column's field name and get the shared yes/no
        // editor.
        if (TAllFieldsRows::IsYesNoField(column->FieldName()))
            column->SetProperties(TAllFieldsRows::YesNoProperties());
    }
}

TcxCustomGridTableItem *TInfoListColumns::Column(const TcxCustomGridTableView *AView, const QString &AKey)
{
    return AView->FindItemByName(TkwCxGridUtils::MakeColumnNameOfField(AView, AKey));
}

bool TInfoListColumns::ColumnIs(const TcxCustomGridTableItem *AColumn, const char *AField)
{
    // The comparison is case-insensitive, and a null column never matches.
    return AColumn && AColumn->FieldName().compare(QLatin1String(AField), Qt::CaseInsensitive) == 0;
}

void TInfoListColumns::ShowShortDateTime(TcxCustomGridTableItem *AColumn)
{
    // This replaces any display-text hook the column had before.
    AColumn->OnGetDisplayText = &TInfoListColumns::ShortDateTimeText;
}

void TInfoListColumns::ShowAuthenticationTypes(TcxCustomGridTableItem *AColumn)
{
    AColumn->SetProperties(TAllFieldsRows::AuthenticationTypeProperties());
}

void TInfoListColumns::ShortDateTimeText(TcxCustomGridTableItem *AItem, int ARecordIndex, QString &AText)
{
    const Variant value = AItem->GridView()->RecordValue(ARecordIndex, AItem);
    // A null cell gives empty text; any other value is read as a date-time and formatted in the
    // short format.
    AText = value.isNull() ? QString()
                           : TDateUtils::FormatShortDateTime(TDateTimeConv::FromQDateTime(value.toDateTime()));
}
