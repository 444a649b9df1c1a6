#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

// The two kinds of rows that link a record to other rows: to contacts
// (V_InfoContact, column C_ContactID) and to folders (V_InfoFolder, column
// C_FolderID). A link row is (C_InfoTypeID, C_InfoID, link column).
enum class TAssociatedInfoType
{
    iaitContact,
    iaitFolder
};

// The SQL of the link rows. They are read and written through the privacy
// views V_InfoContact and V_InfoFolder, which refuse rows of records the
// logged-in user may not see.
class TAssociatedInfoTypeUtils
{
public:
    TAssociatedInfoTypeUtils() = delete;

    // "Contact" or "Folder".
    static QString TypeWord(TAssociatedInfoType AType);
    // "V_InfoContact" or "V_InfoFolder".
    static QString LinkViewName(TAssociatedInfoType AType);

    // Every link row of one record.
    static QString GetDeleteAssociatedInfosSQL(TAssociatedInfoType AType, int AInfoTypeID, int AInfoID);
    // Every link row of the listed records, in one statement: callers pass at
    // most TKeyBatches::MaxInListCount keys (see TKeyBatches::Split).
    // EArgumentOutOfRangeException for an empty or longer list.
    static QString GetDeleteAssociatedInfosSQL(TAssociatedInfoType AType, int AInfoTypeID,
                                               const QList<int> &AInfoIDs);
    // The linked rows (C_ID and ANameFieldName) of one record, in key order:
    // the record's link rows joined to the linked rows by their key. Contacts
    // are read through V_Contact, folders from T_Folder.
    static QString GetFindAssociatedInfosSQL(TAssociatedInfoType AType, const QString &ANameFieldName, int AInfoID,
                                             int AInfoTypeID);
    // The same read with the record's type ID and key as parameters (in that
    // order): one text for every record, so the readers of a record's links
    // prepare it once per connection.
    static QString GetFindAssociatedInfosParamSQL(TAssociatedInfoType AType, const QString &ANameFieldName);
    static QString GetInsertAssociatedInfoSQL(TAssociatedInfoType AType, int AInfoTypeID, int AAssociatedInfoID,
                                              int AInfoID);

    // The same two writes of a save with their values as parameters, one
    // text for every record (prepared once per connection): the delete takes
    // (type ID, record key), the insert (type ID, record key, linked key).
    static QString GetDeleteAssociatedInfosParamSQL(TAssociatedInfoType AType);
    static QString GetInsertAssociatedInfoParamSQL(TAssociatedInfoType AType);

private:
    // The find statement with the type ID and the key as given (numbers or "?").
    static QString FindAssociatedInfosSQL(TAssociatedInfoType AType, const QString &ANameFieldName,
                                          const QString &AInfoTypeID, const QString &AInfoID);
};
