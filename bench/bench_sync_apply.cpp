// A first exchange of 10,000 contacts (QAB_BENCH_ROWS gives another count)
// filed in 10 folders, applied into an empty data file as the receiving side
// of a synchronisation does it (whole-set check, GUID look-ups, a save point
// a row, folder links), against raw prepared inserts of the same rows and
// links in one transaction into another empty file. The change sets are
// built once from a source file beforehand. Target: the receiving side takes
// at most 3 times as long. Exits with 1 when it misses.

#include "bench/BenchDataFile.h"
#include "bench/FirebirdBench.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/dataset/Field.h"
#include "services/sync/SyncChangeSetApplier.h"
#include "services/sync/SyncChangeSetBuilder.h"
#include "services/sync/SyncChangeSetCheck.h"
#include "services/sync/SyncLocalFile.h"
#include "services/sync/SyncTables.h"
#include "services/sync/VxDBSynchronizer.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QUuid>

#include <cstdio>
#include <memory>

using namespace FirebirdBench;

namespace {

constexpr double kTarget = 3.0;
constexpr int kFolders = 10;

// Unset, non-numeric, zero and negative values of QAB_BENCH_ROWS all fall back to 10,000, so a
// value such as -5 or "abc" never gives an empty or negative run.
int RowCount()
{
    bool ok = false;
    const int rows = qEnvironmentVariableIntValue("QAB_BENCH_ROWS", &ok);
    return ok && rows > 0 ? rows : 10000;
}

// The contacts and folders of the sending side, committed.
void FillSource(TVxDBFileBase &AFile, int ARows)
{
    // The sending side is filled inside one transaction that is committed only after every folder,
    // contact and link is inserted.
    const TSyncLocalFile file = TSyncLocalFile::Of(AFile);
    TkwConnectionBase *conn = AFile.Conn();
    conn->BeginTrans();
    const double now = TDateTimeConv::Now();
    QList<int> folders;
    for (int f = 0; f < kFolders; ++f) {
        // Each folder key comes from NextID on T_Folder and is also stored as C_Order.
        const int id = file.NextID(QStringLiteral("T_Folder"));
        conn->ExecuteNonQuery(
            QStringLiteral("INSERT INTO T_Folder (C_ID, C_CreationTime, C_LastModificationTime, C_GUID, C_InfoTypeID, "
                           "C_Order, C_Name, C_IsDefault) VALUES (?,?,?,?,1,?,?,0)"),
            {id, now, now, QUuid::createUuid().toString().toUpper(), id, QStringLiteral("Folder %1").arg(f)});
        // The folder keys are kept in creation order so that contact i can be linked to folders[i
        // % kFolders]; with 10,000 rows, each folder gets 1,000 contacts.
        folders.append(id);
    }
    for (int i = 0; i < ARows; ++i) {
        const int id = file.NextID(QStringLiteral("T_Contact"));
        // Only C_Company is taken from ContactTexts; the other texts are built from the row
        // number.
        const QHash<QString, QString> texts = ContactTexts(i);
        conn->ExecuteNonQuery(
            QStringLiteral("INSERT INTO T_Contact (C_ID, C_Private, C_CreationTime, C_LastModificationTime, C_GUID, "
                           "C_DeletedFlag, C_AttachmentFlag, C_PhotoFlag, C_Priority, C_FirstName, C_LastName, "
                           "C_FullName, C_FullNameOrder, C_TitleOrder, C_Gender, C_BirthdayCalendarID, "
                           "C_RemindBirthday, C_AnniversaryCalendarID, C_RemindAnniversary, C_MailingAddressType, "
                           "C_Email, C_Company, C_BusinessPhone) VALUES (?,0,?,?,?,0,0,0,0,?,?,?,0,0,0,1,0,1,0,0,?,?,?)"),
            {id, now, now, QUuid::createUuid().toString().toUpper(), QStringLiteral("First%1").arg(i),
             QStringLiteral("Last%1").arg(i), QStringLiteral("First%1 Last%1").arg(i),
             QStringLiteral("person%1@example.org").arg(i), texts.value(QStringLiteral("C_Company")),
             QStringLiteral("+47 555 %1").arg(10000 + i)});
        // This link row, with info type 1, files the contact in its folder; these links are what
        // both receiving paths must rebuild.
        conn->ExecuteNonQuery(QStringLiteral("INSERT INTO T_InfoFolder (C_InfoTypeID, C_InfoID, C_FolderID) VALUES (1,?,?)"),
                              {id, folders[i % kFolders]});
    }
    conn->CommitTrans();
}

// The receiving side: both change sets checked and applied in one
// transaction; the milliseconds.
double Apply(TVxDBFileBase &AFile, const QString &AFolders, const QString &AContacts, int &AFailed)
{
    const TSyncLocalFile file = TSyncLocalFile::Of(AFile);
    QElapsedTimer timer;
    // The timer starts before BeginTrans, so opening and committing the transaction count in the
    // measured time, as they do in InsertRaw.
    timer.start();
    file.Conn()->BeginTrans();
    AFailed = 0;
    // Folders are applied before contacts, the same order InsertRaw uses, where the folder keys
    // must exist before the contacts' links are written.
    for (const auto &[step, text] : {std::pair{TSyncStep::Folder, AFolders}, std::pair{TSyncStep::Contact, AContacts}}) {
        const TSyncTableInfo &table = *TSyncTables::OfStep(step);
        TSyncChangeSet changeSet;
        QString error;
        // A change set that fails its check throws with the error text before anything is
        // committed; main catches it and exits with 2.
        if (!TSyncChangeSetCheck::Check(file, table, text, changeSet, error))
            throw std::runtime_error(error.toStdString());
        TSyncChangeSetApplier applier(file, table, TSyncPeer{TProgType::VCL});
        // The results of both applies are summed into AFailed, and main requires the total to be
        // zero.
        AFailed += applier.Apply(changeSet);
    }
    file.Conn()->CommitTrans();
    return timer.nsecsElapsed() / 1e6;
}

// The same rows and links inserted raw: one prepared insert a table with the
// received columns, the keys and links given directly; the milliseconds.
double InsertRaw(TVxDBFileBase &AFile, const QString &AFolders, const QString &AContacts)
{
    const TSyncLocalFile file = TSyncLocalFile::Of(AFile);
    TkwConnectionBase *conn = file.Conn();
    QElapsedTimer timer;
    timer.start();
    conn->BeginTrans();
    // Maps each folder's GUID text to the key it got in this file. It is filled during the
    // T_Folder pass so that the contact pass can resolve C_FolderGUID.
    QHash<QString, int> folderIDs;
    for (const auto &[table, text] : {std::pair{QStringLiteral("T_Folder"), AFolders},
                                      std::pair{QStringLiteral("T_Contact"), AContacts}}) {
        // Only the "Updated" part of the change set is read. Its "Fields" lists the column names,
        // and "Data" holds one array per row in that column order.
        const QJsonObject updated = QJsonDocument::fromJson(text.toUtf8()).object().value(QStringLiteral("Updated")).toObject();
        const QJsonArray fields = updated.value(QStringLiteral("Fields")).toArray();
        // An empty holder for the table, used only to find each received column's field and data
        // type.
        const IDataSetSourcePtr structure = conn->CreateDataHolder(table, false);
        QList<int> indexes;
        QList<TFieldType> types;
        QStringList names;
        // These are set before the filter below, so C_FolderGUID still gives its position in the
        // row even when it is not an inserted column.
        int folderIndex = -1, guidIndex = -1;
        for (int i = 0; i < fields.size(); ++i) {
            const QString name = fields.at(i).toString();
            if (name.compare(QStringLiteral("C_FolderGUID"), Qt::CaseInsensitive) == 0)
                folderIndex = i;
            if (name.compare(QStringLiteral("C_GUID"), Qt::CaseInsensitive) == 0)
                guidIndex = i;
            TField *field = structure->DataSet()->FindField(name);
            // Columns the table lacks, blob columns, C_ID and C_ParentID are left out. C_ID is
            // always given a fresh key from NextID instead.
            if (!field || field->DataType() == TFieldType::ftBlob ||
                name.compare(QStringLiteral("C_ID"), Qt::CaseInsensitive) == 0 ||
                name.compare(QStringLiteral("C_ParentID"), Qt::CaseInsensitive) == 0)
                continue;
            // indexes, types and names stay parallel: entry c gives the row position, the field
            // type and the column name of the c-th inserted column.
            indexes.append(i);
            types.append(field->DataType());
            names.append(name);
        }
        // There is one mark per kept column plus one for C_ID; for example, 12 kept columns give
        // 13 marks.
        QStringList marks(names.size() + 1, QStringLiteral("?"));
        const QString insert = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (C_ID,") + names.join(u',') +
                               QStringLiteral(") VALUES (") + marks.join(u',') + u')';
        for (const QJsonValue &value : updated.value(QStringLiteral("Data")).toArray()) {
            const QJsonArray row = value.toArray();
            const int id = file.NextID(table);
            // C_ID comes first, matching the column list of the insert.
            QList<Variant> params{id};
            for (int c = 0; c < indexes.size(); ++c) {
                const QJsonValue v = row.at(indexes[c]);
                // Values are converted in this order: null stays null; integer field types take
                // toInt, because JSON stores numbers as doubles; other numbers stay double;
                // everything else is passed as text.
                if (v.isNull())
                    params.append(Variant());
                else if (IsIntegerFieldType(types[c]))
                    params.append(v.toInt());
                else if (v.isDouble())
                    params.append(v.toDouble());
                else
                    params.append(v.toString());
            }
            conn->ExecuteNonQuery(insert, params);
            // A folder row records its GUID and new key. A contact row gets a link to the folder
            // named by its C_FolderGUID, and a GUID that is not in folderIDs gives key 0.
            if (table == QStringLiteral("T_Folder"))
                folderIDs.insert(row.at(guidIndex).toString(), id);
            else
                conn->ExecuteNonQuery(
                    QStringLiteral("INSERT INTO T_InfoFolder (C_InfoTypeID,C_InfoID,C_FolderID) VALUES (1,?,?)"),
                    {id, folderIDs.value(row.at(folderIndex).toString())});
        }
    }
    conn->CommitTrans();
    return timer.nsecsElapsed() / 1e6;
}

std::unique_ptr<TVxDBFileBase> NewFile(const QString &AName)
{
    // Each insert path gets its own new file, so neither sees the other's rows.
    std::unique_ptr<TVxDBFileBase> file = TVxDBFileBase::NewOfSoleClass();
    file->New(AName, QString());
    return file;
}

int CountContacts(TVxDBFileBase &AFile)
{
    // COUNT(*) counts every contact row, including any with a deleted flag set.
    return TSyncLocalFile::Of(AFile).Scalar(QStringLiteral("SELECT COUNT(*) FROM T_Contact")).toInt();
}

} // namespace

int main(int argc, char **argv)
{
    TBenchFolder folder;
    // Settings are kept in the benchmark folder's directory before the application object is made.
    const QString base = QFileInfo(folder.DatabaseName()).path();
    KeepSettingsIn(base);
    QCoreApplication app(argc, argv);
    TDataFileLayers layers;
    const int count = RowCount();
    try {
        // The source is the sole data file, while the two targets are separate objects made by
        // NewFile.
        TVxDBFileBase::Sole()->New(base + QStringLiteral("/Source.vktw"), QString());
        FillSource(*TVxDBFileBase::Sole(), count);
        const TSyncLocalFile source = TSyncLocalFile::Of(*TVxDBFileBase::Sole());
        QElapsedTimer timer;
        // This time covers only building and serialising the two change sets; it is printed but
        // not judged.
        timer.start();
        const QString folders = TVxDBSynchronizer::GetJSONAsString(
            TSyncChangeSetBuilder::Build(source, *TSyncTables::OfStep(TSyncStep::Folder), 3000000.0));
        const QString contacts = TVxDBSynchronizer::GetJSONAsString(
            TSyncChangeSetBuilder::Build(source, *TSyncTables::OfStep(TSyncStep::Contact), 3000000.0));
        const double built = timer.nsecsElapsed() / 1e6;

        std::unique_ptr<TVxDBFileBase> received = NewFile(base + QStringLiteral("/Received.vktw"));
        int failed = 0;
        const double applied = Apply(*received, folders, contacts, failed);
        std::unique_ptr<TVxDBFileBase> raw = NewFile(base + QStringLiteral("/Raw.vktw"));
        const double inserted = InsertRaw(*raw, folders, contacts);
        // Both targets must hold exactly count contacts with no failed rows, so a fast but
        // incomplete run cannot pass the ratio.
        if (CountContacts(*received) != count || CountContacts(*raw) != count || failed != 0)
            throw std::runtime_error("the contacts did not all arrive");
        received->Close(nullptr, false, false);
        raw->Close(nullptr, false, false);

        // For example, 1,200 ms applied over 500 ms inserted gives 2.40, which is within the
        // target of 3.
        const double ratio = applied / inserted;
        std::printf("a first exchange of %d contacts in %d folders into an empty file\n", count, kFolders);
        std::printf("  building the change sets on the sending side        %9.1f ms\n", built);
        std::printf("  raw prepared inserts of the rows and links          %9.1f ms\n", inserted);
        std::printf("  the receiving side: check, look-ups, save points    %9.1f ms\n", applied);
        std::printf("  ratio %.2f (target <= %.0f)%s\n", ratio, kTarget, ratio <= kTarget ? "" : "  MISSED");
        // Exits with 0 when the target is met, 1 when it is missed, and 2 on any exception caught
        // below.
        return ratio <= kTarget ? 0 : 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_sync_apply: %s\n", e.what());
        return 2;
    }
}
