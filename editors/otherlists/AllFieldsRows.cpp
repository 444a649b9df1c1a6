/*
 * Builds vertical-grid editor rows for the all-fields panes from tables of field and caption, and
 * gives rows image-combo properties. Create names each row after the grid plus the field, which is
 * how Row finds it again. Fields listed in IsYesNoField get No/Yes items. ComboProperties turns a
 * picklist into combo items with the current small images, and AuthenticationTypeProperties builds
 * such a list from two authentication types.
 */
#include "editors/otherlists/AllFieldsRows.h"

#include "datafile/picklists/ImageComboBoxProperties.h"
#include "foundation/strings/KwRSStore.h"
#include "platform/grid/ImageComboBoxEditProperties.h"
#include "platform/verticalgrid/VerticalGrid.h"
#include "platform/verticalgrid/VerticalGridRow.h"
#include "records/secrets/AuthenticationType.h"
#include "ui/theme/ImagesForm.h"
#include "ui/dataedit/PasswordUtils.h"

#include <QtCore/QStringList>

void TAllFieldsRows::Create(TcxVerticalGrid *AGrid, std::initializer_list<TAllFieldsRowDef> ARows,
                            TcxCategoryRow *AParent)
{
    for (const TAllFieldsRowDef &def : ARows) {
        // Example: grid "grdAllFields" with field "C_Title" gives the row name
        // "grdAllFieldsC_Title". Field and caption literals are read as Latin-1.
        TcxEditorRow *row = AGrid->CreateEditorRow(AGrid->objectName() + QLatin1String(def.Field),
                                                   QLatin1String(def.Caption), QLatin1String(def.Field), AParent);
        if (IsYesNoField(row->FieldName()))
            row->SetProperties(YesNoProperties());
    }
}

TcxEditorRow *TAllFieldsRows::Row(const TcxVerticalGrid *AGrid, const QString &AField)
{
    // qobject_cast gives nullptr when no row has that name or the row found is not an editor row.
    return qobject_cast<TcxEditorRow *>(AGrid->FindRow(AGrid->objectName() + AField));
}

std::unique_ptr<TcxImageComboBoxProperties> TAllFieldsRows::ComboProperties(const TImageComboBoxProperties &AItems)
{
    auto properties = std::make_unique<TcxImageComboBoxProperties>();
    QList<TcxImageComboBoxItem> items;
    for (const TImageComboBoxItem &item : AItems.Items())
        items.append(TcxImageComboBoxItem{item.Description, item.Value, item.ImageIndex});
    properties->SetItems(items);
    // Images are set only when a TImagesForm is current.
    if (TImagesForm *images = TImagesForm::Current())
        properties->SetImages(images->ilSmallMain);
    return properties;
}

std::unique_ptr<TcxImageComboBoxProperties> TAllFieldsRows::YesNoProperties()
{
    auto properties = std::make_unique<TcxImageComboBoxProperties>();
    const TkwRSStore *texts = TkwRSStore::Sole();
    // No maps to false and Yes to true; image index -1 on both.
    properties->SetItems({{texts->No(), false, -1}, {texts->Yes(), true, -1}});
    return properties;
}

bool TAllFieldsRows::IsYesNoField(const QString &AField)
{
    static const QStringList fields{QStringLiteral("C_ShowOnDesktop"),
                                    QStringLiteral("C_IncomingUseSecurePasswordAuth"),
                                    QStringLiteral("C_IncomingRequireSSL"),
                                    QStringLiteral("C_OutgoingSameAsIncoming"),
                                    QStringLiteral("C_OutgoingUseSecurePasswordAuth"),
                                    QStringLiteral("C_OutgoingRequireSSL")};
    // The match ignores case, so "c_showondesktop" counts as a Boolean field.
    return fields.contains(AField, Qt::CaseInsensitive);
}

std::unique_ptr<TcxImageComboBoxProperties> TAllFieldsRows::AuthenticationTypeProperties()
{
    TImageComboBoxProperties types;
    // Items come in this order, none first; each value is the enum's integer.
    for (const TAuthenticationType type : {TAuthenticationType::atNone, TAuthenticationType::atLogin})
        types.Add(TPasswordUtils::GetDescriptionOfEmailAccountOutgoingServerAuthenticationType(type),
                  static_cast<int>(type));
    return ComboProperties(types);
}
