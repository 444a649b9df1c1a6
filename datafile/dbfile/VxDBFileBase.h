#pragma once

#include "platform/core/TObject.h"

#include <QtCore/QString>

#include <exception>
#include <functional>
#include <memory>

class IDBFileUpgrader;
class TDataFileLock;
class IVxDBFileObserver;
class TkwConnectionBase;
class TUser;
class TVxDBFileBase;

// A data-file class: makes a new, closed instance of one TVxDBFileBase
// descendant (see DBFileClassOf). Class-level answers (flag, versions,
// extension, password rules) are asked of any instance of the class, for
// example TVxDBFileBase::NewOfSoleClass()->GetDefaultFileExt().
using TDBFileClass = std::function<std::unique_ptr<TVxDBFileBase>()>;

template <class F>
TDBFileClass DBFileClassOf()
{
    return [] { return std::unique_ptr<TVxDBFileBase>(new F()); };
}

// Makes the file object of the original file of a conversion.
using TCreateVxDBFileProc = std::function<std::unique_ptr<TVxDBFileBase>()>;
// Writes the initial rows of a new file in place of WriteNewFileRows.
using TInitDBFileRecordsProc = std::function<void(TkwConnectionBase *AConn, const QString &APassword)>;
// Run just before the previously open connection is closed (the main window
// drops its pages and editors there); may be empty.
using TCallProcBeforeClosePrevConn = std::function<void()>;
using IDBFileUpgraderPtr = std::shared_ptr<IDBFileUpgrader>;

// The two options closing reads (kept by the options store). Without a
// registered implementation the defaults answer.
class IVxDBFileOptions
{
public:
    virtual ~IVxDBFileOptions() = default;
    // Back up a local file automatically after it is closed (default on).
    virtual bool GetAutoBackup() { return true; }
    // Ask before encrypting the whole content of a file under 50 MiB (default off).
    virtual bool GetEncryptFileConfirmation() { return false; }
};

// What opening and closing need of the pieces around the data file: the
// file-wide settings, encryption at rest, the automatic backup and the
// remembered passwords. Without a registered implementation the file is
// encrypted at rest and backed up automatically (TVxDBFileEncryptionFacade,
// TVxDBFileBackup), the remembered passwords are told of it and the
// plain-Firebird mark is read from and stored in the file-wide settings.
class IVxDBFileServices
{
public:
    virtual ~IVxDBFileServices() = default;
    // The file-wide general settings mark the open file as a plain Firebird
    // file (never encrypted at rest). Read while the connection is open;
    // the shared settings row of the sole file answers (TGlobalFileOptions).
    virtual bool IsPureFirebirdFile(TVxDBFileBase *ADBFile);
    // Marks the open file as a plain Firebird file or not, stored at once
    // when it changes (in the file-wide general settings of the sole file;
    // another file object is left alone).
    virtual void SetIsPureFirebirdFile(TVxDBFileBase *ADBFile, bool AValue);
    // Encrypts a closed file at rest; AContent: its whole content too.
    virtual void EncryptFile(const QString &AFilePathName, const QString &APassword, bool AContent);
    // The automatic backup of a closed file, or of a file on a server of
    // this computer while it is still open on AOpenConn (its other users may
    // be writing it).
    virtual void AutoBackup(const QString &AFilePathName, TkwConnectionBase *AOpenConn);
    // Told the password of a file that was opened, created or given a new
    // password (a history file): the remembered passwords forget any they
    // kept of it, since the user did not ask to keep that one.
    virtual void SavePasswordForHistoryFile(const QString &AFilePathName, const QString &APassword);
    // The template copied for a new file; "Template.dat" in the program folder.
    virtual QString TemplateFile();
};

// The base of every data-file class and the holder of the one data file the
// program has open (Sole). It fixes the sequences all formats share --
// create, open, connect to a server, close, temporary close, the check of
// the common row T_Common, the revision update, password change, compaction
// and repair -- and leaves the format's steps to the virtual operations.
//
// Opening, creating or connecting makes and checks the new connection before
// anything of the previously open file changes; when that fails, the
// previous file stays open and untouched.
class TVxDBFileBase : public TObject
{
public:
    TVxDBFileBase();
    // Frees what is left. Owners close the file first (Close, which runs the
    // subclass's steps); FreeSole and RegisterSoleClass do so for the sole file.
    ~TVxDBFileBase() override;
    TVxDBFileBase(const TVxDBFileBase &) = delete;
    TVxDBFileBase &operator=(const TVxDBFileBase &) = delete;

    // --- class-wide ----------------------------------------------------
    // The sole instance; made through the registered class when none exists
    // and ACreate is set (nullptr when no class is registered).
    static TVxDBFileBase *Sole(bool ACreate = true);
    // Closes and frees the sole instance, then remembers AClass.
    static void RegisterSoleClass(const TDBFileClass &AClass);
    static const TDBFileClass &SoleClass();
    // A new, closed instance of the registered class (nullptr when none).
    static std::unique_ptr<TVxDBFileBase> NewOfSoleClass();
    // Closes (Close(nullptr, true, false)) and frees the sole instance; the
    // end of the program.
    static void FreeSole();

    // Lists the observer's object unless it is listed already.
    static void RegisterObserver(IVxDBFileObserver *AObserver);
    static void UnregisterObserver(IVxDBFileObserver *AObserver);

    // Makes GetCurrConnection answer the Conn of Sole (made on first use).
    static void InstallCurrConnectionProvider();

    // Not owned; nullptr returns to the defaults.
    static void SetOptions(IVxDBFileOptions *AOptions);
    static IVxDBFileOptions &Options();
    static void SetServices(IVxDBFileServices *AServices);
    static IVxDBFileServices &Services();

    // Empty for an empty path; otherwise the full path of the file,
    // extension included, followed by ".attach/". With ACreateDir the folder
    // and its missing parents are made.
    static QString GetDefaultAttachFilePath(const QString &AFilePathName, bool ACreateDir);

    // --- class-level answers (virtual; asked of any instance) ----------
    // The file-kind flag written to and expected in C_FileFlag.
    virtual QString GetFileFlag() const = 0;
    virtual int GetMajorVer() const = 0;
    virtual int GetMinorVer() const = 0;
    virtual int GetRevisionVer() const = 0;
    // Whether the format keeps C_CloseOK; true here.
    virtual bool HasCloseOKFlag() const { return true; }
    // Put before the user's password to form the real password.
    virtual QString GetPasswordPrefix() const = 0;
    // The longest real password the engine accepts.
    virtual int GetMaxRealPasswordLen() const = 0;
    // With the leading dot.
    virtual QString GetDefaultFileExt() const = 0;
    // A converter from the previous format into a new file of this class;
    // nullptr here (no previous format).
    virtual IDBFileUpgraderPtr UpgradeFromFileOfPreviousVer(const TCreateVxDBFileProc &AOriginalDBFile,
                                                            const QString &AOriginalFile,
                                                            const QString &ATargetFile) const;
    // The password given to the database engine for a user's password.
    virtual QString GetRealPassword(const QString &APassword) const = 0;
    // Seed of the text scrambler for values of this format.
    virtual int GetEncryptionSeed() const = 0;

    QString GetDefaultFileExtWithoutDot() const;
    // The longest password a user may type.
    int GetMaxPasswordLen() const;

    // --- properties ----------------------------------------------------
    TkwConnectionBase *Conn() const { return FConn.get(); }
    bool Exclusive() const { return FExclusive; }
    void SetExclusive(bool AValue) { FExclusive = AValue; }
    // A connection exists and is open.
    bool Active() const;
    const QString &Server() const { return FServer; }
    void SetServer(const QString &AValue) { FServer = AValue; }
    const QString &FilePathName() const { return FFilePathName; }
    void SetFilePathName(const QString &AValue) { FFilePathName = AValue; }
    // C_GUID of the T_Common row 1.
    QString GUID() const;
    // C_Timezone of that row (-32768 when NULL).
    qint16 Timezone() const;
    QString AttachFilePath() const { return GetAttachFilePath(true); }
    int UserID() const { return FUserID; }
    void SetUserID(int AValue) { FUserID = AValue; }
    // The logged-in user, read on first use while this sole file is active;
    // nullptr otherwise.
    TUser *LoginUser();
    const QString &Password() const { return FPassword; }
    void SetPassword(const QString &AValue) { FPassword = AValue; }
    int EncryptionSeed() const { return GetEncryptionSeed(); }
    bool RepairMode() const { return FRepairMode; }
    void SetRepairMode(bool AValue) { FRepairMode = AValue; }
    // The file lies on a database server.
    bool NetworkMode() const { return !FServer.isEmpty(); }
    // The file lies on a database server of this computer.
    bool ConnectedToLocalServer() const;

    // --- opening and closing -------------------------------------------
    // New, NewForPrevVer, Open and ConnectToServer close the previously open
    // file once the new one is made and checked. When that file is closed
    // but cannot be encrypted (see Close), the new file opens all the same
    // and EVxDBFileNotEncrypted then tells of the previous one.
    //
    // Creates a new data file, closes the previous one and opens the new one.
    // A file that is open (this one, any open data file of that path, or a
    // file another program of ours or the engine holds) is never replaced:
    // EVxDBFileException. The new file is made under a temporary name beside
    // the path and renamed over an existing file only once it is complete;
    // a failed creation leaves the existing file as it was and nothing else.
    void New(const QString &AFilePathName, const QString &APassword,
             const TCallProcBeforeClosePrevConn &ACallProcBeforeClosePrevConn = nullptr);
    // Creates a file whose initial rows AInitDBFileRecordsProc writes, then
    // switches to it (no before-close procedure). No opened notification,
    // no remembered password.
    void NewForPrevVer(const QString &AFilePathName, const QString &APassword,
                       const TInitDBFileRecordsProc &AInitDBFileRecordsProc);
    // Opens an existing local file.
    void Open(const QString &AFilePathName, const QString &APassword,
              const TCallProcBeforeClosePrevConn &ACallProcBeforeClosePrevConn = nullptr);
    // Opens a file on a database server as a server user. A user the file
    // does not know (no row in T_User, no privilege on it) raises
    // EkwDBUserHasNoAccess; an inactive one EkwDBInvalidUserPassword.
    void ConnectToServer(const QString &AServer, const QString &AFilePathName, const QString &AUsername,
                         const QString &AUserPassword, const QString &AFilePassword,
                         const TCallProcBeforeClosePrevConn &ACallProcBeforeClosePrevConn = nullptr);
    // Closes the open file (encryption at rest and automatic backup for a
    // local file; AEndSession: the desktop session ends, nothing encrypted).
    // Once the connection is closed the file counts as closed, whatever
    // follows: a local file that cannot be encrypted is left in the clear
    // without its automatic backup, the failure is logged and
    // EVxDBFileNotEncrypted raised; a failed backup passes its error on.
    void Close(const TCallProcBeforeClosePrevConn &ACallProcBeforeClosePrevConn = nullptr,
               bool AEncryptFile = true, bool AEndSession = false);
    // Close(proc, false, false): before compaction and repair.
    void TempClose(const TCallProcBeforeClosePrevConn &ACallProcBeforeClosePrevConn = nullptr);
    // Writes the close-OK flag through the open connection.
    void TempSetCloseOK(bool ACloseOK);
    // Connects to a file on a server on a connection of its own and lets it
    // go again: whether the server, the file and the user's log-in are
    // right. AActualServer receives the server text that was used.
    void TestConnectToServer(const QString &AServer, const QString &AFilePathName, const QString &AUsername,
                             const QString &AUserPassword, QString &AActualServer);

    // --- files that are not open ---------------------------------------
    // Connects and checks the file on a separate connection, then frees it.
    void Check(const QString &AFilePathName, const QString &APassword);
    // Check with an empty password fails for another reason than a password
    // or an improper close.
    bool InvalidFileFormat(const QString &AFilePathName);
    // Check with an empty password raises EkwDBInvalidPassword.
    bool RequirePassword(const QString &AFilePathName);
    void ChangePassword(const QString &AFilePathName, const QString &AOldPassword, const QString &ANewPassword);
    void Compact(const QString &AFilePathName, const QString &AOldPassword, const QString &ANewPassword);
    void Repair(const QString &AFilePathName, const QString &AOldPassword, const QString &ANewPassword);

    // --- the open file -------------------------------------------------
    void ChangePassword(const QString &AOldPassword, const QString &ANewPassword);
    // Remembers path and password as those of a history file.
    void SavePasswordInfoOfCurrFile();
    bool AttachFileDirExists() const;
    QString GetAttachFilePath(bool ACreateDir) const;

    // --- engine operations used by the conversions ---------------------
    // A new, unopened connection object of the format's engine.
    virtual std::unique_ptr<TkwConnectionBase> NewConnection() = 0;
    // The next key for a table: ACurrentValue + 1 here.
    virtual int NextGeneratorValue(TkwConnectionBase *AConn, const QString &ATableName, int ACurrentValue);
    // Sets a table's key generator after rows with explicit keys; nothing here.
    virtual void SetGeneratorValue(TkwConnectionBase *AConn, const QString &ATableName, int AValue);
    // Creates a complete new file and returns its open connection.
    virtual std::unique_ptr<TkwConnectionBase> CreateNewFile(const QString &AFilePathName,
                                                             const QString &APassword);
    // NewConnection, ConnectConnection, CheckFile (empty user and server);
    // on failure the connection is freed and the exception passed on.
    virtual std::unique_ptr<TkwConnectionBase> OpenConnection(const QString &AFilePathName,
                                                              const QString &APassword);

protected:
    // Run when the sole file has been opened, before the observers are told.
    virtual void AfterOpened() {}
    // Checks a freshly connected file: T_Common's flag, versions and
    // C_CreateOK, the revision update, the upgrade test and the close-OK
    // flag. AUsername and AServer are empty for a local file. Subclasses add
    // their tests after calling this one.
    virtual void CheckFile(TkwConnectionBase *AConn, const QString &AFilePassword, const QString &AUsername,
                           const QString &AServer);
    // The engine's error says that the file's content is damaged (cut off,
    // unreadable pages); CheckFile then names the file as damaged. False here.
    virtual bool IsDamagedFileError(const std::exception &AError) const;
    // The engine's error says that the connected user may not do what was
    // asked (no privilege on a table). False here.
    virtual bool IsNoPrivilegeError(const std::exception &AError) const;
    // Brings a file of this major and minor but an older revision up to this
    // class's revision, inside the check's transaction; nothing here.
    virtual void UpdateRevision(TkwConnectionBase *AConn, int AFileMajorVer, int AFileMinorVer,
                                int AFileRevisionVer, const QString &AFilePassword);
    // Creates the empty database file (replacing an existing file).
    virtual void CreateDatabaseFile(const QString &ADataSource, const QString &APassword) = 0;
    // Tables, views, triggers and procedures.
    virtual void CreateSchema(TkwConnectionBase *AConn) = 0;
    // The initial rows of a new file (T_Common with C_CreateOK false first).
    virtual void WriteNewFileRows(TkwConnectionBase *AConn, const QString &APassword) = 0;
    // Opens AConn on the data source: no user name, Exclusive, the real password.
    virtual void ConnectConnection(const QString &ADataSource, const QString &APassword, TkwConnectionBase *AConn);
    // While the connection is still open during Close: tells the observers
    // (sole instance only), then sets the close-OK flag.
    virtual void BeforeCloseConnection();
    virtual void DoChangePassword(const QString &AOldPassword, const QString &ANewPassword);
    virtual void DoChangePasswordOfFile(const QString &AFilePathName, const QString &AOldPassword,
                                        const QString &ANewPassword, const QString &ARealOldPassword,
                                        const QString &ARealNewPassword);
    virtual void DoCompact(const QString &AFilePathName, const QString &AOldPassword, const QString &ANewPassword,
                           const QString &ARealOldPassword, const QString &ARealNewPassword);
    virtual void DoRepair(const QString &AFilePathName, const QString &AOldPassword, const QString &ANewPassword,
                          const QString &ARealOldPassword, const QString &ARealNewPassword);
    // Opens AConn on a server; may change the server text it used into
    // AActualServer. Nothing here.
    virtual void TryConnectToServer(TkwConnectionBase *AConn, const QString &AServer, const QString &AFilePathName,
                                    const QString &AUsername, const QString &APassword, QString &AActualServer);

    // In its own transaction, when HasCloseOKFlag; failures are swallowed.
    void SetCloseOK(TkwConnectionBase *AConn, bool AValue);
    // The rows procedure of NewForPrevVer while its file is created, else empty.
    const TInitDBFileRecordsProc &InitDBFileRecordsProc() const { return FInitDBFileRecordsProc; }
    bool IsSole() const;

private:
    // Closes the previous file (with the procedure) and takes over AConn.
    // Answers the EVxDBFileNotEncrypted of a previous file that was closed
    // but could not be encrypted (empty otherwise), for
    // TellPreviousFileNotEncrypted once the new file is open.
    std::exception_ptr SwitchTo(std::unique_ptr<TkwConnectionBase> AConn, const TCallProcBeforeClosePrevConn &AProc);
    static void TellPreviousFileNotEncrypted(const std::exception_ptr &APreviousFileNotEncrypted);
    void NotifyOpened();
    void NotifyClosed();
    void RefuseOpenFile(const QString &AFilePathName) const;
    // Whether this file object, or the program's sole one, has AFilePathName
    // open as a file of this computer (not through a server).
    bool OpenHereLocally(const QString &AFilePathName) const;
    // TryConnectToServer; a server of this computer that was refused the
    // file because this program has it open says so (EkwDBFileOpenHere).
    void ConnectConnectionToServer(TkwConnectionBase *AConn, const QString &AServer, const QString &AFilePathName,
                                   const QString &AUsername, const QString &APassword, QString &AActualServer);
    // CreateNewFile under a temporary name beside AFilePathName, then the
    // complete file renamed over it; the connection open on AFilePathName.
    // AExisting is the lock on the file being replaced, released once it is.
    std::unique_ptr<TkwConnectionBase> CreateInPlaceOf(const QString &AFilePathName, const QString &APassword,
                                                       TDataFileLock &AExisting);
    // New from the template file: the copy is completed (new identity, the
    // password) under ATempFile, switched to, then renamed into place. What
    // SwitchTo answered.
    std::exception_ptr NewFromTemplate(const QString &ATemplateFile, const QString &AFilePathName,
                                       const QString &ATempFile, const QString &APassword, TDataFileLock &AExisting,
                                       const TCallProcBeforeClosePrevConn &ACallProcBeforeClosePrevConn);
    void MigrateServerUsers(const QString &AActualServer, const QString &AUsername);
    void EncryptOnClose(const QString &AFilePathName, const QString &APassword);
    void RunAutoBackup(const QString &AFilePathName, TkwConnectionBase *AOpenConn);

    QString FFilePathName;
    QString FPassword;
    bool FRepairMode = false;
    QString FServer;
    int FUserID = 1;
    std::unique_ptr<TUser> FLoginUser;
    std::unique_ptr<TkwConnectionBase> FConn;
    bool FExclusive = true;
    TInitDBFileRecordsProc FInitDBFileRecordsProc;
    // The file CheckFile is checking (named in its messages).
    QString FCheckingFilePathName;
    // Set from Close until its encryption step: the sole file is to be
    // encrypted (not a plain Firebird file).
    bool FEncryptOnClose = false;
};
