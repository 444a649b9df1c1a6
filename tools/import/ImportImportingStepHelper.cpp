/*
 * Shows on the form's importing panel the chosen file's name without its folder, the target
 * folder's caption and the record count of the form's data provider.
 */
#include "tools/import/ImportImportingStepHelper.h"

#include "tools/import/ImportDataProvider.h"
#include "tools/import/ImportForm.h"

#include <QtCore/QFileInfo>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

QWidget *TImportImportingStepHelper::GetStepPanel(TImportForm *AImportForm) const
{
    return AImportForm->pnlImportingStep;
}

void TImportImportingStepHelper::InitStep(TImportForm *AImportForm) const
{
    AImportForm->lblImportingFileName->setText(QFileInfo(AImportForm->edtImportFile->text()).fileName());
    AImportForm->lblImportToFolderName->setText(AImportForm->SelectedFolderCaption());
    const std::shared_ptr<IImportDataProvider> &rows = AImportForm->DataProvider();
    // A form without a data provider shows a count of 0 instead of failing.
    AImportForm->lblRecordCount->setText(QString::number(rows ? rows->GetRecordCount() : 0));
}
