/*
 * Runs an export. The constructor checks its parts, picks the record type's export helper and
 * rewrites each caption through it. Execute sets the date style and writes the header. It then
 * walks the records quietly, writing each through helper, formatter and writer and reporting
 * progress after each. Two scope guards restore the data set (position, scroll handlers, controls)
 * and the formatter's month style on every way out, an abort or an error included.
 */
#include "tools/export/Exporter.h"

#include "foundation/data/DBUtils.h"
#include "platform/core/Exception.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/Field.h"
#include "records/core/InfoObject.h"
#include "records/types/InfoTypeMgr.h"
#include "tools/export/ExportInfoHelper.h"

#include <exception>

namespace {

// Walks the data set quietly: bound controls off, the scroll handlers
// detached and the position remembered; everything comes back at the end,
// also when the walk ends early.
class TQuietDataSetWalk
{
public:
    // Handlers and bookmark are taken before they are detached, so the destructor puts back
    // exactly what was there.
    explicit TQuietDataSetWalk(TDataSet *ADataSet)
        : FDataSet(ADataSet), FBeforeScroll(ADataSet->BeforeScroll()), FAfterScroll(ADataSet->AfterScroll()),
          FBookmark(ADataSet->GetBookmark())
    {
        FDataSet->DisableControls();
        FDataSet->SetBeforeScroll(TDataSetNotifyEvent());
        FDataSet->SetAfterScroll(TDataSetNotifyEvent());
    }
    ~TQuietDataSetWalk()
    {
        // An empty bookmark means none to return to; the position then stays where the walk ended.
        if (!FBookmark.isEmpty())
            TDBUtils::SafeSetBookmark(FDataSet, FBookmark);
        FDataSet->SetBeforeScroll(FBeforeScroll);
        FDataSet->SetAfterScroll(FAfterScroll);
        try {
            FDataSet->EnableControls();
        } catch (...) {
            // A control that fails to redraw must not hide the export's own
            // outcome.
        }
    }
    TQuietDataSetWalk(const TQuietDataSetWalk &) = delete;
    TQuietDataSetWalk &operator=(const TQuietDataSetWalk &) = delete;

private:
    TDataSet *FDataSet;
    TDataSetNotifyEvent FBeforeScroll;
    TDataSetNotifyEvent FAfterScroll;
    TBookmark FBookmark;
};

// A CSV export writes dates with numeric months and four-digit years; the
// formatter's own setting comes back when the export ends.
class TNumericMonthScope
{
public:
    // Only a TExportFieldFormatter has the month setting; any other formatter is left alone and
    // the destructor does nothing.
    TNumericMonthScope(IExportFieldFormatter *AFormatter, bool ANumericMonths)
        : FFormatter(dynamic_cast<TExportFieldFormatter *>(AFormatter))
    {
        if (FFormatter) {
            FOld = FFormatter->NumericMonthDates();
            FFormatter->SetNumericMonthDates(ANumericMonths);
        }
    }
    ~TNumericMonthScope()
    {
        if (FFormatter)
            FFormatter->SetNumericMonthDates(FOld);
    }
    TNumericMonthScope(const TNumericMonthScope &) = delete;
    TNumericMonthScope &operator=(const TNumericMonthScope &) = delete;

private:
    TExportFieldFormatter *FFormatter;
    bool FOld = false;
};

} // namespace

TExporter::TExporter(int AInfoTypeID, IDataSetSourcePtr ADataSetSource, TGridViewSetting *AGridViewSetting,
                     const TExportableFieldInfoDynArray &AExportFields, IExportFileWriterPtr AFileWriter,
                     IExportFieldFormatterPtr AFieldFormatter, TOnProgressEvent AOnProgress)
    : FDataSetSource(std::move(ADataSetSource)), FGridViewSetting(AGridViewSetting), FExportFields(AExportFields),
      FFileWriter(std::move(AFileWriter)), FFieldFormatter(std::move(AFieldFormatter)),
      FOnProgress(std::move(AOnProgress))
{
    // All four are used later without further checks, so their absence is refused here rather than
    // at the first record.
    if (!FDataSetSource || !FDataSetSource->DataSet() || !FFileWriter || !FFieldFormatter)
        throw EInvalidOperation(QStringLiteral("An export needs records, a file writer and a field formatter."));
    const TInfoTypeMgr *types = TInfoTypeMgr::Sole(false);
    const TInfoObjectClass *infoClass = types ? types->GetInfoClass(AInfoTypeID) : nullptr;
    const bool forReport = FFileWriter->IsForReport();
    // An unknown type, or no type manager, gets the base helper.
    FExportInfoHelper = infoClass ? TExportInfoHelper::CreateExportInfoHelper(*infoClass, forReport)
                                  : std::make_unique<TExportInfoHelper>(forReport);
    // Captions are rewritten once here, so the header and ExportFields() both carry the helper's
    // captions.
    for (TExportableFieldInfo &field : FExportFields)
        field.DisplayName = FExportInfoHelper->GetActualDisplayName(field.FieldName, field.DisplayName);
}

TExporter::~TExporter() = default;

bool TExporter::Execute(int AInfoTypeID, IDataSetSourcePtr ADataSetSource, TGridViewSetting *AGridViewSetting,
                        const TExportableFieldInfoDynArray &AExportFields, IExportFileWriterPtr AFileWriter,
                        IExportFieldFormatterPtr AFieldFormatter, TOnProgressEvent AOnProgress)
{
    TExporter exporter(AInfoTypeID, std::move(ADataSetSource), AGridViewSetting, AExportFields,
                       std::move(AFileWriter), std::move(AFieldFormatter), std::move(AOnProgress));
    return exporter.Execute();
}

bool TExporter::DoProgress(int APosition, int AMaxPosition)
{
    // With no progress handler the export never aborts.
    bool abort = false;
    if (FOnProgress)
        FOnProgress(this, APosition, AMaxPosition, abort);
    return !abort;
}

bool TExporter::Execute()
{
    // Report writers keep the formatter's own date style; any other writer gets numeric months
    // until Execute returns.
    const TNumericMonthScope numericMonths(FFieldFormatter.get(), !FFileWriter->IsForReport());
    TDataSet *dataSet = FDataSetSource->DataSet();
    const int count = dataSet->RecordCount();
    // An abort at position 0 returns before the header is written.
    if (!DoProgress(0, count))
        return false;

    FFileWriter->SetGridViewSetting(FGridViewSetting);
    FFileWriter->WriteHeader(FExportFields);

    bool aborted = false;
    std::exception_ptr error;
    {
        // The guard is scoped to this block, so the position and handlers are back before the
        // closing progress call and before Save.
        const TQuietDataSetWalk walk(dataSet);
        try {
            // Cleared so that each run looks the fields up again on its first record.
            FFields.clear();
            FDataSetSource->First();
            int written = 0;
            while (!FDataSetSource->Eof()) {
                WriteCurrentRecord();
                ++written;
                // With 3 records progress runs 0/3, 1/3, 2/3, 3/3, then 3/3 once more after the
                // walk.
                if (!DoProgress(written, count)) {
                    aborted = true;
                    break;
                }
                FDataSetSource->Next();
            }
        } catch (...) {
            error = std::current_exception();
        }
    }
    // The closing call is made only after a full walk; an abort there still writes no file.
    if (!error && !aborted && !DoProgress(count, count))
        aborted = true;
    if (aborted)
        return false;

    if (error) {
        // The records written before the error are kept; the error is what
        // the caller hears of.
        try {
            FFileWriter->Save();
        } catch (...) {
        }
        // A failing Save was swallowed, so the walk's own error is the one rethrown, after the
        // data set is restored.
        std::rethrow_exception(error);
    }
    FFileWriter->Save();
    return true;
}

void TExporter::WriteCurrentRecord()
{
    if (FFields.isEmpty()) {
        // Looked up once: the data set keeps its fields while it is open.
        for (const TExportableFieldInfo &field : FExportFields)
            FFields.append(FDataSetSource->FieldByName(FExportInfoHelper->GetActualFieldName(field.FieldName)));
    }
    QList<Variant> values;
    values.reserve(FExportFields.size());
    for (qsizetype i = 0; i < FExportFields.size(); ++i) {
        const QString &name = FExportFields.at(i).FieldName;
        // Values match fields by index, so the writer gets one value per export field in list
        // order. The helper reads the value under the export name, and the formatter turns it into
        // its written form.
        values.append(FFieldFormatter->FormatFieldValue(name, FExportInfoHelper->GetFieldValue(name, FFields.at(i))));
    }
    FFileWriter->WriteRecord(values);
}
