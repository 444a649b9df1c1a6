// Exporting 10,000 contacts (QAB_BENCH_ROWS gives another count) with every
// exportable field filled (a two-paragraph rich-text comment included) to a
// CSV file as the export dialog does it: the all-records list data set in
// the stored sort, the contact list's export fields, the export helper, the
// field formatter and the CSV writer, on the offscreen platform. Against a
// raw loop in the same run and file: one plain query of the same columns
// through a forward-only reader, each value turned into the same text and
// the same comma text written the same way. Both files must be identical.
// After a warm-up of each side, the best of kExportRuns runs of each is compared.
// Target: the export takes at most twice the raw time. Exits with 1 when it
// misses.

#include "bench/BenchDataFile.h"
#include "bench/FirebirdBench.h"
#include "datafile/picklists/PriorityUtils.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/DateTimeFormat.h"
#include "platform/core/NullValues.h"
#include "platform/core/SafeSave.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/Field.h"
#include "records/contacts/Contact.h"
#include "records/contacts/ContactFieldTypes.h"
#include "records/types/InfoTypeMgr.h"
#include "shell/infoview/ContactViewForm.h"
#include "shell/infoview/InfoViewBaseForm.h"
#include "tools/export/CSVFileWriter.h"
#include "tools/export/ExportFieldFormatter.h"
#include "tools/export/ExportInfoHelpers.h"
#include "tools/export/ExportableFieldInfoProvider.h"
#include "tools/export/Exporter.h"
#include "tools/export/InfoRecordRangeSelectionController.h"
#include "ui/KwUiLayer.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtWidgets/QApplication>
#include <QtWidgets/QRadioButton>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>

using namespace FirebirdBench;

namespace {

// The export time divided by the raw time must not exceed this. For example, a raw best of 400 ms
// allows an export best of up to 800 ms.
constexpr double kTarget = 2.0;
// This is the number of timed runs of each side after the untimed warm-up. Only the fastest run of
// each side is kept, so one slow run does not decide the result.
constexpr int kExportRuns = 3;

// Reaches the type ID through the contact class, so the range controller, the field provider and
// the exporter all work on the same record type.
int ContactTypeID()
{
    return static_cast<const TInfoObjectClass &>(TContact::ClassType()).InfoTypeID();
}

const TInfoObjectClass &ContactClass()
{
    return static_cast<const TInfoObjectClass &>(TContact::ClassType());
}

// An unset, non-numeric, zero or negative QAB_BENCH_ROWS gives 10000. For example, "500" gives
// 500, while "abc" or "-3" gives 10000.
int RowCount()
{
    bool ok = false;
    const int rows = qEnvironmentVariableIntValue("QAB_BENCH_ROWS", &ok);
    return ok && rows > 0 ? rows : 10000;
}

// The contact list's export fields under the all-records layout.
TExportableFieldInfoDynArray ExportFields()
{
    // The controller is handed these five local buttons, and it lives only in this scope as well.
    QRadioButton view, selected, folder, subFolders, all;
    TInfoRecordRangeSelectionController range(&view, &selected, &folder, &subFolders, &all, ContactTypeID(), NullID,
                                              nullptr, nullptr, {});
    TExportableFieldInfoDynArray fields;
    // The fields come from the controller's grid view setting, so both the raw side and the
    // exporter use this one list of columns.
    TExportableFieldInfoProvider(ContactTypeID()).GetExportableFieldInfos(range.GetGridViewSetting(), fields);
    return fields;
}

// One contact saved through its record with every export field filled, the
// pattern of the others.
int SaveSampleContact(const TExportableFieldInfoDynArray &AFields)
{
    auto contact = TDomainObject::New<TContact>();
    // Each export field is filled by its name, so the sample has a value in every column that is
    // exported.
    for (const TExportableFieldInfo &info : AFields) {
        const QString &name = info.FieldName;
        // The comment is skipped here because it is set below as HTML.
        if (name == QLatin1String("C_Comment"))
            continue;
        TField *field = contact->FieldByName(name);
        // Gender and priority are stored as integers, so they are set from enum values rather than
        // text.
        if (name == QLatin1String("C_Gender"))
            field->SetAsInteger(gtFemale);
        else if (name == QLatin1String("C_Priority"))
            field->SetAsInteger(vxpHigh);
        else if (name == QLatin1String("C_Birthday"))
            field->SetValue(QDateTime(QDate(1984, 6, 3), QTime(0, 0)));
        else if (name == QLatin1String("C_Anniversary"))
            field->SetValue(QDateTime(QDate(2012, 9, 15), QTime(0, 0)));
        else if (name == QLatin1String("C_RemindBirthday") || name == QLatin1String("C_RemindAnniversary"))
            field->SetValue(false);
        else if (name.contains(QLatin1String("Street")))
            field->SetAsString(QStringLiteral("12 Harbour Road\r\nFlat 3"));
        else
            field->SetAsString((info.DisplayName + QStringLiteral(" value")).left(field->Size() > 0 ? field->Size()
                                                                                                 : 100));
    }
    // The comment has two paragraphs, a comma and double quotes, so its exported text needs
    // quoting.
    contact->SetCommentHtml(QStringLiteral("<p>Met at the <b>trade fair</b>, 2019; likes tea.</p>"
                                           "<p>Call in the morning, \"not after noon\".</p>"));
    contact->Save();
    // The key is read after Save and becomes the source row for every copy.
    return contact->GetKey();
}

// ARows - 1 copies of the sample contact, each with its own key, GUID and
// names, in one statement (a table of 100 numbers joined with itself).
void CopySampleContact(int ASampleID, int ARows)
{
    TkwConnectionBase *conn = TVxDBFileBase::Sole()->Conn();
    // The helper table holds the numbers 0 to 99. Joined with itself as a and b, it gives n =
    // a*100 + b, which runs from 0 to 9999.
    ExecCommitted(QStringLiteral("CREATE TABLE T_BenchNumber (C_N INT NOT NULL)"));
    // All 100 inserts run in one transaction and are committed once.
    conn->BeginTrans();
    for (int i = 0; i < 100; ++i)
        conn->ExecuteNonQuery(QStringLiteral("INSERT INTO T_BenchNumber (C_N) VALUES (%1)").arg(i));
    conn->CommitTrans();

    // A reader on the sample row supplies every column name of T_Contact, so the INSERT below
    // lists each column.
    const IDataSetSourcePtr sample =
        conn->ExecuteQuery(QStringLiteral("SELECT * FROM T_Contact WHERE C_ID = %1").arg(ASampleID), dstReader);
    QStringList columns;
    QStringList values;
    for (int i = 0; i < sample->FieldCount(); ++i) {
        const QString name = sample->Fields().Field(i)->FieldName();
        columns.append(name);
        if (name == QLatin1String("C_ID"))
            values.append(QStringLiteral("GEN_ID(G_Contact_ID, 1)"));
        else if (name == QLatin1String("C_GUID"))
            values.append(QStringLiteral("'{' || UUID_TO_CHAR(GEN_UUID()) || '}'"));
        else if (name == QLatin1String("C_FullName"))
            values.append(QStringLiteral("'Contact ' || LPAD(a.C_N * 100 + b.C_N, 5, '0') || ', Lastname'"));
        else if (name == QLatin1String("C_FirstName"))
            values.append(QStringLiteral("'First ' || b.C_N"));
        else if (name == QLatin1String("C_Email"))
            values.append(QStringLiteral("'person' || (a.C_N * 100 + b.C_N) || '@example.org'"));
        else if (name == QLatin1String("C_Company"))
            values.append(QStringLiteral("'Company number ' || a.C_N || ' Ltd'"));
        else
            values.append(QStringLiteral("s.") + name);
    }
    // The filter keeps n < ARows - 1. With 10000 rows that is n = 0 to 9998, which gives 9999
    // copies; with the sample, that makes 10000 contacts.
    ExecCommitted(QStringLiteral("INSERT INTO T_Contact (%1) SELECT %2 FROM T_Contact s CROSS JOIN T_BenchNumber a "
                                 "CROSS JOIN T_BenchNumber b WHERE s.C_ID = %3 AND a.C_N * 100 + b.C_N < %4")
                      .arg(columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")))
                      .arg(ASampleID)
                      .arg(ARows - 1));
    // The helper table is dropped once the copies exist.
    ExecCommitted(QStringLiteral("DROP TABLE T_BenchNumber"));
}

// The export as the dialog runs it for a CSV file; milliseconds.
double ExportThroughExporter(const QString &AFile, const TExportableFieldInfoDynArray &AFields)
{
    QElapsedTimer timer;
    // The timer starts before the controller is built, so opening the data set and looking up the
    // layout are counted in the export time.
    timer.start();
    QRadioButton view, selected, folder, subFolders, all;
    TInfoRecordRangeSelectionController range(&view, &selected, &folder, &subFolders, &all, ContactTypeID(), NullID,
                                              nullptr, nullptr, {});
    TGridViewSetting *layout = range.GetGridViewSetting();
    const IDataSetSourcePtr rows = range.GetSelectedRecordRangeDataSet();
    // A progress handler, as the dialog has one.
    int lastPosition = 0;
    // A false result from Execute becomes an exception, which main reports as "failed" with exit
    // code 1.
    if (!TExporter::Execute(ContactTypeID(), rows, layout, AFields, std::make_shared<TCSVFileWriter>(AFile),
                            std::make_shared<TExportFieldFormatter>(ContactClass().GetTableName(), true),
                            [&lastPosition](TObject *, int APosition, int, bool &) { lastPosition = APosition; }))
        throw std::runtime_error("the export was aborted");
    // Dividing nanoseconds by 1e6 keeps fractions of a millisecond.
    return timer.nsecsElapsed() / 1e6;
}

// The same rows read by one plain query through a forward-only reader and
// written as the same comma text; milliseconds.
double ExportRaw(const QString &AFile, const TExportableFieldInfoDynArray &AFields)
{
    QElapsedTimer timer;
    timer.start();
    TDateFormatSettings dates = TDateFormatSettings::System();
    // Dates use the formatter's numeric-month form of the system short date format, so the raw
    // dates match the exporter's text.
    dates.ShortDateFormat = TExportFieldFormatter::NumericMonthDateFormat(dates.ShortDateFormat);
    QStringList columns;
    QStringList captions;
    for (const TExportableFieldInfo &info : AFields) {
        // The comment is read from its plain-text column instead of the HTML.
        columns.append(info.FieldName == QLatin1String("C_Comment") ? QStringLiteral("C_CommentPlainText")
                                                                     : info.FieldName);
        captions.append(info.DisplayName);
    }
    // Only rows with C_DeletedFlag = 0 are read, ordered by full name. The rows must come in the
    // same order as in the exporter's file, because main compares the two files byte for byte.
    const IDataSetSourcePtr rows = TVxDBFileBase::Sole()->Conn()->ExecuteQuery(
        QStringLiteral("SELECT %1 FROM V_Contact WHERE C_DeletedFlag = 0 ORDER BY C_FullName")
            .arg(columns.join(QStringLiteral(", "))),
        dstReader);
    // The field pointers are looked up once, not once per row.
    std::vector<TField *> fields;
    for (int i = 0; i < rows->FieldCount(); ++i)
        fields.push_back(rows->Fields().Field(i));
    // The header line holds the display names as comma text, followed by CR LF.
    QString text = TCSVFileWriter::CommaText(captions) + QLatin1String("\r\n");
    QStringList values;
    for (; !rows->Eof(); rows->Next()) {
        values.clear();
        for (qsizetype i = 0; i < qsizetype(fields.size()); ++i) {
            TField *field = fields[i];
            const QString &name = columns.at(i);
            // A null value becomes an empty string before any conversion by type.
            if (field->IsNull())
                values.append(QString());
            else if (name == QLatin1String("C_Gender"))
                values.append(TContactTypesUtils::GenderTypeToStr(static_cast<TGenderType>(field->AsInteger())));
            else if (name == QLatin1String("C_Priority"))
                values.append(TPriorityUtils::GetPriorityName(static_cast<TVxPriority>(field->AsInteger())));
            else if (name == QLatin1String("C_Birthday") || name == QLatin1String("C_Anniversary"))
                values.append(FormatDateTime(QStringLiteral("c"),
                                             TDateTimeConv::FromQDateTime(field->Value().toDateTime()), dates));
            else
                values.append(field->Value().toString());
        }
        text += TCSVFileWriter::CommaText(values);
        text += QLatin1String("\r\n");
    }
    // A UTF-8 byte-order mark comes before the text, and the whole file is written in one call.
    TSafeSave::WriteFile(AFile, QByteArray("\xEF\xBB\xBF") + text.toUtf8());
    return timer.nsecsElapsed() / 1e6;
}

QByteArray Bytes(const QString &AFile)
{
    QFile file(AFile);
    // A file that cannot be opened yields an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

int main(int argc, char **argv)
{
    TBenchFolder folder;
    // The folder holding the database also holds the settings and both CSV files.
    const QString base = QFileInfo(folder.DatabaseName()).path();
    KeepSettingsIn(base);
    // The offscreen platform is used unless the caller already chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application object is created before the UI layer starts and before the export helpers
    // and contact form are registered.
    QApplication app(argc, argv);
    TDataFileLayers layers;
    TVxDBFileBase::InstallCurrConnectionProvider();
    TkwUiLayer::Start();
    RegisterExportInfoHelpers();
    TContactViewForm::Register();

    bool met = false;
    try {
        // This creates a new database file in the bench folder.
        TVxDBFileBase::Sole()->New(folder.DatabaseName(), QString());
        const int rows = RowCount();
        const TExportableFieldInfoDynArray fields = ExportFields();
        // The sample contact is saved first, because its key is the source for every copy.
        CopySampleContact(SaveSampleContact(fields), rows);

        const QString exported = base + QStringLiteral("/exported.csv");
        const QString raw = base + QStringLiteral("/raw.csv");
        // These are untimed warm-up runs of both sides.
        ExportThroughExporter(exported, fields);
        ExportRaw(raw, fields);
        // Starting at 1e300 makes the first run's time the first minimum.
        double exporterMs = 1e300;
        double rawMs = 1e300;
        // The two sides alternate, so each one runs under similar cache conditions.
        for (int run = 0; run < kExportRuns; ++run) {
            exporterMs = std::min(exporterMs, ExportThroughExporter(exported, fields));
            rawMs = std::min(rawMs, ExportRaw(raw, fields));
        }
        const QByteArray exportedBytes = Bytes(exported);
        // The files compared are the ones written by the last run of each side.
        const bool same = exportedBytes == Bytes(raw);
        const double ratio = exporterMs / rawMs;
        // The target is met only when the ratio is within kTarget and the files are identical.
        met = ratio <= kTarget && same;
        std::printf("exporting %d contacts, %lld fields each, to CSV (%lld bytes)\n", rows,
                    static_cast<long long>(fields.size()), static_cast<long long>(exportedBytes.size()));
        std::printf("  raw: one query, forward-only reader, same comma text  %9.1f ms\n", rawMs);
        std::printf("  exporter: list data set, helper, formatter, writer      %9.1f ms\n", exporterMs);
        if (!same)
            std::printf("  the two files differ\n");
        std::printf("  ratio %.2f of the raw time (target <= %.1f)%s\n", ratio, kTarget, met ? "" : "  MISSED");
        TVxDBFileBase::Sole()->Close();
    } catch (const std::exception &AError) {
        std::printf("failed: %s\n", AError.what());
        met = false;
    }

    // Unregistering runs whether the try block succeeded or threw.
    TInfoViewBaseForm::UnRegisterInfoViewForm(ContactClass());
    TExportInfoHelper::UnRegisterAllExportInfoHelpers();
    TkwUiLayer::Stop();
    // The process exits with 0 only when the target was met, and with 1 otherwise.
    return met ? 0 : 1;
}
