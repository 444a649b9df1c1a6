/*
 * Keeps the attachment lines of a record as a case-insensitive list of stored names. Text goes in
 * through SetAsString and comes out through GetAsString. Add and AddLink convert a path to its
 * stored form through TkwAttachmentUtils and append it only if no equal line exists. Every
 * index-taking method checks the index before touching the list.
 */
#include "foundation/attachments/KwAttachmentList.h"

#include "foundation/attachments/KwAttachmentUtils.h"
#include "platform/core/Exception.h"

#include <QtCore/QRegularExpression>

TkwAttachmentList::TkwAttachmentList() = default;
TkwAttachmentList::~TkwAttachmentList() = default;

void TkwAttachmentList::SetAsString(const QString &AText)
{
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    // split keeps empty lines in the middle. Only a trailing empty piece is removed: "a\r\nb\r\n"
    // gives a, b, and the empty text gives an empty list.
    FFiles = AText.split(lineEnd);
    if (!FFiles.isEmpty() && FFiles.last().isEmpty())
        FFiles.removeLast();
}

QString TkwAttachmentList::GetAsString() const
{
    // No line end after the last line, so "a\r\nb\r\n" read in comes back as "a\r\nb".
    return FFiles.join(QStringLiteral("\r\n"));
}

QString TkwAttachmentList::GetAttachments(int AIndex) const
{
    return TkwAttachmentUtils::GetAttachFileLocation(GetLine(AIndex));
}

QString TkwAttachmentList::GetLine(int AIndex) const
{
    // Throws for a bad index before at() is reached.
    CheckIndex(AIndex, GetCount());
    return FFiles.at(AIndex);
}

bool TkwAttachmentList::GetIsLink(int AIndex) const
{
    return TkwAttachmentUtils::HasFolderPart(GetLine(AIndex));
}

int TkwAttachmentList::IndexOfStored(const QString &AStoredName) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (QString::compare(FFiles.at(i), AStoredName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int TkwAttachmentList::IndexOf(const QString &AFile) const
{
    // Converts AFile to its stored form first, so a full path matches the bare name stored for the
    // same file.
    return IndexOfStored(TkwAttachmentUtils::FormatAttachFileNameForSave(AFile));
}

int TkwAttachmentList::AppendUnlessListed(const QString &AStoredName)
{
    // An empty name is rejected. A case-insensitive duplicate returns its existing index without
    // appending.
    if (AStoredName.isEmpty())
        return -1;
    const int index = IndexOfStored(AStoredName);
    if (index >= 0)
        return index;
    FFiles.append(AStoredName);
    return GetCount() - 1;
}

int TkwAttachmentList::Add(const QString &AFile)
{
    // The possibly copied file's path, not AFile, is what gets stored.
    const QString file = TkwAttachmentUtils::AutoCopyAttachFileIfRequirement(AFile);
    return AppendUnlessListed(TkwAttachmentUtils::FormatAttachFileNameForSave(file));
}

int TkwAttachmentList::Add(const QString &AFile, const QString &AAttachFilePath)
{
    const QString file = TkwAttachmentUtils::AutoCopyAttachFileIfRequirement(AFile, AAttachFilePath);
    return AppendUnlessListed(TkwAttachmentUtils::FormatAttachFileNameForSave(file, AAttachFilePath));
}

int TkwAttachmentList::AddLink(const QString &AFile)
{
    return AppendUnlessListed(TkwAttachmentUtils::FormatAttachFileNameForSave(AFile));
}

void TkwAttachmentList::Delete(int AIndex)
{
    CheckIndex(AIndex, GetCount());
    FFiles.removeAt(AIndex);
}

void TkwAttachmentList::MoveUp(int AIndex)
{
    CheckIndex(AIndex, GetCount());
    // Moving the first line up, or the last line down, does nothing once the index is valid.
    if (AIndex > 0)
        FFiles.swapItemsAt(AIndex, AIndex - 1);
}

void TkwAttachmentList::MoveDown(int AIndex)
{
    CheckIndex(AIndex, GetCount());
    if (AIndex + 1 < GetCount())
        FFiles.swapItemsAt(AIndex, AIndex + 1);
}
