#pragma once

#include "ui/forms/KwBaseForm.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>

class IHtmlPrintSystem;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;
class TDataSource;
class TGridViewSetting;
class TInfoObjectClass;
class TInfoRecordRangeSelectionController;
class TObject;

// The report dialog: the user picks the record range; OK writes the records
// as an HTML table into the report file of the record type (its plural name
// + ".htm" in the per-user report folder), loads it into the print system
// and closes once the page is ready. The progress bar covers both phases,
// half each. Cancel while the report is written asks first; a confirmed
// cancel lets the writing end and then closes without loading the page.
class TReportBuilderForm : public TkwBaseForm
{
    Q_OBJECT

public:
    TReportBuilderForm(QWidget *AOwner, IHtmlPrintSystem *APrintSystem, int AInfoTypeID, const QString &ATitle,
                       int ACurrFolderID, TDataSource *ADataSetOfCurrView, TGridViewSetting *AGridViewSettingOfCurrView,
                       const QList<int> &ASelectedRecordIDs);
    ~TReportBuilderForm() override;

    // The report file when the dialog closed with OK, else empty.
    static QString Execute(IHtmlPrintSystem *APrintSystem, int AInfoTypeID, const QString &ATitle, int ACurrFolderID,
                           TDataSource *ADataSetOfCurrView, TGridViewSetting *AGridViewSettingOfCurrView,
                           const QList<int> &ASelectedRecordIDs, QWidget *AOwner);

    void AfterConstruction() override;

    // The report file of a record type's plural name: "/" and NUL replaced.
    static QString ReportFileName(const QString &APluralName);

    QString HtmlFile() const { return FHtmlFile; }
    bool BuildingReport() const { return FBuildingReport; }

    QTabWidget *pcReport = nullptr;
    QWidget *tsReport = nullptr;
    QWidget *lblPrintRange = nullptr;
    QRadioButton *rbPrintCurrentFolder = nullptr;
    QRadioButton *rbPrintCurrentView = nullptr;
    QRadioButton *rbPrintCurrentFolderAndSubFolders = nullptr;
    QRadioButton *rbPrintAllInfo = nullptr;
    QRadioButton *rbPrintSelectedRecords = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;
    QProgressBar *pbProgress = nullptr;

protected:
    void closeEvent(QCloseEvent *AEvent) override;
    void reject() override;

private:
    void CreateControls();
    void UpdateCaptions();
    void btnOkClick();
    void btnCancelClick();
    // While building: asks whether to cancel; true when confirmed.
    bool QueryAbort();
    void BuildReport();
    void ReportProgress(TObject *ASender, int APosition, int AMaxPosition, bool &AAbort);
    void PrintSystemReady(IHtmlPrintSystem *ASender);
    void PrintSystemProgressChange(IHtmlPrintSystem *ASender, int AProgress, int AProgressMax);
    void EndBuilding();
    QList<QRadioButton *> RangeOptions() const;

    IHtmlPrintSystem *FPrintSystem;
    const TInfoObjectClass *FInfoClass;
    QString FTitle;
    QString FHtmlFile;
    std::unique_ptr<TInfoRecordRangeSelectionController> FInfoRecordRangeSelectionController;
    bool FBuildingReport = false;
    bool FAbortBuildingReport = false;
    bool FWaitingForPage = false;
    QList<bool> FOptionsEnabled;
};
