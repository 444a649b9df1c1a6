#pragma once

#include "persistence/views/GridViewSetting.h"

#include <QtCore/QString>

class TcxGrid;

// Copies a grid's layout into a stored grid view setting and applies such a
// setting back to the grid. The class operations make a customiser of the
// class asked for on the grid, run the operation and free it again.
class TGridViewCustomizer
{
public:
    explicit TGridViewCustomizer(TcxGrid *AGrid) : FGrid(AGrid) {}
    virtual ~TGridViewCustomizer() = default;
    TGridViewCustomizer(const TGridViewCustomizer &) = delete;
    TGridViewCustomizer &operator=(const TGridViewCustomizer &) = delete;

    TcxGrid *Grid() const { return FGrid; }

    virtual QString GetColumnCaptionByColumnName(const QString &AColumnName) const = 0;
    virtual QString GetFieldNameByColumnName(const QString &AColumnName) const = 0;
    virtual bool AllowSortByColumn(const QString &AColumnName) const = 0;
    virtual void AutoSetStretchColumnWidth(const QString &AColumnName) = 0;
    virtual void LoadFromGrid(TGridViewSetting &AGridViewSetting) = 0;
    virtual void ApplyToGrid(const TGridViewSetting &AGridViewSetting) = 0;

    // The XML text of a fresh setting loaded from the grid.
    template <typename TCustomizerClass>
    static QString GetGridViewSetting(TcxGrid *AGrid)
    {
        TGridViewSetting setting;
        TCustomizerClass(AGrid).LoadFromGrid(setting);
        return setting.AsString();
    }
    template <typename TCustomizerClass>
    static void LoadFromGrid(TcxGrid *AGrid, TGridViewSetting &AGridViewSetting)
    {
        TCustomizerClass(AGrid).LoadFromGrid(AGridViewSetting);
    }
    template <typename TCustomizerClass>
    static void ApplyToGrid(TcxGrid *AGrid, const TGridViewSetting &AGridViewSetting)
    {
        TCustomizerClass(AGrid).ApplyToGrid(AGridViewSetting);
    }

private:
    TcxGrid *FGrid;
};
