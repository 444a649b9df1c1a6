#pragma once

#include "platform/core/TObject.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

// The plain attachment list of the older data-file formats: one file per
// line, no keys and no control lines. A bare file name is a file kept in the
// data file's attachment folder; a line with a folder is a file link. Lines
// are compared without regard to letter case.
class TkwAttachmentList : public TObject
{
public:
    TkwAttachmentList();
    ~TkwAttachmentList() override;

    // The lines of the text (CR LF, CR or LF end a line).
    void SetAsString(const QString &AText);
    // The lines joined by CR LF.
    QString GetAsString() const;

    int GetCount() const { return static_cast<int>(FFiles.size()); }
    // The full location of the line (TkwAttachmentUtils::GetAttachFileLocation).
    // EArgumentOutOfRangeException for a bad index (as for every operation
    // with an index below).
    QString GetAttachments(int AIndex) const;
    // The line text as stored.
    QString GetLine(int AIndex) const;
    // The line names a folder.
    bool GetIsLink(int AIndex) const;

    // The index of the line equal to the stored form of the file
    // (FormatAttachFileNameForSave); -1.
    int IndexOf(const QString &AFile) const;
    bool Contains(const QString &AFile) const { return IndexOf(AFile) >= 0; }
    // Adds a file, first copied into the attachment folder when the automatic
    // copy applies; its index (an existing one when listed already), -1 for
    // an empty name. The two-argument form works against an explicit
    // attachment folder.
    int Add(const QString &AFile);
    int Add(const QString &AFile, const QString &AAttachFilePath);
    // Adds a link without copying; the index, -1 for an empty name.
    int AddLink(const QString &AFile);
    void Delete(int AIndex);
    void MoveUp(int AIndex);
    void MoveDown(int AIndex);

private:
    int IndexOfStored(const QString &AStoredName) const;
    int AppendUnlessListed(const QString &AStoredName);

    QStringList FFiles;
};
