#include "tools/import/Importer.h"

#include "calendar/eventtask/EventTaskBase.h"
#include "calendar/eventtask/EventTaskMapperBase.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "foundation/strings/KwRSStore.h"
#include "foundation/KwUtils.h"
#include "foundation/options/Options.h"
#include "foundation/strings/VxRSStore.h"
#include "persistence/connection/CurrConnection.h"
#include "persistence/connection/KwConnectionBase.h"
#include "persistence/mapping/MapperRegistry.h"
#include "platform/core/Exception.h"
#include "platform/core/Format.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/FieldType.h"
#include "records/contacts/AnniversaryEvents.h"
#include "records/core/AssociatedInfoTypeUtils.h"
#include "records/contacts/Contact.h"
#include "records/eventtask/EventTaskTypes.h"
#include "records/core/InfoObject.h"
#include "records/types/InfoTypeMgr.h"
#include "tools/import/ImportDataProvider.h"
#include "tools/import/ImportFieldMapping.h"
#include "tools/import/ImportInfoHelper.h"
#include "tools/import/ImportOriginalDataParser.h"

#include <exception>

namespace {

// Columns an import never writes: who made and changed a record, and whom
// it is assigned to, are this file's users, not the imported file's.
bool IsNeverImportedField(const QString &AFieldName)
{
    for (const char *name : {"C_Creator", "C_Modifier", "C_AssignedTo"})
        if (AFieldName.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// 1 for a text TkwUtils::StrToBool takes for true, 0 for the words of
// false ("No", "False", "N", "F" and the catalogue's "No" and "False");
// false for any other value.
bool ReadYesNoWord(const Variant &AValue, Variant &AResult)
{
    if (AValue.typeId() != QMetaType::QString)
        return false;
    const QString text = AValue.toString().trimmed();
    if (TkwUtils::StrToBool(text)) {
        AResult = 1;
        return true;
    }
    const TkwRSStore *store = TkwRSStore::Sole();
    for (const QString &word : {store->No(), store->False(), QStringLiteral("No"), QStringLiteral("False"),
                                QStringLiteral("N"), QStringLiteral("F")})
        if (text.compare(word, Qt::CaseInsensitive) == 0) {
            AResult = 0;
            return true;
        }
    return false;
}

// Undoes the innermost transaction level without letting a second error
// hide the first.
void RollbackImportLevel(TkwConnectionBase *AConnection)
{
    try {
        AConnection->RollbackTrans();
    } catch (const std::exception &) {
    }
}

} // namespace

QString TImportResult::Message() const
{
    TVxRSStore *texts = TVxRSStore::Sole();
    QString message = Format(texts->ImportSuccessPromptFmt(), {ImportedCount});
    if (FailedCount > 0)
        message += QLatin1Char(' ') + Format(texts->ImportFailedRowsFmt(), {FailedCount});
    if (TruncatedCount > 0)
        message += QLatin1Char(' ') + Format(texts->ImportTruncatedRowsFmt(), {TruncatedCount});
    return message;
}

TImporter::TImporter(std::shared_ptr<IImportFieldMapping> AFieldMapping,
                     std::shared_ptr<IImportDataProvider> ADataProvider,
                     std::shared_ptr<IImportOriginalDataParser> ADataParser, int AImportToInfoTypeID,
                     int AImportToFolderID, bool AInfoIsPrivate, TOnProgressEvent AOnProgress)
    : FFieldMapping(std::move(AFieldMapping)), FDataProvider(std::move(ADataProvider)),
      FDataParser(std::move(ADataParser)), FImportToInfoTypeID(AImportToInfoTypeID),
      FImportToFolderID(AImportToFolderID), FInfoIsPrivate(AInfoIsPrivate), FOnProgress(std::move(AOnProgress))
{
    if (!FFieldMapping || !FDataProvider || !FDataParser)
        throw EInvalidOperation(QStringLiteral("An import needs a field mapping, rows and a value parser."));
    const TInfoTypeMgr *types = TInfoTypeMgr::Sole(false);
    FInfoClass = types ? types->GetInfoClass(FImportToInfoTypeID) : nullptr;
    if (FInfoClass == nullptr)
        throw EInvalidOperation(QStringLiteral("The open data file has no record type %1.").arg(FImportToInfoTypeID));
    FConnection = GetCurrConnection();
    if (FConnection == nullptr)
        throw EInvalidOperation(QStringLiteral("Records are imported only while a data file is open."));

    for (int i = 0; i < FDataProvider->GetFieldCount(); ++i)
        FTargetFieldNames.append(FFieldMapping->GetTargetFieldName(FDataProvider->GetFieldName(i)));
    FImportInfoHelper = TImportInfoHelper::CreateImportInfoHelper(*FInfoClass);
    // New rows go through the view the record type writes through, which
    // a standard user is granted.
    FInfoTable = FConnection->CreateDataHolder(FInfoClass->GetActualTableName(), true);
    if (FInfoClass->InheritsFrom(TEventTaskBase::ClassType())) {
        std::unique_ptr<TDataMapper> mapper = TMapperRegistry::GetMapperClass(*FInfoClass)();
        if (auto *eventTaskMapper = dynamic_cast<TEventTaskMapperBase *>(mapper.get())) {
            mapper.release();
            FEventTaskMapper.reset(eventTaskMapper);
        }
    }
}

TImporter::~TImporter() = default;

TImportResult TImporter::Execute(std::shared_ptr<IImportFieldMapping> AFieldMapping,
                                 std::shared_ptr<IImportDataProvider> ADataProvider,
                                 std::shared_ptr<IImportOriginalDataParser> ADataParser, int AImportToInfoTypeID,
                                 int AImportToFolderID, bool AInfoIsPrivate, TOnProgressEvent AOnProgress)
{
    TImporter importer(std::move(AFieldMapping), std::move(ADataProvider), std::move(ADataParser),
                       AImportToInfoTypeID, AImportToFolderID, AInfoIsPrivate, std::move(AOnProgress));
    importer.Execute();
    return importer.Result();
}

bool TImporter::ReportProgress(int APosition, int AMaxPosition)
{
    bool abort = false;
    if (FOnProgress)
        FOnProgress(this, APosition, AMaxPosition, abort);
    return !abort;
}

void TImporter::Execute()
{
    FResult = TImportResult();
    const int maxPosition = FDataProvider->GetRecordCount();
    FConnection->BeginTrans();
    try {
        bool goOn = ReportProgress(0, maxPosition);
        int handled = 0;
        if (goOn) {
            FDataProvider->First();
            while (!FDataProvider->Eof()) {
                ImportRow();
                ++handled;
                if (!ReportProgress(handled, maxPosition)) {
                    goOn = false;
                    break;
                }
                FDataProvider->Next();
            }
        }
        if (goOn)
            goOn = ReportProgress(maxPosition, maxPosition);
        if (!goOn) {
            FConnection->RollbackTrans();
            FResult.ImportedCount = 0;
            FResult.Aborted = true;
            return;
        }
        FConnection->CommitTrans();
    } catch (...) {
        RollbackImportLevel(FConnection);
        FResult.ImportedCount = 0;
        throw;
    }
    FResult.TruncatedCount = FDataProvider->GetTruncatedRecordCount();
}

void TImporter::ImportRow()
{
    TDataSet *rows = FInfoTable->DataSet();
    std::unique_ptr<TDomainObject> object;
    FConnection->BeginTrans();
    try {
        rows->Append();
        object = FInfoClass->Create(FInfoTable, false, true, false, false);
        auto *record = static_cast<TInfoObject *>(object.get());
        record->SetIsPrivate(FInfoIsPrivate);
        FImportInfoHelper->DoInitNewRecord(record);
        for (int i = 0; i < FTargetFieldNames.size(); ++i) {
            const QString &target = FTargetFieldNames.at(i);
            if (target.isEmpty() || IsNeverImportedField(target))
                continue;
            // The comment's text is stored with its plain text and brief,
            // made from the same document: the record need not read the
            // stored document back to make them again.
            const bool comment =
                target.compare(QLatin1String("C_Comment"), Qt::CaseInsensitive) == 0
                && FInfoClass->GetCommentFieldName().compare(target, Qt::CaseInsensitive) == 0;
            if (comment)
                record->DisableFieldOnChange();
            try {
                StoreValue(i, target);
                if (comment)
                    record->EnableFieldOnChange();
            } catch (const std::exception &) {
                if (comment)
                    record->EnableFieldOnChange();
                // This value is left out; the rest of the row is imported.
            }
        }
        record->SetFolderIDs({FImportToFolderID});
        FImportInfoHelper->DoPrepareSaveRecord(record);
        FInfoTable->Post();
        FImportInfoHelper->DoAfterSaveRecord(record);
        AddAnniversaryEvents(record);
        AddReminderRecords(record);
        FConnection->ExecuteNonQuery(
            TAssociatedInfoTypeUtils::GetInsertAssociatedInfoParamSQL(TAssociatedInfoType::iaitFolder),
            {FImportToInfoTypeID, record->GetKey(), FImportToFolderID});
        object.reset();
        FConnection->CommitTrans();
        ++FResult.ImportedCount;
    } catch (const std::exception &) {
        // The row is left out whole: its insert is cancelled and whatever
        // it wrote is undone with its savepoint.
        object.reset();
        try {
            if (rows->State() == TDataSetState::dsInsert)
                rows->Cancel();
        } catch (const std::exception &) {
        }
        RollbackImportLevel(FConnection);
        ++FResult.FailedCount;
    }
}

void TImporter::StoreValue(int AColumn, const QString &ATargetFieldName)
{
    const Variant value = FDataProvider->GetFieldValue(AColumn);
    TField *field = FInfoTable->FieldByName(FImportInfoHelper->GetActualFieldName(ATargetFieldName));
    Variant converted;
    if (!ConvertValue(field, value, converted))
        return;
    FImportInfoHelper->SetFieldValue(field, ATargetFieldName, converted);
}

bool TImporter::ConvertValue(TField *AField, const Variant &AValue, Variant &AResult)
{
    const QString name = AField->FieldName();
    // An empty cell gives no value to a field that holds no text: the field
    // keeps what it has (a column that must not be empty stays filled).
    if (!IsTextFieldType(AField->DataType()) && AValue.typeId() == QMetaType::QString
        && AValue.toString().trimmed().isEmpty())
        return false;
    switch (AField->DataType()) {
    case TFieldType::ftString:
    case TFieldType::ftMemo:
    case TFieldType::ftGuid:
        return FDataParser->ParseString(name, AValue, AResult);
    case TFieldType::ftDate:
    case TFieldType::ftTime:
    case TFieldType::ftDateTime:
        return FDataParser->ParseDateTime(name, AValue, AResult);
    case TFieldType::ftBoolean:
        return FDataParser->ParseBoolean(name, AValue, AResult);
    case TFieldType::ftSmallint:
        // The data file keeps its yes/no columns as small integers: a yes
        // or no word is their value.
        if (!FDataParser->ParseInteger(name, AValue, AResult) && !ReadYesNoWord(AValue, AResult))
            AResult = AValue;
        return true;
    case TFieldType::ftInteger:
        // A value no converter reads reaches the helper as it came (the
        // pseudo-fields of events and tasks read their texts themselves).
        if (!FDataParser->ParseInteger(name, AValue, AResult))
            AResult = AValue;
        return true;
    case TFieldType::ftLargeint:
        return FDataParser->ParseInt64(name, AValue, AResult);
    case TFieldType::ftFloat:
        return FDataParser->ParseFloat(name, AValue, AResult);
    default:
        AResult = AValue;
        return true;
    }
}

void TImporter::AddAnniversaryEvents(TInfoObject *ARecord)
{
    auto *contact = dynamic_cast<TContact *>(ARecord);
    if (contact == nullptr)
        return;
    for (const TAnniversaryType kind : {atBirthday, atAnniversary}) {
        if (!(kind == atBirthday ? contact->GetRemindBirthday() : contact->GetRemindAnniversary()))
            continue;
        // The option is read once for the import, when a row first asks
        // for a reminder.
        if (FRemindBeforeMinutes < 0)
            FRemindBeforeMinutes = qint64(TOptions::Sole()->GetDefaultRemindBirthdayBeforeDays()) * 1440;
        const qint64 remindBefore = FRemindBeforeMinutes;
        // A yearly event that fails is left out; the contact stays.
        FConnection->BeginTrans();
        try {
            TAnniversaryEvents::Get()->InsertAnniversaryEvent(contact, kind, remindBefore);
            FConnection->CommitTrans();
        } catch (const std::exception &) {
            RollbackImportLevel(FConnection);
        }
    }
}

void TImporter::AddReminderRecords(TInfoObject *ARecord)
{
    auto *eventTask = dynamic_cast<TEventTaskBase *>(ARecord);
    if (eventTask == nullptr || !FEventTaskMapper || eventTask->GetRemindType() == rtNoRemind)
        return;
    if (const TField *state = ARecord->DataHolder()->DataSet()->FindField(u"C_State"))
        if (!state->IsNull() && state->AsInteger() == tsCompleted)
            return;
    // The logged-in user's row goes unannounced: the import may still be
    // rolled back, and the caller refreshes the reminders afterwards.
    FEventTaskMapper->AddReminderRecords(eventTask, false);
}
