#pragma once

#include "ui/forms/KwBaseForm.h"

class QAction;
class QComboBox;
class TEventTaskBase;

// The "Reminder Sound" dialog: chooses, tries and stores the sound file
// played when the reminder of an event or task is due. A file in the
// program's sound folder is kept by its bare name, any other by its full
// path. OK writes the choice into the record (saved with it by the caller)
// and makes it the default sound of the next records.
class TEventTaskSoundSettingForm : public TkwBaseForm
{
    Q_OBJECT

public:
    explicit TEventTaskSoundSettingForm(TEventTaskBase *AEventTaskBase, QWidget *AOwner = nullptr);
    ~TEventTaskSoundSettingForm() override;

    // Shows the dialog modally for the record (not owned); true when it
    // closed with OK.
    static bool Execute(TEventTaskBase *AEventTaskBase, QWidget *AOwner = nullptr);

    QComboBox *SoundFileEdit() const { return edtSoundFile; }
    QAction *BrowseAction() const { return FActBrowse; }
    QAction *PlayAction() const { return FActPlaySound; }
    QAction *StopAction() const { return FActStopSound; }

    // Confirms: a named file that does not exist is refused with a message
    // and the dialog stays open.
    void btnOKClick();

private:
    // The edit's text, trimmed, resolved to its actual path.
    QString ActualSoundFile() const;
    void UpdatePlayAction();
    void BrowseExecute();

    TEventTaskBase *FEventTaskBase;
    QComboBox *edtSoundFile;
    QAction *FActBrowse;
    QAction *FActPlaySound;
    QAction *FActStopSound;
};
