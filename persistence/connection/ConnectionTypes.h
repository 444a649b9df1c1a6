#pragma once

// Kinds of query result a connection hands out.
enum TkwDataSetType {
    dstReader,   // forward, read-only; never written back
    dstOffline,  // changes stay in memory
    dstOnline    // a posted row goes straight to the table named in the query
};

// Which columns GetTableColumns lists.
enum TGetTableColumnsKind {
    gtckAll,
    gtckAllExcludeBlob,
    gtckAllTextColumns,
    gtckAllTextColumnsExcludeMemo
};

// Where a LIKE pattern is evaluated.
enum TConditionPosition {
    cpFilterOfDataSet,  // a filter expression of an in-memory data set
    cpSQLOfDB           // a condition sent to the database
};

enum TSortDirection { sdNone, sdAscending, sdDescending };
