#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>

// The attachment rows one record save makes: rows for new files (made
// without data while the record is written, their files loaded just before
// the commit) and copies of stored attachments (for a copied record). Lives
// for one save.
class TToBeInsertedAttachments
{
public:
    struct TFileEntry
    {
        QString FileName;
        int Key;
    };
    struct TCloneEntry
    {
        int SourceKey;
        int Key;
    };

    // A new row (without data) of the record AInfoID of type AInfoTypeID for
    // the file; its key, or the null ID when the file never became readable
    // (nothing is written then).
    int InsertAttachment(int AInfoTypeID, int AInfoID, const QString &AFileName);
    // A new row of the record for a copy of the stored attachment ASourceKey;
    // its key.
    int CloneAttachment(int AInfoTypeID, int AInfoID, int ASourceKey);
    // Loads the remembered files into their rows, then copies the remembered
    // attachments' data. Runs inside the save's transaction: a file that
    // cannot be read raises EReadError naming the file, and the caller rolls
    // the whole save back (no row is left without its data).
    void Execute();

    // Raises the EReadError of a file to store that cannot be read.
    [[noreturn]] static void RaiseCannotReadFile(const QString &AFileName);

    const QList<TFileEntry> &Files() const { return FToBeInsertedAttachments; }
    const QList<TCloneEntry> &Clones() const { return FToBeClonedAttachments; }
    bool IsEmpty() const { return FToBeInsertedAttachments.isEmpty() && FToBeClonedAttachments.isEmpty(); }

private:
    static int NewAttachmentRow(int AInfoTypeID, int AInfoID);
    // The whole file; false when it cannot be opened or read to its end.
    static bool ReadFileData(const QString &AFileName, QByteArray &AData);

    QList<TFileEntry> FToBeInsertedAttachments;
    QList<TCloneEntry> FToBeClonedAttachments;
};
