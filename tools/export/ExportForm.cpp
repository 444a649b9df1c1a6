/*
 * Runs a two-step export through TExportStepHelper objects: ShowStep switches the stacked panel
 * and runs the step's InitStep, and Next first asks the step's CheckData. The range controller,
 * built from the five range buttons, supplies the layout and the data set. FillExportingStep
 * stores that data set, and actStartExportExecute hands it to TExporter through RunExport with a
 * writer from FileTypeHelper and a TExportFieldFormatter. FExporting and FExported gate every
 * command: while exporting, Cancel and Escape only ask to abort, and ExportProgress passes that
 * answer back. After success, Cancel becomes Close and closing accepts the dialog.
 */
#include "tools/export/ExportForm.h"

#include "foundation/files/FileUtils.h"
#include "foundation/dialogs/MsgBoxUtils.h"
#include "foundation/system/ShellUtils.h"
#include "foundation/text/StrUtils.h"
#include "foundation/widgets/UIUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/core/Exception.h"
#include "platform/core/Format.h"
#include "records/core/InfoObject.h"
#include "records/types/InfoTypeMgr.h"
#include "tools/export/ExportFieldFormatter.h"
#include "tools/export/ExportFileTypeHelper.h"
#include "tools/export/ExportStepHelper.h"
#include "tools/export/ExportableFieldInfoProvider.h"
#include "tools/export/Exporter.h"
#include "tools/export/InfoRecordRangeSelectionController.h"
#include "ui/KwCreateForm.h"
#include "ui/dialogs/KwSaveDialog.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>

#include <exception>

namespace {

// Messages of the program's Exception keep their text; any other standard exception uses what()
// read in the local 8-bit encoding.
QString ExportFormErrorText(const std::exception &AError)
{
    if (const auto *error = dynamic_cast<const Exception *>(&AError))
        return error->Message();
    return QString::fromLocal8Bit(AError.what());
}

} // namespace

TExportForm::TExportForm(QWidget *AOwner, int AInfoTypeID, const QString &ATitle, int ACurrFolderID,
                         TDataSource *ADataSetOfCurrView, TGridViewSetting *AGridViewSettingOfCurrView,
                         const QList<int> &ASelectedRecordIDs)
    : TkwBaseForm(AOwner), FInfoClass(TInfoTypeMgr::Sole()->GetInfoClass(AInfoTypeID)), FTitle(ATitle)
{
    // Fallback title for when AInfoTypeID gives no info class.
    setWindowTitle(QStringLiteral("Export"));
    CreateControls();
    // Must follow CreateControls, because the controller takes the range buttons, which are null
    // until then.
    FInfoRecordRangeSelectionController = std::make_unique<TInfoRecordRangeSelectionController>(
        rbExportCurrentView, rbExportSelectedRecords, rbExportCurrentFolder, rbExportCurrentFolderAndSubFolders,
        rbExportAllInfo, AInfoTypeID, ACurrFolderID, ADataSetOfCurrView, AGridViewSettingOfCurrView,
        ASelectedRecordIDs);
    // Saved so SetExportingControls can put the prompt back after the success text has replaced
    // it.
    FExportingPrompt = lblExportingPrompt->text();

    connect(actBrowseFile, &QAction::triggered, this, &TExportForm::actBrowseFileExecute);
    connect(actPrevStep, &QAction::triggered, this, &TExportForm::actPrevStepExecute);
    connect(actNextStep, &QAction::triggered, this, &TExportForm::actNextStepExecute);
    connect(actStartExport, &QAction::triggered, this, &TExportForm::actStartExportExecute);
    connect(actCancel, &QAction::triggered, this, &TExportForm::actCancelExecute);
    connect(actClose, &QAction::triggered, this, &TExportForm::actCloseExecute);
    connect(rbExportToCSV, &QRadioButton::clicked, this, &TExportForm::rbExportToCSVClick);
    // Both format buttons share one handler, which reads which button is checked.
    connect(rbExportToHtml, &QRadioButton::clicked, this, &TExportForm::rbExportToCSVClick);

    if (FInfoClass)
        setWindowTitle(Format(TVxRSStore::Sole()->ExportInfoCaptionFmt(), {FInfoClass->InfoTypePluralName()}));
    // Opens on step 1 and runs its InitStep.
    ShowStep(esGeneral);
}

TExportForm::~TExportForm() = default;

bool TExportForm::Execute(int AInfoTypeID, const QString &ATitle, int ACurrFolderID, TDataSource *ADataSetOfCurrView,
                          TGridViewSetting *AGridViewSettingOfCurrView, const QList<int> &ASelectedRecordIDs,
                          QWidget *AOwner)
{
    QWidget *owner = TUIUtils::GetOwner(AOwner, aoActiveForm);
    // The form is deleted when Execute returns, after the modal loop ends.
    std::unique_ptr<TExportForm> form(CreateForm<TExportForm>(owner, AInfoTypeID, ATitle, ACurrFolderID,
                                                              ADataSetOfCurrView, AGridViewSettingOfCurrView,
                                                              ASelectedRecordIDs));
    // Only the done(Accepted) paths, reached after a finished export, return true.
    return form->ShowModal() == QDialog::Accepted;
}

void TExportForm::AfterConstruction()
{
    TkwBaseForm::AfterConstruction();
    SetStepTitleAndValueFonts();
    if (FInfoClass)
        setWindowTitle(Format(TVxRSStore::Sole()->ExportInfoCaptionFmt(), {FInfoClass->InfoTypePluralName()}));
    // Title and prompt are read again once base construction has run; this later prompt is the one
    // SetExportingControls restores.
    FExportingPrompt = lblExportingPrompt->text();
}

const TExportFileTypeHelper &TExportForm::FileTypeHelper() const
{
    // CSV whenever the HTML button is not checked.
    if (rbExportToHtml->isChecked())
        return TExportHtmlFileTypeHelper::Sole();
    return TExportCSVFileTypeHelper::Sole();
}

QString TExportForm::HtmlTitle() const
{
    // A given title wins. With no info class, FTitle is returned even when empty.
    if (!FTitle.isEmpty() || !FInfoClass)
        return FTitle;
    const int count = FToBeExportedDataSet && FToBeExportedDataSet->DataSet()
                          ? FToBeExportedDataSet->DataSet()->RecordCount()
                          : 0;
    // Example: 0 or 1 record gives the singular name, and 2 or more the plural.
    return count < 2 ? FInfoClass->InfoTypeName() : FInfoClass->InfoTypePluralName();
}

// --- step 1 ------------------------------------------------------------------------------

void TExportForm::rbExportToCSVClick()
{
    // A format change drops the chosen path, which was picked through the other format's save
    // dialog.
    edtExportToFile->clear();
    const bool html = rbExportToHtml->isChecked();
    // The comment box shows only for HTML and a type with a plain-text comment field.
    cbIncludeComment->setVisible(html && FInfoClass && !FInfoClass->GetCommentPlainTextFieldName().isEmpty());
}

void TExportForm::actBrowseFileExecute()
{
    if (FExporting || FExported)
        return;
    const QString current = edtExportToFile->text();
    // The dialog opens in the folder of the current path; with no path it gets an empty folder.
    const QString folder = current.isEmpty() ? QString() : QFileInfo(current).absolutePath();
    const std::unique_ptr<TkwSaveDialog> dialog = FileTypeHelper().CreateSaveDialog(this, folder);
    if (!dialog->Execute())
        return;
    // Kept as an absolute path for the step 2 label and the write probe.
    edtExportToFile->setText(QFileInfo(dialog->FileName()).absoluteFilePath());
    btnNextStep->setFocus();
}

// --- steps -------------------------------------------------------------------------------

void TExportForm::ShowStep(TExportStep AStep)
{
    // The panel and buttons change before InitStep, so a failing init shows its warning over the
    // new step.
    const TExportStepHelper &helper = TExportStepHelper::GetStepHelper(AStep);
    stkSteps->setCurrentWidget(helper.GetStepPanel(this));
    FCurrStep = AStep;
    UpdateButtons();
    QString error;
    try {
        helper.InitStep(this);
    } catch (const std::exception &AError) {
        error = ExportFormErrorText(AError);
    }
    if (!error.isEmpty()) {
        TMsgBoxUtils::ShowWarning(error, this);
        // A failure on step 2 goes back to step 1. A failure on step 1 only warns, so the
        // recursion stops there.
        if (AStep != esGeneral)
            ShowStep(esGeneral);
        return;
    }
    // Focus goes to Browse while no file is chosen, otherwise to Next; on step 2 it goes to Start.
    if (AStep == esGeneral) {
        if (edtExportToFile->text().isEmpty())
            btnBrowseFile->setFocus();
        else
            btnNextStep->setFocus();
    } else {
        btnStartExport->setFocus();
    }
}

void TExportForm::FillExportingStep()
{
    // Released first, so a throwing range read leaves no stale set, and actStartExportExecute then
    // refuses to run.
    FToBeExportedDataSet.reset();
    lblExportToFileName->setText(QFileInfo(edtExportToFile->text()).fileName());
    lblExportDataFromDescription->setText(
        TStrUtils::StripHotkey(FInfoRecordRangeSelectionController->GetSelectedRecordRangeDescription()));
    lblRecordCount->clear();
    FToBeExportedDataSet = FInfoRecordRangeSelectionController->GetSelectedRecordRangeDataSet();
    // A missing holder or data set counts as 0 records.
    const int count = FToBeExportedDataSet && FToBeExportedDataSet->DataSet()
                          ? FToBeExportedDataSet->DataSet()->RecordCount()
                          : 0;
    lblRecordCount->setText(QString::number(count));
}

void TExportForm::UpdateButtons()
{
    // During or after an export, every step command and the view-after-done box are off.
    const bool choosing = !FExporting && !FExported;
    actPrevStep->setEnabled(choosing && FCurrStep == esExporting);
    actNextStep->setEnabled(choosing && FCurrStep == esGeneral);
    actStartExport->setEnabled(choosing && FCurrStep == esExporting);
    cbViewExportedFileAfterDone->setEnabled(choosing);
    // Default button: Cancel after an export, Start on step 2, Next on step 1; the loop clears the
    // flag on the others.
    QPushButton *defaultButton = FExported                   ? btnCancel
                                 : FCurrStep == esExporting ? btnStartExport
                                                            : btnNextStep;
    for (QPushButton *button : {btnPrevStep, btnNextStep, btnStartExport, btnCancel})
        button->setDefault(button == defaultButton);
}

void TExportForm::actPrevStepExecute()
{
    // These guards repeat the enable rules, so a direct call on the wrong step does nothing.
    if (actPrevStep->isEnabled() && FCurrStep == esExporting)
        ShowStep(esGeneral);
}

void TExportForm::actNextStepExecute()
{
    if (!actNextStep->isEnabled() || FCurrStep != esGeneral)
        return;
    // A refusal from step 1's CheckData keeps the form on step 1.
    if (!TExportStepHelper::GetStepHelper(FCurrStep).CheckData(this))
        return;
    ShowStep(esExporting);
}

// --- exporting ---------------------------------------------------------------------------

void TExportForm::SetExportingControls(bool AExporting)
{
    FExporting = AExporting;
    lblExportingPrompt->setText(FExportingPrompt);
    lblExportingPrompt->setVisible(AExporting);
    pbProgress->setVisible(AExporting);
    if (AExporting) {
        // The bar shows 0 of 1 until the first progress report sets the real maximum.
        pbProgress->setRange(0, 1);
        pbProgress->setValue(0);
    }
    UpdateButtons();
}

QString TExportForm::RunExport(bool &AAborted)
{
    AAborted = false;
    try {
        TGridViewSetting *layout = FInfoRecordRangeSelectionController->GetGridViewSetting();
        TExportableFieldInfoDynArray fields;
        // The layout decides which fields are exported, and in what order.
        TExportableFieldInfoProvider(FInfoClass->InfoTypeID()).GetExportableFieldInfos(layout, fields);
        IExportFileWriterPtr writer = FileTypeHelper().CreateFileWriter(this);
        // A CSV file reads back the same whatever the user's date format.
        auto formatter = std::make_shared<TExportFieldFormatter>(FInfoClass->GetTableName(), !writer->IsForReport());
        // A false result from TExporter::Execute counts as an abort by the user.
        AAborted = !TExporter::Execute(FInfoClass->InfoTypeID(), FToBeExportedDataSet, layout, fields, writer,
                                       formatter, [this](TObject *ASender, int APosition, int AMax, bool &AAbort) {
                                           ExportProgress(ASender, APosition, AMax, AAbort);
                                       });
    } catch (const std::exception &AError) {
        // On an error AAborted keeps its last value; the caller tests the error first.
        return ExportFormErrorText(AError);
    }
    return QString();
}

void TExportForm::actStartExportExecute()
{
    if (FExporting || FExported || FCurrStep != esExporting || !FInfoClass || !FToBeExportedDataSet)
        return;
    const QString file = edtExportToFile->text();
    // The probe creates a missing file; an export that does not finish
    // leaves none behind.
    const bool existed = QFileInfo::exists(file);
    // A file another program holds open is refused with a message before anything is written.
    if (!TFileUtils::CanWriteFile(file)) {
        TMsgBoxUtils::ShowInfo(Format(TVxRSStore::Sole()->CannotReplaceOpenedFileFmt(), {file}), this);
        return;
    }
    if (!existed)
        QFile::remove(file);

    FAbortExporting = false;
    SetExportingControls(true);
    // Invalidated so the first progress report repaints whatever the interval.
    FProgressRepaint.invalidate();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool aborted = false;
    const QString error = RunExport(aborted);
    // Cursor and controls are restored before any message, on error and on success alike.
    QApplication::restoreOverrideCursor();
    SetExportingControls(false);

    if (!error.isEmpty()) {
        TMsgBoxUtils::ShowWarning(error, this);
        // An error returns to step 1, which runs its InitStep again.
        ShowStep(esGeneral);
        return;
    }
    if (aborted) {
        // A confirmed abort closes the dialog as rejected, so Execute returns false.
        done(QDialog::Rejected);
        return;
    }
    FExported = true;
    const int count = FToBeExportedDataSet->DataSet() ? FToBeExportedDataSet->DataSet()->RecordCount() : 0;
    lblExportingPrompt->setText(Format(TVxRSStore::Sole()->ExportSuccessPromptFmt(), {count}));
    lblExportingPrompt->show();
    pbProgress->show();
    pbProgress->setRange(0, 1);
    pbProgress->setValue(1);
    // From now on the Cancel button runs Close, which accepts the dialog.
    SetButtonAction(btnCancel, actClose);
    UpdateButtons();
    btnCancel->setFocus();
    if (cbViewExportedFileAfterDone->isChecked())
        TShellUtils::OpenFileOrTell(file, this);
}

void TExportForm::ExportProgress(TObject * /*ASender*/, int APosition, int AMaxPosition, bool &AAbort)
{
    // With the 40 ms interval, reports 1 to 99 of 100 arriving every few ms repaint at most every
    // 40 ms, while 0 and 100 always repaint. A maximum of 0 shows a full bar, 1 of 1.
    const bool edge = APosition <= 0 || APosition >= AMaxPosition;
    if (edge || !FProgressRepaint.isValid() || FProgressRepaint.elapsed() >= CProgressRepaintInterval) {
        pbProgress->setMaximum(AMaxPosition > 0 ? AMaxPosition : 1);
        pbProgress->setValue(AMaxPosition > 0 ? APosition : 1);
        // Lets a Cancel click or Escape reach actCancelExecute or reject during the export and set
        // FAbortExporting.
        QCoreApplication::processEvents();
        FProgressRepaint.start();
    }
    // The abort flag is returned on every call, even when the bar is not repainted.
    AAbort = FAbortExporting;
}

void TExportForm::QueryAbortExport()
{
    // Once an abort is confirmed, further Cancel presses do not ask again.
    if (FAbortExporting)
        return;
    // Normal cursor for the question; the wait cursor comes back afterwards.
    QApplication::restoreOverrideCursor();
    const bool abort = TMsgBoxUtils::ShowYesNo(TVxRSStore::Sole()->QueryAbortExport(), mbrYes, this);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (abort)
        FAbortExporting = true;
}

void TExportForm::actCancelExecute()
{
    if (FExporting) {
        QueryAbortExport();
        return;
    }
    // Cancel after a finished export accepts, as Close does.
    done(FExported ? QDialog::Accepted : QDialog::Rejected);
}

void TExportForm::actCloseExecute()
{
    // Close does nothing while the export runs.
    if (!FExporting)
        done(QDialog::Accepted);
}

void TExportForm::reject()
{
    if (FExporting) {
        QueryAbortExport();
        return;
    }
    if (FExported) {
        done(QDialog::Accepted);
        return;
    }
    // Before any export, the base class rejects as usual.
    TkwBaseForm::reject();
}
