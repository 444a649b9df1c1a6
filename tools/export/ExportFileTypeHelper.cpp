/*
 * Implements the two format helpers as function-local static objects. Each helper builds its save
 * dialog through TDialogFactory and a writer for the path in edtExportToFile. The HTML writer also
 * receives the report template file, the form's HtmlTitle and the include-comment choice.
 */
#include "tools/export/ExportFileTypeHelper.h"

#include "foundation/app/AppInfo.h"
#include "tools/export/CSVFileWriter.h"
#include "tools/export/ExportForm.h"
#include "tools/export/HtmlFileWriter.h"
#include "ui/dialogs/DialogFactory.h"
#include "ui/dialogs/KwSaveDialog.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>

const TExportCSVFileTypeHelper &TExportCSVFileTypeHelper::Sole()
{
    // Created on the first call and kept for the rest of the program.
    static const TExportCSVFileTypeHelper helper;
    return helper;
}

std::unique_ptr<TkwSaveDialog> TExportCSVFileTypeHelper::CreateSaveDialog(QObject *AOwner,
                                                                          const QString &AInitialDir) const
{
    return TDialogFactory::CreateSaveCSVFileDialog(AOwner, AInitialDir);
}

IExportFileWriterPtr TExportCSVFileTypeHelper::CreateFileWriter(TExportForm *AExportForm) const
{
    // The path is read from the edit when the writer is made; later edits do not reach this
    // writer.
    return std::make_shared<TCSVFileWriter>(AExportForm->edtExportToFile->text());
}

const TExportHtmlFileTypeHelper &TExportHtmlFileTypeHelper::Sole()
{
    static const TExportHtmlFileTypeHelper helper;
    return helper;
}

std::unique_ptr<TkwSaveDialog> TExportHtmlFileTypeHelper::CreateSaveDialog(QObject *AOwner,
                                                                           const QString &AInitialDir) const
{
    return TDialogFactory::CreateSaveHtmlFileDialog(AOwner, AInitialDir);
}

IExportFileWriterPtr TExportHtmlFileTypeHelper::CreateFileWriter(TExportForm *AExportForm) const
{
    // The comment is included only when the box is both visible and checked. A box left checked
    // but hidden by rbExportToCSVClick (CSV, or a type without a comment field) is ignored.
    return std::make_shared<THtmlFileWriter>(AExportForm->edtExportToFile->text(), TAppInfo::ReportTemplateFile(),
                                             AExportForm->HtmlTitle(),
                                             !AExportForm->cbIncludeComment->isHidden()
                                                 && AExportForm->cbIncludeComment->isChecked());
}
