#pragma once

#include "datafile/options/UserFileSettings.h"
#include "datafile/dbfile/VxDBFileObserver.h"
#include "foundation/collections/NoRefInterfacedObject.h"
#include "persistence/connection/DataSetSource.h"
#include "persistence/views/GridViewSetting.h"
#include "records/users/GeneralFileOptions.h"

#include <QtCore/QString>

#include <memory>

class TkwConnectionBase;

// The settings of the logged-in user that travel with the open data file:
// his row of T_FileOptions (read and written through V_FileOptions, which
// shows each database user his own row), held in memory while the file is
// open: the general settings (TGeneralFileOptions) and the grid layouts of
// the calendar's task pane and of the global search result. A user without
// a row gets one, with the default layouts, when the file opens.
//
// The row is written when the file closes and whenever a caller saves.
class TFileOptions : public TNoRefInterfacedObject, public IVxDBFileObserver, public IUserFileSettings
{
public:
    TFileOptions();
    // Saves (failures only logged) and leaves the data file's observers.
    ~TFileOptions() override;
    TFileOptions(const TFileOptions &) = delete;
    TFileOptions &operator=(const TFileOptions &) = delete;

    // The single instance (created on first use when ACreate is true).
    static TFileOptions *Sole(bool ACreate = true);

    // --- IVxDBFileObserver: only the sole file counts ---------------------
    // Loads the user's row, making it when he has none (a failure to make
    // it is passed on: the file open reports it).
    void DBFileOpened(TVxDBFileBase *ADBFile) override;
    // Saves (failures only logged), frees the objects and drops the row.
    void DBFileClosed(TVxDBFileBase *ADBFile) override;
    TObject *GetObject() override { return this; }

    // --- IUserFileSettings -------------------------------------------------
    bool HideOtherUsersPrivateData() override;
    bool HideOtherUsersTasks() override;

    // A row is loaded.
    bool HasRow() const;

    // The columns as text (empty without a row). Setting one sets the
    // object made from it as well.
    QString GeneralFileOptions() const;
    void SetGeneralFileOptions(const QString &AValue);
    QString CalendarTaskPaneGridViewSetting() const;
    void SetCalendarTaskPaneGridViewSetting(const QString &AValue);
    QString GlobalSearchResultGridViewSetting() const;
    void SetGlobalSearchResultGridViewSetting(const QString &AValue);

    // The objects, made from their columns on first use and owned here;
    // valid until the file closes or the row is loaded again. Without a row
    // the general settings hold their defaults. Their changes are written by
    // the next save. The task pane's layout stretches the task name column.
    TGeneralFileOptions *GeneralFileOptionsObj();
    TGridViewSetting *CalendarTaskPaneGridViewSettingObj();
    TGridViewSetting *GlobalSearchResultGridViewSettingObj();

    // Writes the row when anything changed. True when everything is stored
    // (also when nothing was to be written); on failure the write is rolled
    // back, the user is told, the row stays marked modified and the answer
    // is false. Never raises.
    bool Save();

private:
    void LoadRow(TVxDBFileBase *ADBFile);
    void InsertRow(TVxDBFileBase *ADBFile);
    void DropRow();
    void FreeObjects();
    TDataSet *RowDataSet() const;
    QString ColumnText(const QString &AColumnName) const;
    void SetColumnText(const QString &AColumnName, const QString &AValue);
    bool DoSave(bool ATellUser);

    TkwConnectionBase *FConn = nullptr;
    IDataSetSourcePtr FDataSetSource;
    std::unique_ptr<TGeneralFileOptions> FGeneralFileOptionsObj;
    std::unique_ptr<TGridViewSetting> FCalendarTaskPaneGridViewSettingObj;
    std::unique_ptr<TGridViewSetting> FGlobalSearchResultGridViewSettingObj;
};
