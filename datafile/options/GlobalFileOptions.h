#pragma once

#include "datafile/options/GlobalGeneralFileOptions.h"
#include "datafile/dbfile/VxDBFileObserver.h"
#include "foundation/collections/NoRefInterfacedObject.h"
#include "persistence/connection/DataSetSource.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

class TkwConnectionBase;

// The settings every user of the open data file shares: the single row of
// T_GlobalFileOptions (its general settings as XML text, and the categories
// records can carry), held in memory while the file is open.
//
// Several clients share the row. Reading GeneralFileOptions or Categories
// reads the row again first, so other users' changes are seen; changes made
// here and not yet saved survive that. Saving writes, as a whole column, each
// column changed here since it was loaded or last saved (the last writer of a
// column wins; a column not changed here is never written back, so a stale
// copy never undoes another user's change). Ordinary
// server users may write the categories only: their save leaves the general
// column out unless asked to write it (ASaveHiddenGroupIDs), and then the
// server refuses it.
class TGlobalFileOptions : public TNoRefInterfacedObject, public IVxDBFileObserver
{
public:
    TGlobalFileOptions();
    // Leaves the data file's observers; the object form is freed without saving.
    ~TGlobalFileOptions() override;
    TGlobalFileOptions(const TGlobalFileOptions &) = delete;
    TGlobalFileOptions &operator=(const TGlobalFileOptions &) = delete;

    // The single instance, made on first use when ACreate is true.
    static TGlobalFileOptions *Sole(bool ACreate = true);

    // --- IVxDBFileObserver: only the sole file counts ---------------------
    // Loads the row of the file that opened.
    void DBFileOpened(TVxDBFileBase *ADBFile) override;
    // Saves (as Save(false), failures only logged), then drops the row.
    void DBFileClosed(TVxDBFileBase *ADBFile) override;
    TObject *GetObject() override { return this; }

    // Loads the row through AConn (a file that is not the open one yet, as
    // a conversion writes it). AConn must stay open while the row is used;
    // its user counts as the administrator when saving.
    void Init(TkwConnectionBase *AConn);
    // A row is loaded.
    bool HasRow() const;

    // The general settings as XML text: empty without a row; read again
    // from the database first.
    QString GeneralFileOptions();
    // Sets the column and, when it exists, the object form.
    void SetGeneralFileOptions(const QString &AValue);
    // Made on first use from GeneralFileOptions (defaults without a row);
    // valid until the row is loaded again or dropped. Its changes are
    // written by the next save.
    TGlobalGeneralFileOptions *GeneralFileOptionsObj();

    // The category names joined by ","; read again first, as above.
    QString Categories();
    void SetCategories(const QString &AValue);
    QStringList CategoryArray();
    void SetCategoryArray(const QStringList &AValue);
    // The current categories without those of ADeleted (exact comparison)
    // and without repeats, followed by those of AAdded not yet present. The
    // caller saves.
    void ModifyCategories(const QStringList &AAdded, const QStringList &ADeleted);

    // HiddenGroupIDs of the object form, split at ",".
    QStringList HiddenGroupIDArray();
    void SetHiddenGroupIDArray(const QStringList &AValue);

    // Writes what changed (see the class comment). True when everything
    // changed is stored (also when nothing was to be written); on failure
    // the change is rolled back, the user is told, the row stays marked
    // modified and the answer is false. Never raises.
    bool Save(bool ASaveHiddenGroupIDs);

    // The lists of this instance's row, as the statics below read them on
    // the sole instance (a conversion reads the original file's row).
    bool IsGroupHidden(int AGroupID);
    quint32 UserRightsOf(int AUserID);
    QString UserDepartmentOf(int AUserID);
    QString UserJobTitleOf(int AUserID);

    // --- on the sole instance --------------------------------------------
    // Each setter first saves what is pending and reads the row again, then
    // changes its list and saves with the general column; true when the
    // change is stored (false without an open file's row, or when a save
    // fails: the user is told).
    static bool GroupIsHidden(int AGroupID);
    // Nothing is written when the group is already as asked.
    static bool SetGroupHidden(int AGroupID, bool AHidden);
    // The user's rights as listed (0 when not listed or not a number).
    static quint32 GetUserRights(int AUserID);
    static bool SetUserRights(int AUserID, quint32 ARights);
    static QString GetUserDepartment(int AUserID);
    static bool SetUserDepartment(int AUserID, const QString &ADepartment);
    static QString GetUserJobTitle(int AUserID);
    static bool SetUserJobTitle(int AUserID, const QString &AJobTitle);
    // The open file is marked as a plain Firebird file (false without a row).
    static bool IsPureFirebirdFile();
    // Marks the open file as a plain Firebird file or not; nothing is
    // written when it is already so. True when the mark is stored.
    static bool SetIsPureFirebirdFile(bool AValue);

private:
    void LoadRow(TkwConnectionBase *AConn);
    void DropRow();
    TDataSet *RowDataSet() const;
    // Puts the row back in edit state when it left it.
    void EnsureEditing();
    // Reads the row again, keeping the values changed here.
    void RefreshRow();
    // The object form was changed since it was made or last saved.
    bool GeneralObjectChanged() const;
    QString ColumnText(const QString &AColumnName, bool ARefresh);
    void SetColumnText(const QString &AColumnName, const QString &AValue);
    bool DoSave(bool ASaveHiddenGroupIDs, bool ATellUser);
    bool SaverIsAdministrator() const;
    // Save(false) and a fresh row: the start of every list setter.
    bool SaveAndReload();
    // The per-user lists of the object form.
    enum TUserList { ulRights, ulDepartments, ulJobTitles };
    static QString GetListValue(TUserList AList, int AUserID);
    QString ListValueOf(TUserList AList, int AUserID);
    static bool SetListValue(TUserList AList, int AUserID, const QString &AValue);

    TkwConnectionBase *FConn = nullptr;
    IDataSetSourcePtr FDataSetSource;
    std::unique_ptr<TGlobalGeneralFileOptions> FGeneralFileOptionsObj;
    // The object form's text when it was made, read again or last saved:
    // only a change from it is written.
    QString FGeneralFileOptionsBaseText;
};
