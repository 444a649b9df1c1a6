#pragma once

#include "persistence/domain/DomainObject.h"
#include "persistence/views/GridViewSetting.h"
#include "shell/customize/GeneralViewSetting.h"

#include <QtCore/QString>

#include <memory>

class TInfoObjectClass;

// The kinds of record view a layout is kept for (stored by ordinal).
enum TViewSettingType : int { vstAllInfos, vstDeletedInfos, vstInfoFolder, vstFindResults, vstDefaultReserved };

// The stored layout of one record view of the logged-in user: a row of
// T_ViewSetting, read and written through V_ViewSetting (which shows each
// database user his own rows), one per record type, kind of view and
// folder (a folder only for vstInfoFolder). It holds the general half and
// the grid half of the layout as XML texts; the parsed objects are made on
// first use and kept in step with the texts.
class TViewSetting : public TDomainObject
{
    QAB_DOMAIN_OBJECT(TViewSetting)
public:
    ~TViewSetting() override;

    // The setting of one view (the first row found), or a new unsaved one
    // carrying the defaults of the record type's list page: its designed
    // grid layout and the record class's general default (for a search
    // result without the details and comment panes). A grid layout of view
    // type gvtAuto becomes a tree for record types that show as a tree and
    // a table for the others.
    static std::unique_ptr<TViewSetting> Create(int AInfoTypeID, TViewSettingType AViewSettingType, int AFolderID,
                                                bool AOnline);

    int UserID() const;
    void SetUserID(int AValue);
    int InfoTypeID() const;
    void SetInfoTypeID(int AValue);
    // The null ID when the column is NULL; the null ID clears it.
    int FolderID() const;
    void SetFolderID(int AValue);
    TViewSettingType ViewSettingType() const;
    void SetViewSettingType(TViewSettingType AValue);

    // The texts, brought up to date from their objects first; setting one
    // also reloads its object when that exists.
    QString GeneralViewSetting();
    void SetGeneralViewSetting(const QString &AValue);
    QString GridViewSetting();
    void SetGridViewSetting(const QString &AValue);
    // The parsed objects, made on first use, owned by the setting.
    TGeneralViewSetting &GeneralViewSettingObj();
    TGridViewSetting &GridViewSettingObj();

    // The record class of the setting's record type; nullptr when unknown.
    const TInfoObjectClass *InfoClass() const;
    // The defaults of the record type: the list page's designed grid text
    // and the record class's general default as XML text.
    QString DefaultGridViewSetting() const;
    QString DefaultGeneralViewSetting() const;

    // The login user for a row without one, and the texts from the objects.
    void DoBeforeSave() override;

private:
    QString ColumnText(const QString &AColumnName) const;
    void SetColumnText(const QString &AColumnName, const QString &AValue);
    // Writes the object's XML into the column when it differs (ignoring
    // letter case).
    void SyncGeneralText();
    void SyncGridText();

    std::unique_ptr<TGeneralViewSetting> FGeneralViewSettingObj;
    std::unique_ptr<TGridViewSetting> FGridViewSettingObj;
};
