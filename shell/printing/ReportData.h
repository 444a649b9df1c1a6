#pragma once

#include "platform/core/NullValues.h"

#include <QtCore/QList>
#include <QtCore/QString>

class TDataSource;
class TGridViewSetting;

// Why the report data of the current page is gathered; the Today page tells
// the user when it asks what to report.
enum TReportDataReason { rdrPrint, rdrPrintPreview, rdrExport };

// What the report builder and the export dialog get of the current page.
// The source and the grid setting are the page's or the run's temporaries,
// never owned here.
struct TReportData
{
    int InfoTypeID = NullID;
    QString Title;
    TDataSource *DataSource = nullptr;
    TGridViewSetting *GridViewSetting = nullptr;
    QList<int> SelectedKeys;
    int FolderID = NullID;
};
