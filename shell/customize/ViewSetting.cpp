/*
 * Stores one view's layout as a domain object whose row holds two text columns, one with the
 * general setting's XML and one with the grid setting's text. Each column has an object that is
 * built on first use and that callers edit. SyncGeneralText and SyncGridText write an object back
 * into its column only when the text differs, so the text getters and DoBeforeSave pick up those
 * edits. The text setters write the column and reload an existing object over its defaults. Create
 * finds or starts the row for a record type, view kind and folder, fills the defaults of a new row
 * and resolves an automatic view type.
 */
#include "shell/customize/ViewSetting.h"

#include "datafile/dbfile/VxDBFileBase.h"
#include "persistence/connection/DataSetSource.h"
#include "platform/core/NullValues.h"
#include "platform/dataset/Field.h"
#include "records/core/InfoObject.h"
#include "records/types/InfoTypeMgr.h"
#include "shell/infoview/InfoViewBaseForm.h"
#include "shell/customize/ViewSettingGateway.h"

namespace {

const QString ViewSettingGeneralColumn = QStringLiteral("C_GeneralViewSetting");
const QString ViewSettingGridColumn = QStringLiteral("C_GridViewSetting");

// Read and written through the view of the user's own rows.
class TViewSettingClass : public TDomainClass
{
public:
    using TDomainClass::TDomainClass;
    QString GetTableNameWithoutPrefix() const override { return QStringLiteral("ViewSetting"); }
    QString GetTableName() const override { return QStringLiteral("V_ViewSetting"); }
    QString GetActualTableName() const override { return QStringLiteral("V_ViewSetting"); }
    QString GetPhysicalTableName() const override { return QStringLiteral("T_ViewSetting"); }
    QString GetKeyFieldName() const override { return QStringLiteral("C_ID"); }
    // Empty: the row has no name field.
    QString GetNameFieldName() const override { return QString(); }
};

} // namespace

QAB_DEFINE_DOMAIN_CLASS_WITH(TViewSetting, TDomainObject, TViewSettingClass)

TViewSetting::~TViewSetting() = default;

std::unique_ptr<TViewSetting> TViewSetting::Create(int AInfoTypeID, TViewSettingType AViewSettingType, int AFolderID,
                                                   bool AOnline)
{
    // Only folder views are keyed by folder; every other kind uses NullID, so two different folder
    // IDs with vstAllInfos give the same key.
    const int folderID = AViewSettingType == vstInfoFolder ? AFolderID : NullID;
    const int key = TViewSettingGateway::GetViewSettingID(AInfoTypeID, AViewSettingType, folderID);
    // Only a new object gets its identity fields and default texts; an object that is not new
    // keeps its stored texts.
    std::unique_ptr<TViewSetting> setting = TDomainObject::New<TViewSetting>(key, AOnline);
    if (setting->IsNew()) {
        setting->SetInfoTypeID(AInfoTypeID);
        setting->SetViewSettingType(AViewSettingType);
        setting->SetFolderID(folderID);
        // These calls come after SetInfoTypeID because the defaults are looked up through
        // InfoClass, which reads the info type ID.
        setting->SetGridViewSetting(setting->DefaultGridViewSetting());
        setting->SetGeneralViewSetting(setting->DefaultGeneralViewSetting());
        // Find results start with neither pane, whatever the record type's default says; the
        // change stays in the object until a sync writes it to the column.
        if (AViewSettingType == vstFindResults) {
            setting->GeneralViewSettingObj().ShowDetails = false;
            setting->GeneralViewSettingObj().ShowComment = false;
        }
    }
    TGridViewSetting &grid = setting->GridViewSettingObj();
    // This runs for new and stored settings alike: an automatic type becomes tree when the record
    // type can show as a tree, and table otherwise, including when there is no record type.
    if (grid.GridViewType() == gvtAuto) {
        const TInfoObjectClass *infoClass = setting->InfoClass();
        grid.SetGridViewType(infoClass && infoClass->CanShowAsTreeView() ? gvtTree : gvtTable);
    }
    // The defaults and the resolved type do not count as changes, so a setting that was only
    // created reads as unmodified.
    setting->SetModified(false);
    return setting;
}

int TViewSetting::UserID() const
{
    return GetIDFieldValue(QStringLiteral("C_UserID"));
}

void TViewSetting::SetUserID(int AValue)
{
    SetIDFieldValue(QStringLiteral("C_UserID"), AValue);
}

int TViewSetting::InfoTypeID() const
{
    return GetIDFieldValue(QStringLiteral("C_InfoTypeID"));
}

void TViewSetting::SetInfoTypeID(int AValue)
{
    SetIDFieldValue(QStringLiteral("C_InfoTypeID"), AValue);
}

int TViewSetting::FolderID() const
{
    return GetIDFieldValue(QStringLiteral("C_FolderID"));
}

void TViewSetting::SetFolderID(int AValue)
{
    SetIDFieldValue(QStringLiteral("C_FolderID"), AValue);
}

TViewSettingType TViewSetting::ViewSettingType() const
{
    const TField *field = FieldByName(QStringLiteral("C_ViewSettingType"));
    // A null column reads as vstAllInfos.
    return field->IsNull() ? vstAllInfos : TViewSettingType(field->AsInteger());
}

void TViewSetting::SetViewSettingType(TViewSettingType AValue)
{
    FieldByName(QStringLiteral("C_ViewSettingType"))->SetAsInteger(int(AValue));
}

const TInfoObjectClass *TViewSetting::InfoClass() const
{
    // With no manager InfoClass is null, and the default getters fall back to an empty grid text
    // and a default-constructed record.
    TInfoTypeMgr *types = TInfoTypeMgr::Sole(false);
    return types ? types->GetInfoClass(InfoTypeID()) : nullptr;
}

QString TViewSetting::DefaultGridViewSetting() const
{
    const TInfoObjectClass *infoClass = InfoClass();
    return infoClass ? TInfoViewBaseForm::GetDefaultGridViewSetting(*infoClass) : QString();
}

QString TViewSetting::DefaultGeneralViewSetting() const
{
    const TInfoObjectClass *infoClass = InfoClass();
    return TGeneralViewSetting::GetDefaultAsString(infoClass ? infoClass->DefaultGeneralViewSetting()
                                                             : TGeneralViewSettingRec());
}

QString TViewSetting::ColumnText(const QString &AColumnName) const
{
    return FieldByName(AColumnName)->AsString();
}

void TViewSetting::SetColumnText(const QString &AColumnName, const QString &AValue)
{
    // Edit mode comes first; an empty text then clears the column to null instead of storing an
    // empty string.
    EnsureEditMode();
    TField *field = FieldByName(AColumnName);
    if (AValue.isEmpty())
        field->Clear();
    else
        field->SetAsString(AValue);
}

void TViewSetting::SyncGeneralText()
{
    if (!FGeneralViewSettingObj)
        return;
    const QString text = FGeneralViewSettingObj->AsString();
    // The compare ignores case, so a text that differs only in letter case is not rewritten and
    // does not put the row into edit mode.
    if (text.compare(ColumnText(ViewSettingGeneralColumn), Qt::CaseInsensitive) != 0)
        SetColumnText(ViewSettingGeneralColumn, text);
}

void TViewSetting::SyncGridText()
{
    if (!FGridViewSettingObj)
        return;
    const QString text = FGridViewSettingObj->AsString();
    if (text.compare(ColumnText(ViewSettingGridColumn), Qt::CaseInsensitive) != 0)
        SetColumnText(ViewSettingGridColumn, text);
}

QString TViewSetting::GeneralViewSetting()
{
    // Pending edits to the object are written first, so the returned text includes them.
    SyncGeneralText();
    return ColumnText(ViewSettingGeneralColumn);
}

void TViewSetting::SetGeneralViewSetting(const QString &AValue)
{
    SetColumnText(ViewSettingGeneralColumn, AValue);
    // Only an object that already exists is reloaded; otherwise GeneralViewSettingObj builds it
    // later from the new column text. The reset to the record type's default comes first so that
    // attributes missing from AValue do not keep earlier values.
    if (FGeneralViewSettingObj) {
        const TInfoObjectClass *infoClass = InfoClass();
        FGeneralViewSettingObj->SetAsDefault(infoClass ? infoClass->DefaultGeneralViewSetting()
                                                       : TGeneralViewSettingRec());
        FGeneralViewSettingObj->SetAsString(AValue);
    }
}

QString TViewSetting::GridViewSetting()
{
    SyncGridText();
    return ColumnText(ViewSettingGridColumn);
}

void TViewSetting::SetGridViewSetting(const QString &AValue)
{
    SetColumnText(ViewSettingGridColumn, AValue);
    if (FGridViewSettingObj) {
        // The object is reset before the text is read, as in SetGeneralViewSetting.
        FGridViewSettingObj->SetAsDefault();
        FGridViewSettingObj->SetAsString(AValue);
    }
}

TGeneralViewSetting &TViewSetting::GeneralViewSettingObj()
{
    // The object is built on first use from the record type's default and the stored column; later
    // calls return the same object, which this setting owns.
    if (!FGeneralViewSettingObj) {
        const TInfoObjectClass *infoClass = InfoClass();
        FGeneralViewSettingObj = std::make_unique<TGeneralViewSetting>(
            infoClass ? infoClass->DefaultGeneralViewSetting() : TGeneralViewSettingRec(),
            ColumnText(ViewSettingGeneralColumn));
    }
    return *FGeneralViewSettingObj;
}

TGridViewSetting &TViewSetting::GridViewSettingObj()
{
    if (!FGridViewSettingObj) {
        const TInfoObjectClass *infoClass = InfoClass();
        // The grid object takes the record type's default stretch column name, or an empty name
        // when there is no record type.
        FGridViewSettingObj = std::make_unique<TGridViewSetting>(
            infoClass ? infoClass->DefaultStretchColumnFieldName() : QString(), ColumnText(ViewSettingGridColumn));
    }
    return *FGridViewSettingObj;
}

void TViewSetting::DoBeforeSave()
{
    // The base steps run first. A row without a user then gets the user of the open data file, if
    // there is one, and both objects are written into their columns so that the save stores the
    // current edits.
    TDomainObject::DoBeforeSave();
    if (FieldByName(QStringLiteral("C_UserID"))->IsNull())
        if (TVxDBFileBase *file = TVxDBFileBase::Sole(false))
            SetUserID(file->UserID());
    SyncGeneralText();
    SyncGridText();
}
