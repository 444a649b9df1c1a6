/*
 * Tests the contact photo list and its storage: entries are added by path and matched on their
 * path without regard to letter case, turned to and from an XML-like text, copied, and saved with
 * a contact as T_ContactPhoto rows that are read back byte for byte. The fixture gives each test
 * its own temporary folder for picture files, and helpers query the data file's tables directly
 * through the sole connection, bypassing the domain objects. Later tests cover copies made from
 * unsaved lists, a missing replacement file, keyless entries that arrive in stored text, and the
 * temporary files used to show a stored photo. TTempFolderScope must be alive around every
 * ShowPhoto call whose leftovers a test inspects.
 */
#include "records/contacts/ContactPhoto.h"

#include "persistence/connection/DataSetSource.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/NullValues.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/Fields.h"
#include "records/contacts/Contact.h"
#include "records/contacts/ContactPhotoObject.h"
#include "records/contacts/ContactPhotoSupport.h"
#include "records/contacts/ContactPhotos.h"
#include "tests/records/RecordTypesTestFile.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QColor>
#include <QtGui/QImage>

#include <memory>

namespace {

// A picture file's bytes: a PNG of the size with a few extra bytes after
// its end (which a decoder ignores and a byte-exact store keeps).
QByteArray PngBytes(int AWidth, int AHeight)
{
    // The size comes from the arguments so a test can compare what ShowPhoto decodes with what was
    // written, for example 40 by 30.
    QImage image(AWidth, AHeight, QImage::Format_RGB32);
    image.fill(QColor(10, 120, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // The length 6 is needed because the literal begins with a zero byte, and without a length the
    // QByteArray constructor would stop there and append nothing.
    return bytes + QByteArray("\0\x01tail", 6);
}

// Temporary copies of photos go to a folder of the test's own.
class TTempFolderScope
{
public:
    // The old TMPDIR is kept for the destructor. FRoot is declared before FOld, so it is
    // constructed first and the body can already use Folder().
    TTempFolderScope() : FOld(qgetenv("TMPDIR"))
    {
        // The nested a/b folder puts Root two levels up. A name such as ../../escaped.png joined
        // onto Folder would therefore reach Root, and the last test checks Root for it.
        QDir().mkpath(Folder());
        // FRoot chose its own path before this change, so only temporary files made after this
        // line land in Folder().
        qputenv("TMPDIR", Folder().toLocal8Bit());
    }
    ~TTempFolderScope() { qputenv("TMPDIR", FOld); }
    QString Root() const { return FRoot.path(); }
    QString Folder() const { return FRoot.path() + QStringLiteral("/a/b"); }
    // Hidden and System entries are listed too, so a leftover file whose name starts with a dot
    // still makes the list non-empty.
    QStringList Files() const { return QDir(Folder()).entryList(QDir::Files | QDir::Hidden | QDir::System); }

private:
    QTemporaryDir FRoot;
    QByteArray FOld;
};

} // namespace

// Every test runs against the record-types test data file of its base fixture and gets a fresh
// FFiles folder, which is removed with the fixture.
class ContactPhotoTest : public RecordTypesFileTest
{
protected:
    // WriteFile paths depend on FFiles, so a test stops at once if that folder could not be made.
    void SetUp() override { ASSERT_TRUE(FFiles.isValid()); }

    static TkwConnectionBase *Conn() { return TVxDBFileBase::Sole()->Conn(); }

    // Each statement is committed in its own transaction, so rows changed behind the domain
    // objects are in place before the next Load reads them.
    static void Exec(const QString &ASQL)
    {
        Conn()->BeginTrans();
        Conn()->ExecuteNonQuery(ASQL);
        Conn()->CommitTrans();
    }

    // Callers read the first row's fields straight after the query without moving the reader.
    static IDataSetSourcePtr Rows(const QString &ASQL) { return Conn()->ExecuteQuery(ASQL, dstReader); }

    static int PhotoRowCount(int AContactID)
    {
        // COUNT(*) always yields exactly one row, so Field(0) is read without an Eof check.
        return Rows(QStringLiteral("SELECT COUNT(*) FROM T_ContactPhoto WHERE C_ContactID = %1").arg(AContactID))
            ->Fields()
            .Field(0)
            ->AsInteger();
    }

    static QByteArray PhotoData(int APhotoKey)
    {
        const IDataSetSourcePtr rows =
            Rows(QStringLiteral("SELECT C_Data FROM T_ContactPhoto WHERE C_ID = %1").arg(APhotoKey));
        // A deleted or never-written row gives an empty array instead of reading a field of no
        // row.
        return rows->Eof() ? QByteArray() : rows->Fields().Field(0)->AsBytes();
    }

    // EXPECT_TRUE is used because ASSERT macros cannot appear in a function that returns a value.
    // The QFile closes when it leaves scope, so the bytes are on disk before a caller adds the
    // path.
    QString WriteFile(const QString &AName, const QByteArray &ABytes)
    {
        const QString path = FFiles.filePath(AName);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ABytes);
        return path;
    }

    static std::unique_ptr<TContact> NewContact(const QString &AName)
    {
        // The new contact has no key until its first Save gives it one.
        std::unique_ptr<TContact> contact = TDomainObject::New<TContact>();
        contact->SetFullName(AName);
        return contact;
    }

    // Each call builds a fresh object from the stored row, so a test sees only what was actually
    // saved.
    static std::unique_ptr<TContact> Load(int AKey) { return TDomainObject::New<TContact>(AKey); }

    static TContactPhotos &Photos(TContact &AContact) { return TContactPhotoSupport::Photos(AContact); }

    static QString PhotosText(int AContactID)
    {
        const IDataSetSourcePtr rows =
            Rows(QStringLiteral("SELECT C_Photos FROM T_Contact WHERE C_ID = %1").arg(AContactID));
        // The "<NULL>" marker lets a NULL column be compared as text that differs from an empty
        // string.
        return rows->Fields().Field(0)->IsNull() ? QStringLiteral("<NULL>") : rows->Fields().Field(0)->AsString();
    }

    QTemporaryDir FFiles;
};

// ---------------------------------------------------------------- the list

TEST_F(ContactPhotoTest, ListKeepsNamesCommentsAndDeletedKeys)
{
    TContactPhotos photos;
    // The type is the path's extension with its case kept ("Me.JPG" gives "JPG"), and the key
    // stays NullID until a save.
    TContactPhoto *photo = photos.Add(QStringLiteral("/pics/Me.JPG"));
    EXPECT_EQ(photo->PhotoFilePathName(), QStringLiteral("/pics/Me.JPG"));
    EXPECT_EQ(photo->PhotoType(), QStringLiteral("JPG"));
    EXPECT_EQ(photo->Key(), NullID);
    EXPECT_TRUE(photos.Modified());

    // Modified is cleared so the next steps show which setters set it again.
    photos.SetModified(false);
    // Another letter case is the same file.
    photo->SetPhotoFilePathName(QStringLiteral("/PICS/me.jpg"));
    EXPECT_FALSE(photo->PhotoModified());
    EXPECT_FALSE(photos.Modified());
    EXPECT_EQ(photo->PhotoFilePathName(), QStringLiteral("/pics/Me.JPG"));
    // A comment counts letter case.
    photo->SetComment(QStringLiteral("a"));
    // The second value differs from the first only in case, yet it replaces the comment and marks
    // the list modified.
    photo->SetComment(QStringLiteral("A"));
    EXPECT_EQ(photo->Comment(), QStringLiteral("A"));
    EXPECT_TRUE(photos.Modified());
    EXPECT_FALSE(photo->PhotoModified());

    photo->SetKey(41);
    // A name with no dot gives an empty type.
    photos.Add(QStringLiteral("/pics/noext"))->SetKey(42);
    EXPECT_EQ(photos.GetPhoto(1)->PhotoType(), QString());
    // Deleting the entry keyed 41 records that key for a later save. Clearing Modified also
    // empties the recorded keys.
    photos.Delete(0);
    EXPECT_EQ(photos.DeletedKeys(), QList<int>({41}));
    photos.SetModified(false);
    EXPECT_TRUE(photos.DeletedKeys().isEmpty());
    // One entry remains after the delete, so index 5 is out of range and throws.
    EXPECT_THROW(photos.GetPhoto(5), EArgumentOutOfRangeException);
}

TEST_F(ContactPhotoTest, TextRoundTripAndCopies)
{
    TContactPhotos photos;
    photos.Add(QStringLiteral("/pics/one.png"))->SetKey(7);
    // The quote, angle brackets, ampersand and newline check that the text escapes them and that
    // reading the text restores them exactly.
    photos.Add(QStringLiteral("/pics/two \"<&>.png"))->SetComment(QStringLiteral("line1\nline2"));
    const QString text = photos.AsString();
    EXPECT_TRUE(text.startsWith(QStringLiteral("<TContactPhotos><TContactPhoto IsListItem=\"true\" Key=\"7\"")))
        << qPrintable(text);

    TContactPhotos read;
    read.SetAsString(text);
    ASSERT_EQ(read.Count(), 2);
    EXPECT_EQ(read.GetPhoto(0)->Key(), 7);
    EXPECT_EQ(read.GetPhoto(1)->PhotoFilePathName(), QStringLiteral("/pics/two \"<&>.png"));
    EXPECT_EQ(read.GetPhoto(1)->Comment(), QStringLiteral("line1\nline2"));
    // The second entry never had a key, so it reads back as NullID.
    EXPECT_EQ(read.GetPhoto(1)->Key(), NullID);
    // Entries read from a stored text were not chosen in this run.
    EXPECT_FALSE(read.GetPhoto(1)->AddedInSession());

    read.SetAsString(QStringLiteral("   "));
    EXPECT_EQ(read.Count(), 2);  // a blank text changes nothing

    TContactPhotos copy;
    copy.Add(QStringLiteral("/x.png"))->SetKey(99);
    // Assign replaces the entry keyed 99. Each copy gets no key, records its source's key (7) in
    // SourcePhotoKey, points back to the copy list, and drops its comment.
    copy.Assign(photos);
    ASSERT_EQ(copy.Count(), 2);
    EXPECT_TRUE(copy.DeletedKeys().isEmpty());
    EXPECT_EQ(copy.GetPhoto(0)->Key(), NullID);
    EXPECT_EQ(copy.GetPhoto(0)->SourcePhotoKey(), 7);
    EXPECT_EQ(copy.GetPhoto(0)->Photos(), &copy);
    EXPECT_EQ(copy.GetPhoto(1)->Comment(), QString());  // comments are not copied
}

// ---------------------------------------------------------------- saved and loaded

TEST_F(ContactPhotoTest, PhotosSavedAndLoadedWithTheirBytesUnchanged)
{
    const QByteArray big = PngBytes(40, 30);
    const QByteArray small = PngBytes(3, 2);
    std::unique_ptr<TContact> contact = NewContact(QStringLiteral("Ada Photo"));
    // The two pictures differ in size, so their stored bytes differ and each row can be matched to
    // its file.
    Photos(*contact).Add(WriteFile(QStringLiteral("big.png"), big))->SetComment(QStringLiteral("first"));
    Photos(*contact).Add(WriteFile(QStringLiteral("small.png"), small));
    contact->Save();
    const int key = contact->GetKey();

    // The photo rows carry the key the contact was inserted with.
    EXPECT_EQ(PhotoRowCount(key), 2);
    // After the save the list is no longer modified and each entry holds the key of its new row.
    EXPECT_FALSE(Photos(*contact).Modified());
    const int bigKey = Photos(*contact).GetPhoto(0)->Key();
    ASSERT_NE(bigKey, NullID);
    // The equality includes the six trailing bytes PngBytes appends, so the row holds the file
    // unchanged rather than a re-encoded picture.
    EXPECT_EQ(PhotoData(bigKey), big);
    EXPECT_EQ(PhotoData(Photos(*contact).GetPhoto(1)->Key()), small);
    EXPECT_EQ(Rows(QStringLiteral("SELECT MAX(C_PhotoType) FROM T_ContactPhoto WHERE C_ContactID = %1").arg(key))
                  ->Fields()
                  .Field(0)
                  ->AsInteger(),
              0);
    // The contact's C_Photos text records the key each photo row received.
    EXPECT_TRUE(PhotosText(key).contains(QStringLiteral("Key=\"%1\"").arg(bigKey)));

    std::unique_ptr<TContact> loaded = Load(key);
    EXPECT_TRUE(loaded->GetPhotoFlag());
    TContactPhotos &photos = Photos(*loaded);
    ASSERT_EQ(photos.Count(), 2);
    EXPECT_FALSE(photos.Modified());
    EXPECT_EQ(photos.GetPhoto(0)->Key(), bigKey);
    EXPECT_EQ(photos.GetPhoto(0)->Comment(), QStringLiteral("first"));
    QImage picture;
    // ShowPhoto decodes the stored bytes of a loaded entry, giving back the 40 by 30 size that was
    // written.
    EXPECT_TRUE(photos.GetPhoto(0)->ShowPhoto(picture));
    EXPECT_EQ(picture.size(), QSize(40, 30));

    // The only photo removed: the row goes, the text is NULL, the flag off.
    photos.Delete(1);
    photos.Delete(0);
    EXPECT_EQ(photos.DeletedKeys().size(), 2);
    // The save removes both rows by their recorded keys, stores NULL in C_Photos and clears the
    // photo flag.
    loaded->Save();
    EXPECT_EQ(PhotoRowCount(key), 0);
    EXPECT_EQ(PhotosText(key), QStringLiteral("<NULL>"));
    EXPECT_FALSE(Load(key)->GetPhotoFlag());
}

TEST_F(ContactPhotoTest, VanishedFileOfANewPhotoLeavesNoRow)
{
    const QString file = WriteFile(QStringLiteral("gone.png"), PngBytes(4, 4));
    std::unique_ptr<TContact> contact = NewContact(QStringLiteral("Gone Photo"));
    TContactPhoto *photo = Photos(*contact).Add(file);
    // The file disappears after Add but before any save or show.
    QFile::remove(file);
    QImage picture;
    EXPECT_FALSE(photo->ShowPhoto(picture));
    // The entry with an unreadable file is dropped from the list itself, not only left without a
    // row.
    contact->Save();
    EXPECT_EQ(Photos(*contact).Count(), 0);
    EXPECT_EQ(PhotoRowCount(contact->GetKey()), 0);
    EXPECT_EQ(PhotosText(contact->GetKey()), QStringLiteral("<NULL>"));
}

TEST_F(ContactPhotoTest, CopyOfAContactGetsRowsOfItsOwn)
{
    const QByteArray bytes = PngBytes(5, 6);
    std::unique_ptr<TContact> source = NewContact(QStringLiteral("Source"));
    Photos(*source).Add(WriteFile(QStringLiteral("s.png"), bytes));
    source->Save();
    const int sourcePhoto = Photos(*source).GetPhoto(0)->Key();

    // The cloned entries carry no key; instead SourcePhotoKey names the source row whose data they
    // take.
    std::unique_ptr<TDomainObject> copyObject = source->Clone(false);
    auto *copy = dynamic_cast<TContact *>(copyObject.get());
    ASSERT_NE(copy, nullptr);
    // The copies name the source's rows to take their data from.
    EXPECT_EQ(Photos(*copy).GetPhoto(0)->Key(), NullID);
    EXPECT_EQ(Photos(*copy).GetPhoto(0)->SourcePhotoKey(), sourcePhoto);
    // The copy is marked new before saving, and its photo row is then expected under the copy's
    // own contact key.
    copy->SetAsNew();
    copy->SetFullName(QStringLiteral("Copy"));
    copy->Save();
    ASSERT_EQ(PhotoRowCount(copy->GetKey()), 1);
    const int copyPhoto = Photos(*copy).GetPhoto(0)->Key();
    // The copy gets a new row holding the same bytes, while the source row and its data stay as
    // they were.
    EXPECT_NE(copyPhoto, sourcePhoto);
    EXPECT_EQ(PhotoData(copyPhoto), bytes);
    EXPECT_EQ(PhotoRowCount(source->GetKey()), 1);
    EXPECT_EQ(PhotoData(sourcePhoto), bytes);
    EXPECT_TRUE(PhotosText(copy->GetKey()).contains(QStringLiteral("Key=\"%1\"").arg(copyPhoto)));
}

// ---------------------------------------------------------------- mends

// A copy of a contact takes its photos as they stand in the editor, not as
// they were last saved: a photo added, one replaced and one removed since.
TEST_F(ContactPhotoTest, CopyKeepsTheUnsavedPhotoChanges)
{
    const QByteArray kept = PngBytes(3, 3);
    const QByteArray replaced = PngBytes(4, 4);
    const QByteArray replacement = PngBytes(5, 5);
    const QByteArray added = PngBytes(6, 6);
    std::unique_ptr<TContact> source = NewContact(QStringLiteral("Unsaved Photos"));
    source->Photos().Add(WriteFile(QStringLiteral("kept.png"), kept));
    source->Photos().Add(WriteFile(QStringLiteral("replaced.png"), replaced));
    source->Photos().Add(WriteFile(QStringLiteral("removed.png"), PngBytes(7, 7)));
    source->Save();
    EXPECT_FALSE(source->PhotosModified());

    // Three kinds of unsaved change are made: entry 1 replaced, entry 2 removed, and a new entry
    // added at the end.
    source->Photos().Update(1, WriteFile(QStringLiteral("replacement.png"), replacement));
    source->Photos().Delete(2);
    source->Photos().Add(WriteFile(QStringLiteral("added.png"), added));
    EXPECT_TRUE(source->PhotosModified());

    // The clone is taken while these changes are still unsaved in the source.
    std::unique_ptr<TDomainObject> copyObject = source->Clone(false);
    auto *copy = dynamic_cast<TContact *>(copyObject.get());
    ASSERT_NE(copy, nullptr);
    copy->SetAsNew();
    copy->SetFullName(QStringLiteral("Copy With Changes"));
    copy->Save();

    ASSERT_EQ(copy->Photos().Count(), 3);
    QList<QByteArray> data;
    for (int i = 0; i < copy->Photos().Count(); ++i)
        data.append(PhotoData(copy->Photos().GetPhoto(i)->Key()));
    // Order is kept and the removed picture is absent, so the copy followed the edited list rather
    // than the saved rows.
    EXPECT_EQ(data, (QList<QByteArray>{kept, replacement, added}));
    EXPECT_EQ(PhotoRowCount(copy->GetKey()), 3);
    std::unique_ptr<TContact> stored = Load(copy->GetKey());
    EXPECT_TRUE(stored->GetPhotoFlag());
    ASSERT_EQ(stored->Photos().Count(), 3);
    EXPECT_TRUE(stored->Photos().GetPhoto(2)->PhotoFilePathName().endsWith(QStringLiteral("added.png")));
    // The source itself is as it was saved until it is saved again.
    EXPECT_EQ(PhotoRowCount(source->GetKey()), 3);
}

// Before a save the photo column and flag follow the modified list, so that
// whatever reads the row (a copy among them) finds the list as it stands.
TEST_F(ContactPhotoTest, BeforeSaveWritesThePhotoColumnFromTheList)
{
    std::unique_ptr<TContact> contact = NewContact(QStringLiteral("Before Save"));
    contact->Photos().Add(WriteFile(QStringLiteral("one.png"), PngBytes(2, 3)));
    // DoBeforeSave is called without Save, so only the in-memory column and flag change and
    // nothing is written to the file.
    contact->DoBeforeSave();
    EXPECT_TRUE(contact->GetPhotoFlag());
    EXPECT_TRUE(contact->PhotosField()->AsString().contains(QStringLiteral("one.png")));
    contact->Photos().Delete(0);
    contact->DoBeforeSave();
    EXPECT_FALSE(contact->GetPhotoFlag());
    EXPECT_TRUE(contact->PhotosField()->IsNull());
}

// A replacement file that is missing keeps the saved photo: its row, its key
// and the name stored with it.
TEST_F(ContactPhotoTest, MissingReplacementKeepsTheSavedPhoto)
{
    const QByteArray bytes = PngBytes(7, 7);
    const QString original = WriteFile(QStringLiteral("orig.png"), bytes);
    std::unique_ptr<TContact> contact = NewContact(QStringLiteral("Kept Photo"));
    Photos(*contact).Add(original);
    contact->Save();
    const int key = contact->GetKey();
    const int photoKey = Photos(*contact).GetPhoto(0)->Key();

    std::unique_ptr<TContact> loaded = Load(key);
    // The replacement path points to a file that was never written.
    Photos(*loaded).Update(0, FFiles.filePath(QStringLiteral("missing.png")));
    EXPECT_TRUE(Photos(*loaded).GetPhoto(0)->PhotoModified());
    // The save keeps the old row and data, and the entry's path goes back to the original name.
    loaded->Save();

    ASSERT_EQ(Photos(*loaded).Count(), 1);
    EXPECT_EQ(Photos(*loaded).GetPhoto(0)->Key(), photoKey);
    EXPECT_EQ(Photos(*loaded).GetPhoto(0)->PhotoFilePathName(), original);
    EXPECT_EQ(PhotoData(photoKey), bytes);
    std::unique_ptr<TContact> again = Load(key);
    ASSERT_EQ(Photos(*again).Count(), 1);
    EXPECT_EQ(Photos(*again).GetPhoto(0)->Key(), photoKey);
    EXPECT_EQ(Photos(*again).GetPhoto(0)->PhotoFilePathName(), original);

    // A replacement that exists is stored in the same row.
    const QByteArray newer = PngBytes(9, 9);
    // A replacement that exists rewrites the data of the same row, so the key and the row count
    // stay as they were.
    Photos(*again).Update(0, WriteFile(QStringLiteral("newer.png"), newer));
    again->Save();
    EXPECT_EQ(Photos(*again).GetPhoto(0)->Key(), photoKey);
    EXPECT_EQ(PhotoData(photoKey), newer);
    EXPECT_EQ(PhotoRowCount(key), 1);
}

// A keyless entry that came with the data file is never read from the disk,
// even when a file of that name exists here.
TEST_F(ContactPhotoTest, KeylessEntryFromTheFileIsNeverUploaded)
{
    const QString local = WriteFile(QStringLiteral("secret.png"), PngBytes(8, 8));
    std::unique_ptr<TContact> contact = NewContact(QStringLiteral("Planted Entry"));
    contact->Save();
    const int key = contact->GetKey();
    // The stored text is written directly to V_Contact: an entry with a path to a real local file,
    // a comment, no key, and the photo flag set.
    Exec(QStringLiteral("UPDATE V_Contact SET C_Photos = '<TContactPhotos><TContactPhoto IsListItem=\"true\" "
                        "PhotoFilePathName=\"%1\" Comment=\"planted\"/></TContactPhotos>', C_PhotoFlag = 1 "
                        "WHERE C_ID = %2")
             .arg(local)
             .arg(key));

    std::unique_ptr<TContact> loaded = Load(key);
    TContactPhotos &photos = Photos(*loaded);
    ASSERT_EQ(photos.Count(), 1);
    EXPECT_EQ(photos.GetPhoto(0)->PhotoFilePathName(), local);
    QImage picture;
    // ShowPhoto does not read the keyless entry's path even though that file exists here.
    EXPECT_FALSE(photos.GetPhoto(0)->ShowPhoto(picture));

    // The user adds a photo of their own: only that one is read.
    const QByteArray mine = PngBytes(2, 2);
    photos.Add(WriteFile(QStringLiteral("mine.png"), mine));
    loaded->Save();
    // After the save only the user's photo remains: the planted keyless entry is dropped from both
    // the list and the stored text.
    ASSERT_EQ(photos.Count(), 1);
    EXPECT_EQ(PhotoData(photos.GetPhoto(0)->Key()), mine);
    EXPECT_EQ(PhotoRowCount(key), 1);
    EXPECT_FALSE(PhotosText(key).contains(QStringLiteral("secret.png")));
}

// A saved photo is shown through a temporary file named after the stored
// name's last part only, in the temporary folder, removed on every path.
TEST_F(ContactPhotoTest, TemporaryFileUsesTheBaseNameAndIsAlwaysRemoved)
{
    // The scope is created before any photo is shown, so temporary files land in temp.Folder().
    // Its destructor restores TMPDIR when the test ends.
    TTempFolderScope temp;
    std::unique_ptr<TContact> contact = NewContact(QStringLiteral("Shown Photo"));
    Photos(*contact).Add(WriteFile(QStringLiteral("shown.png"), PngBytes(6, 4)));
    contact->Save();
    const int key = contact->GetKey();
    const int photoKey = Photos(*contact).GetPhoto(0)->Key();

    // A stored name that climbs out of any folder.
    Exec(QStringLiteral("UPDATE V_Contact SET C_Photos = '<TContactPhotos><TContactPhoto IsListItem=\"true\" "
                        "Key=\"%1\" PhotoFilePathName=\"../../escaped.png\"/></TContactPhotos>' WHERE C_ID = %2")
             .arg(photoKey)
             .arg(key));
    std::unique_ptr<TContact> loaded = Load(key);
    TContactPhoto *photo = Photos(*loaded).GetPhoto(0);
    // Only the last part of the stored name is used for the temporary file.
    EXPECT_EQ(photo->TempFileBaseName(), QStringLiteral("escaped.png"));
    QImage picture;
    EXPECT_TRUE(photo->ShowPhoto(picture));
    EXPECT_EQ(picture.size(), QSize(6, 4));
    // An empty Folder() after a successful show means the temporary file was removed once the
    // picture was decoded.
    EXPECT_TRUE(temp.Files().isEmpty()) << qPrintable(temp.Files().join(u','));
    // Root is where the full stored name, joined onto Folder(), would have led.
    EXPECT_FALSE(QFile::exists(temp.Root() + QStringLiteral("/escaped.png")));

    // Bytes that are no picture: nothing shown, nothing left behind.
    Exec(QStringLiteral("UPDATE V_ContactPhoto SET C_Data = 'no picture' WHERE C_ID = %1").arg(photoKey));
    EXPECT_FALSE(photo->ShowPhoto(picture));
    EXPECT_TRUE(temp.Files().isEmpty()) << qPrintable(temp.Files().join(u','));

    // A file of that name already there is neither overwritten nor removed.
    QFile existing(temp.Folder() + QStringLiteral("/escaped.png"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("mine");
    existing.close();
    // The result is not checked here; the list afterwards must still hold exactly the file the
    // test wrote.
    photo->ShowPhoto(picture);
    EXPECT_EQ(temp.Files(), QStringList({QStringLiteral("escaped.png")}));

    // A row that is gone: false.
    Exec(QStringLiteral("DELETE FROM V_ContactPhoto WHERE C_ID = %1").arg(photoKey));
    EXPECT_FALSE(photo->ShowPhoto(picture));
}
