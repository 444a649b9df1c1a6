#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>

class TDomainClass;
class TkwAttachmentListEx;
class TInfoObjectClass;

// What the record base asks of the record-type manager, the folder classes,
// the deleted-records log and the attachment list. Each service has a
// fallback that reads the open data file directly (or does nothing), so the
// record base works before those classes register their answers at start-up.
// Setting an empty function brings the fallback back.
class TInfoObjectServices
{
public:
    TInfoObjectServices() = delete;

    // The record type ID of a type GUID (braced upper-case text) in the
    // open file; the null ID when unknown. Fallback: reads T_InfoType.
    using TInfoTypeIDFunc = std::function<int(const QString &AGUID)>;
    static void SetInfoTypeIDFunc(TInfoTypeIDFunc AFunc);
    static int InfoTypeID(const QString &AGUID);

    // The default folder's key of a record type ID; the null ID when none.
    // Fallback: reads T_Folder.
    using TDefaultFolderIDFunc = std::function<int(int AInfoTypeID)>;
    static void SetDefaultFolderIDFunc(TDefaultFolderIDFunc AFunc);
    static int DefaultFolderID(int AInfoTypeID);

    // The translated name of a record class's default folder. Fallback: the
    // catalogue's DefaultFolderNameFmt with the type's plural name.
    using TDefaultFolderNameFunc = std::function<QString(const TInfoObjectClass &AClass)>;
    static void SetDefaultFolderNameFunc(TDefaultFolderNameFunc AFunc);
    static QString DefaultFolderName(const TInfoObjectClass &AClass);

    // A folder's name and default flag; false when there is no such folder.
    // Fallback: reads T_Folder.
    using TFindFolderFunc = std::function<bool(int AFolderID, QString &AName, bool &AIsDefault)>;
    static void SetFindFolderFunc(TFindFolderFunc AFunc);
    static bool FindFolder(int AFolderID, QString &AName, bool &AIsDefault);

    // The keys among AIDs of records of the class (by class name: "TContact",
    // "TFolder") that other users deleted; with ACountRecycled records in the
    // recycle bin count as deleted. Fallback: TVxOtherUserDeletedRecordMgr
    // for the registered domain class of that name (none when the class is
    // not linked in).
    using TDeletedByOtherUserFunc =
        std::function<QList<int>(const QString &AClassName, const QList<int> &AIDs, bool ACountRecycled)>;
    static void SetDeletedByOtherUserFunc(TDeletedByOtherUserFunc AFunc);
    static QList<int> DeletedByOtherUserRecordIDs(const QString &AClassName, const QList<int> &AIDs,
                                                  bool ACountRecycled);

    // Lets the user choose files and adds them to the list as attachments
    // (ALink false, TkwAttachmentListEx::Add) or as file links (true,
    // AddLink); the index of the last line added, -1 when nothing was added.
    // The user interface registers it. Fallback: nothing is added (-1).
    using TAddAttachmentsFunc = std::function<int(TkwAttachmentListEx &AList, bool ALink)>;
    static void SetAddAttachmentsFunc(TAddAttachmentsFunc AFunc);
    static int AddAttachments(TkwAttachmentListEx &AList, bool ALink);
};
