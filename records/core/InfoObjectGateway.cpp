/*
 * Builds and runs the SQL that every record type shares, all on the current connection. List
 * queries go through FindWhere, which adds a pruned ORDER BY from SafeOrderBy. Tree lookups walk
 * parent links with one query per level and guard against loops. PlanMove reads the neighbours of
 * the moved and target records and fills a TRecordNewOrderInfo with a midpoint order, a swap or a
 * mirrored placement plus a second swap. When a gap is too narrow, ReSpaceOrders rewrites nearby
 * orders in its own committed transaction, using the values SpreadOrders computes, and PlanMove
 * then plans again from fresh rows.
 */
#include "records/core/InfoObjectGateway.h"

#include "persistence/connection/CurrConnection.h"
#include "persistence/views/DataSetSortInfo.h"
#include "persistence/mapping/DomainNotificationMgr.h"
#include "persistence/domain/DomainObject.h"
#include "persistence/gateway/KeyBatches.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/Exception.h"
#include "platform/core/Format.h"
#include "platform/core/NullValues.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/Field.h"
#include "records/core/InfoObject.h"

#include <QtCore/QMap>
#include <QtCore/QSet>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// SpreadOrders, ReSpaceOrders and PlanMove throw this as a plain Exception, not as
// EInvalidOperation.
const QString CAdjustOrderError = QStringLiteral("Adjust order error!");
// Re-spacing makes room for the midpoint it was run for; a neighbourhood
// that keeps needing it is given up.
constexpr int CMaxReSpacings = 16;
// A NULL or missing order is carried as NaN, which MidOrderUsable rejects through its isfinite
// test.
constexpr double CNaN = std::numeric_limits<double>::quiet_NaN();

// One row's key and order, as OrderNeighbours and ReSpaceOrders read them.
struct TOrderRow
{
    int Key;
    double Order;  // NaN for NULL
};

double OrderOf(const TField *AField)
{
    return AField->IsNull() ? CNaN : AField->AsFloat();
}

// An empty order field name means the type is unordered, so the public order methods fail before
// running any query.
void RequireOrderColumn(const TInfoObjectClass &AInfoClass)
{
    if (AInfoClass.GetOrderFieldName().isEmpty())
        throw EInvalidOperation(
            Format(QStringLiteral("The records of %s have no order."), {AInfoClass.ClassName()}));
}

// Marked noreturn, so callers can use the rows right after the check.
[[noreturn]] void RecordNotFound(const TInfoObjectClass &AInfoClass, int AID)
{
    throw EInvalidOperation(
        Format(QStringLiteral("The record %d of %s was not found."), {AID, AInfoClass.GetTableName()}));
}

// The record AID and, after it, the records from its order on (AAfter) or
// down to it (else), nearest first; at most ACount rows.
QList<TOrderRow> OrderNeighbours(TkwConnectionBase *AConn, const TInfoObjectClass &AInfoClass, int AID, int ACount,
                                 bool AAfter)
{
    const QString keyField = AInfoClass.GetKeyFieldName();
    const QString orderField = AInfoClass.GetOrderFieldName();
    // The first row is the record itself, followed by rows whose order is >= (or <=) its own. They
    // are sorted ascending for "after" and descending for "before", so the nearest rows come
    // first. A row with a NULL order fails the comparison, so it appears only when it is AID
    // itself. Example: orders 10 (AID), 20, 30, 40, ACount 3, AAfter true gives rows 10, 20, 30.
    const QString sql = Format(
        QStringLiteral("SELECT %4:s %5:d %0:s, %1:s FROM %2:s_All WHERE (%0:s = %3:d) OR (%1:s %6:s (SELECT %1:s "
                       "FROM %2:s_All WHERE %0:s = %3:d)) ORDER BY %1:s%7:s"),
        {keyField, orderField, AInfoClass.GetTableName(), AID, AConn->GetTopClause(), ACount,
         AAfter ? QStringLiteral(">=") : QStringLiteral("<="), AAfter ? QString() : QStringLiteral(" DESC")});
    const IDataSetSourcePtr rows = AConn->ExecuteQuery(sql, dstReader);
    QList<TOrderRow> result;
    // The loop stops at ACount rows on its own, whatever the TOP clause yields.
    for (; !rows->Eof() && result.size() < ACount; rows->Next())
        result.append({rows->FieldByName(keyField)->AsInteger(), OrderOf(rows->FieldByName(orderField))});
    return result;
}

// The new orders that make room between A and B (A directly before B in
// ARows, which are sorted by order); "Adjust order error!" when there is none.
QMap<int, double> SpreadOrders(const QList<TOrderRow> &ARows, int AFirstID, int ASecondID)
{
    using G = TInfoObjectGateway;
    // A linear search that returns the first index with the key, or -1.
    const auto indexOf = [&ARows](int AKey) {
        for (qsizetype i = 0; i < ARows.size(); ++i)
            if (ARows.at(i).Key == AKey)
                return i;
        return qsizetype(-1);
    };
    const qsizetype ia = indexOf(AFirstID);
    const qsizetype ib = indexOf(ASecondID);
    // Both keys must be in ARows. The code does not check that A sits directly before B.
    if (ia < 0 || ib < 0)
        throw Exception(CAdjustOrderError);
    const qsizetype n = ARows.size();
    const double a = ARows.at(ia).Order;
    const double b = ARows.at(ib).Order;
    QMap<int, double> result;

    // 1. B moves halfway towards its follower.
    if (ib + 1 < n) {
        const double c = ARows.at(ib + 1).Order;
        const double t = G::MidOrder(b, c);
        // The second test checks that the gap between A and B's new place has its own usable
        // midpoint. Example: A=10, B=10, follower 20 moves B to 15, so a later midpoint is 12.5.
        if (G::MidOrderUsable(t, b, c) && G::MidOrderUsable(G::MidOrder(a, t), a, t)) {
            result.insert(ASecondID, t);
            return result;
        }
    }
    // 2. A moves halfway towards its predecessor.
    if (ia > 0) {
        const double z = ARows.at(ia - 1).Order;
        const double t = G::MidOrder(z, a);
        // Mirror of step 1. Example: predecessor 0, A=10, B=10 moves A to 5, leaving 7.5 free.
        if (G::MidOrderUsable(t, z, a) && G::MidOrderUsable(G::MidOrder(t, b), t, b)) {
            result.insert(AFirstID, t);
            return result;
        }
    }
    // 3. Forward from B: the first gap that has room moves B and the rows
    // up to it by the same distance.
    double q = b;
    // q is the order of the row before j. The shift t-q is half the first gap wide enough, applied
    // to every row from B up to row j-1, so their relative order is kept and row j-1 lands at the
    // gap's midpoint. Example: A=10, B=10, C=10, D=20: the gap B-C has no room, C-D gives t=15, so
    // B and C both become 15.
    for (qsizetype j = ib + 1; j < n; ++j) {
        const double w = ARows.at(j).Order;
        const double t = G::MidOrder(q, w);
        const double newB = b + (t - q);
        if (G::MidOrderUsable(t, q, w) && G::MidOrderUsable(G::MidOrder(a, newB), a, newB)) {
            // The walk goes back from j-1 to the row just after A. If it reaches index 0 without
            // meeting A, A was not before B.
            for (qsizetype k = j - 1; ARows.at(k).Key != AFirstID; --k) {
                result.insert(ARows.at(k).Key, ARows.at(k).Order + (t - q));
                if (k == 0)
                    throw Exception(CAdjustOrderError);
            }
            // An empty result means row j-1 is A itself, so A did not precede B.
            if (result.isEmpty())
                throw Exception(CAdjustOrderError);
            return result;
        }
        q = w;
    }
    // 4. Backward from A, the mirror image.
    q = a;
    for (qsizetype j = ia - 1; j >= 0; --j) {
        const double w = ARows.at(j).Order;
        const double t = G::MidOrder(w, q);
        const double newA = a - (q - t);
        if (G::MidOrderUsable(t, w, q) && G::MidOrderUsable(G::MidOrder(newA, b), newA, b)) {
            // Mirror of the forward walk, running up to the row just before B.
            for (qsizetype k = j + 1; ARows.at(k).Key != ASecondID; ++k) {
                result.insert(ARows.at(k).Key, ARows.at(k).Order - (q - t));
                if (k == n - 1)
                    throw Exception(CAdjustOrderError);
            }
            if (result.isEmpty())
                throw Exception(CAdjustOrderError);
            return result;
        }
        q = w;
    }
    // No gap on either side is wide enough, for example when every row shares one order.
    throw Exception(CAdjustOrderError);
}

// Appends the whole group of direct children of AID before recursing into each child. So every
// record appears before its own descendants: root R with children c1, c2 and grandchild g1 under
// c1 gives c1, c2, g1. Reads the table itself, not its _All view.
void CollectChildren(TkwConnectionBase *AConn, const QString &ATableName, const QString &AKeyFieldName,
                     const QString &AParentIDFieldName, int AID, bool ARecurse, QList<int> &AIDs, QSet<int> &AListed)
{
    const IDataSetSourcePtr rows = AConn->ExecuteQuery(
        Format(QStringLiteral("SELECT %0:s, %1:s FROM %2:s WHERE %1:s=%3:d"),
               {AKeyFieldName, AParentIDFieldName, ATableName, AID}),
        dstReader);
    QList<int> children;
    for (; !rows->Eof(); rows->Next()) {
        const int key = rows->FieldByName(AKeyFieldName)->AsInteger();
        // A loop of parents in the data lists each record once.
        if (!AListed.contains(key)) {
            // AListed is shared across the whole recursion, so a record reachable by two paths is
            // listed and descended into only once.
            AListed.insert(key);
            children.append(key);
        }
    }
    AIDs.append(children);
    if (ARecurse)
        for (int child : std::as_const(children))
            CollectChildren(AConn, ATableName, AKeyFieldName, AParentIDFieldName, child, true, AIDs, AListed);
}

} // namespace

TRecordNewOrderInfo TRecordNewOrderInfo::Fresh()
{
    // Positional, so the values must follow the field order of the struct declaration: target
    // order, NeedsSetNewOrder = true, NewOrder, then the two swap groups, each off, with NullID
    // and NaN.
    return {CNaN, true, CNaN, false, NullID, CNaN, false, NullID, CNaN};
}

// --- order values ----------------------------------------------------------

bool TInfoObjectGateway::SameOrder(double AOrder1, double AOrder2)
{
    // The tolerance is 1E-12 of the smaller magnitude, with a floor of 1E-12. Example: 1000 and
    // 1000.0000000001 differ by 1E-10, within the 1E-9 tolerance, so they count as the same. 0 and
    // 1E-13 are also the same.
    const double tolerance = std::max(std::min(std::fabs(AOrder1), std::fabs(AOrder2)) * 1E-12, 1E-12);
    return std::fabs(AOrder1 - AOrder2) <= tolerance;
}

double TInfoObjectGateway::MidOrder(double AOrder1, double AOrder2)
{
    // Halving each value first keeps the sum finite. 1.5E308 + 1.5E308 would overflow, while the
    // halves give 1.5E308.
    return AOrder1 / 2 + AOrder2 / 2;
}

bool TInfoObjectGateway::MidOrderUsable(double AMidOrder, double AOrder1, double AOrder2)
{
    if (!std::isfinite(AMidOrder) || !std::isfinite(AOrder1) || !std::isfinite(AOrder2))
        return false;
    // A midpoint within tolerance of an end would leave two records at effectively one order.
    // Example: the midpoint of 1 and 1+1E-13 is not usable.
    return !SameOrder(AMidOrder, AOrder1) && !SameOrder(AMidOrder, AOrder2);
}

QString TInfoObjectGateway::OrderToSQL(double AOrder)
{
    if (!std::isfinite(AOrder))
        return QStringLiteral("NULL");
    constexpr double CExactIntegers = 9007199254740992.0;  // 2^53
    // Whole numbers up to 2^53 are printed as integers, for example 42.0 gives "42". Larger
    // doubles are always whole but go the mantissa route.
    if (AOrder == std::trunc(AOrder) && std::fabs(AOrder) <= CExactIntegers)
        return QString::number(static_cast<qint64>(AOrder));
    // The engine does not read decimal literals to the nearest double (17
    // digits or more can come back a few units off in the last place), so
    // the value goes as its binary form: an integer mantissa below 2^53 times
    // a power of two, both of which the engine computes exactly.
    int exponent = 0;
    // frexp gives AOrder = fraction * 2^exponent with fraction in [0.5, 1). Scaling by 2^53 makes
    // an exact integer of at most 53 bits.
    const double fraction = std::frexp(AOrder, &exponent);
    qint64 mantissa = static_cast<qint64>(std::ldexp(fraction, 53));
    exponent -= 53;
    // Trailing factors of two are moved into the exponent. The loop ends because zero took the
    // integer path above. Example: 0.75 gives mantissa 3 * 2^51, which reduces to 3 and exponent
    // -2, that is "(CAST(3 AS DOUBLE PRECISION) * POWER(2e0, -2))".
    while (mantissa % 2 == 0) {
        mantissa /= 2;
        ++exponent;
    }
    const QString head = QStringLiteral("CAST(%1 AS DOUBLE PRECISION)").arg(mantissa);
    // From -1022 upwards, 2^exponent is itself a normal double. Example: 2^60 reduces to mantissa
    // 1 and exponent 60.
    if (exponent >= -1022)
        return QStringLiteral("(%1 * POWER(2e0, %2))").arg(head).arg(exponent);
    // Below the normal range the power of two itself is out of reach: two steps.
    return QStringLiteral("(%1 * POWER(2e0, -1022) * POWER(2e0, %2))").arg(head).arg(exponent + 1022);
}

// --- record lists ----------------------------------------------------------

QString TInfoObjectGateway::SafeOrderBy(TkwConnectionBase &AConn, const QString &ATableName, const QString &AOrderBy)
{
    // An empty field list means no ordering, and the caller appends nothing.
    const QString fields = TDataSetSortInfo::ExcludeOrderBy(AOrderBy);
    if (fields.isEmpty())
        return QString();
    TDataSetSortInfo sortInfo;
    // Each comma piece must be a column alone or a column followed by ASC or DESC; anything else
    // is dropped. Example: " ORDER BY C_Order DESC, C_Name" keeps C_Order descending and C_Name
    // ascending, and "C_Name COLLATE X" is dropped.
    for (const QString &piece : fields.split(QLatin1Char(','))) {
        const QStringList words = piece.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.isEmpty() || words.size() > 2)
            continue;
        TSortDirection direction = sdAscending;
        if (words.size() == 2) {
            if (words.at(1).compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0)
                direction = sdDescending;
            else if (words.at(1).compare(QLatin1String("ASC"), Qt::CaseInsensitive) != 0)
                continue;
        }
        sortInfo.AddField(words.at(0), direction);
    }
    // The kept fields are turned into text against the table through the connection.
    return sortInfo.AsSQLForTable(AConn, ATableName);
}

IDataSetSourcePtr TInfoObjectGateway::FindWhere(const QString &AInfoTableName, const QString &ACondition,
                                                const QString &AOrderBy, TkwDataSetType ADataSetType)
{
    TkwConnectionBase *conn = GetCurrConnection();
    // The condition is inserted verbatim, so callers build it only from literals, integers and
    // BoolToSQL.
    const QString sql = Format(QStringLiteral("SELECT * FROM %s WHERE %s%s"),
                               {AInfoTableName, ACondition, SafeOrderBy(*conn, AInfoTableName, AOrderBy)});
    return conn->ExecuteQuery(sql, ADataSetType);
}

IDataSetSourcePtr TInfoObjectGateway::FindAllExcludeDeleted(const QString &AInfoTableName,
                                                            TkwDataSetType ADataSetType, const QString &AOrderBy)
{
    // BoolToSQL supplies the engine's literal for false.
    const QString condition =
        Format(QStringLiteral("C_DeletedFlag = %s"), {GetCurrConnection()->BoolToSQL(false)});
    return FindWhere(AInfoTableName, condition, AOrderBy, ADataSetType);
}

IDataSetSourcePtr TInfoObjectGateway::FindDeleted(const QString &AInfoTableName, TkwDataSetType ADataSetType,
                                                  const QString &AOrderBy)
{
    const QString condition = Format(QStringLiteral("C_DeletedFlag = %s"), {GetCurrConnection()->BoolToSQL(true)});
    return FindWhere(AInfoTableName, condition, AOrderBy, ADataSetType);
}

IDataSetSourcePtr TInfoObjectGateway::FindByContactID(const QString &AInfoTableName, int AInfoTypeID,
                                                      const QString &AOrderBy, TkwDataSetType ADataSetType,
                                                      int AContactID)
{
    // Link rows through the view: standard users have no rights on the table.
    const QString condition = Format(
        QStringLiteral("C_DeletedFlag = %s AND EXISTS (SELECT C_InfoID FROM V_InfoContact WHERE "
                       "V_InfoContact.C_InfoTypeID = %d AND V_InfoContact.C_InfoID = C_ID AND "
                       "V_InfoContact.C_ContactID = %d)"),
        {GetCurrConnection()->BoolToSQL(false), AInfoTypeID, AContactID});
    return FindWhere(AInfoTableName, condition, AOrderBy, ADataSetType);
}

IDataSetSourcePtr TInfoObjectGateway::FindByFolderID(const QString &AInfoTableName, int AInfoTypeID,
                                                     const QString &AOrderBy, TkwDataSetType ADataSetType,
                                                     int AFolderID)
{
    const QString condition = Format(
        QStringLiteral("C_DeletedFlag = %s AND EXISTS (SELECT C_InfoID FROM V_InfoFolder WHERE "
                       "V_InfoFolder.C_InfoTypeID = %d AND V_InfoFolder.C_InfoID = C_ID AND "
                       "V_InfoFolder.C_FolderID = %d)"),
        {GetCurrConnection()->BoolToSQL(false), AInfoTypeID, AFolderID});
    return FindWhere(AInfoTableName, condition, AOrderBy, ADataSetType);
}

QString TInfoObjectGateway::FolderIDsCondition(TkwConnectionBase &AConn, int AInfoTypeID,
                                               const QList<int> &AFolderIDs)
{
    QStringList inLists;
    // TKeyBatches splits the keys into batches; each batch becomes its own IN list and the lists
    // are joined with OR.
    for (const QList<int> &batch : TKeyBatches::Split(AFolderIDs))
        inLists.append(QStringLiteral("V_InfoFolder.C_FolderID IN (%1)").arg(TKeyBatches::Join(batch)));
    // No folders: no records.
    const QString folders = inLists.isEmpty() ? QStringLiteral("1 <> 1") : inLists.join(QStringLiteral(" OR "));
    return Format(QStringLiteral("C_DeletedFlag = %s AND EXISTS (SELECT C_InfoID FROM V_InfoFolder WHERE "
                                 "V_InfoFolder.C_InfoTypeID = %d AND V_InfoFolder.C_InfoID = C_ID AND (%s))"),
                  {AConn.BoolToSQL(false), AInfoTypeID, folders});
}

IDataSetSourcePtr TInfoObjectGateway::FindByFolderIDs(const QString &AInfoTableName, int AInfoTypeID,
                                                      const QString &AOrderBy, TkwDataSetType ADataSetType,
                                                      const QList<int> &AFolderIDs)
{
    return FindWhere(AInfoTableName, FolderIDsCondition(*GetCurrConnection(), AInfoTypeID, AFolderIDs), AOrderBy,
                     ADataSetType);
}

int TInfoObjectGateway::ClearDeletedInfos(const TInfoObjectClass &AInfoClass)
{
    TkwConnectionBase *conn = GetCurrConnection();
    // The written view: a type read through a procedure is written through its view.
    return conn->ExecuteNonQuery(Format(QStringLiteral("DELETE FROM %s WHERE C_DeletedFlag = %s"),
                                        {AInfoClass.GetActualTableName(), conn->BoolToSQL(true)}));
}

// --- trees -----------------------------------------------------------------

void TInfoObjectGateway::GetChildRecordIDs(const QString &AInfoTableName, const QString &AKeyFieldName,
                                           QList<int> &AIDs, bool ARecurse, int AID,
                                           const QString &AParentIDFieldName)
{
    AIDs.clear();
    // AID is seeded as listed, so a descendant whose parent loops back to the root is not
    // returned.
    QSet<int> listed{AID};
    CollectChildren(GetCurrConnection(), AInfoTableName, AKeyFieldName, AParentIDFieldName, AID, ARecurse, AIDs,
                    listed);
    // Reversing puts each record after all its descendants. Example: c1, c2, g1 becomes g1, c2,
    // c1.
    if (ARecurse)
        std::reverse(AIDs.begin(), AIDs.end());
}

void TInfoObjectGateway::GetParentRecordIDs(const QString &AInfoTableName, const QString &AKeyFieldName,
                                            QList<int> &AIDs, bool ARecurse, int AID,
                                            const QString &AParentIDFieldName)
{
    AIDs.clear();
    TkwConnectionBase *conn = GetCurrConnection();
    QSet<int> listed{AID};
    int key = AID;
    for (;;) {
        // T2 is the current record and T1 is the row whose key equals T2's parent ID. No row means
        // a root, a missing record, or a parent the view does not show.
        const IDataSetSourcePtr rows = conn->ExecuteQuery(
            Format(QStringLiteral("SELECT T1.%0:s FROM %2:s_All T1, %2:s_All T2 WHERE T1.%0:s = T2.%1:s AND "
                                  "T2.%0:s = %3:d"),
                   {AKeyFieldName, AParentIDFieldName, AInfoTableName, key}),
            dstReader);
        if (rows->Eof())
            return;
        const int parent = rows->Fields().Field(0)->AsInteger();
        // The set is seeded with AID, so a parent chain that returns to any visited record ends
        // the walk without repeating it.
        if (listed.contains(parent))
            return;  // a loop of parents in the data
        listed.insert(parent);
        AIDs.append(parent);
        if (!ARecurse)
            return;
        key = parent;
    }
}

// --- orders ----------------------------------------------------------------

double TInfoObjectGateway::GetRecordOrder(const TInfoObjectClass &AInfoClass, int AID)
{
    RequireOrderColumn(AInfoClass);
    const QString keyField = AInfoClass.GetKeyFieldName();
    const QString orderField = AInfoClass.GetOrderFieldName();
    const IDataSetSourcePtr rows = GetCurrConnection()->ExecuteQuery(
        Format(QStringLiteral("SELECT %0:s, %1:s FROM %2:s WHERE %0:s = %3:d"),
               {keyField, orderField, AInfoClass.GetTableName(), AID}),
        dstReader);
    // A missing row and a NULL order both give NaN, so callers cannot tell them apart.
    return rows->Eof() ? CNaN : OrderOf(rows->FieldByName(orderField));
}

void TInfoObjectGateway::GetNewOrderAfterARecord(const TInfoObjectClass &AInfoClass, int AID,
                                                 TRecordNewOrderInfo &ANewOrderInfo, int AMoveToAfterRecordID)
{
    RequireOrderColumn(AInfoClass);
    // AMayMirror is true only at the top level, so the mirrored placement can happen at most once.
    PlanMove(AInfoClass, AID, ANewOrderInfo, AMoveToAfterRecordID, true, true);
}

void TInfoObjectGateway::GetNewOrderBeforeARecord(const TInfoObjectClass &AInfoClass, int AID,
                                                  TRecordNewOrderInfo &ANewOrderInfo, int AMoveToBeforeRecordID)
{
    RequireOrderColumn(AInfoClass);
    PlanMove(AInfoClass, AID, ANewOrderInfo, AMoveToBeforeRecordID, false, true);
}

void TInfoObjectGateway::PlanMove(const TInfoObjectClass &AInfoClass, int AID, TRecordNewOrderInfo &ANewOrderInfo,
                                  int ATargetID, bool AAfter, bool AMayMirror)
{
    TkwConnectionBase *conn = GetCurrConnection();
    // Each pass re-reads the neighbours. After ReSpaceOrders has committed new orders, continue
    // plans again from fresh rows. The loop gives up once the pass count exceeds CMaxReSpacings.
    for (int attempt = 0;; ++attempt) {
        if (attempt > CMaxReSpacings)
            throw Exception(CAdjustOrderError);
        // Resetting on every pass keeps values from an earlier pass out of the result.
        ANewOrderInfo = TRecordNewOrderInfo::Fresh();
        if (AID == ATargetID) {
            // A record placed next to itself stays where it is.
            ANewOrderInfo.NeedsSetNewOrder = false;
            ANewOrderInfo.NewOrder = GetRecordOrder(AInfoClass, AID);
            ANewOrderInfo.MoveToBeforeOrAfterRecordOrder = ANewOrderInfo.NewOrder;
            return;
        }

        // Does the target already neighbour the moved record on that side?
        const QList<TOrderRow> moved = OrderNeighbours(conn, AInfoClass, AID, 2, AAfter);
        if (moved.isEmpty())
            RecordNotFound(AInfoClass, AID);
        if (moved.size() > 1 && moved.at(1).Key == ATargetID) {
            ANewOrderInfo.NeedsSetNewOrder = false;
            ANewOrderInfo.NewOrder = moved.at(0).Order;
            ANewOrderInfo.NeedsExchangeOrder = true;
            ANewOrderInfo.ExchangeOrderWithRecordID = ATargetID;
            ANewOrderInfo.OrderOfExchangeWithRecord = moved.at(1).Order;
            return;
        }

        // Reads the target and up to two rows beyond it on the move side.
        const QList<TOrderRow> target = OrderNeighbours(conn, AInfoClass, ATargetID, 3, AAfter);
        if (target.isEmpty())
            RecordNotFound(AInfoClass, ATargetID);
        const double t = target.at(0).Order;
        ANewOrderInfo.MoveToBeforeOrAfterRecordOrder = t;

        // Example: moving A after the last record L first plans A directly before L, then swaps A
        // with L. The inner call passes false, so it cannot mirror again.
        if (target.size() < 2) {
            // The target is the last (first) record: go to its other side,
            // then swap with it.
            if (!AMayMirror)
                throw Exception(CAdjustOrderError);
            PlanMove(AInfoClass, AID, ANewOrderInfo, ATargetID, !AAfter, false);
            ANewOrderInfo.ReNeedsExchangeOrder = true;
            ANewOrderInfo.ReExchangeOrderWithRecordID = ATargetID;
            // After the inner call, MoveToBeforeOrAfterRecordOrder holds the target's order, which
            // becomes the order for the second swap.
            ANewOrderInfo.OrderOfReExchangeWithRecord = ANewOrderInfo.MoveToBeforeOrAfterRecordOrder;
            return;
        }

        const TOrderRow &next = target.at(1);
        // AID is already the record directly beyond the target.
        if (next.Key == AID) {
            // Already in place.
            ANewOrderInfo.NeedsSetNewOrder = false;
            ANewOrderInfo.NewOrder = next.Order;
            return;
        }

        const double mid = MidOrder(t, next.Order);
        if (!MidOrderUsable(mid, t, next.Order)) {
            // ReSpaceOrders expects the lower-ordered key first. For "before" the rows are read
            // descending, so next sits below the target.
            if (AAfter)
                ReSpaceOrders(AInfoClass, ATargetID, next.Key);
            else
                ReSpaceOrders(AInfoClass, next.Key, ATargetID);
            continue;
        }
        ANewOrderInfo.NewOrder = mid;
        // With target T, then N, then A beyond it, a swap of A with N puts A next to T, and the
        // midpoint set above is overwritten. Example: T=10, N=20, A=30, moving A after T gives
        // A=20 and N=30.
        if (target.size() > 2 && target.at(2).Key == AID) {
            // The moved record directly follows (precedes) the neighbour: the two swap places.
            ANewOrderInfo.NeedsSetNewOrder = false;
            ANewOrderInfo.NewOrder = target.at(2).Order;
            ANewOrderInfo.NeedsExchangeOrder = true;
            ANewOrderInfo.ExchangeOrderWithRecordID = next.Key;
            ANewOrderInfo.OrderOfExchangeWithRecord = next.Order;
        }
        return;
    }
}

void TInfoObjectGateway::ReSpaceOrders(const TInfoObjectClass &AInfoClass, int AFirstID, int ASecondID)
{
    TkwConnectionBase *conn = GetCurrConnection();
    const QString keyField = AInfoClass.GetKeyFieldName();
    const QString orderField = AInfoClass.GetOrderFieldName();
    QList<int> changed;
    // Reading, planning and writing all happen inside one transaction, so the new orders are
    // committed together or not at all.
    conn->BeginTrans();
    try {
        // The whole _All view is read in order, and its rows are later edited in place through the
        // same dataset.
        const IDataSetSourcePtr rows = conn->ExecuteQuery(
            Format(QStringLiteral("SELECT * FROM %s_All ORDER BY %s"), {AInfoClass.GetTableName(), orderField}),
            dstOnline);
        QList<TOrderRow> orders;
        for (rows->First(); !rows->Eof(); rows->Next())
            orders.append({rows->FieldByName(keyField)->AsInteger(), OrderOf(rows->FieldByName(orderField))});
        // If SpreadOrders throws, the catch below rolls back before anything has been written.
        const QMap<int, double> newOrders = SpreadOrders(orders, AFirstID, ASecondID);
        for (auto it = newOrders.cbegin(); it != newOrders.cend(); ++it) {
            // Locate repositions the dataset on the key. A key that cannot be found aborts and
            // rolls back all edits.
            if (!rows->DataSet()->Locate(keyField, Variant(it.key())))
                throw Exception(CAdjustOrderError);
            rows->Edit();
            rows->FieldByName(orderField)->SetAsFloat(it.value());
            rows->Post();
            changed.append(it.key());
        }
        conn->CommitTrans();
    } catch (...) {
        // Any exception rolls back and is rethrown unchanged.
        conn->RollbackTrans();
        throw;
    }
    // Notifications go out only after the commit, so none are sent for orders that were rolled
    // back. Each changed record gets a domain object made for DomainUpdated, which is freed when
    // its unique_ptr goes out of scope.
    for (int key : std::as_const(changed)) {
        const std::unique_ptr<TDomainObject> record = AInfoClass.Create(key, false);
        TDomainNotificationMgr::Sole().DomainUpdated(record.get(), conn);
    }
}
