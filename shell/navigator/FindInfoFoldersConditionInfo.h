#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

// Where a search looks, as the search pane's choice gives it: the folders
// (with their sub-folders when asked), their condition as SQL text for the
// record list, and the record types searched.
class IFindInfoFoldersConditionInfo
{
public:
    virtual ~IFindInfoFoldersConditionInfo() = default;
    virtual void GetFolderIDs(QList<int> &AFolderIDs) = 0;
    virtual bool IncludeSubFolders() = 0;
    virtual void GetFolderCondition(QString &ACondition) = 0;
    virtual void GetInfoTypeIDs(QList<int> &AInfoTypeIDs) = 0;
};
