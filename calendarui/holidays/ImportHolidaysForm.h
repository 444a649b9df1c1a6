#pragma once

#include "calendar/holidays/HolidayFileInfoIntf.h"
#include "ui/forms/KwBaseForm.h"

#include <QtCore/QList>
#include <QtCore/QStringList>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;

// "Import Holidays": the user picks a predefined holiday group (the ".vhl"
// files of the current language's holiday folder) or a holiday file, ticks
// the holidays wanted and imports them as yearly whole-day events, with a
// reminder some days ahead when asked and skipping holidays that exist
// already. While the import runs only Cancel can be used; a confirmed
// cancel rolls the whole import back.
class TImportHolidaysForm : public TkwBaseForm
{
    Q_OBJECT

public:
    explicit TImportHolidaysForm(QWidget *AOwner = nullptr);
    ~TImportHolidaysForm() override;

    // Shows the dialog modally (owner: AOwner, else the active window); true
    // when holidays were imported, and then ARemindersChanged tells whether
    // they remind. False without showing when the user may not edit data.
    static bool Execute(QWidget *AOwner, bool &ARemindersChanged);

    bool Importing() const { return FImporting; }
    // The files whose holidays the list shows.
    const QList<IHolidayFileInfoPtr> &HolidayFileInfos() const { return FHolidayFileInfos; }
    // The number of events the last import made.
    int ImportedCount() const { return FImportedCount; }

    QRadioButton *rbImportPredefinedHolidays = nullptr;
    QComboBox *cbPredefinedHolidayGroups = nullptr;
    QRadioButton *rbImportFromHolidaysFile = nullptr;
    QLineEdit *edtHolidaysFile = nullptr;
    QPushButton *btnBrowseHolidaysFile = nullptr;
    QLabel *lblHolidayGroupTitle = nullptr;
    QListWidget *clbHolidays = nullptr;
    QPushButton *btnSelectAll = nullptr;
    QPushButton *btnUnselectAll = nullptr;
    QPushButton *btnReverseSelect = nullptr;
    QCheckBox *cbRemind = nullptr;
    QLabel *lblRemindBefore1 = nullptr;
    QComboBox *cbRemindBeforeDays = nullptr;
    QLabel *lblRemindBefore2 = nullptr;
    QCheckBox *cbCheckDupHoliday = nullptr;
    QLabel *lblImportingPrompt = nullptr;
    QProgressBar *pbProgress = nullptr;
    QPushButton *btnImport = nullptr;
    QPushButton *btnCancel = nullptr;

    QAction *actBrowseHolidaysFile = nullptr;
    QAction *actSelectAll = nullptr;
    QAction *actUnselectAll = nullptr;
    QAction *actReverseSelect = nullptr;
    QAction *actImport = nullptr;
    QAction *actCancel = nullptr;

protected:
    void showEvent(QShowEvent *AEvent) override;
    void closeEvent(QCloseEvent *AEvent) override;
    void reject() override;

private:
    void CreateControls();
    void FindPredefinedHolidayFiles();
    void FillPredefinedHolidayGroups();
    // Whether the first group stands for every predefined file.
    bool HasAllGroupItem() const;
    void ReloadHolidays();
    void UpdateStates();
    void SetAllChecks(int AHow);
    // Opens the file dialog; true when another file was chosen.
    bool BrowseHolidaysFile();
    void PredefinedOptionClicked();
    void FileOptionClicked();
    void ImportExecute();
    void CancelExecute();
    // Asks whether the running import is to stop.
    void QueryAbort();
    bool Progress(int ACurrent, int ATotal);

    QStringList FPredefinedHolidayFiles;
    bool FAllowImportAll = false;
    QList<IHolidayFileInfoPtr> FHolidayFileInfos;
    bool FImporting = false;
    bool FAbortImporting = false;
    bool FShown = false;
    int FImportedCount = 0;
};
