#pragma once

#include "datafile/dbfile/DBFileUpgrader.h"
#include "ui/forms/KwBaseForm.h"

#include <memory>
#include <vector>

class QCheckBox;
class QCloseEvent;
class QLabel;
class QProgressBar;
class QPushButton;
class QTreeWidget;

// The upgrade dialog: what is converted (the items of the current
// converter) and the progress. Start runs the converters one after another;
// Cancel (or closing the window) asks once before it stops a running
// conversion, then waits for the converter to report the failure.
class TUpgradeDBFileForm : public TkwBaseForm, public IDBFileUpgradeProgressReporter
{
    Q_OBJECT

public:
    using TUpgraders = std::vector<std::shared_ptr<IDBFileUpgrader>>;

    TUpgradeDBFileForm(const TUpgraders &ADBFileUpgraders, bool AShowIsPureFirebirdFileOption, QWidget *AOwner);
    ~TUpgradeDBFileForm() override;

    // True when every converter completed.
    static bool Execute(const TUpgraders &ADBFileUpgraders, bool AShowIsPureFirebirdFileOption, QWidget *AOwner);

    // The progress reporter of the converters.
    void SetItemState(int AItemIndex, const QString &AState) override;
    void SetProgress(const QString &ACaption, int APosition) override;
    void UpgradeCompleted() override;
    void UpgradeFailed() override;
    bool GetIsPureFirebirdFile() override;
    // The large-attachment prompt, owned by this form.
    bool AskLargeAttachFile(const QString &AFile, int ALimitMBytes, bool &AStore) override;

    // Starts the conversion (the Start button).
    void Start();

protected:
    void closeEvent(QCloseEvent *AEvent) override;
    void reject() override;

private:
    // The information line and the item list of converter AIndex.
    void ShowUpgrader(int AIndex);
    // Cancel before or while converting.
    void CancelRequested();

    TUpgraders FDBFileUpgraders;
    int FCurrentUpgraderIndex = -1;
    bool FAbort = false;
    bool FRunning = false;
    bool FAbortAsked = false;
    bool FReported = false;

    QLabel *lblInfo = nullptr;
    QLabel *lblUpgradeItems = nullptr;
    QTreeWidget *lvUpgradeItems = nullptr;
    QLabel *lblProgress = nullptr;
    QProgressBar *pbProgress = nullptr;
    QCheckBox *cbIsPureFirebirdFile = nullptr;
    QPushButton *btnStart = nullptr;
    QPushButton *btnCancel = nullptr;
};
