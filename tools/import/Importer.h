#pragma once

#include "foundation/ProgressEvent.h"
#include "persistence/connection/DataSetSource.h"
#include "platform/core/TObject.h"
#include "platform/core/Variant.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

class IImportDataProvider;
class IImportFieldMapping;
class IImportOriginalDataParser;
class TEventTaskMapperBase;
class TField;
class TImportInfoHelper;
class TInfoObject;
class TInfoObjectClass;
class TkwConnectionBase;

// What an import did: the records imported, the rows left out because
// they failed, the rows whose values beyond the file's columns were
// dropped, and whether it was cancelled (then nothing was kept).
struct TImportResult
{
    int ImportedCount = 0;
    int FailedCount = 0;
    int TruncatedCount = 0;
    bool Aborted = false;

    // The message shown when the import has ended: the records imported,
    // then a sentence for rows that failed and one for rows that held more
    // values than the file has columns.
    QString Message() const;
};

// Turns the rows of an import source into new records of one record type
// in one folder, inside one transaction of the open file's connection that
// is committed after the last row (a cancel rolls everything back). Each
// row runs inside a savepoint of its own: a row that fails at any step,
// also after its post, leaves nothing behind and the import goes on with
// the next. For each row the record is made on a new row of the type's
// view, the mapped values are converted to their fields' kinds and stored
// through the type's import helper, the record is posted and linked to the
// folder; a contact's birthday and anniversary reminders get their yearly
// events, an event's or open task's reminder its reminder rows (for the
// logged-in user of a private import, else every active user). Everything
// is written through the views a standard user is granted.
class TImporter : public TObject
{
public:
    TImporter(std::shared_ptr<IImportFieldMapping> AFieldMapping, std::shared_ptr<IImportDataProvider> ADataProvider,
              std::shared_ptr<IImportOriginalDataParser> ADataParser, int AImportToInfoTypeID, int AImportToFolderID,
              bool AInfoIsPrivate, TOnProgressEvent AOnProgress);
    ~TImporter() override;
    TImporter(const TImporter &) = delete;
    TImporter &operator=(const TImporter &) = delete;

    // Runs the import. An error outside the rows (the transaction, the
    // commit) rolls everything back and reaches the caller.
    void Execute();
    // Makes an importer, runs it and answers its result.
    static TImportResult Execute(std::shared_ptr<IImportFieldMapping> AFieldMapping,
                                 std::shared_ptr<IImportDataProvider> ADataProvider,
                                 std::shared_ptr<IImportOriginalDataParser> ADataParser, int AImportToInfoTypeID,
                                 int AImportToFolderID, bool AInfoIsPrivate, TOnProgressEvent AOnProgress);

    const TImportResult &Result() const { return FResult; }

private:
    void ImportRow();
    void StoreValue(int AColumn, const QString &ATargetFieldName);
    bool ConvertValue(TField *AField, const Variant &AValue, Variant &AResult);
    void AddAnniversaryEvents(TInfoObject *ARecord);
    void AddReminderRecords(TInfoObject *ARecord);
    bool ReportProgress(int APosition, int AMaxPosition);

    std::shared_ptr<IImportFieldMapping> FFieldMapping;
    std::shared_ptr<IImportDataProvider> FDataProvider;
    std::shared_ptr<IImportOriginalDataParser> FDataParser;
    int FImportToInfoTypeID;
    int FImportToFolderID;
    bool FInfoIsPrivate;
    TOnProgressEvent FOnProgress;
    QStringList FTargetFieldNames;
    const TInfoObjectClass *FInfoClass = nullptr;
    std::unique_ptr<TImportInfoHelper> FImportInfoHelper;
    std::unique_ptr<TEventTaskMapperBase> FEventTaskMapper;
    TkwConnectionBase *FConnection = nullptr;
    IDataSetSourcePtr FInfoTable;
    // How long before a birthday or anniversary its event reminds, in
    // minutes; negative until a row asks for it.
    qint64 FRemindBeforeMinutes = -1;
    TImportResult FResult;
};
