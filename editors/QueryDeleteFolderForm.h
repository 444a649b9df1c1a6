#pragma once

#include "ui/forms/KwBaseForm.h"

#include <QtCore/QList>

class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class TInfoObjectClass;

// "Delete Group": deletes a folder after the user decided what becomes of
// the records filed in it: they move to another folder of the record type,
// or they are deleted with it (a record filed in further folders only
// leaves this one; the open editors of the records that go ask about their
// unsaved changes before the work starts). While the records are worked
// through nothing in the dialog can be used. A failure on one record stops
// the work there: the records handled before stay changed, the folder
// stays, the user is told how far the work got, and Cancel closes the
// dialog.
class TQueryDeleteFolderForm : public TkwBaseForm
{
    Q_OBJECT

public:
    TQueryDeleteFolderForm(QWidget *AOwner, int AInfoTypeID, int AFolderID, const QList<int> &AInfoIDs);
    ~TQueryDeleteFolderForm() override;

    // Deletes the folder of a record type, asking first: a folder without
    // records after a plain question, else through the dialog. True when the
    // folder was deleted. The owner is AOwner, or the active window when
    // nullptr.
    static bool Execute(int AInfoTypeID, int AFolderID, QWidget *AOwner = nullptr);

    // The folder chosen as the move target; the null ID when none.
    int TargetFolderID() const;
    bool Working() const { return FWorking; }

    QLabel *lblPrompt = nullptr;
    QRadioButton *rbMoveRecordsToOtherFolder = nullptr;
    QTreeWidget *tvFolderList = nullptr;
    QRadioButton *rbDeleteRecordsOfFolder = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;
    QLabel *lblProgressPrompt = nullptr;
    QProgressBar *pbProgress = nullptr;

protected:
    void closeEvent(QCloseEvent *AEvent) override;
    void reject() override;

private:
    void FillFolderList();
    void UpdateControls();
    void OkClicked();
    void SetWorking(bool AWorking);
    // Moves or deletes one record; raises on failure.
    void MoveRecord(int AInfoID, int ATargetFolderID);
    void DeleteRecord(int AInfoID);
    // The open editors of the records that go with the folder ask about
    // their unsaved changes first; false when one is to stay (nothing is
    // done then and the dialog stays open).
    bool EditorsLetRecordsGo();

    int FInfoTypeID;
    const TInfoObjectClass *FInfoClass = nullptr;
    int FFolderID;
    // The keys of the records filed in the folder, in the order they are worked.
    QList<int> FInfoIDs;
    bool FWorking = false;
};
