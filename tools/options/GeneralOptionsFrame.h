#pragma once

#include "shell/workpage/WorkPageShower.h"
#include "tools/options/OptionsBaseFrame.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TkwGroupLine;

// The "General" page: the start-up page of the open data file, the tray,
// close, login, update-check, start-up and multiple-instance boxes, the
// editors' reading direction (right-to-left languages only) and the
// automatic-backup folder.
class TGeneralOptionsFrame : public TOptionsBaseFrame
{
    Q_OBJECT

public:
    explicit TGeneralOptionsFrame(QWidget *AOwner = nullptr);
    ~TGeneralOptionsFrame() override;

    QString GetTitle() const override;
    void Initialize() override;
    TOptionsKinds SaveData() override;

    TkwGroupLine *glGeneral = nullptr;
    QLabel *lblWorkPageList = nullptr;
    QComboBox *cbWorkPageList = nullptr;
    QCheckBox *cbMinimizeToSystemTray = nullptr;
    QCheckBox *cbRunOnWindowsStartup = nullptr;
    QCheckBox *cbCloseButtonToMinimize = nullptr;
    QCheckBox *cbRequireLoginFromMinimum = nullptr;
    QCheckBox *cbCheckForUpdatesAtStartup = nullptr;
    QCheckBox *cbAllowMultipleInstances = nullptr;
    QGroupBox *rgBiDiMode = nullptr;
    QRadioButton *rbLeftToRight = nullptr;
    QRadioButton *rbRightToLeft = nullptr;
    TkwGroupLine *glAutoBackup = nullptr;
    QCheckBox *cbAutoBackup = nullptr;
    QLineEdit *edtAutoBackupFolder = nullptr;
    QPushButton *btnBrowseAutoBackupFolder = nullptr;

private:
    void btnBrowseAutoBackupFolderClick();
    // The reading direction the radio buttons show; AStored when neither is
    // chosen (a stored mode the page does not offer).
    int BiDiModeIndex(int AStored) const;

    TWorkPageKindInfoDynArray FPredefinedWorkPageKinds;
    int FOldWorkPageIndex = -1;
    bool FOldRunOnWindowsStartup = false;
    QString FOldAutoBackupFolder;
};
