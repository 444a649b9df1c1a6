#pragma once

#include <QtCore/QString>

// The data file's attachment folder as seen by the attachment lists and the
// contact photos. Every operation goes through the attachment options of the
// open data file (GetAttachmentOptions) and takes its fallback without them.
// Attachment folders carry a trailing "/"; a folder given without one is
// treated the same.
class TkwAttachmentUtils
{
public:
    TkwAttachmentUtils() = delete;

    // The name under which a linked file is recorded. The file is copied into
    // the attachment folder (AAttachFilePath, or the options' folder when
    // that is empty) when the options ask for automatic copies, the file does
    // not lie in that folder already and, with the size limit on, its size in
    // whole MiB is below the limit (at least 500). The copy takes the file's
    // own name, or the first free "name[n].ext" when a different file of that
    // name is there; a file of equal size and last-write time there counts as
    // the earlier copy. Answers the copy's full path, else the file unchanged
    // (also when the copy fails).
    static QString AutoCopyAttachFileIfRequirement(const QString &AFile, const QString &AAttachFilePath = QString());

    // The value to store for a file: its bare name when it lies directly in
    // the options' attachment folder, else its full path (also without
    // options).
    static QString FormatAttachFileNameForSave(const QString &AFile);
    // The same against an explicit attachment folder.
    static QString FormatAttachFileNameForSave(const QString &AFile, const QString &AAttachFilePath);

    // A stored value turned back into a location: a bare name gets the
    // options' attachment folder in front; anything else, and every value
    // without options, comes back unchanged.
    static QString GetAttachFileLocation(const QString &AFile);

    // ---- helpers shared by the attachment lists ---------------------------
    // Whether the record's attachment text can carry the file's path and
    // give it back as the same file: false for a path with a line break in
    // it (CR or LF end the text's lines) and for one whose bytes on disk are
    // not valid UTF-8 (its text no longer names the file, see
    // IsFileNameDecodedLossily).
    static bool CanStoreFileName(const QString &AFile);
    // Whether the path is the text of a file name whose bytes were not valid
    // UTF-8: the text does not give the same bytes back, or it holds the
    // replacement character that stood in for the bad bytes and no file of
    // that text exists.
    static bool IsFileNameDecodedLossily(const QString &AFile);
    // Whether the text names a folder as well ("/" or "\\" in it).
    static bool HasFolderPart(const QString &AFile);
    // The text after the last "/" or "\\"; stored names from a data file are
    // reduced to this before they are used on disk. "." and ".." give the
    // empty text.
    static QString ExtractBareFileName(const QString &AFile);
    // The folder with a trailing "/" (empty stays empty).
    static QString IncludeTrailingSlash(const QString &AFolder);
    // Whether two folders are the same, letter case ignored.
    static bool SameFolder(const QString &AFolder1, const QString &AFolder2);
};
