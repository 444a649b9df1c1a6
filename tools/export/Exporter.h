#pragma once

#include "foundation/ProgressEvent.h"
#include "persistence/connection/DataSetSource.h"
#include "platform/core/TObject.h"
#include "shell/infoview/ExportableFieldInfoProvider.h"
#include "tools/export/ExportFieldFormatter.h"
#include "tools/export/ExportFileWriter.h"

#include <memory>

class TExportInfoHelper;
class TField;
class TGridViewSetting;

// Writes every record of a data set through a file writer, one line or
// row per record, the fields of the export list in order, each read by the
// record type's export helper and turned into text by the formatter.
// Progress runs from 0 to the record count; an abort stops the export and
// writes no file. An error (such as a field the data set lacks) ends the
// export: the records written so far are saved and the error reaches the
// caller. The data set's position is restored afterwards.
class TExporter : public TObject
{
public:
    TExporter(int AInfoTypeID, IDataSetSourcePtr ADataSetSource, TGridViewSetting *AGridViewSetting,
              const TExportableFieldInfoDynArray &AExportFields, IExportFileWriterPtr AFileWriter,
              IExportFieldFormatterPtr AFieldFormatter, TOnProgressEvent AOnProgress);
    ~TExporter() override;
    TExporter(const TExporter &) = delete;
    TExporter &operator=(const TExporter &) = delete;

    // Runs the export; true when it ran to its end, false when aborted.
    bool Execute();
    static bool Execute(int AInfoTypeID, IDataSetSourcePtr ADataSetSource, TGridViewSetting *AGridViewSetting,
                        const TExportableFieldInfoDynArray &AExportFields, IExportFileWriterPtr AFileWriter,
                        IExportFieldFormatterPtr AFieldFormatter, TOnProgressEvent AOnProgress);

    const TExportableFieldInfoDynArray &ExportFields() const { return FExportFields; }

private:
    bool DoProgress(int APosition, int AMaxPosition);
    void WriteCurrentRecord();

    IDataSetSourcePtr FDataSetSource;
    TGridViewSetting *FGridViewSetting;
    TExportableFieldInfoDynArray FExportFields;
    IExportFileWriterPtr FFileWriter;
    IExportFieldFormatterPtr FFieldFormatter;
    TOnProgressEvent FOnProgress;
    std::unique_ptr<TExportInfoHelper> FExportInfoHelper;
    QList<TField *> FFields;  // the data-set field of each export field
};
