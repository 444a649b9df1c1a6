#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

class TGridViewSetting;

// A column that the exporter writes: its field, its caption, the grid
// column it comes from (empty for a field outside the grid) and its width.
struct TExportableFieldInfo
{
    QString FieldName;
    QString DisplayName;
    QString ColumnName;
    int Width = 0;

    friend bool operator==(const TExportableFieldInfo &, const TExportableFieldInfo &) = default;
};
using TExportableFieldInfoDynArray = QList<TExportableFieldInfo>;

// What the exporter asks a record list: the columns to write for a layout,
// in the layout's column order.
class IExportableFieldInfoProvider
{
public:
    virtual ~IExportableFieldInfoProvider() = default;
    virtual void GetExportableFieldInfos(TGridViewSetting *AGridViewSetting,
                                         TExportableFieldInfoDynArray &AExportableFieldInfos) = 0;
};
