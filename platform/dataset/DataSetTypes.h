#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>

// The states of a data set.
enum class TDataSetState {
    dsInactive,   // closed
    dsBrowse,     // open, no pending change
    dsEdit,       // the current row is being changed
    dsInsert,     // a new row is being filled
    dsFilter      // an OnFilterRecord handler is running: fields show the candidate row
};

// A position in a data set: stays valid while its row exists, whatever is
// sorted, filtered, inserted or deleted meanwhile. Empty = no position.
using TBookmark = QByteArray;

// Options of Locate and Lookup.
enum TLocateOption {
    loCaseInsensitive = 1,   // texts compare without regard to case
    loPartialKey = 2         // a text matches when it starts with the value searched for
};
using TLocateOptions = int;

// One key of an in-memory sort.
struct TSortField
{
    QString FieldName;
    bool Descending = false;
    bool CaseInsensitive = true;   // texts only; texts always compare by the locale's collation

    friend bool operator==(const TSortField &, const TSortField &) = default;
};
using TSortFields = QList<TSortField>;

// What a provider hook is told about a row that is about to be written.
enum class TRowChangeKind { rckInsert, rckUpdate, rckDelete };

struct TDataSetRowChange
{
    TRowChangeKind Kind = TRowChangeKind::rckUpdate;
    // Insert: the fields that are not null. Update: the fields whose value
    // differs from the stored row. Delete: empty. Indexes in field order.
    QList<int> ChangedFields;
};
