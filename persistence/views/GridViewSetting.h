#pragma once

#include "foundation/xml/ISerializableObjectList.h"
#include "foundation/collections/NoRefInterfacedObject.h"
#include "persistence/views/DataSetSortInfo.h"
#include "persistence/views/GridColumnInfo.h"

#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <vector>

// How a record list shows: chosen by the program, as a table, as cards or as a tree.
enum TGridViewType : int { gvtAuto, gvtTable, gvtCard, gvtTree };
// The direction cards are laid out in.
enum TCardLayoutDirection : int { cldHorizontal, cldVertical };

// Orders two columns by their names: negative, zero or positive.
using TCompareGridColumnOrder = std::function<int(const QString &AColumnName1, const QString &AColumnName2)>;

// The stored layout of one record list or grid: its columns (order, width,
// visibility, fixed), the sort, the filter, the column that stretches, the
// view type and the card layout. Kept as XML text (AsString) through the XML
// serializer: the published properties, the sort fields inside the SortInfo
// element and one list item per column, in column order.
class TGridViewSetting : public QObject, public TNoRefInterfacedObject, public ISerializableObjectList
{
    Q_OBJECT
    Q_PROPERTY(TDataSetSortInfo *SortInfo READ SortInfo CONSTANT)
    Q_PROPERTY(QString StretchColumnName READ StretchColumnName WRITE SetStretchColumnName)
    Q_PROPERTY(QString FilterInfo READ FilterInfo WRITE SetFilterInfo)
    Q_PROPERTY(int GridViewType READ GridViewTypeOrd WRITE SetGridViewTypeOrd)
    Q_PROPERTY(int CardLayoutDirection READ CardLayoutDirectionOrd WRITE SetCardLayoutDirectionOrd)
    Q_PROPERTY(int CardWidth READ CardWidth WRITE SetCardWidth)

public:
    // The defaults (SetAsDefault), ADefaultStretchColumnName as the column to
    // stretch, then the stored text AGridViewSetting when it is not empty.
    explicit TGridViewSetting(const QString &ADefaultStretchColumnName = QString(),
                              const QString &AGridViewSetting = QString());
    ~TGridViewSetting() override;
    TGridViewSetting(const TGridViewSetting &) = delete;
    TGridViewSetting &operator=(const TGridViewSetting &) = delete;

    // No columns, view type gvtAuto, horizontal cards of width 200; the sort,
    // the filter and the stretch column are kept.
    void SetAsDefault();

    void ClearColumns();
    // Appends a column and returns it (owned by the setting).
    TGridColumnInfo *AddColumn(const QString &AColumnName, int AWidth, bool AVisible, bool AFixed);
    int ColumnCount() const { return static_cast<int>(FColumns.size()); }
    // EArgumentOutOfRangeException outside 0..ColumnCount-1.
    TGridColumnInfo *GetColumns(int AIndex) const;
    // The first column of that name (letter case ignored), or nullptr; its
    // index in AIndex (-1 when none).
    TGridColumnInfo *FindColumn(const QString &AColumnName) const;
    TGridColumnInfo *FindColumn(const QString &AColumnName, int &AIndex) const;
    // Moves the column to ANewIndex (clamped to the list), the others
    // shifting; nothing for an unknown name or a column not of this setting.
    void SetColumnIndex(const QString &AColumnName, int ANewIndex);
    void SetColumnIndex(TGridColumnInfo *AColumn, int ANewIndex);
    // Orders the columns by ACompareColumnOrder (a stable sort).
    void SortColumn(const TCompareGridColumnOrder &ACompareColumnOrder);

    TDataSetSortInfo *SortInfo() const { return FSortInfo.get(); }
    const QString &StretchColumnName() const { return FStretchColumnName; }
    void SetStretchColumnName(const QString &AValue) { FStretchColumnName = AValue; }
    const QString &FilterInfo() const { return FFilterInfo; }
    void SetFilterInfo(const QString &AValue) { FFilterInfo = AValue; }
    TGridViewType GridViewType() const { return FGridViewType; }
    void SetGridViewType(TGridViewType AValue) { FGridViewType = AValue; }
    TCardLayoutDirection CardLayoutDirection() const { return FCardLayoutDirection; }
    void SetCardLayoutDirection(TCardLayoutDirection AValue) { FCardLayoutDirection = AValue; }
    int CardWidth() const { return FCardWidth; }
    void SetCardWidth(int AValue) { FCardWidth = AValue; }

    // The published form of the enumerations: EConvertError for a value
    // outside them (a stored text with such a value keeps the current one).
    int GridViewTypeOrd() const { return FGridViewType; }
    void SetGridViewTypeOrd(int AValue);
    int CardLayoutDirectionOrd() const { return FCardLayoutDirection; }
    void SetCardLayoutDirectionOrd(int AValue);

    // The setting as XML text; writing fills it from such a text: columns
    // and sort fields are replaced by the stored ones, properties absent
    // from the text keep their values, an unreadable text changes nothing.
    QString AsString();
    void SetAsString(const QString &AValue);

    // ISerializableObjectList: the columns.
    QObject *AddNewItem() override;
    void Clear() override { ClearColumns(); }
    int GetCount() const override { return ColumnCount(); }
    QObject *GetItem(int AIndex) const override { return GetColumns(AIndex); }

private:
    std::vector<std::unique_ptr<TGridColumnInfo>> FColumns;
    std::unique_ptr<TDataSetSortInfo> FSortInfo;
    QString FStretchColumnName;
    QString FFilterInfo;
    TGridViewType FGridViewType = gvtAuto;
    TCardLayoutDirection FCardLayoutDirection = cldHorizontal;
    int FCardWidth = 200;
};
