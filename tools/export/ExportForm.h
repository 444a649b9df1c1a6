#pragma once

#include "persistence/connection/DataSetSource.h"
#include "tools/export/ExportStep.h"
#include "ui/forms/KwBaseForm.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class TDataSource;
class TExportFileTypeHelper;
class TGridViewSetting;
class TInfoObjectClass;
class TInfoRecordRangeSelectionController;
class TObject;

// "Export": the two-step dialog that writes the records of one record type
// into a CSV or HTML file. Step 1 takes the file, its format (with the
// comment for HTML of a type that has one) and the record range; step 2
// shows what goes where and exports with a progress bar, Cancel asking
// first. A target another program holds is refused before anything is
// written; an error while exporting shows and returns the dialog to step 1.
class TExportForm : public TkwBaseForm
{
    Q_OBJECT

public:
    // The least time between two repaints of the progress (ms).
    static constexpr int CProgressRepaintInterval = 40;

    TExportForm(QWidget *AOwner, int AInfoTypeID, const QString &ATitle, int ACurrFolderID,
                TDataSource *ADataSetOfCurrView, TGridViewSetting *AGridViewSettingOfCurrView,
                const QList<int> &ASelectedRecordIDs);
    ~TExportForm() override;

    // Shows the dialog modally (owner: AOwner, else the active window);
    // true when it closed after a finished export.
    static bool Execute(int AInfoTypeID, const QString &ATitle, int ACurrFolderID, TDataSource *ADataSetOfCurrView,
                        TGridViewSetting *AGridViewSettingOfCurrView, const QList<int> &ASelectedRecordIDs,
                        QWidget *AOwner);

    void AfterConstruction() override;
    void ShowStep(TExportStep AStep);

    // The helper of the checked format.
    const TExportFileTypeHelper &FileTypeHelper() const;
    // The title of an HTML file: the page title, else the type's singular
    // name for fewer than 2 records and its plural name otherwise.
    QString HtmlTitle() const;
    // Step 2's labels, from the range's records.
    void FillExportingStep();

    TExportStep CurrStep() const { return FCurrStep; }
    bool Exporting() const { return FExporting; }
    bool Exported() const { return FExported; }
    TInfoRecordRangeSelectionController &RangeController() const { return *FInfoRecordRangeSelectionController; }
    const IDataSetSourcePtr &ToBeExportedDataSet() const { return FToBeExportedDataSet; }

    // The commands.
    void actBrowseFileExecute();
    void actPrevStepExecute();
    void actNextStepExecute();
    void actStartExportExecute();
    void actCancelExecute();
    void actCloseExecute();
    // Either format button.
    void rbExportToCSVClick();

    // The exporter's progress: the bar follows, pending window messages are
    // handled, AAbort is the user's confirmed cancel.
    void ExportProgress(TObject *ASender, int APosition, int AMaxPosition, bool &AAbort);

    QStackedWidget *stkSteps = nullptr;

    QWidget *pnlGeneralStep = nullptr;
    QGroupBox *gbExportTo = nullptr;
    QLineEdit *edtExportToFile = nullptr;
    QPushButton *btnBrowseFile = nullptr;
    QRadioButton *rbExportToCSV = nullptr;
    QRadioButton *rbExportToHtml = nullptr;
    QCheckBox *cbIncludeComment = nullptr;
    QGroupBox *gbExportRange = nullptr;
    QRadioButton *rbExportCurrentFolder = nullptr;
    QRadioButton *rbExportCurrentView = nullptr;
    QRadioButton *rbExportCurrentFolderAndSubFolders = nullptr;
    QRadioButton *rbExportAllInfo = nullptr;
    QRadioButton *rbExportSelectedRecords = nullptr;

    QWidget *pnlExportingStep = nullptr;
    QLabel *lblExportingPrompt = nullptr;
    QLabel *lblExportToFileNameTitle = nullptr;
    QLabel *lblExportToFileName = nullptr;
    QLabel *lblExportDataFromDescriptionTitle = nullptr;
    QLabel *lblExportDataFromDescription = nullptr;
    QLabel *lblRecordCountTitle = nullptr;
    QLabel *lblRecordCount = nullptr;
    QProgressBar *pbProgress = nullptr;
    QCheckBox *cbViewExportedFileAfterDone = nullptr;

    QPushButton *btnPrevStep = nullptr;
    QPushButton *btnNextStep = nullptr;
    QPushButton *btnStartExport = nullptr;
    QPushButton *btnCancel = nullptr;

    QAction *actBrowseFile = nullptr;
    QAction *actPrevStep = nullptr;
    QAction *actNextStep = nullptr;
    QAction *actStartExport = nullptr;
    QAction *actCancel = nullptr;
    QAction *actClose = nullptr;

public slots:
    // Escape and the window's close command: as Cancel (asking while the
    // export runs); after an export as Close.
    void reject() override;

private:
    static void SetButtonAction(QPushButton *AButton, QAction *AAction);
    void CreateControls();
    void CreateGeneralStep();
    void CreateExportingStep();
    void SetStepTitleAndValueFonts();
    void UpdateButtons();
    void SetExportingControls(bool AExporting);
    // Runs the exporter; the error text when it failed.
    QString RunExport(bool &AAborted);
    void QueryAbortExport();

    const TInfoObjectClass *FInfoClass;
    QString FTitle;
    IDataSetSourcePtr FToBeExportedDataSet;
    TExportStep FCurrStep = esGeneral;
    std::unique_ptr<TInfoRecordRangeSelectionController> FInfoRecordRangeSelectionController;
    bool FExporting = false;
    bool FAbortExporting = false;
    bool FExported = false;
    QString FExportingPrompt;
    QElapsedTimer FProgressRepaint;
};
