/*
 * Runs the report dialog in two phases. OK disables the range options and writes the chosen
 * records through TExporter into FHtmlFile. The print system is then asked to load that file, and
 * the dialog closes when its ready event arrives. FBuildingReport covers both phases,
 * FWaitingForPage only the second, and FAbortBuildingReport records a confirmed cancel. The first
 * half of the progress bar tracks the export and the second half the page load. Cancel, Escape and
 * the close box all go through btnCancelClick, and after an export error the options return as
 * they were.
 */
#include "tools/export/ReportBuilderForm.h"

#include "foundation/app/AppInfo.h"
#include "foundation/dialogs/MsgBoxUtils.h"
#include "foundation/widgets/UIUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/core/Exception.h"
#include "platform/core/Format.h"
#include "platform/dataset/DataSet.h"
#include "records/core/InfoObject.h"
#include "records/types/InfoTypeMgr.h"
#include "shell/ToolsServices.h"
#include "tools/export/ExportableFieldInfoProvider.h"
#include "tools/export/Exporter.h"
#include "tools/export/ExportFieldFormatter.h"
#include "tools/export/HtmlFileWriter.h"
#include "tools/export/InfoRecordRangeSelectionController.h"
#include "ui/KwCreateForm.h"

#include <QtCore/QScopeGuard>
#include <QtGui/QCloseEvent>
#include <QtGui/QCursor>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>

#include <cmath>
#include <exception>

namespace {

QString ReportBuilderErrorText(const std::exception &AError)
{
    // The messages of the application's own exceptions are used as they are; other standard
    // exceptions are shown through what(), decoded as local 8-bit text.
    if (const auto *error = dynamic_cast<const Exception *>(&AError))
        return error->Message();
    return QString::fromLocal8Bit(AError.what());
}

} // namespace

TReportBuilderForm::TReportBuilderForm(QWidget *AOwner, IHtmlPrintSystem *APrintSystem, int AInfoTypeID,
                                       const QString &ATitle, int ACurrFolderID, TDataSource *ADataSetOfCurrView,
                                       TGridViewSetting *AGridViewSettingOfCurrView,
                                       const QList<int> &ASelectedRecordIDs)
    : TkwBaseForm(AOwner), FPrintSystem(APrintSystem), FInfoClass(TInfoTypeMgr::Sole()->GetInfoClass(AInfoTypeID)),
      FTitle(ATitle)
{
    if (!FInfoClass)
        throw Exception(QStringLiteral("Unknown record type %1").arg(AInfoTypeID));
    setWindowTitle(QStringLiteral("Report"));
    // The controls must exist before the controller at the end is handed their buttons.
    CreateControls();
    // The path depends only on the record type, so every report of a type uses the same file.
    FHtmlFile = TAppInfo::ReportFilesPath() + ReportFileName(FInfoClass->InfoTypePluralName());
    if (FPrintSystem) {
        // These listeners are removed in the destructor with equal event objects, so no event
        // reaches a destroyed form.
        FPrintSystem->AddOnReadyListener(THtmlPrintSystemReadyEvent(this, &TReportBuilderForm::PrintSystemReady));
        FPrintSystem->AddOnProgressChangeListener(
            THtmlPrintSystemProgressChange(this, &TReportBuilderForm::PrintSystemProgressChange));
    }
    // The controller also sets the all-records caption and checks the default option.
    FInfoRecordRangeSelectionController = std::make_unique<TInfoRecordRangeSelectionController>(
        rbPrintCurrentView, rbPrintSelectedRecords, rbPrintCurrentFolder, rbPrintCurrentFolderAndSubFolders,
        rbPrintAllInfo, AInfoTypeID, ACurrFolderID, ADataSetOfCurrView, AGridViewSettingOfCurrView,
        ASelectedRecordIDs);
}

TReportBuilderForm::~TReportBuilderForm()
{
    // Listeners go first, so the print system stops calling into the form before anything else is
    // torn down.
    if (FPrintSystem) {
        FPrintSystem->RemoveOnReadyListener(THtmlPrintSystemReadyEvent(this, &TReportBuilderForm::PrintSystemReady));
        FPrintSystem->RemoveOnProgressChangeListener(
            THtmlPrintSystemProgressChange(this, &TReportBuilderForm::PrintSystemProgressChange));
    }
    // The controller and its cached range are released before the rest of the form.
    FInfoRecordRangeSelectionController.reset();
}

QString TReportBuilderForm::Execute(IHtmlPrintSystem *APrintSystem, int AInfoTypeID, const QString &ATitle,
                                    int ACurrFolderID, TDataSource *ADataSetOfCurrView,
                                    TGridViewSetting *AGridViewSettingOfCurrView,
                                    const QList<int> &ASelectedRecordIDs, QWidget *AOwner)
{
    QWidget *owner = TUIUtils::GetOwner(AOwner, aoActiveForm);
    // The form is owned here and deleted on return, so the file path is copied out before that.
    std::unique_ptr<TReportBuilderForm> form(CreateForm<TReportBuilderForm>(
        owner, APrintSystem, AInfoTypeID, ATitle, ACurrFolderID, ADataSetOfCurrView, AGridViewSettingOfCurrView,
        ASelectedRecordIDs));
    // Any result other than Accepted, such as a cancel, gives an empty string.
    if (form->ShowModal() != QDialog::Accepted)
        return QString();
    return form->HtmlFile();
}

QString TReportBuilderForm::ReportFileName(const QString &APluralName)
{
    // Example: "Notes/Tasks" gives "Notes_Tasks.htm".
    QString name = APluralName;
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    name.replace(QChar(u'\0'), QLatin1Char('_'));
    return name + QStringLiteral(".htm");
}

void TReportBuilderForm::CreateControls()
{
    auto *layout = new QVBoxLayout(this);
    pcReport = new QTabWidget(this);
    pcReport->setObjectName(QStringLiteral("pcReport"));
    tsReport = new QWidget(pcReport);
    tsReport->setObjectName(QStringLiteral("tsReport"));
    pcReport->addTab(tsReport, QStringLiteral("Report"));
    auto *page = new QVBoxLayout(tsReport);
    auto *label = new QLabel(QStringLiteral("Print range:"), tsReport);
    label->setObjectName(QStringLiteral("lblPrintRange"));
    lblPrintRange = label;
    page->addWidget(label);
    // Each option sits in its own row, indented by 16 pixels under the label.
    const auto makeOption = [this, page](const char *AName, const QString &AText) {
        auto *button = new QRadioButton(AText, tsReport);
        button->setObjectName(QString::fromLatin1(AName));
        auto *row = new QHBoxLayout;
        row->addSpacing(16);
        row->addWidget(button);
        page->addLayout(row);
        return button;
    };
    // Creation order is the visual order and the order used by RangeOptions; the controller takes
    // the buttons by role, not by position.
    rbPrintCurrentFolder = makeOption("rbPrintCurrentFolder", QStringLiteral("All records in current &group"));
    rbPrintCurrentView = makeOption("rbPrintCurrentView", QStringLiteral("All records in current &view"));
    rbPrintCurrentFolderAndSubFolders = makeOption("rbPrintCurrentFolderAndSubFolders",
                                                   QStringLiteral("All records in current group and all s&ub groups"));
    // This caption is replaced by the controller and again by UpdateCaptions.
    rbPrintAllInfo = makeOption("rbPrintAllInfo", QStringLiteral("&All Records"));
    rbPrintSelectedRecords = makeOption("rbPrintSelectedRecords", QStringLiteral("&Selected records in current view"));
    page->addStretch(1);
    layout->addWidget(pcReport, 1);

    pbProgress = new QProgressBar(this);
    pbProgress->setObjectName(QStringLiteral("pbProgress"));
    pbProgress->setRange(0, 100);
    pbProgress->setValue(0);
    pbProgress->setTextVisible(false);
    // Hidden until OK; EndBuilding hides it again.
    pbProgress->hide();
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(pbProgress, 1);
    buttons->addStretch();
    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
    resize(380, 260);
}

void TReportBuilderForm::AfterConstruction()
{
    TkwBaseForm::AfterConstruction();
    // Captions are set from the record class once the base construction has run.
    UpdateCaptions();
}

void TReportBuilderForm::UpdateCaptions()
{
    setWindowTitle(Format(TVxRSStore::Sole()->BuildInfoReportCaptionFmt(), {FInfoClass->InfoTypeName()}));
    pcReport->setTabText(0, FInfoClass->InfoTypePluralName());
    rbPrintAllInfo->setText(TInfoRecordRangeSelectionController::AllInfoOptionCaption(FInfoClass->TitleOfAll()));
}

void TReportBuilderForm::btnOkClick()
{
    // Progress callbacks process events, so a second OK click can arrive while a build runs.
    if (FBuildingReport)
        return;
    FBuildingReport = true;
    FAbortBuildingReport = false;
    // Enabled states are saved in RangeOptions order before DisableAllOptions turns them off, so
    // EndBuilding can restore them.
    FOptionsEnabled.clear();
    for (QRadioButton *option : RangeOptions())
        FOptionsEnabled << option->isEnabled();
    FInfoRecordRangeSelectionController->DisableAllOptions();
    pbProgress->setValue(0);
    pbProgress->show();
    btnOk->setEnabled(false);
    try {
        BuildReport();
    } catch (const std::exception &AError) {
        // Back to the range choice: the user may try again or close.
        EndBuilding();
        TMsgBoxUtils::ShowWarning(ReportBuilderErrorText(AError), this);
        return;
    }
    // A cancel confirmed during the export: BuildReport wrote the file but skipped loading it, so
    // the dialog closes here.
    if (FAbortBuildingReport) {
        FBuildingReport = false;
        done(QDialog::Rejected);
        return;
    }
    // The dialog closes when the print system reports the page ready.
}

void TReportBuilderForm::BuildReport()
{
    {
        // The wait cursor is scoped to the export and restored even if it raises, before the page
        // is loaded.
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        auto restoreCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        // The range is built here; GetGridViewSetting then reuses it instead of querying again.
        IDataSetSourcePtr records = FInfoRecordRangeSelectionController->GetSelectedRecordRangeDataSet();
        TGridViewSetting *layout = FInfoRecordRangeSelectionController->GetGridViewSetting();
        TExportableFieldInfoDynArray fields;
        TExportableFieldInfoProvider(FInfoClass->InfoTypeID()).GetExportableFieldInfos(layout, fields);
        QString title = FTitle;
        if (title.isEmpty()) {
            const int count = records && records->DataSet() ? records->DataSet()->RecordCount() : 0;
            // With no title given, the name is singular for zero or one record and plural from two
            // records up.
            title = count < 2 ? FInfoClass->InfoTypeName() : FInfoClass->InfoTypePluralName();
        }
        auto writer = std::make_shared<THtmlFileWriter>(FHtmlFile, TAppInfo::ReportTemplateFile(), title, false);
        auto formatter = std::make_shared<TExportFieldFormatter>(FInfoClass->GetTableName());
        TExporter::Execute(FInfoClass->InfoTypeID(), records, layout, fields, writer, formatter,
                           [this](TObject *ASender, int APosition, int AMaxPosition, bool &AAbort) {
                               ReportProgress(ASender, APosition, AMaxPosition, AAbort);
                           });
    }
    // A cancel confirmed while writing leaves the file written but not loaded.
    if (FAbortBuildingReport)
        return;
    // This is set before Navigate, so a ready event raised during Navigate is not ignored.
    FWaitingForPage = true;
    if (FPrintSystem)
        FPrintSystem->Navigate(FHtmlFile);
}

void TReportBuilderForm::EndBuilding()
{
    FBuildingReport = false;
    FWaitingForPage = false;
    pbProgress->hide();
    btnOk->setEnabled(true);
    // The options come back as they were before OK.
    const QList<QRadioButton *> options = RangeOptions();
    // The loop is bounded by both lists, so a short saved list restores only what it holds.
    for (int i = 0; i < options.size() && i < FOptionsEnabled.size(); ++i)
        options[i]->setEnabled(FOptionsEnabled[i]);
}

QList<QRadioButton *> TReportBuilderForm::RangeOptions() const
{
    return {rbPrintCurrentFolder, rbPrintCurrentView, rbPrintCurrentFolderAndSubFolders, rbPrintAllInfo,
            rbPrintSelectedRecords};
}

void TReportBuilderForm::ReportProgress(TObject *, int APosition, int AMaxPosition, bool &)
{
    // The exporter's abort flag stays alone: a confirmed cancel only keeps
    // the report from being loaded.
    const int half = pbProgress->maximum() / 2;
    // If the maximum is unknown, the bar shows the export as half done.
    if (AMaxPosition <= 0)
        pbProgress->setValue(half);
    else
        pbProgress->setValue(int(std::lround(double(APosition) * half / AMaxPosition)));
    // Processing events keeps Cancel and the close box responsive during the export; this is why
    // btnOkClick guards against re-entry.
    QApplication::processEvents();
}

void TReportBuilderForm::PrintSystemProgressChange(IHtmlPrintSystem *, int AProgress, int AProgressMax)
{
    // Only progress of the page this form asked for moves the bar.
    if (!FWaitingForPage)
        return;
    const int half = pbProgress->maximum() / 2;
    if (AProgressMax > 0)
        pbProgress->setValue(half + int(std::lround(double(qMax(AProgress, 0)) * half / AProgressMax)));
    else
        pbProgress->setValue(pbProgress->maximum());
    QApplication::processEvents();
}

void TReportBuilderForm::PrintSystemReady(IHtmlPrintSystem *)
{
    // A ready event that arrives after a cancel, or for another page, is ignored.
    if (!FWaitingForPage)
        return;
    FWaitingForPage = false;
    FBuildingReport = false;
    pbProgress->setValue(pbProgress->maximum());
    pbProgress->repaint();
    done(FAbortBuildingReport ? QDialog::Rejected : QDialog::Accepted);
}

bool TReportBuilderForm::QueryAbort()
{
    // Once a cancel is confirmed, the question is not asked again.
    if (FAbortBuildingReport)
        return true;
    // The question is answered with the ordinary pointer, not the hourglass
    // the report is written under.
    QApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
    auto restoreCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    if (TMsgBoxUtils::ShowYesNo(TVxRSStore::Sole()->QueryAbortBuildReport(), mbrYes, this))
        FAbortBuildingReport = true;
    return FAbortBuildingReport;
}

void TReportBuilderForm::btnCancelClick()
{
    // When idle, Cancel simply closes.
    if (!FBuildingReport) {
        done(QDialog::Rejected);
        return;
    }
    // A declined cancel lets the build go on.
    if (!QueryAbort())
        return;
    // Waiting for the page: nothing more is written, close at once.
    if (FWaitingForPage) {
        FWaitingForPage = false;
        FBuildingReport = false;
        done(QDialog::Rejected);
    }
}

void TReportBuilderForm::reject()
{
    // Escape: as Cancel.
    btnCancelClick();
}

void TReportBuilderForm::closeEvent(QCloseEvent *AEvent)
{
    // The close is refused while building and handled as Cancel, so the window stays until the
    // build ends or the abort is confirmed.
    if (FBuildingReport) {
        AEvent->ignore();
        btnCancelClick();
        return;
    }
    TkwBaseForm::closeEvent(AEvent);
}
