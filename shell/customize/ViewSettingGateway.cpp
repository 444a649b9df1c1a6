/*
 * Builds the WHERE text that picks one view's stored layout rows and runs it through the gateway's
 * generic table lookup, either for whole rows or, in GetViewSettingID, for the key column alone.
 * Every finder goes through ViewCondition, so the folder rule lives in one place.
 */
#include "shell/customize/ViewSettingGateway.h"

#include "platform/core/Format.h"
#include "platform/dataset/Field.h"

QString TViewSettingGateway::ViewCondition(int AInfoTypeID, TViewSettingType AViewSettingType, int AFolderID)
{
    // Only a folder view matches on its folder; every other kind matches rows whose folder is
    // NULL, and AFolderID is then ignored. Example: type 5, vstDeletedInfos (ordinal 1), folder 9
    // gives "C_InfoTypeID = 5 AND C_ViewSettingType = 1 AND C_FolderID IS NULL".
    const QString folder = AViewSettingType == vstInfoFolder ? Format(QStringLiteral("C_FolderID = %d"), {AFolderID})
                                                             : QStringLiteral("C_FolderID IS NULL");
    return Format(QStringLiteral("C_InfoTypeID = %d AND C_ViewSettingType = %d AND %s"),
                  {AInfoTypeID, int(AViewSettingType), folder});
}

IDataSetSourcePtr TViewSettingGateway::Find(int AInfoTypeID, TViewSettingType AViewSettingType, int AFolderID,
                                            TkwDataSetType ADataSetType)
{
    return FindByWhere(TViewSetting::ClassType().GetTableName(),
                       ViewCondition(AInfoTypeID, AViewSettingType, AFolderID), ADataSetType);
}

IDataSetSourcePtr TViewSettingGateway::FindForAllInfos(int AInfoTypeID, TkwDataSetType ADataSetType)
{
    return Find(AInfoTypeID, vstAllInfos, NullID, ADataSetType);
}

IDataSetSourcePtr TViewSettingGateway::FindForDeletedInfos(int AInfoTypeID, TkwDataSetType ADataSetType)
{
    return Find(AInfoTypeID, vstDeletedInfos, NullID, ADataSetType);
}

IDataSetSourcePtr TViewSettingGateway::FindForInfoFolder(int AInfoTypeID, int AFolderID, TkwDataSetType ADataSetType)
{
    return Find(AInfoTypeID, vstInfoFolder, AFolderID, ADataSetType);
}

int TViewSettingGateway::GetViewSettingID(int AInfoTypeID, TViewSettingType AViewSettingType, int AFolderID)
{
    // Only the key field is asked for, as a reader; when several rows match, the first one read
    // wins.
    const IDataSetSourcePtr rows = FindByWhere(TViewSetting::ClassType().GetTableName(),
                                               ViewCondition(AInfoTypeID, AViewSettingType, AFolderID), dstReader,
                                               TViewSetting::ClassType().GetKeyFieldName());
    if (rows->Eof())
        return NullID;
    const TField *key = rows->Fields().Field(0);
    // A row whose key is NULL also answers the null ID.
    return key->IsNull() ? NullID : key->AsInteger();
}
