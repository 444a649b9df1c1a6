#pragma once

#include "platform/core/Variant.h"
#include "shell/infoview/ExportableFieldInfoProvider.h"

#include <QtCore/QList>

#include <memory>

class TGridViewSetting;

// Where the exporter writes: one header, then one record per row, then the
// file. Writers keep everything in memory and touch the disk only in Save.
class IExportFileWriter
{
public:
    virtual ~IExportFileWriter() = default;
    // True for a writer that makes a report (HTML), false for CSV.
    virtual bool IsForReport() const = 0;
    // The layout the export fields come from; a writer may keep it to know
    // which columns are shown.
    virtual void SetGridViewSetting(TGridViewSetting *AGridViewSetting) = 0;
    virtual void WriteHeader(const TExportableFieldInfoDynArray &AExportFields) = 0;
    // One text per export field, in field order.
    virtual void WriteRecord(const QList<Variant> &AValues) = 0;
    // Writes the file, replacing it; a file error reaches the caller.
    virtual void Save() = 0;
};

using IExportFileWriterPtr = std::shared_ptr<IExportFileWriter>;
