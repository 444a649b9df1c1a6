#pragma once

#include "foundation/options/MRUItemsManager.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

// The recently-used lists as text files: "<kind>.txt" in the folder of the
// lists (TAppInfo::MRUItemsPath unless another folder is given), one text a
// line, CR LF line ends. Files are written as UTF-8 with its byte-order mark
// through the safe save; a file is read in the encoding of its mark, and one
// without a mark in the system ANSI code page. There is no limit on the
// number of lines.
class TMRUItemsFileStore : public IkwMRUItemsStore
{
public:
    // AFolder empty: the program's folder of the lists, asked at every call.
    explicit TMRUItemsFileStore(const QString &AFolder = QString());

    // The file of AKind; an Exception for a kind that is no plain file name.
    QString FileName(const QString &AKind) const;

    // A missing or unreadable file gives no items; blank lines are no items.
    void LoadMRUItems(const QString &AKind, QStringList &AItems) override;
    // With AClearExisting, or when there is no file yet, AItems become the
    // file. Otherwise the texts of AItems that the file does not hold yet
    // (letter case ignored) are appended after its lines in their order (a
    // file that cannot be read counts as empty). EFCreateError when the file
    // cannot be written; the old file then stays.
    void SaveMRUItems(const QString &AKind, const QStringList &AItems, bool AClearExisting) override;
    // Deletes the file; an Exception when it stays.
    void ClearMRUItems(const QString &AKind) override;

    // The program's store, registered with TMRUItemsManager (at start-up);
    // UnRegister withdraws it.
    static void Register();
    static void UnRegister();

private:
    QString Folder() const;

    QString FFolder;
};
