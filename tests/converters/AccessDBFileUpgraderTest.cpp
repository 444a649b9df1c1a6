// The conversion of a data file of the second Access format into the
// previous Firebird format, over a working copy whose tables are shaped as
// those files have them (no Access file can be written here), into a real
// Firebird file read back row by row.
#include "converters/AccessDBFileUpgrader.h"
#include "converters/ConvertersLayer.h"
#include "datafile/dbfile/KwAccessConnection.h"
#include "datafile/dbfile/Vx2AccessDBFile.h"
#include "datafile/dbfile/VxFirebirdDBFile.h"
#include "foundation/attachments/KwAttachmentListEx.h"
#include "records/notes/StickyNoteFormBounds.h"
#include "records/notes/StickyNoteSettings.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/ado/AdoWorkingCopy.h"
#include "platform/core/Exception.h"
#include "tests/converters/AccessShapesTestSupport.h"
#include "tests/datafile/dbfile/FirebirdDBFileTestSupport.h"
#include "tests/support/firebird/FirebirdTestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <gtest/gtest.h>

namespace AccessDBFileUpgraderTest
{
using namespace AccessShapesTestSupport;

class AccessConversion : public AccessShapedConversion
{
protected:
    std::unique_ptr<TAccessDBFileUpgrader> NewUpgrader()
    {
        // The path is copied into a local so the factory lambda captures its own QString by value
        // and does not reach back into the fixture through this.
        const QString source = FSource;
        return std::make_unique<TAccessDBFileUpgrader>(
            [source]() -> std::unique_ptr<TVxDBFileBase> {
                // Each call of the factory opens a fresh shaped second-format file at the captured
                // path with CPassword and hands ownership to the upgrader.
                auto file = std::make_unique<TShapedAccess2File>();
                file->Open(source, CPassword);
                return file;
            },
            FSource, FTarget);
    }
};

// Fills one source with folders, a contact, a note with attachments, a password record and diary
// entries. It then checks the single left-out row and reads each converted value back from the
// Firebird target.
TEST_F(AccessConversion, RecordsFoldersLinksAttachmentsAndSecretsArrive)
{
    // An attachment file beside the old file, and one name that would
    // leave the attachment folder.
    QDir().mkpath(FSource + QStringLiteral(".attach"));
    // The file goes into FSource plus ".attach", where the upgrader finds the note's attachment
    // names; its text is expected again in T_Attachment.C_Data below.
    QFile attached(FSource + QStringLiteral(".attach/notes.txt"));
    ASSERT_TRUE(attached.open(QIODevice::WriteOnly));
    attached.write("attached text");
    attached.close();

    // The hook is assigned before the upgrader is built; it captures this so FillSource can lay
    // out the shaped tables and then run the row-inserting lambda on the working copy.
    TShapedAccessConnection::Fill = [this](TAdoWorkingCopy *ACopy) {
        FillSource(ACopy, [](TAdoWorkingCopy *C) {
            // Folders: three of one name under one parent of one type.
            C->Insert("T_Folder", {{"C_ID", 1}, {"C_CreationTime", 45000.0}, {"C_LastModificationTime", 45000.0},
                                   {"C_InfoTypeID", 100}, {"C_Order", 1}, {"C_IsDefault", -1}, {"C_Name", "{x}"}});
            // Three sibling folders named "Friends" under parent 1, all of type 100. The test
            // expects ID 20 to keep the name and 21 and 22 to become "Friends1" and "Friends2",
            // and type 100 to arrive as 1.
            for (int id : {20, 21, 22})
                C->Insert("T_Folder", {{"C_ID", id}, {"C_CreationTime", 45000.0}, {"C_LastModificationTime", 45000.0},
                                       {"C_InfoTypeID", 100}, {"C_ParentID", 1}, {"C_Order", id}, {"C_IsDefault", 0},
                                       {"C_Name", QStringLiteral("Friends")}});
            // The C_PAS and C_Pager values are expected in C_Custom7 and C_Custom8; C_Creator and
            // C_Private are not given here and are expected as 1 and 0.
            C->Insert("T_Contact", RecordRow(1, {{"C_FullName", "Ann"}, {"C_PAS", "pas"}, {"C_Pager", "pager"},
                                                 {"C_PhotoFlag", 0}, {"C_FullNameOrder", 0}, {"C_TitleOrder", 0},
                                                 {"C_Gender", 0}, {"C_BirthdayCalendarID", 7}, {"C_RemindBirthday", 0},
                                                 {"C_AnniversaryCalendarID", 7}, {"C_RemindAnniversary", 0},
                                                 {"C_MailingAddressType", 0}}));
            // Files contact 1 (type 100) into folder 21, which is expected to arrive as the
            // contact's C_Folders value "21".
            C->Insert("T_InfoFolder", {{"C_InfoTypeID", 100}, {"C_InfoID", 1}, {"C_FolderID", 21}});
            // Two names separated by CRLF. "../escape.txt" would resolve outside the attachment
            // folder, so it is expected to be the one left-out row, and only notes.txt becomes an
            // attachment.
            C->Insert("T_Note", RecordRow(1, {{"C_Title", "Note"},
                                              {"C_Attachments", QStringLiteral("notes.txt\r\n../escape.txt\r\n")}}));
            // Links note 1 (type 104) to contact 1; the test expects the link type as 5 and the
            // contact's full name "Ann" in the note's C_Contacts.
            C->Insert("T_InfoContact", {{"C_InfoTypeID", 104}, {"C_InfoID", 1}, {"C_ContactID", 1}});
            // A password record with only a title, checked below to arrive unchanged under the
            // same ID.
            C->Insert("T_Password", RecordRow(4, {{"C_Title", "Bank"}}));
            // Diary entries of the old single icon column: a weather, a
            // mood and a general icon, and the last weather kind.
            for (const auto &[id, icon] : {std::pair{1, 3}, std::pair{2, 7}, std::pair{3, 0}, std::pair{4, 5}})
                C->Insert("T_Diary", RecordRow(id, {{"C_Date", 45000.0}, {"C_Year", 2023}, {"C_Month", 3},
                                                    {"C_Title", QStringLiteral("Day %1").arg(id)},
                                                    {"C_IconKind", icon}, {"C_IconKind2", 0}}));
        });
    };
    // Built only after Fill is set, so the shaped source the factory opens carries these rows.
    auto upgrader = NewUpgrader();
    upgrader->StartUpgrade();
    // Rows the upgrader could not carry over; on failure the joined list is printed to show which
    // were left out.
    const QStringList leftOut = upgrader->GetLeftOutRows();
    EXPECT_EQ(leftOut.size(), 1) << leftOut.join(u';').toStdString();
    // EXPECT_EQ does not stop the test, so the guard keeps first() from being called on an empty
    // list.
    if (!leftOut.isEmpty()) {
        EXPECT_TRUE(leftOut.first().contains(QStringLiteral("escape.txt")));
    }
    // The upgrader is destroyed before the target is opened for reading, so the two never hold the
    // file at once.
    upgrader.reset();

    TVxFirebirdDBFile target;
    target.Open(FTarget, CPassword);
    TkwConnectionBase *c = target.Conn();
    EXPECT_EQ(Text(c, "SELECT C_Name FROM T_Folder WHERE C_ID = 20"), QStringLiteral("Friends"));
    // Only the later duplicates get a number suffix: the first of the three (ID 20) keeps the
    // plain name, and the numbering follows ID order.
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
    // The attachment's bytes are expected inside the database row rather than left as a file
    // reference.
    EXPECT_EQ(Text(c, "SELECT C_Data FROM T_Attachment"), QStringLiteral("attached text"));
    EXPECT_EQ(Text(c, "SELECT C_AttachmentFlag FROM T_Note WHERE C_ID = 1"), QStringLiteral("1"));
    TkwAttachmentListEx list;
    // The stored C_Attachments text is parsed back into a list to check its entries.
    list.SetAsString(Text(c, "SELECT C_Attachments FROM T_Note WHERE C_ID = 1"));
    // One entry, because the escaping name was left out rather than kept.
    ASSERT_EQ(list.GetCount(), 1);
    // A positive key marks the entry as stored in T_Attachment; the second test contrasts this
    // with an entry kept as a link.
    EXPECT_GT(list.GetKey(0), 0);
    EXPECT_TRUE(list.GetAsDBString().contains(QStringLiteral("notes.txt")));
    EXPECT_EQ(Text(c, "SELECT C_Title FROM T_Password WHERE C_ID = 4"), QStringLiteral("Bank"));
    // Weather icons stay in the weather column, moods move to the mood column.
    for (const auto &[id, pair] : {std::pair{1, "3,0"}, std::pair{2, "0,7"}, std::pair{3, "0,0"}, std::pair{4, "5,0"}})
        EXPECT_EQ(Text(c, QStringLiteral("SELECT C_IconKind || ',' || C_IconKind2 FROM T_Diary WHERE C_ID = %1")
                              .arg(id)),
                  QLatin1String(pair))
            << id;
    target.Close(nullptr, false, false);
}

// Answers the large-attachment question: the first time a link, then
// cancel.
class TAnsweringReporter : public IDBFileUpgradeProgressReporter
{
public:
    // Progress and completion callbacks are ignored; only the large-attachment question is
    // recorded.
    void SetItemState(int, const QString &) override {}
    void SetProgress(const QString &, int) override {}
    void UpgradeCompleted() override {}
    void UpgradeFailed() override {}
    bool GetIsPureFirebirdFile() override { return false; }
    // Records each asked file name and the limit. It always sets AStore to false and returns true
    // only on the first call. In the test the first over-limit file (link.bin) is kept as a link
    // and the second (dropped.bin) is left out.
    bool AskLargeAttachFile(const QString &AFile, int ALimitMBytes, bool &AStore) override
    {
        Asked << QFileInfo(AFile).fileName();
        Limit = ALimitMBytes;
        AStore = false;
        return Asked.size() == 1;
    }

    // File names in the order the upgrader asked about them.
    QStringList Asked;
    // The limit passed on the last question; the test expects 10.
    int Limit = 0;
};

// Checks that per-note font, colour and window columns fold into the sticky note's settings and
// bounds. A file of exactly the size limit is stored without a question, and over-limit files
// follow the reporter's answers.
TEST_F(AccessConversion, StickyNoteLookArrivesAndLargeAttachmentsFollowTheAnswer)
{
    QDir().mkpath(FSource + QStringLiteral(".attach"));
    // One file at exactly MaxStoredAttachmentSize and two one byte over it, to pin down that the
    // limit itself is still stored.
    const QList<QPair<QString, qint64>> files{{QStringLiteral("exact.bin"), TAccessDBFileUpgrader::MaxStoredAttachmentSize},
                                             {QStringLiteral("link.bin"), TAccessDBFileUpgrader::MaxStoredAttachmentSize + 1},
                                             {QStringLiteral("dropped.bin"), TAccessDBFileUpgrader::MaxStoredAttachmentSize + 1}};
    for (const auto &file : files) {
        QFile out(FSource + QStringLiteral(".attach/") + file.first);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // resize extends the empty file to the wanted size, so no content needs writing.
        ASSERT_TRUE(out.resize(file.second));
    }
    TShapedAccessConnection::Fill = [this](TAdoWorkingCopy *ACopy) {
        FillSource(ACopy, [](TAdoWorkingCopy *C) {
            // Adds the font, background and form columns to the shaped T_StickyNote table so the
            // row below can carry them.
            for (const char *column : {"C_FontCharset INT", "C_FontColor INT", "C_FontHeight INT",
                                       "C_FontName VARCHAR(255)", "C_FontPitch INT", "C_FontSize INT",
                                       "C_FontStyle INT", "C_BackColor INT", "C_FormLeft INT", "C_FormTop INT",
                                       "C_FormWidth INT", "C_FormHeight INT"})
                C->Execute(QStringLiteral("ALTER TABLE T_StickyNote ADD COLUMN ") + QLatin1String(column));
            // These values are expected to come back through TStickyNoteSettings from C_Settings
            // and through TStickyNoteFormBounds from C_FormBounds.
            C->Insert("T_StickyNote", RecordRow(3, {{"C_ShowOnDesktop", -1}, {"C_Content", "Call back"},
                                                    {"C_FontCharset", 0}, {"C_FontColor", 255}, {"C_FontHeight", -13},
                                                    {"C_FontName", "Courier"}, {"C_FontPitch", 1}, {"C_FontSize", 10},
                                                    {"C_FontStyle", 1}, {"C_BackColor", 65535}, {"C_FormLeft", 40},
                                                    {"C_FormTop", 50}, {"C_FormWidth", 300}, {"C_FormHeight", 200}}));
            // Unlike the first test, the list has no trailing CRLF after the last name.
            C->Insert("T_Note", RecordRow(1, {{"C_Title", "Big files"},
                                              {"C_Attachments", "exact.bin\r\nlink.bin\r\ndropped.bin"}}));
        });
    };
    TAnsweringReporter reporter;
    auto upgrader = NewUpgrader();
    // The reporter must be set before StartUpgrade so the large-attachment questions reach it.
    upgrader->SetProgressReporter(&reporter);
    upgrader->StartUpgrade();
    upgrader.reset();
    // Exactly the limit is stored without asking; above it the user chose.
    EXPECT_EQ(reporter.Asked, (QStringList{QStringLiteral("link.bin"), QStringLiteral("dropped.bin")}));
    EXPECT_EQ(reporter.Limit, 10);

    TVxFirebirdDBFile target;
    target.Open(FTarget, CPassword);
    TkwConnectionBase *c = target.Conn();
    TStickyNoteSettings settings(Text(c, "SELECT C_Settings FROM T_StickyNote WHERE C_ID = 3"));
    EXPECT_EQ(settings.FontName(), QStringLiteral("Courier"));
    EXPECT_EQ(settings.FontColor(), 255);
    EXPECT_EQ(settings.FontHeight(), -13);
    EXPECT_EQ(settings.FontSize(), 10);
    EXPECT_EQ(settings.FontStyle(), 1);
    EXPECT_EQ(settings.BackColor(), 65535);
    TStickyNoteFormBounds bounds(nullptr, Text(c, "SELECT C_FormBounds FROM T_StickyNote WHERE C_ID = 3"));
    EXPECT_EQ(QRect(bounds.Left(), bounds.Top(), bounds.Width(), bounds.Height()), QRect(40, 50, 300, 200));

    TkwAttachmentListEx list;
    list.SetAsString(Text(c, "SELECT C_Attachments FROM T_Note WHERE C_ID = 1"));
    // Two entries: exact.bin is stored with a key, link.bin is kept as a link to its full source
    // path, and dropped.bin is absent.
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_GT(list.GetKey(0), 0);
    EXPECT_TRUE(list.GetAsDBString().contains(QStringLiteral("exact.bin")));
    EXPECT_TRUE(list.GetIsLink(1));
    EXPECT_TRUE(list.GetAsDBString().contains(FSource + QStringLiteral(".attach/link.bin")));
    EXPECT_FALSE(list.GetAsDBString().contains(QStringLiteral("dropped.bin")));
    // Only exact.bin's bytes are stored; the link adds no row.
    EXPECT_EQ(Text(c, "SELECT COUNT(*) FROM T_Attachment"), QStringLiteral("1"));
    target.Close(nullptr, false, false);
}

TEST_F(AccessConversion, AnOriginalThatDoesNotOpenAbortsSilentlyAndMakesNothing)
{
    // The upgrader calls the factory during construction; a null file makes the constructor throw
    // EAbort, and no target file may exist afterwards.
    EXPECT_THROW(TAccessDBFileUpgrader([]() -> std::unique_ptr<TVxDBFileBase> { return nullptr; }, FSource, FTarget),
                 EAbort);
    EXPECT_FALSE(QFileInfo::exists(FTarget));
}
} // namespace AccessDBFileUpgraderTest
