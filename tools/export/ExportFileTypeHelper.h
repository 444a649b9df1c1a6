#pragma once

#include "tools/export/ExportFileWriter.h"

#include <QtCore/QString>

#include <memory>

class QObject;
class TExportForm;
class TkwSaveDialog;

// What the export dialog needs of one kind of export file: the dialog that
// names such a file and the writer of it. One sole object per kind, chosen
// by the checked format button.
class TExportFileTypeHelper
{
public:
    virtual ~TExportFileTypeHelper() = default;

    virtual std::unique_ptr<TkwSaveDialog> CreateSaveDialog(QObject *AOwner, const QString &AInitialDir) const = 0;
    // A writer of the dialog's chosen path with the dialog's options.
    virtual IExportFileWriterPtr CreateFileWriter(TExportForm *AExportForm) const = 0;
};

// CSV files (TCSVFileWriter).
class TExportCSVFileTypeHelper final : public TExportFileTypeHelper
{
public:
    static const TExportCSVFileTypeHelper &Sole();
    std::unique_ptr<TkwSaveDialog> CreateSaveDialog(QObject *AOwner, const QString &AInitialDir) const override;
    IExportFileWriterPtr CreateFileWriter(TExportForm *AExportForm) const override;
};

// HTML files (THtmlFileWriter on the report template beside the program).
class TExportHtmlFileTypeHelper final : public TExportFileTypeHelper
{
public:
    static const TExportHtmlFileTypeHelper &Sole();
    std::unique_ptr<TkwSaveDialog> CreateSaveDialog(QObject *AOwner, const QString &AInitialDir) const override;
    IExportFileWriterPtr CreateFileWriter(TExportForm *AExportForm) const override;
};
