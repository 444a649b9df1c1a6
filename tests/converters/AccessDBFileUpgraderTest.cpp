// The conversion of a data file of the second Access format into the
// previous Firebird format, over a working copy whose tables are shaped as
// those files have them (no Access file can be written here), into a real
// Firebird file read back row by row.
#include "converters/AccessDBFileUpgrader.h"
#include "converters/ConvertersLayer.h"
#include "datafile/KwAccessConnection.h"
#include "datafile/Vx2AccessDBFile.h"
#include "datafile/VxFirebirdDBFile.h"
#include "foundation/KwAttachmentListEx.h"
#include "persistence/KwConnectionBase.h"
#include "platform/ado/AdoWorkingCopy.h"
#include "platform/core/Exception.h"
#include "tests/datafile/FirebirdDBFileTestSupport.h"
#include "tests/support/firebird/FirebirdTestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <gtest/gtest.h>

namespace AccessDBFileUpgraderTest
{
const QString CPassword = QStringLiteral("pw");

// The Access types of the columns of a previous-format table.
QStringList ShapedColumns(TkwConnectionBase *AConn, const QString &ATable)
{
    QStringList columns;
    IDataSetSourcePtr rows = AConn->ExecuteReader(
        QStringLiteral("SELECT TRIM(rf.RDB$FIELD_NAME), f.RDB$FIELD_TYPE, f.RDB$FIELD_SUB_TYPE, TRIM(rf.RDB$FIELD_SOURCE) "
                       "FROM RDB$RELATION_FIELDS rf JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
                       "WHERE rf.RDB$RELATION_NAME = ") +
        AConn->StrToSQL(ATable.toUpper()) + QStringLiteral(" ORDER BY rf.RDB$FIELD_POSITION"));
    for (; !rows->Eof(); rows->Next()) {
        const int type = rows->Fields()[1]->AsInteger();
        const QString domain = rows->Fields()[3]->AsString();
        QString access = type == 35 ? QStringLiteral("DATETIME")
                         : type == 37 ? QStringLiteral("VARCHAR(255)")
                         : type == 261 ? (rows->Fields()[2]->AsInteger() == 1 ? QStringLiteral("MEMO") : QStringLiteral("IMAGE"))
                         : type == 10 || type == 27 ? QStringLiteral("FLOAT")
                                                    : QStringLiteral("INT");
        if (domain == QLatin1String("D_BOOLEAN"))
            access = QStringLiteral("YESNO");
        columns << rows->Fields()[0]->AsString() + u' ' + access;
    }
    return columns;
}

// A version-2 file whose working copy is built here instead of read.
class TShapedAccessConnection : public TkwAccessConnection
{
public:
    static inline std::function<void(TAdoWorkingCopy *)> Fill;

protected:
    void DoOpen(const QString &, const QString &, const QString &, bool) override { Fill(NewWorkingCopy()); }
};

class TShapedAccess2File : public TVx2AccessDBFile
{
public:
    std::unique_ptr<TkwConnectionBase> NewConnection() override { return std::make_unique<TShapedAccessConnection>(); }
};

class AccessConversion : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TFirebirdTestSupport::PrepareEngine();
        RegisterTestCalendars();
        RegisterConvertersLayer();
        FDir = TFirebirdTestSupport::NewFileName(QStringLiteral("access"));
        QDir().mkpath(FDir);
        FSource = FDir + QStringLiteral("/Book.vkt");
        QFile(FSource).open(QIODevice::WriteOnly);
        FTarget = FDir + QStringLiteral("/Book1.vktx");
        // The shapes: the previous format's own tables with the Access
        // columns that the conversion renames or drops.
        const QString shapeFile = FDir + QStringLiteral("/shape.vktx");
        TVxFirebirdDBFile shape;
        shape.NewForPrevVer(shapeFile, QString(), [&shape](TkwConnectionBase *AConn, const QString &APassword) {
            shape.WriteConversionTargetRows(AConn, APassword);
        });
        for (const char *table : {"T_InfoType", "T_Calendar", "T_Folder", "T_ViewSetting", "T_InfoFolder",
                                  "T_InfoContact", "T_EventLabel", "T_TaskLabel", "T_Contact", "T_Event",
                                  "T_EventItem", "T_Task", "T_Diary", "T_StickyNote", "T_Note", "T_Password",
                                  "T_SoftRegCode", "T_EmailAccount", "T_FTPAccount", "T_FavoriteURL"})
            FShapes.insert(QString::fromLatin1(table), ShapedColumns(shape.Conn(), QString::fromLatin1(table)));
        shape.Close(nullptr, false, false);
        FShapes[QStringLiteral("T_Contact")] << QStringLiteral("C_PAS VARCHAR(255)") << QStringLiteral("C_Pager VARCHAR(255)");
        FShapes[QStringLiteral("T_Event")] << QStringLiteral("C_AnniversaryContactID INT")
                                           << QStringLiteral("C_AnniversaryType TINYINT");
    }

    // Every shaped table, the common rows of a version-2 file, and ARows.
    void FillSource(TAdoWorkingCopy *ACopy, const std::function<void(TAdoWorkingCopy *)> &ARows)
    {
        for (auto it = FShapes.cbegin(); it != FShapes.cend(); ++it)
            ACopy->Execute(QStringLiteral("CREATE TABLE ") + it.key() + u'(' + it.value().join(u',') + u')');
        ACopy->Execute(QStringLiteral("CREATE TABLE T_Common (C_ID INT, C_FileFlag VARCHAR(255), C_MajorVer INT, "
                                      "C_MinorVer INT, C_RevisionVer INT, C_CreateOK YESNO, C_CloseOK YESNO)"));
        ACopy->Insert(QStringLiteral("T_Common"), {{"C_ID", 1}, {"C_FileFlag", TVxAccessDBFile::FileFlag()},
                                                   {"C_MajorVer", 2}, {"C_MinorVer", 0}, {"C_RevisionVer", 8},
                                                   {"C_CreateOK", -1}, {"C_CloseOK", -1}});
        ACopy->Execute(QStringLiteral(
            "CREATE TABLE T_FileOptions (C_ID INT, C_GeneralFileOptions MEMO, C_CalendarTaskPaneGridViewSetting MEMO, "
            "C_GlobalSearchResultGridViewSetting MEMO, C_OtherOptions IMAGE, C_P1 IMAGE, C_P2 IMAGE, C_P3 IMAGE, "
            "C_P4 IMAGE, C_P5 IMAGE, C_P6 IMAGE, C_P7 IMAGE)"));
        ACopy->Insert(QStringLiteral("T_FileOptions"),
                      {{"C_ID", 1}, {"C_OtherOptions", TVxFirebirdDBFile::BuildPasswordCheckValue(CPassword)}});
        ACopy->Execute(QStringLiteral("CREATE TABLE T_Category (C_ID INT, C_InfoTypeID INT, C_Name VARCHAR(255))"));
        ACopy->Execute(QStringLiteral("CREATE TABLE T_InfoCategory (C_InfoTypeID INT, C_InfoID INT, C_CategoryID INT)"));
        // Record types in another order than the new file's: keys are mapped.
        const QList<TVx5FirebirdDBFile::TInfoTypeRow> &types = TVx5FirebirdDBFile::InfoTypeRows();
        for (int k = 0; k < types.size(); ++k)
            ACopy->Insert(QStringLiteral("T_InfoType"),
                          {{"C_ID", 100 + k}, {"C_InfoTypeGUID", QString::fromLatin1(types[k].InfoTypeGUID)}});
        ACopy->Insert(QStringLiteral("T_Calendar"), {{"C_ID", 7}, {"C_CalendarGUID", CTestGregorianGUID.toString().toUpper()},
                                                     {"C_Name", QStringLiteral("G")}, {"C_IsGregorianCalendar", -1}});
        ARows(ACopy);
    }

    std::unique_ptr<TAccessDBFileUpgrader> NewUpgrader()
    {
        const QString source = FSource;
        return std::make_unique<TAccessDBFileUpgrader>(
            [source]() -> std::unique_ptr<TVxDBFileBase> {
                auto file = std::make_unique<TShapedAccess2File>();
                file->Open(source, CPassword);
                return file;
            },
            FSource, FTarget);
    }

    static QString Text(TkwConnectionBase *AConn, const QString &ASQL)
    {
        IDataSetSourcePtr rows = AConn->ExecuteReader(ASQL);
        return rows->Eof() ? QStringLiteral("<no row>") : rows->Fields()[0]->AsString();
    }

    QString FDir;
    QString FSource;
    QString FTarget;
    QMap<QString, QStringList> FShapes;
};

QList<QPair<QString, QVariant>> RecordRow(int AID, QList<QPair<QString, QVariant>> AMore)
{
    QList<QPair<QString, QVariant>> row{{"C_ID", AID},           {"C_Creator", 5},          {"C_Modifier", 5},
                                        {"C_Private", -1},       {"C_CreationTime", 45000.0}, {"C_LastModificationTime", 45000.0},
                                        {"C_DeletedFlag", 0},    {"C_AttachmentFlag", 0},   {"C_Priority", 2}};
    row << AMore;
    return row;
}

TEST_F(AccessConversion, RecordsFoldersLinksAttachmentsAndSecretsArrive)
{
    // An attachment file beside the old file, and one name that would
    // leave the attachment folder.
    QDir().mkpath(FSource + QStringLiteral(".attach"));
    QFile attached(FSource + QStringLiteral(".attach/notes.txt"));
    ASSERT_TRUE(attached.open(QIODevice::WriteOnly));
    attached.write("attached text");
    attached.close();

    TShapedAccessConnection::Fill = [this](TAdoWorkingCopy *ACopy) {
        FillSource(ACopy, [](TAdoWorkingCopy *C) {
            // Folders: three of one name under one parent of one type.
            C->Insert("T_Folder", {{"C_ID", 1}, {"C_CreationTime", 45000.0}, {"C_LastModificationTime", 45000.0},
                                   {"C_InfoTypeID", 100}, {"C_Order", 1}, {"C_IsDefault", -1}, {"C_Name", "{x}"}});
            for (int id : {20, 21, 22})
                C->Insert("T_Folder", {{"C_ID", id}, {"C_CreationTime", 45000.0}, {"C_LastModificationTime", 45000.0},
                                       {"C_InfoTypeID", 100}, {"C_ParentID", 1}, {"C_Order", id}, {"C_IsDefault", 0},
                                       {"C_Name", QStringLiteral("Friends")}});
            C->Insert("T_Contact", RecordRow(1, {{"C_FullName", "Ann"}, {"C_PAS", "pas"}, {"C_Pager", "pager"},
                                                 {"C_PhotoFlag", 0}, {"C_FullNameOrder", 0}, {"C_TitleOrder", 0},
                                                 {"C_Gender", 0}, {"C_BirthdayCalendarID", 7}, {"C_RemindBirthday", 0},
                                                 {"C_AnniversaryCalendarID", 7}, {"C_RemindAnniversary", 0},
                                                 {"C_MailingAddressType", 0}}));
            C->Insert("T_InfoFolder", {{"C_InfoTypeID", 100}, {"C_InfoID", 1}, {"C_FolderID", 21}});
            C->Insert("T_Note", RecordRow(1, {{"C_Title", "Note"},
                                              {"C_Attachments", QStringLiteral("notes.txt\r\n../escape.txt\r\n")}}));
            C->Insert("T_InfoContact", {{"C_InfoTypeID", 104}, {"C_InfoID", 1}, {"C_ContactID", 1}});
            C->Insert("T_Password", RecordRow(4, {{"C_Title", "Bank"}}));
        });
    };
    auto upgrader = NewUpgrader();
    upgrader->StartUpgrade();
    const QStringList leftOut = upgrader->GetLeftOutRows();
    EXPECT_EQ(leftOut.size(), 1) << leftOut.join(u';').toStdString();
    if (!leftOut.isEmpty())
        EXPECT_TRUE(leftOut.first().contains(QStringLiteral("escape.txt")));
    upgrader.reset();

    TVxFirebirdDBFile target;
    target.Open(FTarget, CPassword);
    TkwConnectionBase *c = target.Conn();
    EXPECT_EQ(Text(c, "SELECT C_Name FROM T_Folder WHERE C_ID = 20"), QStringLiteral("Friends"));
    EXPECT_EQ(Text(c, "SELECT C_Name FROM T_Folder WHERE C_ID = 21"), QStringLiteral("Friends1"));
    EXPECT_EQ(Text(c, "SELECT C_Name FROM T_Folder WHERE C_ID = 22"), QStringLiteral("Friends2"));
    EXPECT_EQ(Text(c, "SELECT C_InfoTypeID FROM T_Folder WHERE C_ID = 20"), QStringLiteral("1"));
    EXPECT_EQ(Text(c, "SELECT C_Folders FROM T_Contact WHERE C_ID = 1"), QStringLiteral("21"));
    EXPECT_EQ(Text(c, "SELECT C_Custom7 FROM T_Contact WHERE C_ID = 1"), QStringLiteral("pas"));
    EXPECT_EQ(Text(c, "SELECT C_Custom8 FROM T_Contact WHERE C_ID = 1"), QStringLiteral("pager"));
    EXPECT_EQ(Text(c, "SELECT C_Creator FROM T_Contact WHERE C_ID = 1"), QStringLiteral("1"));
    EXPECT_EQ(Text(c, "SELECT C_Private FROM T_Contact WHERE C_ID = 1"), QStringLiteral("0"));
    EXPECT_EQ(Text(c, "SELECT C_Contacts FROM T_Note WHERE C_ID = 1"), QStringLiteral("Ann"));
    EXPECT_EQ(Text(c, "SELECT C_InfoTypeID FROM T_InfoContact"), QStringLiteral("5"));  // the note type
    EXPECT_EQ(Text(c, "SELECT C_Data FROM T_Attachment"), QStringLiteral("attached text"));
    EXPECT_EQ(Text(c, "SELECT C_AttachmentFlag FROM T_Note WHERE C_ID = 1"), QStringLiteral("1"));
    TkwAttachmentListEx list;
    list.SetAsString(Text(c, "SELECT C_Attachments FROM T_Note WHERE C_ID = 1"));
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_GT(list.GetKey(0), 0);
    EXPECT_TRUE(list.GetAsDBString().contains(QStringLiteral("notes.txt")));
    EXPECT_EQ(Text(c, "SELECT C_Title FROM T_Password WHERE C_ID = 4"), QStringLiteral("Bank"));
    target.Close(nullptr, false, false);
}

TEST_F(AccessConversion, AnOriginalThatDoesNotOpenAbortsSilentlyAndMakesNothing)
{
    EXPECT_THROW(TAccessDBFileUpgrader([]() -> std::unique_ptr<TVxDBFileBase> { return nullptr; }, FSource, FTarget),
                 EAbort);
    EXPECT_FALSE(QFileInfo::exists(FTarget));
}
} // namespace AccessDBFileUpgraderTest
