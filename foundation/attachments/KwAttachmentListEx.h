#pragma once

#include "platform/core/TObject.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <vector>

// The attachments of one record, read from and written to the record's
// attachment text. One line per file, each with a key:
//   -1  a new attachment, not stored yet: the line holds the source file's
//       full path;
//    0  a file link: the line holds the linked file's full path;
//   other  a stored attachment: the key of its attachment row; the line holds
//       the bare file name.
// Database form (GetAsDBString): the file lines, then "?Keys=" with the keys
// joined by ",". Working form (GetAsString): the same, then "?DeletedKeys="
// with the stored keys removed since loading, for a copy made by Clone
// "?IsClone", and when the user chose files for the record "?Chosen=" with
// one mark per line. Every line ends with CR LF.
//
// Files of new attachments are read from the local disk only when this
// program's user chose them in this run for this record (Add with a file):
// a new-attachment line that merely comes from a stored text, for instance a
// data file made elsewhere or another user's record, is never uploaded, even
// when the same file was chosen for another record. The choice travels with
// the record's working text as a mark that only this run can make (a keyed
// digest of the path); the database form never holds it. GetIsAddedInSession
// and GetFilesToUpload answer which lines the record mapper may read from disk.
class TkwAttachmentListEx : public TObject
{
public:
    TkwAttachmentListEx();
    ~TkwAttachmentListEx() override;
    TkwAttachmentListEx(const TkwAttachmentListEx &) = delete;
    TkwAttachmentListEx &operator=(const TkwAttachmentListEx &) = delete;

    static constexpr int NewAttachmentKey = -1;
    static constexpr int LinkKey = 0;

    // Replaces the whole content (lines, keys, deleted keys, clone mark) from
    // an attachment text of either form. Lines end at CR LF, CR or LF; a file
    // name with a line break of another kind than the text's own line end is
    // read whole. A text whose "?Keys=" line is missing or misplaced reads as
    // an empty list; one whose keys still do not pair with its file lines
    // keeps every key that has a line, a line that cannot begin the next
    // entry being taken as part of the name before; a key that is no number
    // reads as -1.
    void SetAsString(const QString &AText);
    QString GetAsString() const;
    QString GetAsDBString() const;

    int GetCount() const { return static_cast<int>(FFiles.size()); }
    // The line text. EArgumentOutOfRangeException for a bad index (as for
    // every operation with an index below).
    QString GetAttachments(int AIndex) const;
    int GetKey(int AIndex) const;
    // A stored key reduces the line to its bare file name at once.
    void SetKey(int AIndex, int AKey);
    bool GetIsLink(int AIndex) const;
    bool GetIsNewAttachment(int AIndex) const;
    // Neither -1 nor 0.
    static bool IsExistsAttachmentKey(int AKey);
    // The stored keys of the lines, in line order.
    QList<int> GetExistsAttachmentKeys() const;
    // The stored keys removed from the list, in the order of removal.
    const QList<int> &GetDeletedAttachmentKeys() const { return FDeletedAttachmentKeys; }
    bool GetIsClone() const { return FIsClone; }

    // The new-attachment line was added by the user in this run (Add), so
    // its file may be read from disk and stored. False for links, stored
    // attachments and new-attachment lines that came from a stored text.
    bool GetIsAddedInSession(int AIndex) const;
    // The indexes of the lines whose files are to be stored on the next
    // save: new attachments added in this run, in line order.
    QList<int> GetFilesToUpload() const;

    // The first line equal to AFile (letter case ignored) with that key; -1.
    int IndexOf(const QString &AFile, int AKey) const;
    // Adds the file's full path as a new attachment unless it is listed as
    // one already; the index of the new or existing line. -1 for an empty
    // name and for one the text cannot carry
    // (TkwAttachmentUtils::CanStoreFileName).
    int Add(const QString &AFile);
    // The same as a link.
    int AddLink(const QString &AFile);
    // Removes the line; a stored key is remembered as deleted.
    void Delete(int AIndex);
    void MoveUp(int AIndex);
    void MoveDown(int AIndex);

    // Writes the stored attachment of the line to ADestFile through the
    // attachment options; a link or a new attachment added in this run is
    // copied from its file. An existing ADestFile is replaced only by a
    // complete copy (through the safe-save helper) and stays as it was on any
    // failure. False when nothing could be written (no options, a new line
    // from a stored text, a failed copy).
    bool SaveAs(int AIndex, const QString &ADestFile) const;
    // The file to open for the line: a stored attachment is first written to
    // a read-only temporary copy under GetTempAttachmentFolder (named after
    // the bare file name, "name[n].ext" when taken), which is deleted when
    // the list is freed; other lines answer their path. Empty when the stored
    // attachment could not be written.
    QString PrepareFileToOpen(int AIndex);
    // Opens the line's file with the desktop's application for it
    // (TShellUtils::OpenFileOrTell: a warning names the file when the desktop
    // has no program for it): a stored attachment through its temporary
    // copy (PrepareFileToOpen). False when there was nothing to open.
    bool Open(int AIndex);
    // The program's private temporary folder (TFileUtils::GetTempPath, mode
    // 0700) + the product's folder + "/", created when missing.
    static QString GetTempAttachmentFolder();
    // Deletes the temporary copies that could not be deleted when their list
    // was freed; runs once more when the program ends.
    static void DeleteLeftTempFiles();

    // The working text of a copy of this list for a copied record: the same
    // lines and keys, no deleted keys, marked as a clone. The list itself is
    // unchanged.
    QString Clone() const;

private:
    struct TLine
    {
        QString File;
        int Key = LinkKey;
        bool AddedInSession = false;
    };

    void CheckIndex(int AIndex) const;
    // Reads the lines of an attachment text. False, with nothing read, when
    // the keys do not pair with the file lines and APairingLineEnd is empty;
    // else the keys are paired as far as they go (PairLinesWithKeys).
    bool ReadLines(QStringList ALines, const QString &APairingLineEnd);
    // The file lines grouped into one entry per key, as far as the lines
    // go; lines of one entry are joined by ALineEnd.
    static QStringList PairLinesWithKeys(const QStringList &ALines, const QList<int> &AKeys,
                                         const QString &ALineEnd);
    // ASource's bytes to ADestFile through the safe-save helper; false on failure.
    static bool CopyFileSafely(const QString &ASource, const QString &ADestFile);
    int AddFile(const QString &AFile, int AKey);
    QString KeysText() const;

    std::vector<TLine> FFiles;
    QList<int> FDeletedAttachmentKeys;
    bool FIsClone = false;
    QStringList FTempFiles;
};
