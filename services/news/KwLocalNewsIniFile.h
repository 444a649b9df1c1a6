#pragma once

#include "platform/core/DateTime.h"

#include <QtCore/QList>
#include <QtCore/QString>

// The news folder's "News.ini": section [General] with LatestRemoteNewsID
// (the newest item number fetched, -1 before any) beside the use counter,
// and one section per stored item, named by its ID, with StartDate and
// EndDate as whole day numbers (3000000 when not set). Each stored item has
// its file "<ID>.xml" in the same folder. Every call reads or writes the file
// at that moment (TIniFile), so the check thread and the main thread may each
// use an object of their own.
class TkwLocalNewsIniFile
{
public:
    // ANewsFolder with "/".
    explicit TkwLocalNewsIniFile(const QString &ANewsFolder);

    static QString FileName(const QString &ANewsFolder);  // folder + "News.ini"
    QString ItemFile(int AID) const;                       // folder + "<ID>.xml"

    int LatestRemoteNewsID() const;
    void SetLatestRemoteNewsID(int AValue);

    struct TItem
    {
        int ID = 0;
        TDateTime StartDate = 0;
        TDateTime EndDate = 0;
    };
    // The item sections in file order; sections whose name is no number
    // ([General] among them) are left out.
    QList<TItem> Items() const;
    void AddItem(int AID, TDateTime AStartDate, TDateTime AEndDate);
    // Erases the item's section and deletes its file when it exists.
    void RemoveItem(int AID);

private:
    QString FFolder;
};
