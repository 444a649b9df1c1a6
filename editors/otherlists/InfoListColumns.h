#pragma once

#include <QtCore/QString>

#include <initializer_list>

class TcxCustomGridTableItem;
class TcxCustomGridTableView;
class TcxGridBand;
class TcxGridTableView;
class TInfoObjectClass;

// One designed column of a record list: its key (the end of its name), the
// field it shows (the key when nullptr), caption, width and whether it
// shows at first.
struct TInfoListColumnDef
{
    const char *Key;
    const char *Field;
    const char *Caption;
    int Width;
    bool Visible;
};

// The designed columns of the record lists of the simple record types.
class TInfoListColumns
{
public:
    TInfoListColumns() = delete;

    // The icon (on the key), attachment-flag and priority columns every
    // list starts with, then ADefs; in a banded view the first three go
    // into ALeadBand and ADefs into ABand. Columns that exist are kept.
    static void CreateLeading(TcxGridTableView *AView, const TInfoObjectClass &AInfoClass,
                              TcxGridBand *ALeadBand = nullptr);
    static void Create(TcxGridTableView *AView, std::initializer_list<TInfoListColumnDef> ADefs,
                       TcxGridBand *ABand = nullptr);
    // The view's column of a key; nullptr when none.
    static TcxCustomGridTableItem *Column(const TcxCustomGridTableView *AView, const QString &AKey);
    // The column shows the field AField.
    static bool ColumnIs(const TcxCustomGridTableItem *AColumn, const char *AField);
    // The column shows its date-time in the short date-time format.
    static void ShowShortDateTime(TcxCustomGridTableItem *AColumn);
    // The column shows the two outgoing-server authentication types by name.
    static void ShowAuthenticationTypes(TcxCustomGridTableItem *AColumn);
    // The short date-time text of a cell's value (empty for none).
    static void ShortDateTimeText(TcxCustomGridTableItem *AItem, int ARecordIndex, QString &AText);
};
