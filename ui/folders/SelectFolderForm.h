#pragma once

#include "ui/forms/KwBaseForm.h"

#include <QtCore/QList>

class QLabel;
class QPushButton;
class QTreeWidget;
class TInfoObject;
class TInfoObjectClass;

// Chooses one folder ("group") of a record type: the folder that copies of
// records go to.
class TSelectFolderForm : public TkwBaseForm
{
    Q_OBJECT

public:
    TSelectFolderForm(QWidget *AOwner, int AInfoTypeID, int AInitialFolderID);
    ~TSelectFolderForm() override;

    // On OK a copy of the record ("Copy of ...") is saved in the chosen folder.
    static bool ExecuteForCopyInfoTo(TInfoObject *AInfoObject, int ADefaultTargetFolderID, QWidget *AOwner = nullptr);
    // The same for every given record; without a default target the first
    // folder of the first record is offered.
    static bool ExecuteForCopyInfoTo(const TInfoObjectClass &AInfoClass, const QList<int> &AInfoIDs,
                                     int ADefaultTargetFolderID, QWidget *AOwner = nullptr);

    // The chosen folder; the null ID when none is selected.
    int SelectedFolderID() const;

private:
    // The copy of a record, made new and named as a copy, in the folder alone.
    static void SaveCopyInFolder(TInfoObject &ASource, int AFolderID);

    QLabel *lblFolders = nullptr;
    QTreeWidget *tvFolders = nullptr;
    QPushButton *btnExpandAll = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;
};
