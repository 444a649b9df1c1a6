#pragma once

#include "persistence/gateway/VxDataGateway.h"

#include <QtCore/QList>
#include <QtCore/QString>

class TInfoObjectClass;
class TkwConnectionBase;

// The plan of moving a record within its ordered tree, which the record
// mapper carries out: a new order for the moved record, or a swap of orders
// with a neighbour, and possibly a second swap.
struct TRecordNewOrderInfo
{
    // The order of the target record as read.
    double MoveToBeforeOrAfterRecordOrder;
    // The moved record is to take NewOrder.
    bool NeedsSetNewOrder;
    double NewOrder;
    // The moved record is to swap orders with ExchangeOrderWithRecordID.
    bool NeedsExchangeOrder;
    int ExchangeOrderWithRecordID;
    double OrderOfExchangeWithRecord;
    // A second swap follows, with ReExchangeOrderWithRecordID.
    bool ReNeedsExchangeOrder;
    int ReExchangeOrderWithRecordID;
    double OrderOfReExchangeWithRecord;

    // NeedsSetNewOrder, no swaps, the null ID as partners and NaN as orders.
    static TRecordNewOrderInfo Fresh();
};

// The queries all record types share, on the open data file's connection:
// the records of a folder, of several folders or of a contact, the live
// records and the recycle bin of a type, emptying the recycle bin, and the
// tree and order operations of the types that form an ordered tree.
//
// Table arguments are a record class's read view ("V_Task"). The order and
// tree statements append "_All" to it: the view of every row's key, order,
// deleted flag and parent. Record lists of other users' private records
// never show: the views hide them, and the link rows are read through the
// views V_InfoFolder and V_InfoContact.
//
// Order texts (" ORDER BY C_Order DESC, C_Name") may come from stored view
// settings: only the columns that the table really has reach the statement,
// each with ASC or DESC at most; anything else is left out.
class TInfoObjectGateway : public TVxDataGateway
{
public:
    TInfoObjectGateway() = delete;

    // --- record lists ---------------------------------------------------
    static IDataSetSourcePtr FindAllExcludeDeleted(const QString &AInfoTableName, TkwDataSetType ADataSetType,
                                                   const QString &AOrderBy);
    static IDataSetSourcePtr FindDeleted(const QString &AInfoTableName, TkwDataSetType ADataSetType,
                                         const QString &AOrderBy);
    // The live records of the type linked to the contact.
    static IDataSetSourcePtr FindByContactID(const QString &AInfoTableName, int AInfoTypeID, const QString &AOrderBy,
                                             TkwDataSetType ADataSetType, int AContactID);
    // The live records of the type filed in the folder.
    static IDataSetSourcePtr FindByFolderID(const QString &AInfoTableName, int AInfoTypeID, const QString &AOrderBy,
                                            TkwDataSetType ADataSetType, int AFolderID);
    // The live records of the type filed in any of the folders (each record
    // once; none for no folders). Long key lists go in pieces the engine
    // accepts, within the one statement.
    static IDataSetSourcePtr FindByFolderIDs(const QString &AInfoTableName, int AInfoTypeID,
                                             const QString &AOrderBy, TkwDataSetType ADataSetType,
                                             const QList<int> &AFolderIDs);

    // Removes the type's records in the recycle bin that the user can see
    // (the schema's triggers remove their link and attachment rows); the
    // number of records removed.
    static int ClearDeletedInfos(const TInfoObjectClass &AInfoClass);

    // --- trees ----------------------------------------------------------
    // The keys of the record's children in AIDs (cleared first). With
    // ARecurse all descendants, the deepest first; else the direct children.
    static void GetChildRecordIDs(const QString &AInfoTableName, const QString &AKeyFieldName, QList<int> &AIDs,
                                  bool ARecurse, int AID, const QString &AParentIDFieldName);
    // The key of the record's parent in AIDs (cleared first); with ARecurse
    // all its ancestors, the nearest first.
    static void GetParentRecordIDs(const QString &AInfoTableName, const QString &AKeyFieldName, QList<int> &AIDs,
                                   bool ARecurse, int AID, const QString &AParentIDFieldName);

    // --- orders ---------------------------------------------------------
    // The record's order; NaN when there is no such record or no order.
    static double GetRecordOrder(const TInfoObjectClass &AInfoClass, int AID);
    // The plan of moving record AID directly after (before) the target.
    // When two neighbours leave no representable order between them, the
    // orders of nearby records are spread first, in a transaction of their
    // own; "Adjust order error!" when that is impossible. EInvalidOperation
    // when the type has no order column or a record cannot be found.
    static void GetNewOrderAfterARecord(const TInfoObjectClass &AInfoClass, int AID,
                                        TRecordNewOrderInfo &ANewOrderInfo, int AMoveToAfterRecordID);
    static void GetNewOrderBeforeARecord(const TInfoObjectClass &AInfoClass, int AID,
                                         TRecordNewOrderInfo &ANewOrderInfo, int AMoveToBeforeRecordID);

    // Two orders count as the same when they differ by no more than
    // max(min(|x|, |y|) * 1E-12, 1E-12).
    static bool SameOrder(double AOrder1, double AOrder2);
    // x/2 + y/2 (no overflow near the top of the double range).
    static double MidOrder(double AOrder1, double AOrder2);
    // The midpoint is finite and not the same as either end.
    static bool MidOrderUsable(double AMidOrder, double AOrder1, double AOrder2);
    // An order as an SQL expression that the engine reads as exactly the
    // same double (an integer, or a mantissa times a power of two); "NULL"
    // for NaN and infinities.
    static QString OrderToSQL(double AOrder);

    // The ORDER BY text reduced to the table's own columns (see above).
    static QString SafeOrderBy(TkwConnectionBase &AConn, const QString &ATableName, const QString &AOrderBy);
    // The condition text of FindByFolderIDs.
    static QString FolderIDsCondition(TkwConnectionBase &AConn, int AInfoTypeID, const QList<int> &AFolderIDs);

private:
    static IDataSetSourcePtr FindWhere(const QString &AInfoTableName, const QString &ACondition,
                                       const QString &AOrderBy, TkwDataSetType ADataSetType);
    static void PlanMove(const TInfoObjectClass &AInfoClass, int AID, TRecordNewOrderInfo &ANewOrderInfo,
                         int ATargetID, bool AAfter, bool AMayMirror);
    // Spreads the orders around the neighbours A and B (A directly before B).
    static void ReSpaceOrders(const TInfoObjectClass &AInfoClass, int AFirstID, int ASecondID);
};
