/*
 * Turns an older Access data file into a new Firebird file. The constructor opens the original
 * through the given factory and creates the target with the original's password. StartUpgrade then
 * runs three stages against the target, committing after each step and reporting progress as it
 * goes. The initializing steps load lookups and copy settings, folders, view settings and label
 * names. Each of the eleven item kinds from ItemClasses is then copied with its own row hook. The
 * finalizing steps copy link rows and set the generators. LoadLookups must run first, because
 * every later step reads its type, calendar and password-set maps. A row that cannot be written is
 * cancelled and passed to NoteLeftOutRow, and the conversion goes on; FLeftOutRows is logged at
 * the end when it is not empty.
 */
#include "converters/AccessDBFileUpgrader.h"

#include "calendar/CalendarArithmetic.h"
#include "calendar/CalendarArithmeticFactory.h"
#include "calendar/CalendarGUIDs.h"

#include "calendar/events/Event.h"
#include "calendar/tasks/Task.h"
#include "datafile/picklists/DiaryUtils.h"
#include "datafile/options/GlobalGeneralFileOptions.h"
#include "datafile/dbfile/VxFirebirdDBFile.h"
#include "datafile/passwords/VxSerializedPasswords.h"
#include "datafile/VxUtils.h"
#include "foundation/attachments/KwAttachmentList.h"
#include "foundation/attachments/KwAttachmentListEx.h"
#include "foundation/KwUtils.h"
#include "foundation/widgets/RichViewUtils.h"
#include "foundation/text/StrUtils.h"
#include "foundation/widgets/UIUtils.h"
#include "foundation/dates/DateUtils.h"
#include "foundation/data/DBUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "persistence/connection/KwConnectionBase.h"
#include "persistence/secrets/PasswordDataSetConverter.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exception.h"
#include "platform/core/Format.h"
#include "platform/core/NullValues.h"
#include "records/contacts/Contact.h"
#include "records/contacts/ContactPhoto.h"
#include "records/contacts/ContactPhotos.h"
#include "records/notes/Diary.h"
#include "records/secrets/EmailAccount.h"
#include "records/secrets/FTPAccount.h"
#include "records/secrets/FavoriteURL.h"
#include "records/notes/Note.h"
#include "records/secrets/Password.h"
#include "records/secrets/SoftRegCode.h"
#include "records/notes/StickyNote.h"
#include "records/notes/StickyNoteFormBounds.h"
#include "records/notes/StickyNoteSettings.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSet>
#include <QtCore/QLoggingCategory>

#include <cmath>

namespace
{
// Category for the warnings this conversion logs instead of failing: unreadable password sets,
// rows that cannot be posted, and closing or rollback errors.
Q_LOGGING_CATEGORY(lcAccessUpgrade, "qab.converters.access")

const TInfoObjectClass *AccessInfoClass(const TDomainClass &AClass)
{
    // Yields nullptr when the domain class is not an info object class.
    return dynamic_cast<const TInfoObjectClass *>(&AClass);
}

// Normalises a GUID text so lookups match across the two files: " {ab12-...} " and "{AB12-...}"
// give the same key.
QString AccessGUIDKey(const QString &AGUID)
{
    return AGUID.trimmed().toUpper();
}

// The set column of each password kind (items 6 to 10), and its columns.
struct TAccessSecretSet
{
    // Index into ItemClasses: 6 password, 7 registration code, 8 email account, 9 FTP account, 10
    // favourite URL.
    int ItemIndex;
    // Target column that receives the re-encrypted secret.
    const char *Column;
    // Source column from which the TVxSerializedPasswords set of this entry is loaded.
    const char *SetColumn;
};
// The position in this array is the index into FPasswordSets, which LoadLookups fills in the same
// order. Item 8 has two entries, so each email account row gets both its incoming and its outgoing
// password.
const TAccessSecretSet CAccessSecretSets[] = {{6, "C_Password", "C_P1"},         {7, "C_RegCode", "C_P2"},
                                              {8, "C_IncomingPassword", "C_P3"}, {8, "C_OutgoingPassword", "C_P4"},
                                              {9, "C_Password", "C_P5"},         {10, "C_Password", "C_P6"}};

// Writes only when the row has the column, so callers can set columns that a given table lacks
// without checking first.
void AccessSetIfPresent(TDataSet *ADataSet, const char *AName, const Variant &AValue)
{
    if (TField *field = ADataSet->FindField(QString::fromLatin1(AName)))
        field->SetValue(AValue);
}

// A missing column counts as NULL.
bool AccessIsNull(TDataSet *ADataSet, const char *AName)
{
    TField *field = ADataSet->FindField(QString::fromLatin1(AName));
    return !field || field->IsNull();
}

// A column of a row that may lack it: the empty text, ADefault and the null
// date-time stand for a missing column and for NULL.
QString AccessText(TDataSet *ADataSet, const char16_t *AName)
{
    TField *field = ADataSet->FindField(QString::fromUtf16(AName));
    return field ? field->AsString() : QString();
}

int AccessInteger(TDataSet *ADataSet, const char16_t *AName, int ADefault)
{
    TField *field = ADataSet->FindField(QString::fromUtf16(AName));
    return field && !field->IsNull() ? field->AsInteger() : ADefault;
}

TDateTime AccessDateTime(TDataSet *ADataSet, const char16_t *AName)
{
    TField *field = ADataSet->FindField(QString::fromUtf16(AName));
    return field && !field->IsNull() ? field->AsDateTime() : NullDateTime;
}
} // namespace

// Throws EAbort when there is no factory or it yields no file; in that case the target file is
// never created.
TAccessDBFileUpgrader::TAccessDBFileUpgrader(TCreateVxDBFileProc AOriginalDBFile, QString AOriginalFile,
                                             QString ATargetFile)
    : TDBFileUpgraderBase(std::move(AOriginalDBFile), std::move(AOriginalFile), std::move(ATargetFile))
{
    FAccessDBFile = FCreateVxDBFileProc ? FCreateVxDBFileProc() : nullptr;
    if (!FAccessDBFile)
        throw EAbort();
    // The target is made for a previous-version upgrade with the original's password.
    // WriteConversionTargetRows is handed the new connection and password as the callback that
    // fills it.
    FFirebirdDBFile = std::make_unique<TVxFirebirdDBFile>();
    TVxFirebirdDBFile *target = FFirebirdDBFile.get();
    target->NewForPrevVer(FTargetFile, FAccessDBFile->Password(),
                          [target](TkwConnectionBase *AConn, const QString &APassword) {
                              target->WriteConversionTargetRows(AConn, APassword);
                          });
}

// Clears the password sets first, because they were built on the source connection. The target is
// closed before the source. Close errors are only logged, so the destructor never throws.
TAccessDBFileUpgrader::~TAccessDBFileUpgrader()
{
    FPasswordSets.clear();
    // A file that was never created is skipped.
    for (TVxDBFileBase *file : {static_cast<TVxDBFileBase *>(FFirebirdDBFile.get()), FAccessDBFile.get()}) {
        if (!file)
            continue;
        try {
            file->Close(nullptr, true, false);
        } catch (const std::exception &e) {
            qCWarning(lcAccessUpgrade) << "Closing a file of the conversion failed:" << e.what();
        }
    }
}

// The order of this list defines the item indexes 0 to 10 used by ItemStep, CopyRecords,
// SourceTypeIDOf, TargetTypeIDOf and CAccessSecretSets.
QList<const TInfoObjectClass *> TAccessDBFileUpgrader::ItemClasses() const
{
    return {AccessInfoClass(TContact::ClassType()),      AccessInfoClass(TEvent::ClassType()),
            AccessInfoClass(TTask::ClassType()),         AccessInfoClass(TDiary::ClassType()),
            AccessInfoClass(TStickyNote::ClassType()),   AccessInfoClass(TNote::ClassType()),
            AccessInfoClass(TPassword::ClassType()),     AccessInfoClass(TSoftRegCode::ClassType()),
            AccessInfoClass(TEmailAccount::ClassType()), AccessInfoClass(TFTPAccount::ClassType()),
            AccessInfoClass(TFavoriteURL::ClassType())};
}

// The pure-Firebird option is offered only when the original has a password and TVxUtils allows
// it.
bool TAccessDBFileUpgrader::CanSetIsPureFirebirdFile()
{
    return !FAccessDBFile->Password().isEmpty() && TVxUtils::CanSetIsPureFirebirdFileOption();
}

TkwConnectionBase *TAccessDBFileUpgrader::SourceConn() const
{
    return FAccessDBFile->Conn();
}

TkwConnectionBase *TAccessDBFileUpgrader::TargetConn() const
{
    return FFirebirdDBFile->Conn();
}

// Folder next to the original file, such as "C:/data/my.mdb" giving "C:/data/my.mdb.attach/". It
// ends with a slash, so a bare name can be appended directly.
QString TAccessDBFileUpgrader::OriginalAttachPath() const
{
    return FAccessDBFile->FilePathName() + QStringLiteral(".attach/");
}

// Opens a target transaction if none is open, runs the step, and commits it under the busy
// indicator. Progress is reported only after the commit, so the reported fraction covers committed
// work.
void TAccessDBFileUpgrader::PhaseStep(const QString &ACaption, double AFraction, const std::function<void()> &AStep)
{
    TkwConnectionBase *target = TargetConn();
    if (!target->InTransaction())
        target->BeginTrans();
    AStep();
    TUIUtils::DoBusy([target] { target->CommitTrans(); });
    ReportProgress(ACaption, AFraction);
}

// Same as PhaseStep, but bracketed by BeginItem and EndItem for one item kind and committed
// without the busy indicator.
void TAccessDBFileUpgrader::ItemStep(int AItemIndex, const std::function<void()> &AStep)
{
    BeginItem(AItemIndex);
    TkwConnectionBase *target = TargetConn();
    if (!target->InTransaction())
        target->BeginTrans();
    AStep();
    target->CommitTrans();
    EndItem(AItemIndex);
}

void TAccessDBFileUpgrader::StartUpgrade()
{
    // Reset so the final warning lists only rows from this run.
    FLeftOutRows.clear();
    TkwConnectionBase *target = TargetConn();
    try {
        if (!target->InTransaction())
            target->BeginTrans();
        const QString initializing = TVxRSStore::Sole()->InitializingUpgrade();
        // The stage is shown at 0 before its first step, then at sixths up to 1.
        ReportProgress(initializing, 0.0);
        // Must come first: the type, calendar and password maps it builds are read by every step
        // below.
        PhaseStep(initializing, 1.0 / 6, [this] { LoadLookups(); });
        PhaseStep(initializing, 2.0 / 6, [this] { ConvertSettings(); });
        // 0.5 is the third of the six initializing steps.
        PhaseStep(initializing, 0.5, [this] { ConvertFolders(); });
        PhaseStep(initializing, 4.0 / 6, [this] { ConvertViewSettings(); });
        PhaseStep(initializing, 5.0 / 6, [this] { ConvertLabelNames(QStringLiteral("T_EventLabel")); });
        PhaseStep(initializing, 1.0, [this] { ConvertLabelNames(QStringLiteral("T_TaskLabel")); });

        // Contacts: the source columns C_PAS and C_Pager move into C_Custom7 and C_Custom8, and
        // photos are stored as rows in the target.
        ItemStep(0, [this] {
            CopyRecords(0, QStringLiteral("T_Contact"), [this](TDataSet *ASource, TDataSet *ATarget) {
                // When the source lacks the column, an invalid Variant is written.
                AccessSetIfPresent(ATarget, "C_Custom7", ASource->FindField(u"C_PAS") ? ASource->FindField(u"C_PAS")->Value() : Variant());
                AccessSetIfPresent(ATarget, "C_Custom8", ASource->FindField(u"C_Pager") ? ASource->FindField(u"C_Pager")->Value() : Variant());
                const int id = ASource->FieldByName(u"C_ID")->AsInteger();
                // Needs the contact ID because each photo row it writes is keyed to that contact.
                const QString photos = ConvertPhotos(id, ASource->FindField(u"C_Photos") ? ASource->FindField(u"C_Photos")->AsString() : QString());
                AccessSetIfPresent(ATarget, "C_Photos", photos.isEmpty() ? Variant() : Variant(photos));
                // The flag mirrors whether any photo survived the conversion.
                AccessSetIfPresent(ATarget, "C_PhotoFlag", !photos.isEmpty());
            });
        });
        ItemStep(1, [this] {
            // Event items are copied before their events, so the foreign key is dropped for the
            // copy and re-added once both tables are filled.
            TargetConn()->ExecuteNonQuery(QStringLiteral("ALTER TABLE T_EventItem DROP CONSTRAINT FK_EventItem_EventID"));
            CopyEventItems();
            CopyRecords(1, QStringLiteral("T_Event"), [this](TDataSet *ASource, TDataSet *ATarget) {
                (void)ATarget;
                // An anniversary event links back to its contact through a T_ContactEvent row
                // holding the anniversary type.
                if (!AccessIsNull(ASource, "C_AnniversaryContactID")) {
                    TargetConn()->ExecuteNonQuery(
                        Format(QStringLiteral("INSERT INTO T_ContactEvent (C_ContactID,C_EventID,C_AnniversaryType) "
                                              "VALUES (%d,%d,%d)"),
                               {ASource->FieldByName(u"C_AnniversaryContactID")->AsInteger(),
                                ASource->FieldByName(u"C_ID")->AsInteger(),
                                ASource->FieldByName(u"C_AnniversaryType")->AsInteger()}));
                }
                // Deleted events get no reminder row.
                if (!ASource->FieldByName(u"C_DeletedFlag")->AsBoolean())
                    WriteReminder(TargetTypeIDOf(1), ASource, true);
            });
            TargetConn()->ExecuteNonQuery(QStringLiteral(
                "ALTER TABLE T_EventItem ADD CONSTRAINT FK_EventItem_EventID FOREIGN KEY (C_EventID) REFERENCES "
                "T_Event ON DELETE CASCADE"));
        });
        ItemStep(2, [this] {
            // Both task constraints are dropped, each committed on its own, before the rows are
            // copied. This lets a task refer to a parent or regular task with a higher C_ID that
            // has not been copied yet.
            TargetConn()->ExecuteNonQuery(QStringLiteral("ALTER TABLE T_Task DROP CONSTRAINT FK_Task_ParentID"));
            TargetConn()->CommitTrans();
            TargetConn()->BeginTrans();
            TargetConn()->ExecuteNonQuery(QStringLiteral("ALTER TABLE T_Task DROP CONSTRAINT FK_Task_RegularTaskID"));
            TargetConn()->CommitTrans();
            TargetConn()->BeginTrans();
            CopyRecords(2, QStringLiteral("T_Task"), [this](TDataSet *ASource, TDataSet *) {
                TField *state = ASource->FindField(u"C_State");
                // Deleted tasks and tasks whose C_State is 2 get no reminder; a missing C_State
                // column counts as not 2.
                if (!ASource->FieldByName(u"C_DeletedFlag")->AsBoolean() && !(state && state->AsInteger() == 2))
                    WriteReminder(TargetTypeIDOf(2), ASource, false);
            });
            // Both constraints are restored after every task row is in place.
            TargetConn()->ExecuteNonQuery(QStringLiteral(
                "ALTER TABLE T_Task ADD CONSTRAINT FK_Task_ParentID FOREIGN KEY (C_ParentID) REFERENCES T_Task ON "
                "DELETE CASCADE"));
            TargetConn()->ExecuteNonQuery(QStringLiteral(
                "ALTER TABLE T_Task ADD CONSTRAINT FK_Task_RegularTaskID FOREIGN KEY (C_RegularTaskID) REFERENCES "
                "T_Task ON DELETE SET NULL"));
        });
        ItemStep(3, [this] {
            // A weather icon stays in C_IconKind and C_IconKind2 is zeroed. Any other icon moves
            // to C_IconKind2 and C_IconKind becomes 0; for example, a non-weather 5 ends as
            // C_IconKind 0 and C_IconKind2 5.
            CopyRecords(3, QStringLiteral("T_Diary"), [](TDataSet *, TDataSet *ATarget) {
                TField *icon = ATarget->FindField(u"C_IconKind");
                TField *icon2 = ATarget->FindField(u"C_IconKind2");
                if (!icon || !icon2)
                    return;
                if (TDiaryUtils::IsWeatherIconKind(icon->AsInteger())) {
                    icon2->SetAsInteger(0);
                } else {
                    icon2->SetAsInteger(icon->AsInteger());
                    icon->SetAsInteger(0);
                }
            });
        });
        ItemStep(4, [this] { CopyRecords(4, QStringLiteral("T_StickyNote"), &ConvertStickyNoteLook); });
        ItemStep(5, [this] { CopyRecords(5, QStringLiteral("T_Note"), nullptr); });
        // Table order matches item indexes 6 to 10 in ItemClasses and CAccessSecretSets.
        const char *secretTables[] = {"T_Password", "T_SoftRegCode", "T_EmailAccount", "T_FTPAccount", "T_FavoriteURL"};
        for (int i = 0; i < 5; ++i) {
            const int item = 6 + i;
            // The table name is captured by value because the lambda runs inside ItemStep after
            // this iteration's locals are gone.
            ItemStep(item, [this, item, table = QString::fromLatin1(secretTables[i])] {
                CopyRecords(item, table, [this, item](TDataSet *ASource, TDataSet *ATarget) {
                    ConvertSecrets(item, ASource, ATarget);
                });
            });
        }

        const QString finalizing = TVxRSStore::Sole()->FinalizingUpgrade();
        ReportProgress(finalizing, 0.0);
        // Link rows are copied only after all records exist, because they refer to those records.
        PhaseStep(finalizing, 1.0 / 3, [this] { CopyLinks(QStringLiteral("T_InfoFolder"), QStringLiteral("C_FolderID")); });
        PhaseStep(finalizing, 2.0 / 3, [this] { CopyLinks(QStringLiteral("T_InfoContact"), QStringLiteral("C_ContactID")); });
        // Last, so the generators start above every C_ID copied into the tables it lists.
        PhaseStep(finalizing, 1.0, [this] { SetGenerators(); });
    } catch (...) {
        // Unwinds every open transaction level. A rollback error is only logged, so the original
        // exception is the one rethrown to the caller after ReportFailed.
        try {
            while (target->InTransaction())
                target->RollbackTrans();
        } catch (const std::exception &e) {
            qCWarning(lcAccessUpgrade) << "Rolling back failed:" << e.what();
        }
        ReportFailed();
        throw;
    }
    // Commits whatever the last step left open before completion is reported.
    if (target->InTransaction())
        target->CommitTrans();
    if (!FLeftOutRows.isEmpty())
        qCWarning(lcAccessUpgrade) << "Rows left out of the converted file:" << FLeftOutRows;
    ReportCompleted();
}

void TAccessDBFileUpgrader::LoadLookups()
{
    // Reads column 0 as the ID and column 1 as the GUID. When a GUID appears twice, insert keeps
    // the later row.
    const auto load = [](TkwConnectionBase *AConn, const QString &ASQL, QHash<QString, int> &AByGUID) {
        IDataSetSourcePtr rows = AConn->ExecuteReader(ASQL);
        for (; !rows->Eof(); rows->Next())
            AByGUID.insert(AccessGUIDKey(rows->Fields()[1]->AsString()), rows->Fields()[0]->AsInteger());
    };
    FSourceTypeIDs.clear();
    FTargetTypeIDs.clear();
    load(SourceConn(), QStringLiteral("SELECT C_ID, C_InfoTypeGUID FROM T_InfoType"), FSourceTypeIDs);
    load(TargetConn(), QStringLiteral("SELECT C_ID, C_InfoTypeGUID FROM T_InfoType"), FTargetTypeIDs);
    FInfoTypeMap.clear();
    // Maps a source type ID to the target ID with the same GUID. Types without a match are left
    // out, and callers fall back to the source ID with value(x, x).
    for (auto it = FSourceTypeIDs.cbegin(); it != FSourceTypeIDs.cend(); ++it)
        if (FTargetTypeIDs.contains(it.key()))
            FInfoTypeMap.insert(it.value(), FTargetTypeIDs.value(it.key()));
    QHash<QString, int> sourceCalendars;
    QHash<QString, int> targetCalendars;
    load(SourceConn(), QStringLiteral("SELECT C_ID, C_CalendarGUID FROM T_Calendar"), sourceCalendars);
    load(TargetConn(), QStringLiteral("SELECT C_ID, C_CalendarGUID FROM T_Calendar"), targetCalendars);
    FCalendarMap.clear();
    for (auto it = sourceCalendars.cbegin(); it != sourceCalendars.cend(); ++it)
        if (targetCalendars.contains(it.key()))
            FCalendarMap.insert(it.value(), targetCalendars.value(it.key()));
    // Target calendar ID to GUID, used by CalendarArithmeticOf.
    FTargetCalendarGUIDs.clear();
    for (auto it = targetCalendars.cbegin(); it != targetCalendars.cend(); ++it)
        FTargetCalendarGUIDs.insert(it.value(), QUuid::fromString(it.key()));
    FGregorianCalendar = TCalendarArithmeticFactory::CreateCalendarArithmetic(CGregorianCalendarGUID);
    FLunarCalendar = TCalendarArithmeticFactory::CreateCalendarArithmetic(CLunarCalendarGUID);

    FPasswordSets.clear();
    // Builds one set per CAccessSecretSets entry, in its order, unlocked with the original's
    // password. A set that fails to load is logged and still kept, so indexes stay aligned with
    // the array.
    for (const TAccessSecretSet &set : CAccessSecretSets) {
        auto passwords = std::make_unique<TVxSerializedPasswords>(SourceConn(), QString::fromLatin1(set.SetColumn));
        passwords->SetMainPassword(FAccessDBFile->Password());
        try {
            passwords->Load(SourceConn(), QString::fromLatin1(set.SetColumn));
        } catch (const std::exception &e) {
            qCWarning(lcAccessUpgrade) << "A password set does not read:" << set.SetColumn << e.what();
        }
        FPasswordSets.push_back(std::move(passwords));
    }
}

// Returns -1 when the original file has no info type with that item kind's GUID.
int TAccessDBFileUpgrader::SourceTypeIDOf(int AItemIndex) const
{
    const QList<const TInfoObjectClass *> classes = ItemClasses();
    return FSourceTypeIDs.value(AccessGUIDKey(TkwUtils::GUIDToString(classes[AItemIndex]->InfoTypeGUID())), -1);
}

// Same lookup in the target's info types, with -1 when absent.
int TAccessDBFileUpgrader::TargetTypeIDOf(int AItemIndex) const
{
    const QList<const TInfoObjectClass *> classes = ItemClasses();
    return FTargetTypeIDs.value(AccessGUIDKey(TkwUtils::GUIDToString(classes[AItemIndex]->InfoTypeGUID())), -1);
}

// Only the first T_FileOptions row is read; an empty table leaves the target options as created.
void TAccessDBFileUpgrader::ConvertSettings()
{
    IDataSetSourcePtr source = SourceConn()->ExecuteReader(QStringLiteral("SELECT * FROM T_FileOptions"));
    if (source->Eof())
        return;
    TDataSet *row = source->DataSet();
    const QString general = row->FindField(u"C_GeneralFileOptions") ? row->FindField(u"C_GeneralFileOptions")->AsString()
                                                                    : QString();
    // The global options take the original's general text plus the pure-Firebird choice. The
    // original's C_P7 bytes, when present, become the module options.
    TGlobalGeneralFileOptions shared(general);
    shared.SetIsPureFirebirdFile(IsPureFirebirdFileChosen());
    IDataSetSourcePtr global = TargetConn()->ExecuteOnline(QStringLiteral("SELECT * FROM T_GlobalFileOptions"));
    if (!global->Eof()) {
        global->Edit();
        global->FieldByName(u"C_GeneralFileOptions")->SetAsString(shared.AsString());
        if (TField *modules = row->FindField(u"C_P7"); modules && !modules->IsNull())
            global->FieldByName(u"C_ModuleOptions")->SetAsBytes(modules->AsBytes());
        global->Post();
    }
    IDataSetSourcePtr options = TargetConn()->ExecuteOnline(QStringLiteral("SELECT * FROM T_FileOptions"));
    if (!options->Eof()) {
        options->Edit();
        options->FieldByName(u"C_GeneralFileOptions")->SetAsString(general);
        // Each pair holds the target column first and the source column second; a null or missing
        // source setting leaves the target value.
        for (const auto &pair : {std::pair{u"C_CalendarTaskPaneGVSetting", u"C_CalendarTaskPaneGridViewSetting"},
                                 std::pair{u"C_GlobalSearchResultGVSetting", u"C_GlobalSearchResultGridViewSetting"}}) {
            TField *from = row->FindField(QString::fromUtf16(pair.second));
            if (from && !from->IsNull())
                options->FieldByName(QString::fromUtf16(pair.first))->SetAsString(from->AsString());
        }
        options->Post();
    }
}

// The target's own folders are deleted, and the parent constraint is dropped and committed so
// folders can be inserted with source IDs in C_ID order whatever their parent.
void TAccessDBFileUpgrader::ConvertFolders()
{
    TkwConnectionBase *target = TargetConn();
    target->ExecuteNonQuery(QStringLiteral("DELETE FROM T_Folder"));
    target->ExecuteNonQuery(QStringLiteral("ALTER TABLE T_Folder DROP CONSTRAINT FK_Folder_ParentID"));
    target->CommitTrans();
    target->BeginTrans();
    QSet<QString> taken;
    // Uniqueness key of type, parent ("-" for none) and upper-cased name. For example, two folders
    // "Work" of type 2 under parent 3 share the key "2|3|WORK".
    const auto keyOf = [](int AType, const Variant &AParent, const QString &AName) {
        return QString::number(AType) + u'|' + (AParent.isValid() ? AParent.toString() : QStringLiteral("-")) + u'|' +
               AName.toUpper();
    };
    IDataSetSourcePtr source = SourceConn()->ExecuteReader(QStringLiteral("SELECT * FROM T_Folder ORDER BY C_ID"));
    IDataSetSourcePtr holder = target->CreateDataHolder(QStringLiteral("T_Folder"), true);
    TDataSet *out = holder->DataSet();
    for (; !source->Eof(); source->Next()) {
        TDataSet *in = source->DataSet();
        const int sourceType = in->FieldByName(u"C_InfoTypeID")->AsInteger();
        const int type = FInfoTypeMap.value(sourceType, sourceType);
        const bool isDefault = in->FieldByName(u"C_IsDefault")->AsBoolean();
        const Variant parent = in->FieldByName(u"C_ParentID")->IsNull() ? Variant() : in->FieldByName(u"C_ParentID")->Value();
        QString name = in->FieldByName(u"C_Name")->AsString();
        // The second "Work" becomes "Work1", or the first free suffix up to 9999; past that a new
        // GUID is the name. Default folders are never renamed.
        if (!isDefault && taken.contains(keyOf(type, parent, name))) {
            QString free;
            for (int n = 1; n <= 9999 && free.isEmpty(); ++n)
                if (!taken.contains(keyOf(type, parent, name + QString::number(n))))
                    free = name + QString::number(n);
            name = free.isEmpty() ? TkwUtils::GetNewGUIDAsString() : free;
        }
        taken.insert(keyOf(type, parent, name));
        out->Append();
        // Copies every same-named, non-null source column; target columns the source lacks keep
        // their defaults.
        for (int i = 0; i < out->FieldCount(); ++i) {
            TField *field = out->Fields()[i];
            if (TField *from = in->FindField(field->FieldName()); from && !from->IsNull())
                field->SetValue(from->Value());
        }
        // A default folder is written with a NULL name.
        if (isDefault)
            out->FieldByName(u"C_Name")->Clear();
        else
            out->FieldByName(u"C_Name")->SetAsString(name);
        AccessSetIfPresent(out, "C_Creator", 1);
        AccessSetIfPresent(out, "C_Modifier", 1);
        out->FieldByName(u"C_InfoTypeID")->SetAsInteger(type);
        // A folder that cannot be posted is cancelled and noted, and the loop goes on with the
        // next one.
        try {
            out->Post();
        } catch (const std::exception &e) {
            out->Cancel();
            NoteLeftOutRow(QStringLiteral("T_Folder"), in->FieldByName(u"C_ID")->AsString());
            qCWarning(lcAccessUpgrade) << "A folder cannot be written:" << e.what();
        }
    }
    // Restores the parent constraint after all folders are written.
    target->ExecuteNonQuery(QStringLiteral(
        "ALTER TABLE T_Folder ADD CONSTRAINT FK_Folder_ParentID FOREIGN KEY (C_ParentID) REFERENCES T_Folder"));
}

// Copies view settings column by column, assigns them to user 1, and maps their info type;
// unmapped types keep the source ID.
void TAccessDBFileUpgrader::ConvertViewSettings()
{
    IDataSetSourcePtr source = SourceConn()->ExecuteReader(QStringLiteral("SELECT * FROM T_ViewSetting ORDER BY C_ID"));
    IDataSetSourcePtr holder = TargetConn()->CreateDataHolder(QStringLiteral("T_ViewSetting"), true);
    TDataSet *out = holder->DataSet();
    for (; !source->Eof(); source->Next()) {
        TDataSet *in = source->DataSet();
        out->Append();
        for (int i = 0; i < out->FieldCount(); ++i) {
            TField *field = out->Fields()[i];
            if (TField *from = in->FindField(field->FieldName()); from && !from->IsNull())
                field->SetValue(from->Value());
        }
        AccessSetIfPresent(out, "C_UserID", 1);
        const int type = in->FieldByName(u"C_InfoTypeID")->AsInteger();
        out->FieldByName(u"C_InfoTypeID")->SetAsInteger(FInfoTypeMap.value(type, type));
        try {
            out->Post();
        } catch (const std::exception &) {
            out->Cancel();
            NoteLeftOutRow(QStringLiteral("T_ViewSetting"), in->FieldByName(u"C_ID")->AsString());
        }
    }
}

// Only renames label types already present in the target. A source label type with no target row
// changes nothing.
void TAccessDBFileUpgrader::ConvertLabelNames(const QString &ATableName)
{
    IDataSetSourcePtr source = SourceConn()->ExecuteReader(QStringLiteral("SELECT * FROM ") + ATableName);
    for (; !source->Eof(); source->Next()) {
        TDataSet *in = source->DataSet();
        TargetConn()->ExecuteNonQuery(QStringLiteral("UPDATE ") + ATableName + QStringLiteral(" SET C_Name = ") +
                                      TargetConn()->StrToSQL(in->FieldByName(u"C_Name")->AsString()) +
                                      QStringLiteral(" WHERE C_LabelType = ") +
                                      TargetConn()->IntToSQL(in->FieldByName(u"C_LabelType")->AsInteger()));
    }
}

// Joins the first column of each row with ASeparator, passing AMaxLength as the limit to
// TStrUtils::DelimitedText.
QString TAccessDBFileUpgrader::LinkedTexts(const QString &ASQL, const QString &ASeparator, int AMaxLength)
{
    QStringList texts;
    IDataSetSourcePtr rows = SourceConn()->ExecuteReader(ASQL);
    for (; !rows->Eof(); rows->Next())
        texts << rows->Fields()[0]->AsString();
    return TStrUtils::DelimitedText(texts, ASeparator, AMaxLength);
}

// Runs on every copied record before its item hook, so a hook can override these values. Link
// tables are read from the source, so the filter uses the source type ID.
void TAccessDBFileUpgrader::CommonFixUps(int AItemIndex, TDataSet *ASource, TDataSet *ATarget)
{
    AccessSetIfPresent(ATarget, "C_Creator", 1);
    AccessSetIfPresent(ATarget, "C_Modifier", 1);
    AccessSetIfPresent(ATarget, "C_Private", false);
    const int id = ASource->FieldByName(u"C_ID")->AsInteger();
    const int sourceType = SourceTypeIDOf(AItemIndex);
    const QString where = Format(QStringLiteral("C_InfoTypeID=%d AND C_InfoID=%d"), {sourceType, id});
    // Folder IDs are taken unchanged, since ConvertFolders copies the source C_ID values; the
    // field size bounds the text.
    if (TField *folders = ATarget->FindField(u"C_Folders"))
        folders->SetAsString(LinkedTexts(QStringLiteral("SELECT C_FolderID FROM T_InfoFolder WHERE ") + where,
                                         QStringLiteral(","), folders->Size()));
    // The filter is split at " AND " so each half gets the "ic." prefix: "C_InfoTypeID=3 AND
    // C_InfoID=17" becomes "ic.C_InfoTypeID=3 AND ic.C_InfoID=17".
    if (TField *categories = ATarget->FindField(u"C_Categories")) {
        try {
            categories->SetAsString(LinkedTexts(
                QStringLiteral("SELECT c.C_Name FROM T_Category c, T_InfoCategory ic WHERE ic.C_CategoryID=c.C_ID AND "
                               "ic.") + where.left(where.indexOf(QLatin1String(" AND "))) + QStringLiteral(" AND ic.") +
                    where.mid(where.indexOf(QLatin1String(" AND ")) + 5),
                QStringLiteral(", "), categories->Size()));
        } catch (const std::exception &) {
            // A category look-up failure leaves the text as copied.
        }
    }
    if (TField *contacts = ATarget->FindField(u"C_Contacts"))
        contacts->SetAsString(LinkedTexts(
            QStringLiteral("SELECT c.C_FullName FROM T_Contact c, T_InfoContact ic WHERE ic.C_ContactID=c.C_ID AND ") +
                where,
            QStringLiteral(", "), contacts->Size()));
    // Attachments are keyed by the target type ID because their rows go into the target. An empty
    // result clears the column and the flag.
    if (TField *attachments = ATarget->FindField(u"C_Attachments")) {
        TField *from = ASource->FindField(u"C_Attachments");
        const QString text = ConvertAttachments(TargetTypeIDOf(AItemIndex), id, from ? from->AsString() : QString());
        if (text.isEmpty())
            attachments->Clear();
        else
            attachments->SetAsString(text);
        AccessSetIfPresent(ATarget, "C_AttachmentFlag", !text.isEmpty());
    }
    // Fills the plain-text column from the rich-text comment whenever the source has C_Comment.
    if (TField *plain = ATarget->FindField(u"C_CommentPlainText"); plain && ASource->FindField(u"C_Comment"))
        plain->SetAsString(TRichViewUtils::GetPlainText(ASource, QStringLiteral("C_Comment"), true));
}

// Returns the attachment list text for the target row, or an empty string when nothing is kept.
// Stored files become T_Attachment rows; links stay links.
QString TAccessDBFileUpgrader::ConvertAttachments(int ATargetTypeID, int ARecordID, const QString &AText)
{
    if (AText.trimmed().isEmpty())
        return QString();
    TkwAttachmentList source;
    source.SetAsString(AText);
    TkwAttachmentListEx result;
    const QString folder = QDir::cleanPath(OriginalAttachPath());
    for (int i = 0; i < source.GetCount(); ++i) {
        const QString line = source.GetLine(i);
        const bool link = source.GetIsLink(i);
        // A link carries its full path, while a stored file's line is its bare name.
        QString path = link ? source.GetAttachments(i) : line;
        // A stored file is a bare name inside the attachment folder; a name
        // with a path separator or "..", or a link that is no full path,
        // would leave it: skipped and listed.
        const bool escapes = link ? QDir::isRelativePath(path)
                                  : path.isEmpty() || path.contains(u'/') || path.contains(u'\\') ||
                                        path == QLatin1String("..");
        if (escapes) {
            NoteLeftOutRow(QStringLiteral("Attachment"), QString::number(ARecordID) + u' ' + line);
            continue;
        }
        // The folder went through cleanPath, so its trailing slash is gone: "C:/d/my.mdb.attach" +
        // "/" + "a.doc".
        if (!link)
            path = folder + u'/' + path;
        // A file that no longer exists is dropped without being noted.
        if (!QFileInfo::exists(path))
            continue;
        if (link) {
            result.AddLink(path);
            continue;
        }
        // For a file above MaxStoredAttachmentSize, the user is asked, with the limit given in
        // whole megabytes. A false return drops it; a false choice keeps it as a link to the
        // original file.
        if (QFileInfo(path).size() > MaxStoredAttachmentSize) {
            bool store = false;
            if (!AskLargeAttachFile(path, static_cast<int>(MaxStoredAttachmentSize / (1024 * 1024)), store))
                continue;
            if (!store) {
                result.AddLink(path);
                continue;
            }
        }
        QFile file(path);
        // An unreadable file is kept as a link rather than lost.
        if (!file.open(QIODevice::ReadOnly)) {
            result.AddLink(path);
            continue;
        }
        // The key comes from the target generator, and the list entry gets the file name and that
        // key.
        const int key = FFirebirdDBFile->NextGeneratorValue(TargetConn(), QStringLiteral("T_Attachment"), 0);
        IDataSetSourcePtr holder = TargetConn()->CreateDataHolder(QStringLiteral("T_Attachment"), true);
        holder->DataSet()->Append();
        holder->FieldByName(u"C_ID")->SetAsInteger(key);
        holder->FieldByName(u"C_InfoTypeID")->SetAsInteger(ATargetTypeID);
        holder->FieldByName(u"C_InfoID")->SetAsInteger(ARecordID);
        holder->FieldByName(u"C_Data")->SetAsBytes(file.readAll());
        holder->DataSet()->Post();
        const int index = result.AddLink(QFileInfo(path).fileName());
        result.SetKey(index, key);
    }
    return result.GetCount() == 0 ? QString() : result.GetAsDBString();
}

// Walks backwards so that Delete(i) does not shift photos not yet visited.
QString TAccessDBFileUpgrader::ConvertPhotos(int AContactID, const QString &AText)
{
    if (AText.trimmed().isEmpty())
        return QString();
    TContactPhotos photos;
    photos.SetAsString(AText);
    for (int i = photos.Count() - 1; i >= 0; --i) {
        TContactPhoto *photo = photos.GetPhoto(i);
        // A bare name lies in the old file's attachment folder.
        QString path = photo->PhotoFilePathName();
        // OriginalAttachPath ends with a slash, so a bare name is appended directly.
        if (QFileInfo(path).isRelative())
            path = OriginalAttachPath() + path;
        QFile file(path);
        // Missing or unreadable photos are removed from the list. When all are removed, an empty
        // string is returned and the contact gets no photo flag.
        if (!QFileInfo::exists(path) || !file.open(QIODevice::ReadOnly)) {
            photos.Delete(i);
            continue;
        }
        const int key = FFirebirdDBFile->NextGeneratorValue(TargetConn(), QStringLiteral("T_ContactPhoto"), 0);
        IDataSetSourcePtr holder = TargetConn()->CreateDataHolder(QStringLiteral("T_ContactPhoto"), true);
        holder->DataSet()->Append();
        holder->FieldByName(u"C_ID")->SetAsInteger(key);
        holder->FieldByName(u"C_ContactID")->SetAsInteger(AContactID);
        holder->FieldByName(u"C_Data")->SetAsBytes(file.readAll());
        holder->DataSet()->Post();
        photo->SetKey(key);
    }
    return photos.Count() == 0 ? QString() : photos.AsString();
}

// For each CAccessSecretSets entry of this item kind whose column the target has, the plain secret
// is fetched by record ID and re-encrypted with the target's password. An email account (item 8)
// uses entries 2 and 3, giving C_IncomingPassword from set C_P3 and C_OutgoingPassword from C_P4.
void TAccessDBFileUpgrader::ConvertSecrets(int AItemIndex, TDataSet *ASource, TDataSet *ATarget)
{
    const int id = ASource->FieldByName(u"C_ID")->AsInteger();
    for (size_t s = 0; s < std::size(CAccessSecretSets); ++s) {
        const TAccessSecretSet &set = CAccessSecretSets[s];
        TField *target = ATarget->FindField(QString::fromLatin1(set.Column));
        // s is also checked against FPasswordSets.size() before indexing it.
        if (set.ItemIndex != AItemIndex || !target || s >= FPasswordSets.size())
            continue;
        const QString plain = FPasswordSets[s]->GetPassword(id);
        if (plain.isEmpty()) {
            // Not in the set: a stored text of the older scheme stays as it was.
            continue;
        }
        target->SetAsString(TVxFirebirdDBFile::EncryptSecret(plain, FFirebirdDBFile->Password(), false));
    }
}

// Folds the original's separate font, colour and position columns into the settings and bounds
// texts already copied into the target row. A missing or NULL source column keeps the parsed
// value.
void TAccessDBFileUpgrader::ConvertStickyNoteLook(TDataSet *ASource, TDataSet *ATarget)
{
    const auto value = [ASource](const char16_t *AName, int ADefault) {
        TField *field = ASource->FindField(QString::fromUtf16(AName));
        return field && !field->IsNull() ? field->AsInteger() : ADefault;
    };
    TField *settingsField = ATarget->FindField(u"C_Settings");
    TField *boundsField = ATarget->FindField(u"C_FormBounds");
    if (settingsField) {
        TStickyNoteSettings settings(settingsField->AsString());
        settings.SetFontCharset(value(u"C_FontCharset", settings.FontCharset()));
        settings.SetFontColor(value(u"C_FontColor", settings.FontColor()));
        settings.SetFontHeight(value(u"C_FontHeight", settings.FontHeight()));
        if (TField *name = ASource->FindField(u"C_FontName"); name && !name->IsNull())
            settings.SetFontName(name->AsString());
        settings.SetFontPitch(value(u"C_FontPitch", settings.FontPitch()));
        settings.SetFontSize(value(u"C_FontSize", settings.FontSize()));
        settings.SetFontStyle(value(u"C_FontStyle", settings.FontStyle()));
        settings.SetBackColor(value(u"C_BackColor", settings.BackColor()));
        settingsField->SetAsString(settings.AsString());
    }
    if (boundsField) {
        TStickyNoteFormBounds bounds(nullptr, boundsField->AsString());
        bounds.SetLeft(value(u"C_FormLeft", bounds.Left()));
        bounds.SetTop(value(u"C_FormTop", bounds.Top()));
        bounds.SetWidth(value(u"C_FormWidth", bounds.Width()));
        bounds.SetHeight(value(u"C_FormHeight", bounds.Height()));
        boundsField->SetAsString(bounds.AsString());
    }
}

// Writes at most one reminder row for a non-recurring event or a task; recurring events take the
// occurrence-based path. For a task the end time is C_DueDate.
void TAccessDBFileUpgrader::WriteReminder(int ATargetTypeID, TDataSet *ASource, bool AEvent)
{
    const int remindType = AccessInteger(ASource, u"C_RemindType", rtNoRemind);
    if (remindType == rtNoRemind)
        return;
    if (AEvent && AccessInteger(ASource, u"C_RecurrencePattern", rpOnce) != rpOnce) {
        WriteRecurringEventReminder(ATargetTypeID, ASource);
        return;
    }
    // The due and the remind time of the record itself, as the record's
    // reminder gives them.
    const bool allDay = AccessInteger(ASource, u"C_WholeDayFlag", 0) != 0;
    // Dividing by 1440 turns minutes into days: 30 minutes before a start of 45000.5 (noon) gives
    // 45000.5 - 0.02083 = 45000.479.
    const double minutes = AccessInteger(ASource, u"C_RemindBeforeMinutes", 0);
    const TDateTime start = AccessDateTime(ASource, u"C_StartTime");
    const TDateTime end = AccessDateTime(ASource, AEvent ? u"C_EndTime" : u"C_DueDate");
    TDateTime due = NullDateTime;
    TDateTime remind = NullDateTime;
    switch (remindType) {
    case rtBeforeStartTime:
        due = start;
        if (!TDBUtils::IsNullDateTime(start))
            remind = start - minutes / 1440.0;
        break;
    case rtBeforeEndTime:
        due = end;
        if (!TDBUtils::IsNullDateTime(end)) {
            remind = end - minutes / 1440.0;
            // An all-day event is due on its last day, not the next midnight.
            if (AEvent && allDay)
                due = end - 1.0;
        }
        break;
    case rtAtSpecialTime:
        // A special-time reminder is due at the end, or at the start when there is no end.
        due = TDBUtils::IsNullDateTime(end) ? start : end;
        remind = AccessDateTime(ASource, u"C_RemindSpecialTime");
        break;
    // Any other reminder type gets no row.
    default:
        return;
    }
    // A non-recurring reminder has no scheduled occurrence, so NullDateTime is passed.
    InsertReminderRow(ATargetTypeID, ASource->FieldByName(u"C_ID")->AsInteger(), AccessText(ASource, u"C_Content"),
                      AccessText(ASource, u"C_Place"), allDay, NullDateTime, due, remind,
                      AccessText(ASource, u"C_RemindSoundFile"));
}

// Returns nullptr for an unknown target calendar. The Gregorian GUID gives the Gregorian
// arithmetic; any other known calendar gives the lunar one.
TCalendarArithmetic *TAccessDBFileUpgrader::CalendarArithmeticOf(int ATargetCalendarID) const
{
    const auto it = FTargetCalendarGUIDs.constFind(ATargetCalendarID);
    if (it == FTargetCalendarGUIDs.cend())
        return nullptr;
    return *it == CGregorianCalendarGUID ? FGregorianCalendar.get() : FLunarCalendar.get();
}

// Works only inside CopyRecords, which sets FTargetRow to the row being written; elsewhere nothing
// is written.
void TAccessDBFileUpgrader::WriteRecurringEventReminder(int ATargetTypeID, TDataSet *ASource)
{
    if (!FTargetRow)
        return;
    const int eventID = ASource->FieldByName(u"C_ID")->AsInteger();
    // The rule, the times and the deleted occurrences have the names of
    // today's columns in the new row: a read-only event over it answers the
    // occurrences, in the calendars of this conversion.
    TDateTime occurrence = NullDateTime;
    {
        // The event lives in this block only, so it is released before the source is read again.
        const std::unique_ptr<TEvent> event =
            TDomainObject::NewOnHolder<TEvent>(FTargetRow, false, false, false, true);
        event->SetOnGetCalendarArithmetic([this](int ACalendarID) { return CalendarArithmeticOf(ACalendarID); });
        const TDateTime today = TDateTimeConv::Date();
        const TDateTime dismissed = AccessDateTime(ASource, u"C_LastDismissedScheduledTime");
        const TDateTime firstDate = event->GetRecurrenceStartDate();
        // When the last dismissal falls between the first recurrence date and today, the reminder
        // is for the next occurrence after it. Otherwise it is for the first occurrence from today
        // on.
        if (!TDBUtils::IsNullDateTime(dismissed) && !TDBUtils::IsNullDateTime(firstDate)
            && TDateUtils::DateOf(dismissed) >= TDateUtils::DateOf(firstDate) && TDateUtils::DateOf(dismissed) <= today)
            occurrence = event->GetNextDueDateTime(dismissed);
        else
            occurrence = event->GetThisOrNextDueDateTime(today);
    }
    if (TDateUtils::InvalidDateTime(occurrence))
        return;

    // The occurrence's changed copy, with the settings it keeps for itself
    // (the older column names).
    IDataSetSourcePtr items;
    TDataSet *item = nullptr;
    // Scans this event's items for one whose scheduled time equals the chosen occurrence.
    if (AccessInteger(ASource, u"C_HasSpecialItem", 0) != 0) {
        items = SourceConn()->ExecuteReader(
            Format(QStringLiteral("SELECT * FROM T_EventItem WHERE C_EventID = %d"), {eventID}));
        for (; !items->Eof(); items->Next()) {
            if (TDateUtils::SameDateTime(AccessDateTime(items->DataSet(), u"C_ScheduledTime"), occurrence)) {
                item = items->DataSet();
                break;
            }
        }
    }
    // True only when such an item exists and it has the flag set.
    const auto own = [item](const char16_t *AFlag) { return item && AccessInteger(item, AFlag, 0) != 0; };
    TDataSet *timeSource = own(u"C_UseOwnTimeSetting") ? item : ASource;
    TDataSet *remindSource = own(u"C_UseOwnRemindSetting") ? item : ASource;

    TDateTime start = occurrence;
    TDateTime end = occurrence;
    const bool allDay = AccessInteger(timeSource, u"C_WholeDayFlag", 0) != 0;
    // An item with its own times uses them as they are. Otherwise the occurrence gets the event's
    // length: 9:00 to 10:30 gives 90 minutes, so end = occurrence + 0.0625. A negative length is
    // clamped to 0.
    if (timeSource == item) {
        start = AccessDateTime(item, u"C_StartTime");
        end = AccessDateTime(item, u"C_EndTime");
    } else {
        const TDateTime eventStart = AccessDateTime(ASource, u"C_StartTime");
        const TDateTime eventEnd = AccessDateTime(ASource, u"C_EndTime");
        const qint64 length = TDBUtils::IsNullDateTime(eventStart) || TDBUtils::IsNullDateTime(eventEnd)
                                  ? 0
                                  : std::max<qint64>(0, TDateUtils::MinutesBetween(eventEnd, eventStart));
        end = start + double(length) / 1440.0;
    }
    const int remindType = AccessInteger(remindSource, u"C_RemindType", 0);
    const double minutes = AccessInteger(remindSource, u"C_RemindBeforeMinutes", 0);
    TDateTime due;
    TDateTime remind;
    // Type 1 counts back from the start and type 2 from the end, with an all-day due moved back
    // one day. Any other type, or a null time, writes nothing.
    if (remindType == 1 && !TDBUtils::IsNullDateTime(start)) {
        due = start;
        remind = start - minutes / 1440.0;
    } else if (remindType == 2 && !TDBUtils::IsNullDateTime(end)) {
        due = end - (allDay ? 1.0 : 0.0);
        remind = end - minutes / 1440.0;
    } else {
        return;
    }
    const auto text = [&own, item, ASource](const char16_t *AFlag, const char16_t *AColumn) {
        return AccessText(own(AFlag) ? item : ASource, AColumn);
    };
    InsertReminderRow(ATargetTypeID, eventID, text(u"C_UseOwnContent", u"C_Content"),
                      text(u"C_UseOwnPlace", u"C_Place"), allDay, occurrence, due, remind,
                      text(u"C_UseOwnRemindSoundFile", u"C_RemindSoundFile"));
}

// Skips the row when the due or remind time is null or outside the range below, and when a given
// scheduled time is outside it. The key comes from the T_Reminder generator, and the row belongs
// to user 1.
void TAccessDBFileUpgrader::InsertReminderRow(int ATargetTypeID, int AInfoID, const QString &AContent,
                                              const QString &APlace, bool AWholeDay, TDateTime AScheduledTime,
                                              TDateTime ADueTime, TDateTime ARemindTime, const QString &ASoundFile)
{
    const TDateTime earliest = -657434.0;   // 1 January 100
    const TDateTime latest = 2958465.99999;  // 31 December 9999
    const auto inRange = [earliest, latest](TDateTime ATime) { return ATime >= earliest && ATime <= latest; };
    if (TDBUtils::IsNullDateTime(ADueTime) || TDBUtils::IsNullDateTime(ARemindTime) || !inRange(ADueTime)
        || !inRange(ARemindTime))
        return;
    const bool scheduled = !TDBUtils::IsNullDateTime(AScheduledTime);
    if (scheduled && !inRange(AScheduledTime))
        return;
    TkwConnectionBase *c = TargetConn();
    c->ExecuteNonQuery(
        QStringLiteral("INSERT INTO T_Reminder (C_ID,C_UserID,C_InfoTypeID,C_InfoID,C_Content,C_Place,C_WholeDayFlag,"
                       "C_ScheduledTime,C_DueTime,C_RemindTime,C_RemindSoundFile) VALUES (") +
        QStringList{c->IntToSQL(FFirebirdDBFile->NextGeneratorValue(c, QStringLiteral("T_Reminder"), 0)),
                    c->IntToSQL(1), c->IntToSQL(ATargetTypeID), c->IntToSQL(AInfoID), c->StrToSQL(AContent),
                    c->StrToSQL(APlace), c->BoolToSQL(AWholeDay),
                    scheduled ? c->DateTimeToSQL(AScheduledTime) : QStringLiteral("NULL"),
                    c->DateTimeToSQL(ADueTime), c->DateTimeToSQL(ARemindTime), c->StrToSQL(ASoundFile)}
            .join(u',') +
        u')');
}

// Copies every event item column by column and turns off C_UseOwnRemindActions. Failed rows are
// cancelled and noted.
void TAccessDBFileUpgrader::CopyEventItems()
{
    IDataSetSourcePtr source = SourceConn()->ExecuteReader(QStringLiteral("SELECT * FROM T_EventItem ORDER BY C_ID"));
    IDataSetSourcePtr holder = TargetConn()->CreateDataHolder(QStringLiteral("T_EventItem"), true);
    TDataSet *out = holder->DataSet();
    for (; !source->Eof(); source->Next()) {
        TDataSet *in = source->DataSet();
        out->Append();
        for (int i = 0; i < out->FieldCount(); ++i) {
            TField *field = out->Fields()[i];
            if (TField *from = in->FindField(field->FieldName()); from && !from->IsNull())
                field->SetValue(from->Value());
        }
        AccessSetIfPresent(out, "C_UseOwnRemindActions", false);
        try {
            out->Post();
        } catch (const std::exception &) {
            out->Cancel();
            NoteLeftOutRow(QStringLiteral("T_EventItem"), in->FieldByName(u"C_ID")->AsString());
        }
    }
}

// Copies one table in C_ID order: same-named columns, calendar IDs mapped, the shared record
// columns, then the hook. Calendar IDs without a target match stay as they are.
void TAccessDBFileUpgrader::CopyRecords(int AItemIndex, const QString &ATableName, const TRowHook &AHook)
{
    IDataSetSourcePtr source = SourceConn()->ExecuteReader(QStringLiteral("SELECT * FROM ") + ATableName +
                                                           QStringLiteral(" ORDER BY C_ID"));
    // At least 1, so the progress division below never divides by zero.
    const int total = std::max(1, source->DataSet()->RecordCount());
    IDataSetSourcePtr holder = TargetConn()->CreateDataHolder(ATableName, true);
    TDataSet *out = holder->DataSet();
    // The row hooks may look at the target row through its holder.
    struct TTargetRowScope
    {
        IDataSetSourcePtr &Row;
        ~TTargetRowScope() { Row.reset(); }
    } targetRow{FTargetRow};
    FTargetRow = holder;
    int written = 0;
    for (; !source->Eof(); source->Next()) {
        TDataSet *in = source->DataSet();
        out->Append();
        for (int i = 0; i < out->FieldCount(); ++i) {
            TField *field = out->Fields()[i];
            if (TField *from = in->FindField(field->FieldName()); from && !from->IsNull())
                field->SetValue(from->Value());
        }
        for (const char *calendar : {"C_CalendarID", "C_BirthdayCalendarID", "C_AnniversaryCalendarID"}) {
            TField *field = out->FindField(QString::fromLatin1(calendar));
            if (field && !field->IsNull())
                field->SetAsInteger(FCalendarMap.value(field->AsInteger(), field->AsInteger()));
        }
        CommonFixUps(AItemIndex, in, out);
        if (AHook)
            AHook(in, out);
        try {
            out->Post();
            ++written;
        } catch (const std::exception &e) {
            out->Cancel();
            NoteLeftOutRow(ATableName, in->FieldByName(u"C_ID")->AsString());
            qCWarning(lcAccessUpgrade) << "A row of" << ATableName << "cannot be written:" << e.what();
        }
        // Only written rows count, and copying fills 0.8 of the item: 50 written of 200 reports
        // 0.2.
        ReportItemProgress(AItemIndex, written * 0.8 / total);
    }
}

// Inserts one target row per source link with the info type mapped. A failing insert is noted as
// source type, info ID and link ID.
void TAccessDBFileUpgrader::CopyLinks(const QString &ATableName, const QString &ALinkColumn)
{
    IDataSetSourcePtr source = SourceConn()->ExecuteReader(QStringLiteral("SELECT * FROM ") + ATableName);
    for (; !source->Eof(); source->Next()) {
        TDataSet *in = source->DataSet();
        const int type = in->FieldByName(u"C_InfoTypeID")->AsInteger();
        const QString sql = Format(QStringLiteral("INSERT INTO %s(C_InfoTypeID,C_InfoID,%s) VALUES (%d,%d,%d)"),
                                   {ATableName, ALinkColumn, FInfoTypeMap.value(type, type),
                                    in->FieldByName(u"C_InfoID")->AsInteger(), in->FieldByName(ALinkColumn)->AsInteger()});
        try {
            TargetConn()->ExecuteNonQuery(sql);
        } catch (const std::exception &) {
            NoteLeftOutRow(ATableName, QStringLiteral("%1,%2,%3")
                                           .arg(type)
                                           .arg(in->FieldByName(u"C_InfoID")->AsInteger())
                                           .arg(in->FieldByName(ALinkColumn)->AsInteger()));
        }
    }
}

// Sets each listed table's generator to its largest C_ID, or 0 when empty. Tables whose keys were
// drawn from NextGeneratorValue during the conversion are not listed.
void TAccessDBFileUpgrader::SetGenerators()
{
    for (const char *table : {"T_Folder", "T_ViewSetting", "T_Contact", "T_Event", "T_EventItem", "T_Task", "T_Diary",
                              "T_StickyNote", "T_Note", "T_Password", "T_SoftRegCode", "T_EmailAccount",
                              "T_FTPAccount", "T_FavoriteURL"}) {
        IDataSetSourcePtr max = TargetConn()->ExecuteReader(QStringLiteral("SELECT Max(C_ID) as MaxID FROM ") +
                                                            QString::fromLatin1(table));
        const int value = max->Eof() || max->Fields()[0]->IsNull() ? 0 : max->Fields()[0]->AsInteger();
        FFirebirdDBFile->SetGeneratorValue(TargetConn(), QString::fromLatin1(table), value);
    }
}
