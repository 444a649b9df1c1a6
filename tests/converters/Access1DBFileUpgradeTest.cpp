// The conversion of a data file of the first Access format into the shape of
// the second, over working copies shaped as those files have them; the
// result is opened by the second format's own class, and converted on into
// the current format.
#include "converters/Access1DBFileUpgrade.h"
#include "converters/AccessDBFileUpgrader.h"
#include "converters/Vx3FirebirdDBFileUpgrader.h"
#include "datafile/passwords/VxSerializedPasswords.h"
#include "foundation/attachments/KwAttachmentList.h"
#include "foundation/crypto/KwEncryption.h"
#include "persistence/connection/DBExceptions.h"
#include "persistence/secrets/PasswordDataSetConverter.h"
#include "platform/core/Exception.h"
#include "records/contacts/ContactPhoto.h"
#include "records/contacts/ContactPhotos.h"
#include "records/core/InfoObject.h"
#include "tests/converters/AccessShapesTestSupport.h"

#include <QtCore/QFileInfo>

namespace Access1DBFileUpgradeTest
{
using namespace AccessShapesTestSupport;

// Every secret column in the built rows is encoded with it, and the outgoing mail password of
// account 1 is encoded twice.
constexpr int CSeed = 1459;  // the first format's scrambler seed

// A first-format file whose working copy is built by the test; its password
// is taken as given (a built copy has no Jet header to prove it by).
class TShapedAccess1File : public TVxAccessDBFile
{
public:
    // Opening this file gives a shaped connection, whose working copy is filled by whatever
    // TShapedAccessConnection::Fill holds when it is built.
    std::unique_ptr<TkwConnectionBase> NewConnection() override { return std::make_unique<TShapedAccessConnection>(); }

protected:
    void CheckFile(TkwConnectionBase *AConn, const QString &AFilePassword, const QString &AUsername,
                   const QString &AServer) override
    {
        // Goes past TVxAccessDBFile's own CheckFile straight to the base class check.
        TVxDBFileBase::CheckFile(AConn, AFilePassword, AUsername, AServer);
    }
};

// Gives each test a source path, a target path that does not exist yet, and three photo files on
// disk, and wires the first-format rows into every shaped connection.
class Access1Conversion : public AccessShapedConversion
{
protected:
    void SetUp() override
    {
        AccessShapedConversion::SetUp();
        FV1 = FDir + QStringLiteral("/Old.vxf");
        // The source file is left empty; the rows that the conversion reads are the ones Fill
        // inserts into the working copy.
        QFile(FV1).open(QIODevice::WriteOnly);
        FV2 = FDir + QStringLiteral("/Old1.vkt");
        // Each photo has its own content, so every photo and attachment path in the rows names a
        // distinct existing file.
        for (int i = 0; i < 3; ++i) {
            FPhotos << FDir + QStringLiteral("/photo%1.png").arg(i);
            QFile photo(FPhotos.last());
            ASSERT_TRUE(photo.open(QIODevice::WriteOnly));
            photo.write("photo " + QByteArray::number(i));
        }
        // Captures this, so the fixture must outlive any connection built during the test; the
        // copy and the row builder go to FillFirstFormatSource.
        TShapedAccessConnection::Fill = [this](TAdoWorkingCopy *ACopy) { FillFirstFormatSource(ACopy, Rows()); };
    }

    // One row or more of every kind the conversion reshapes.
    std::function<void(TAdoWorkingCopy *)> Rows() const
    {
        // A copy of the paths, so the returned closure does not refer back to the fixture.
        const QStringList photos = FPhotos;
        return [photos](TAdoWorkingCopy *C) {
            // Folder 1 is top level and folder 2 is its child; after conversion 1 is expected to
            // be the default and 2 to have no parent.
            C->Insert("T_Folder", {{"C_ID", 1}, {"C_CreationTime", 45000.0}, {"C_LastModificationTime", 45000.0},
                                   {"C_InfoTypeID", 100}, {"C_Order", 1}, {"C_Name", "Contacts"}});
            C->Insert("T_Folder", {{"C_ID", 2}, {"C_CreationTime", 45000.0}, {"C_LastModificationTime", 45000.0},
                                   {"C_InfoTypeID", 100}, {"C_ParentID", 1}, {"C_Order", 2}, {"C_Name", "Friends"}});
            // A saved view row that the converted file must no longer contain.
            C->Insert("T_ViewSetting", {{"C_ID", 1}, {"C_InfoTypeID", 100}, {"C_ViewSettingType", 0}});
            // Contacts differ only by key, name and birthday, so each contact check traces back to
            // one argument.
            const auto contact = [C](int AID, const char *AName, QVariant ABirthday) {
                InsertKnown(C, "T_Contact", {{"C_ID", AID}, {"C_CreationTime", 45000.0}, {"C_LastModificationTime", 45000.0},
                                        {"C_DeletedFlag", 0}, {"C_FullName", AName}, {"C_FullNameOrder", 0},
                                        {"C_TitleOrder", 0}, {"C_Gender", 0}, {"C_Birthday", ABirthday},
                                        {"C_BirthdayCalendarID", 7}, {"C_RemindBirthday", 0},
                                        {"C_AnniversaryCalendarID", 7}, {"C_RemindAnniversary", 0},
                                        {"C_MailingAddressType", 0}});
            };
            // Contact 1's birthday is the value the test expects to come out empty; contact 2 gets
            // no photos and is checked for an empty C_Photos.
            contact(1, "Ann", -700000.0);
            contact(2, "Bob", 30000.0);
            // Three photos of Ann, stored out of their order.
            for (int order : {2, 0, 1})
                C->Insert("T_ContactPhoto", {{"C_ContactID", 1}, {"C_Order", order},
                                             {"C_PhotoFilePathName", photos[order]}, {"C_IsRelativePath", 0},
                                             {"C_PhotoType", "png"}, {"C_Comment", QStringLiteral("c%1").arg(order)}});
            // Event 1 of label key 6 (anniversary), event 2 of key 3.
            const auto event = [C](int AID, int ALabel, int AColor, const char *AContent) {
                // No event sets a C_Subject column; the end-to-end test finds the C_Content text
                // there in the current format.
                InsertKnown(C, "T_Event", {{"C_ID", AID}, {"C_CreationTime", 45000.0}, {"C_LastModificationTime", 45000.0},
                                      {"C_DeletedFlag", 0}, {"C_HasSpecialItem", 0}, {"C_AnniversaryType", 0},
                                      {"C_LabelID", ALabel}, {"C_Color", AColor}, {"C_Content", AContent},
                                      {"C_StartTime", 45000.0}, {"C_EndTime", 45001.0}, {"C_WholeDayFlag", 0},
                                      {"C_Priority", 1}, {"C_RemindType", 0}, {"C_RecurrencePattern", 0},
                                      {"C_CalendarID", 7}, {"C_Workdays", 0}, {"C_FirstDayOfWeek", 0},
                                      {"C_ConsiderDST", 0}});
            };
            // Label 6 is expected to become 9 with colour LabelColor(8); label 3 keeps its key and
            // colour 222.
            event(1, 6, 111, "Wedding day");
            event(2, 3, 222, "Lunch");
            // The later time is inserted first, and the folded column keeps insertion order,
            // joined by CRLF: "45001.5\r\n45000.5".
            C->Insert("T_DeletedEventItem", {{"C_EventID", 1}, {"C_ScheduledTime", 45001.5}});
            C->Insert("T_DeletedEventItem", {{"C_EventID", 1}, {"C_ScheduledTime", 45000.5}});
            // Order 1 is inserted before order 0, yet the folded list reads photo 0 then photo 1,
            // so it follows C_Order.
            C->Insert("T_EventAttachment", {{"C_EventID", 2}, {"C_Order", 1}, {"C_AttachmentFilePathName", photos[1]}});
            C->Insert("T_EventAttachment", {{"C_EventID", 2}, {"C_Order", 0}, {"C_AttachmentFilePathName", photos[0]}});
            // Event labels: a custom name, a duplicate ignoring case.
            C->Execute("UPDATE T_EventLabel SET C_Name = 'Business' WHERE C_ID = 3");
            // Matches label 3's name ignoring case; the check at label type 3 expects "Business1".
            C->Execute("UPDATE T_EventLabel SET C_Name = 'business' WHERE C_ID = 4");
            // The check at label type 5 expects the built-in name "Must Attend" in place of this
            // custom text.
            C->Execute("UPDATE T_EventLabel SET C_Name = 'My CUSTOM days' WHERE C_ID = 5");
            // Task labels holding the reserved names filled with 11 and 12.
            C->Execute("UPDATE T_TaskLabel SET C_Name = 'Custom 11' WHERE C_ID = 8");
            C->Execute("UPDATE T_TaskLabel SET C_Name = 'Custom 12' WHERE C_ID = 9");
            // Task 3 is on label 5 and task 4 on label 2, both colour 1; only task 3's colour is
            // expected to change, to LabelColor(4).
            for (int id : {3, 4})
                InsertKnown(C, "T_Task", {{"C_ID", id}, {"C_CreationTime", 45000.0}, {"C_LastModificationTime", 45000.0},
                                     {"C_DeletedFlag", 0}, {"C_LabelID", id == 3 ? 5 : 2}, {"C_Color", 1},
                                     {"C_Content", "Task"}, {"C_EndTimeIsNull", 0}, {"C_WholeDayFlag", 0},
                                     {"C_Priority", 0}, {"C_State", 0}, {"C_CompletedFlag", 0},
                                     {"C_CompletionPercent", 0}, {"C_RemindType", 0}, {"C_RecurrencePattern", 0},
                                     {"C_RecurrenceOnCompletionTime", 0}, {"C_CalendarID", 7}, {"C_Workdays", 0},
                                     {"C_FirstDayOfWeek", 0}, {"C_ConsiderDST", 0}});
            // No priority is given here, yet the converted diary row reads 2.
            InsertKnown(C, "T_Diary", {{"C_ID", 1}, {"C_CreationTime", 45000.0}, {"C_LastModificationTime", 45000.0},
                                  {"C_DeletedFlag", 0}, {"C_Date", 45000.0}, {"C_Year", 2023}, {"C_Month", 3},
                                  {"C_Title", "Day"}});
            // After conversion this column is empty and "pin 1234" is found under key 4 in set
            // C_P1.
            InsertKnown(C, "T_Password", {{"C_ID", 4}, {"C_CreationTime", 45000.0}, {"C_LastModificationTime", 45000.0},
                                     {"C_DeletedFlag", 0}, {"C_Title", "Bank"},
                                     {"C_Password", TkwEncryption::Encode(QStringLiteral("pin 1234"), CSeed)}});
            // The outgoing password stored as the scrambled stored incoming one.
            const QString incoming = TkwEncryption::Encode(QStringLiteral("mail pw"), CSeed);
            // Conversion is expected to put "mail pw" for account 1 into set C_P4, not the
            // once-encoded string stored here.
            InsertKnown(C, "T_EmailAccount", {{"C_ID", 1}, {"C_CreationTime", 45000.0}, {"C_LastModificationTime", 45000.0},
                                         {"C_DeletedFlag", 0}, {"C_EmailAddress", "a@b.example"},
                                         {"C_IncomingPassword", incoming},
                                         {"C_OutgoingPassword", TkwEncryption::Encode(incoming, CSeed)},
                                         {"C_IncomingUseSecurePasswordAuth", 0}, {"C_IncomingRequireSSL", 0},
                                         {"C_OutgoingAuthenticationType", 0}, {"C_OutgoingSameAsIncoming", 0},
                                         {"C_OutgoingUseSecurePasswordAuth", 0}, {"C_OutgoingRequireSSL", 0}});
            // An account with an outgoing password of its own keeps it.
            InsertKnown(C, "T_EmailAccount", {{"C_ID", 2}, {"C_CreationTime", 45000.0}, {"C_LastModificationTime", 45000.0},
                                         {"C_DeletedFlag", 0}, {"C_EmailAddress", "c@d.example"},
                                         {"C_IncomingPassword", TkwEncryption::Encode(QStringLiteral("in"), CSeed)},
                                         {"C_OutgoingPassword", TkwEncryption::Encode(QStringLiteral("out"), CSeed)},
                                         {"C_IncomingUseSecurePasswordAuth", 0}, {"C_IncomingRequireSSL", 0},
                                         {"C_OutgoingAuthenticationType", 0}, {"C_OutgoingSameAsIncoming", 0},
                                         {"C_OutgoingUseSecurePasswordAuth", 0}, {"C_OutgoingRequireSSL", 0}});
        };
    }

    // The source path is copied into the factory, and each call opens a new TShapedAccess1File
    // with CPassword.
    TCreateVxDBFileProc FirstFormatOpener() const
    {
        const QString source = FV1;
        return [source]() -> std::unique_ptr<TVxDBFileBase> {
            auto file = std::make_unique<TShapedAccess1File>();
            file->Open(source, CPassword);
            return file;
        };
    }

    QString FV1;
    QString FV2;
    // Paths in order 0 to 2; both the rows and the checks index them by that order.
    QStringList FPhotos;
};

TEST_F(Access1Conversion, AFirstFormatFileTakesTheSecondFormatsShape)
{
    // The second format's class asks the registered conversion, which makes
    // the file at once and returns no converter.
    EXPECT_EQ(TVx2AccessDBFile().UpgradeFromFileOfPreviousVer(FirstFormatOpener(), FV1, FV2), nullptr);
    ASSERT_TRUE(QFileInfo::exists(FV2));

    // Opened by the second format's own class: the stored check proves the
    // password, no revision update is needed.
    TVx2AccessDBFile v2;
    // The wrong password must throw before the right one opens the same file.
    EXPECT_THROW(v2.Open(FV2, QStringLiteral("wrong")), EkwDBInvalidPassword);
    ASSERT_NO_THROW(v2.Open(FV2, CPassword));
    TkwConnectionBase *c = v2.Conn();
    EXPECT_EQ(Text(c, "SELECT C_MajorVer || '.' || C_MinorVer || '.' || C_RevisionVer FROM T_Common"),
              QStringLiteral("2.0.8"));
    EXPECT_EQ(Text(c, "SELECT C_CreateOK FROM T_Common"), QStringLiteral("True"));
    // The table list comes from the working copy behind the ADO connection, so the cast relies on
    // a second-format file opening over ADO.
    const QStringList tables = static_cast<TkwADOConnection *>(c)->WorkingCopy()->TableNames();
    for (const char *side : {"T_ContactPhoto", "T_DeletedEventItem", "T_EventAttachment", "T_TaskAttachment"})
        EXPECT_FALSE(tables.contains(QLatin1String(side))) << side;

    // Folders: the top-level one is the default, named by a GUID; its child
    // moved to the top level. Saved views are gone.
    EXPECT_EQ(Text(c, "SELECT C_IsDefault FROM T_Folder WHERE C_ID = 1"), QStringLiteral("True"));
    // Only the first character is checked: a name beginning with a brace is taken as the GUID
    // form.
    EXPECT_TRUE(Text(c, "SELECT C_Name FROM T_Folder WHERE C_ID = 1").startsWith(u'{'));
    EXPECT_EQ(Text(c, "SELECT C_IsDefault FROM T_Folder WHERE C_ID = 2"), QStringLiteral("False"));
    // Text gives an empty string for the null parent, so folder 2 is now top level.
    EXPECT_EQ(Text(c, "SELECT C_ParentID FROM T_Folder WHERE C_ID = 2"), QString());
    EXPECT_EQ(Text(c, "SELECT COUNT(*) FROM T_ViewSetting"), QStringLiteral("0"));

    // Contacts: three photos in their order with comments; none for Bob;
    // the old empty date is gone.
    TContactPhotos photos;
    // Reads the serialized list back; the photos come out in order 0, 1, 2 with matching comments,
    // although their rows were stored as 2, 0, 1.
    photos.SetAsString(Text(c, "SELECT C_Photos FROM T_Contact WHERE C_ID = 1"));
    ASSERT_EQ(photos.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(photos.GetPhoto(i)->PhotoFilePathName(), FPhotos[i]);
        EXPECT_EQ(photos.GetPhoto(i)->Comment(), QStringLiteral("c%1").arg(i));
    }
    EXPECT_EQ(Text(c, "SELECT C_PhotoFlag FROM T_Contact WHERE C_ID = 1"), QStringLiteral("True"));
    EXPECT_EQ(Text(c, "SELECT C_PhotoFlag FROM T_Contact WHERE C_ID = 2"), QStringLiteral("False"));
    EXPECT_EQ(Text(c, "SELECT C_Photos FROM T_Contact WHERE C_ID = 2"), QString());
    EXPECT_EQ(Text(c, "SELECT C_Birthday FROM T_Contact WHERE C_ID = 1"), QString());
    // Contact 2's row set no priority and reads 2 after conversion.
    EXPECT_EQ(Text(c, "SELECT C_Priority FROM T_Contact WHERE C_ID = 2"), QStringLiteral("2"));

    // Events: deleted occurrences and attachments folded into columns, one
    // priority level up, label key 6 moved to 9 with its colour; key 3 kept.
    EXPECT_EQ(Text(c, "SELECT C_DeletedEventItems FROM T_Event WHERE C_ID = 1"), QStringLiteral("45001.5\r\n45000.5"));
    TkwAttachmentList attachments;
    attachments.SetAsString(Text(c, "SELECT C_Attachments FROM T_Event WHERE C_ID = 2"));
    ASSERT_EQ(attachments.GetCount(), 2);
    EXPECT_EQ(attachments.GetAttachments(0), FPhotos[0]);
    EXPECT_EQ(attachments.GetAttachments(1), FPhotos[1]);
    EXPECT_EQ(Text(c, "SELECT C_AttachmentFlag FROM T_Event WHERE C_ID = 2"), QStringLiteral("True"));
    EXPECT_EQ(Text(c, "SELECT C_AttachmentFlag FROM T_Event WHERE C_ID = 1"), QStringLiteral("False"));
    // Event 1 was stored with priority 1 and now reads 2.
    EXPECT_EQ(Text(c, "SELECT C_Priority FROM T_Event WHERE C_ID = 1"), QStringLiteral("2"));
    EXPECT_EQ(Text(c, "SELECT C_LabelID || ',' || C_Color FROM T_Event WHERE C_ID = 1"),
              QStringLiteral("9,%1").arg(TVx5FirebirdDBFile::LabelColor(8)));
    EXPECT_EQ(Text(c, "SELECT C_LabelID || ',' || C_Color FROM T_Event WHERE C_ID = 2"), QStringLiteral("3,222"));

    // Event labels: twelve, by the second format's types; a custom name
    // becomes the built-in one, a duplicate gets a 1.
    EXPECT_EQ(Text(c, "SELECT COUNT(*) FROM T_EventLabel"), QStringLiteral("12"));
    EXPECT_EQ(Text(c, "SELECT C_Name FROM T_EventLabel WHERE C_LabelType = 11"), QStringLiteral("Holiday"));
    EXPECT_EQ(Text(c, "SELECT C_Name FROM T_EventLabel WHERE C_LabelType = 3"), QStringLiteral("Business1"));
    EXPECT_EQ(Text(c, "SELECT C_Name FROM T_EventLabel WHERE C_LabelType = 5"), QStringLiteral("Must Attend"));
    EXPECT_EQ(Text(c, "SELECT C_Name FROM T_EventLabel WHERE C_ID = 10"), QStringLiteral("Label 7"));

    // Tasks: ordered by key, expanded, one priority up; a twelfth label of
    // the first free reserved name; label 5's tasks take its colour.
    EXPECT_DOUBLE_EQ(Text(c, "SELECT C_Order FROM T_Task WHERE C_ID = 3").toDouble(),
                     3 * TInfoObjectClass::GetDefaultOrder(1));
    EXPECT_EQ(Text(c, "SELECT C_ExpandedFlag FROM T_Task WHERE C_ID = 3"), QStringLiteral("True"));
    // Stored priority 0 becomes 1.
    EXPECT_EQ(Text(c, "SELECT C_Priority FROM T_Task WHERE C_ID = 3"), QStringLiteral("1"));
    EXPECT_EQ(Text(c, "SELECT C_Name FROM T_TaskLabel WHERE C_ID = 12"), QStringLiteral("Custom 13"));
    EXPECT_EQ(Text(c, "SELECT C_Color FROM T_Task WHERE C_ID = 3"), QString::number(TVx5FirebirdDBFile::LabelColor(4)));
    EXPECT_EQ(Text(c, "SELECT C_Color FROM T_Task WHERE C_ID = 4"), QStringLiteral("1"));
    EXPECT_EQ(Text(c, "SELECT C_Priority FROM T_Diary WHERE C_ID = 1"), QStringLiteral("2"));

    // Secrets moved into the password sets under the file password; the
    // outgoing mail password mended first.
    EXPECT_EQ(Text(c, "SELECT C_Password FROM T_Password WHERE C_ID = 4"), QString());
    // The file password is set as the main password before any Load, and each Load switches to
    // another column's set.
    TVxSerializedPasswords set(c, QString());
    set.SetMainPassword(CPassword);
    set.Load(c, QStringLiteral("C_P1"));
    EXPECT_EQ(set.GetPassword(4), QStringLiteral("pin 1234"));
    set.Load(c, QStringLiteral("C_P4"));
    EXPECT_EQ(set.GetPassword(1), QStringLiteral("mail pw"));
    EXPECT_EQ(set.GetPassword(2), QStringLiteral("out"));
    set.Load(c, QStringLiteral("C_P3"));
    EXPECT_EQ(set.GetPassword(2), QStringLiteral("in"));
    v2.Close(nullptr, false, false);
}

// Runs the whole chain, with each step's factory opening the file the step before wrote: first to
// second format, the ADO upgrader to .vktx, then the Firebird upgrader to .vktw.
TEST_F(Access1Conversion, AFirstFormatFileConvertsEndToEndIntoTheCurrentFormat)
{
    ASSERT_EQ(TVx2AccessDBFile().UpgradeFromFileOfPreviousVer(FirstFormatOpener(), FV1, FV2), nullptr);
    const QString v3 = FDir + QStringLiteral("/Old1.vktx");
    const QString v5 = FDir + QStringLiteral("/Old.vktw");
    {
        const QString v2 = FV2;
        TAccessDBFileUpgrader upgrader(
            [v2]() -> std::unique_ptr<TVxDBFileBase> {
                auto file = std::make_unique<TVx2AccessDBFile>();
                file->Open(v2, CPassword);
                return file;
            },
            FV2, v3);
        upgrader.StartUpgrade();
        // On failure the rows left out are printed, joined by semicolons.
        EXPECT_TRUE(upgrader.GetLeftOutRows().isEmpty()) << upgrader.GetLeftOutRows().join(u';').toStdString();
    }
    {
        TVx3FirebirdDBFileUpgrader upgrader(
            [v3]() -> std::unique_ptr<TVxDBFileBase> {
                auto file = std::make_unique<TVxFirebirdDBFile>();
                file->Open(v3, CPassword);
                return file;
            },
            v3, v5);
        upgrader.StartUpgrade();
        EXPECT_TRUE(upgrader.GetLeftOutRows().isEmpty()) << upgrader.GetLeftOutRows().join(u';').toStdString();
    }
    TVx5FirebirdDBFile current;
    ASSERT_NO_THROW(current.Open(v5, CPassword));
    TkwConnectionBase *c = current.Conn();
    // Spot checks in the current format: the contact name, photos back in a table of their own,
    // and event content now in C_Subject.
    EXPECT_EQ(Text(c, "SELECT C_FullName FROM T_Contact WHERE C_ID = 2"), QStringLiteral("Bob"));
    EXPECT_EQ(Text(c, "SELECT COUNT(*) FROM T_ContactPhoto WHERE C_ContactID = 1"), QStringLiteral("3"));
    EXPECT_EQ(Text(c, "SELECT C_Subject FROM T_Event WHERE C_ID = 1"), QStringLiteral("Wedding day"));
    QString plain;
    // The PIN decrypts with the file password after both upgrades.
    EXPECT_TRUE(TPasswordDataSetConverter::TryDecryptText(
        Text(c, "SELECT C_Password FROM T_Password WHERE C_ID = 4"), CPassword, true, plain));
    EXPECT_EQ(plain, QStringLiteral("pin 1234"));
    current.Close(nullptr, false, false);
}

TEST_F(Access1Conversion, AnOriginalThatDoesNotOpenAbortsSilentlyAndMakesNothing)
{
    // A factory that gives nullptr makes the conversion throw EAbort.
    EXPECT_THROW(TVx2AccessDBFile().UpgradeFromFileOfPreviousVer(
                     []() -> std::unique_ptr<TVxDBFileBase> { return nullptr; }, FV1, FV2),
                 EAbort);
    // Nothing is left at the target path after the abort.
    EXPECT_FALSE(QFileInfo::exists(FV2));
}
} // namespace Access1DBFileUpgradeTest
