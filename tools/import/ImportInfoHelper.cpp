/*
 * Keeps a registry of import helper descriptors, keyed by record class name, and supplies the
 * default per-row import behaviour. CreateImportInfoHelper looks the record class up in that
 * registry and falls back to a plain base helper. The base SetFieldValue sends the comment column
 * to rich text, keeps filled text fields from being blanked and cuts texts. DoPrepareSaveRecord
 * then keys, stamps and cleans the row before it is posted.
 */
#include "tools/import/ImportInfoHelper.h"

#include "datafile/picklists/PriorityUtils.h"
#include "foundation/collections/KwHashStrObjMap.h"
#include "foundation/widgets/RichViewUtils.h"
#include "persistence/mapping/KeyGenerator.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/FieldType.h"
#include "records/core/InfoObject.h"

namespace {

// The helper classes by the class name of their record class, letter case
// ignored; the map owns the descriptors.
IkwStrObjMap &ImportInfoHelperClasses()
{
    // A function-local static, so the registry exists as soon as the first registration or lookup
    // needs it, whatever order static initializers run in.
    static const std::shared_ptr<IkwStrObjMap> map = TkwHashStrObjMap::Create(true, false);
    return *map;
}

bool IsCutTextField(const TField *AField)
{
    // Only sized string fields are cut; a string field of size 0 is never shortened.
    return AField->DataType() == TFieldType::ftString && AField->Size() > 0;
}

} // namespace

TImportInfoHelper::TImportInfoHelper(const TInfoObjectClass &AInfoClass) : FInfoClass(AInfoClass) {}

TImportInfoHelper::~TImportInfoHelper() = default;

std::unique_ptr<TImportInfoHelper> TImportInfoHelper::CreateImportInfoHelper(const TInfoObjectClass &AInfoClass)
{
    if (const TImportInfoHelperClass *helperClass = FindImportInfoHelperClass(AInfoClass))
        return helperClass->Create();
    return std::make_unique<TImportInfoHelper>(AInfoClass);
}

void TImportInfoHelper::RegisterImportInfoHelper(std::unique_ptr<TImportInfoHelperClass> AHelperClass)
{
    if (!AHelperClass)
        return;
    const QString name = AHelperClass->GetInfoClass().ClassName();
    // release hands ownership to the map; a null descriptor has already returned above, so nothing
    // null is stored.
    ImportInfoHelperClasses().Put(name, AHelperClass.release());
}

void TImportInfoHelper::UnRegisterImportInfoHelper(const TInfoObjectClass &AInfoClass)
{
    ImportInfoHelperClasses().Remove(AInfoClass.ClassName());
}

void TImportInfoHelper::UnRegisterAllImportInfoHelpers()
{
    ImportInfoHelperClasses().Clear();
}

const TImportInfoHelperClass *TImportInfoHelper::FindImportInfoHelperClass(const TInfoObjectClass &AInfoClass)
{
    // The cast holds because the map is local to this file and only RegisterImportInfoHelper fills
    // it.
    return static_cast<const TImportInfoHelperClass *>(ImportInfoHelperClasses().Get(AInfoClass.ClassName()));
}

void TImportInfoHelper::DoInitNewRecord(TInfoObject *AInfoObject)
{
    (void)AInfoObject;
}

void TImportInfoHelper::SetFieldValue(TField *AField, const QString &AOriginalFieldName, const Variant &AValue)
{
    // The test is on the mapping's target name, not on AField's name: AField receives the rich
    // text, and the plain-text copy goes to the column the record class names.
    if (AOriginalFieldName.compare(QLatin1String("C_Comment"), Qt::CaseInsensitive) == 0) {
        StoreRichText(AField, AValue.toString(), FInfoClass.GetCommentPlainTextFieldName(), QString(),
                      AField->FieldName());
        return;
    }
    // Example: two columns map to one text field; the first gives "Smith" and the second is empty,
    // so "Smith" stays. A null value counts as empty.
    if (IsTextFieldType(AField->DataType()) && !AField->AsString().isEmpty()
        && (AValue.isNull() || AValue.toString().isEmpty()))
        return;
    StoreValue(AField, AValue);
}

void TImportInfoHelper::DoPrepareSaveRecord(TInfoObject *AInfoObject)
{
    // Reached through the IDataMapperPartner base, the same entry a mapper save uses.
    IDataMapperPartner *partner = AInfoObject;
    partner->DoBeforeSave();
    // Without a key generator, the record keeps the key it already had.
    if (TKeyGeneratorBase *generator = TKeyGeneratorBase::Sole())
        AInfoObject->SetKey(generator->NextID(AInfoObject->GetPhysicalTableName(), AInfoObject->GetKeyFieldName()));
    AInfoObject->UpdateCreationTimeAndLastModificationTime();
    TDataSet *row = AInfoObject->DataHolder()->DataSet();
    if (TField *priority = row->FindField(u"C_Priority")) {
        // A null priority is tested as -1, and any value outside vxpLowest..vxpHighest becomes
        // vxpNormal.
        const int value = priority->IsNull() ? -1 : priority->AsInteger();
        if (value < vxpLowest || value > vxpHighest)
            priority->SetAsInteger(vxpNormal);
    }
    // The database refuses a text longer than its column: the row would be
    // lost for a few characters too many.
    for (int i = 0; i < row->FieldCount(); ++i) {
        TField *field = row->Fields().Field(i);
        // This also catches texts set by DoBeforeSave or written without StoreValue. Example: a
        // size-10 column holding "Hello world!" keeps "Hello worl".
        if (IsCutTextField(field) && !field->IsNull() && field->AsString().size() > field->Size())
            field->SetAsString(field->AsString().left(field->Size()));
    }
}

void TImportInfoHelper::DoAfterSaveRecord(TInfoObject *AInfoObject)
{
    (void)AInfoObject;
}

QString TImportInfoHelper::GetActualFieldName(const QString &AOriginalFieldName) const
{
    return AOriginalFieldName;
}

void TImportInfoHelper::StoreValue(TField *AField, const Variant &AValue)
{
    if (IsCutTextField(AField) && !AValue.isNull()) {
        const QString text = AValue.toString();
        // A null value or a value of another kind is stored unchanged.
        AField->SetValue(text.size() > AField->Size() ? text.left(AField->Size()) : text);
        return;
    }
    AField->SetValue(AValue);
}

TField *TImportInfoHelper::SiblingField(const TField *AField, const QString &AFieldName)
{
    return AField->DataSet()->FindField(AFieldName);
}

void TImportInfoHelper::StoreRichText(TField *AField, const QString &AText, const QString &APlainTextFieldName,
                                      const QString &ABriefFieldName, const QString &ARichTextFieldName)
{
    TDataSet *row = AField->DataSet();
    if (!AText.isEmpty()) {
        // A non-empty text goes to TRichViewUtils::ImportFromText with nullptr as its third
        // argument, filling the named fields of the row.
        TRichViewUtils::ImportFromText(AText, row, nullptr, APlainTextFieldName, ABriefFieldName,
                                       ARichTextFieldName);
        return;
    }
    // An empty text clears each named field the row has; empty names and absent fields are
    // skipped.
    for (const QString &name : {ARichTextFieldName, APlainTextFieldName, ABriefFieldName})
        if (TField *field = name.isEmpty() ? nullptr : row->FindField(name))
            field->Clear();
}

bool TImportInfoHelper::StoreContentText(TField *AField, const QString &AOriginalFieldName, const Variant &AValue)
{
    // The target name is matched ignoring case; the fixed content, plain-text and brief names are
    // used whatever AField is.
    if (AOriginalFieldName.compare(QLatin1String("C_ContentPlainText"), Qt::CaseInsensitive) != 0)
        return false;
    StoreRichText(AField, AValue.toString(), QStringLiteral("C_ContentPlainText"), QStringLiteral("C_ContentBrief"),
                  QStringLiteral("C_Content"));
    return true;
}
