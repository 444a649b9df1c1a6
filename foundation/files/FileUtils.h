#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QtGlobal>

#include <functional>
#include <memory>

class TFileStream;

// The special folders that GetSpecialFolderPath knows, as the desktop's
// folders (XDG) give them.
enum TSpecialFolder : int {
    sfAppData,        // roaming application data: $XDG_CONFIG_HOME
    sfLocalAppData,   // $XDG_DATA_HOME
    sfMyDocuments,    // the XDG documents folder
    sfDesktop,        // the XDG desktop folder
    sfStartMenu,      // the menu entries: $XDG_DATA_HOME/applications
    sfStartup,        // the autostart folder: $XDG_CONFIG_HOME/autostart
    sfProgramFiles,   // none here
};

// Questions about files and folders: special folders, dated, unique and
// temporary file names, drives, whether a file can be opened, and whole text
// files by their byte-order marks. Static operations only. Paths use "/".
// Query operations report failure as false, -1 or an empty text.
class TFileUtils
{
public:
    TFileUtils() = delete;

    // ---- Names -------------------------------------------------------------
    // Folder + name part (an existing date suffix removed) + "-" + today as
    // "yymmdd" (or "yymmdd hhnnss") + extension.
    static QString AppendCurrentDateInfoToFileName(const QString &AFileName);
    static QString AppendCurrentDateTimeInfoToFileName(const QString &AFileName);
    // The same for a given moment.
    static QString AppendDateTimeInfoToFileName(const QString &AFileName, const QDateTime &AMoment,
                                                bool AWithTime);
    // Removes a "-yymmdd", "-yyyymmdd" or "-yymmdd hhnnss" suffix from the
    // name part; other names come back unchanged.
    static QString ExcludeDateTimeInfo(const QString &AFileName);
    // The file name without folder and extension. A leading "." belongs to
    // the name (".profile" has no extension).
    static QString ExtractFileNameOnly(const QString &AFile);
    // The given name when nothing of that name exists, else the first free
    // "name[n].ext" (n from 1) after dropping a "[n]" suffix the name has.
    // The file name stays within the file system's limit of NAME_MAX bytes:
    // a longer name part is shortened at a character boundary, the extension
    // kept.
    static QString GetUniqueFileName(const QString &AOriginalFileName);
    // The absolute, cleaned path (against the current folder); empty for an
    // empty name or a result longer than the system allows.
    static QString GetFullPathFileName(const QString &AFile);
    // False for a name that begins with "/" or contains ":" or "\\".
    static bool IsRelativePathFileName(const QString &AFile);

    // ---- Opening files -----------------------------------------------------
    // True when the existing file can be opened for reading with no sharing
    // (no other stream holds a lock on it); a missing file gives false and is
    // not created.
    static bool CanReadFile(const QString &AFile);
    // True when the file can be opened for reading and writing with no
    // sharing; a missing file is created empty.
    static bool CanWriteFile(const QString &AFile);
    // While the file cannot be read, asks the user to close the program that
    // holds it (Retry/Cancel). True once it can be read; false on Cancel and
    // at once for a missing file.
    static bool WaitForReadFile(const QString &AFile);
    // Opens a file stream (modes and sharing of FileStream.h); an EFOpenError
    // is tried again after 500 ms, 5 attempts in all; other errors and the
    // last EFOpenError are raised.
    static std::unique_ptr<TFileStream> CreateFileStream(const QString &FileName, quint16 Mode,
                                                         quint32 Rights = 0666);
    // Hands the stream's written data to the disk; failures are ignored.
    static void FlushFileBuffers(TFileStream *AFileStream);

    // Asks the Retry/Cancel question of WaitForReadFile; true for Retry.
    using TRetryCancelQuestion = std::function<bool(const QString &AMsg)>;
    // Replaces the question (tests answer it); an empty one puts the message
    // box back. Returns the previous question.
    static TRetryCancelQuestion SetRetryCancelQuestion(TRetryCancelQuestion AQuestion);

    // ---- Folders and their files -------------------------------------------
    // Copies the files directly inside ASourceDir into ADestDir under the same
    // names (subfolders are not visited). An existing file is replaced only
    // when AReplace is true, else kept. A failed copy raises (EFOpenError,
    // EFCreateError); the files copied before it stay.
    static void CopyDirectory(const QString &ASourceDir, const QString &ADestDir, bool AReplace);
    // APath + "/" + name of each file directly inside APath that matches the
    // mask (wildcards * and ?, letter case ignored; "*.*" matches every file),
    // sorted by name.
    static QStringList FindFiles(const QString &APath, const QString &AFileSpec);
    // The size in bytes; -1 when the file cannot be opened for reading with
    // no sharing.
    static qint64 GetFileSize(const QString &AFile);
    // The birth time (else the modification time) in local time, packed as
    // the date in the high 16 bits and the time in the low 16 bits (years
    // 1980 to 2107, seconds in steps of two); -1 for a missing file, a folder
    // or a time outside that range.
    static int GetFileCreationTime(const QString &FileName);
    // Hidden files are those whose name begins with ".". Read-only files are
    // those whose owner may not write them.
    static bool IsHiddenFile(const QString &AFile);
    static bool IsReadOnlyFile(const QString &AFile);
    // Hiding is part of the name here, so a file is never renamed: this does
    // nothing.
    static void SetFileHidden(const QString &AFile, bool AHidden);
    // Clears every write permission, or gives the owner write permission back.
    static void SetFileReadOnly(const QString &AFile, bool AReadOnly);

    // ---- Drives --------------------------------------------------------------
    // True when the file lies on a mounted network file system.
    static bool FileInRemoteDrive(const QString &AFile);
    // False for an empty name; else true when the file lies on a mount whose
    // block device is removable.
    static bool FileInRemovableDrive(const QString &AFile);
    // The mount points (with a trailing "/") in the order of the mount table.
    static QStringList GetLogicalDrives();
    static QStringList GetRemovableLogicalDrives();

    // ---- Special folders -----------------------------------------------------
    // The folder, created when missing, without a trailing "/"; empty when the
    // desktop has none (sfProgramFiles) or it cannot be created. With ACreate
    // false nothing is created: the folder's name, whether it exists or not.
    static QString GetSpecialFolderPath(TSpecialFolder AFolder, bool ACreate = true);
    static QString GetApplicationDataPath();
    static QString GetMyDocumentsPath(bool ACreate = true);
    // Empty: there is no program-files folder here.
    static QString GetProgramFilesPath();
    // Empty: there is no system or Windows folder here.
    static QString GetSystemPath();
    static QString GetWindowsPath();
    // The per-user temporary folder (mode 0700) with a trailing "/".
    static QString GetTempPath();
    // Full path of a new, empty file "KWT<process id>-….tmp" in that folder
    // (TOwnTempFiles); empty on failure.
    static QString GetTempFileName();
    // A folder of this user only (mode 0700, owned by the user, not a link),
    // created when missing; false when the path is taken by anything else.
    static bool MakeUserPrivateFolder(const QString &APath);
    // The application-data folder + "Quelmarin Software/" (created when
    // missing); the program's folder when there is no application-data folder.
    static QString GetQuelmarinSoftwareDataPath();
    // That folder + "QuelmarinSoftware.ini".
    static QString GetQuelmarinSoftwareOptionsFile();
    // There is no browser of the computers on the network here: false, and
    // Computer stays as it was.
    static bool SelectComputer(const QString &Caption, QString &Computer);

    // ---- Text files ----------------------------------------------------------
    // True when the file exists and begins with FF FE or FE FF.
    static bool IsUnicodeFile(const QString &AFileName);
    // True when the file exists and begins with EF BB BF.
    static bool IsUTF8File(const QString &AFileName);
    // By the mark: UTF-16 as ReadUnicodeFile, UTF-8 as ReadUTF8File, else as
    // ReadAnsiFile (which raises EFOpenError for a file it cannot open).
    static QString ReadTextFile(const QString &AFileName);
    // The text after the mark; empty when the file is missing, unreadable or
    // lacks the mark. Trailing characters of code 0 are removed.
    static QString ReadUnicodeFile(const QString &AFileName);
    static QString ReadUTF8File(const QString &AFileName);
    // The file as lines (decoded by its mark, else in the system ANSI code
    // page), every line ended by CR LF; EFOpenError when it cannot be opened.
    static QString ReadAnsiFile(const QString &AFileName);
    // Replace the file with the content as lines ended by CR LF: in the system
    // ANSI code page without a mark, UTF-16 little-endian after FF FE, UTF-8
    // after EF BB BF. EFCreateError on failure; the old file then stays.
    static void WriteTextFile(const QString &AFileName, const QString &AFileContent);
    static void WriteUnicodeFile(const QString &AFileName, const QString &AFileContent);
    static void WriteUTF8File(const QString &AFileName, const QString &AFileContent);
};
