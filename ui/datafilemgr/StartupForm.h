#pragma once

#include "ui/forms/KwBaseForm.h"

#include <QtCore/QString>

class QLabel;
class QMenu;
class QPushButton;
class QToolButton;
class TVxDBFileMgr;

// The chooser shown while no data file is open (at start-up, or after the
// user closed the open file): open a file (or one of the recent files), make
// a new one, connect to a file on a server, or leave the program. OK means a
// choice was made and lies in the results; Cancel means the user chose Exit
// or closed the window.
class TStartupForm : public TkwBaseForm
{
    Q_OBJECT

public:
    // AConnectToServer: the chooser starts on connecting to a server as soon
    // as it shows.
    TStartupForm(QWidget *AOwner, TVxDBFileMgr *ADBFileMgr, bool AConnectToServer);
    ~TStartupForm() override;

    void AfterConstruction() override;

    // The choice after OK: a server file (FServer not empty), or a local
    // file to open, or to create when FCreateNewFile.
    QString FServer;
    QString FFilePathName;
    QString FUsername;
    QString FUserPassword;
    bool FCreateNewFile = false;

    // The recent files the chooser offers: the first five of the stored list
    // that are server data sources or existing files (a bare name lies in
    // the program folder).
    static QStringList OfferedRecentFiles();

    QLabel *lblPrompt = nullptr;
    QToolButton *btnOpenFile = nullptr;
    QPushButton *btnNewFile = nullptr;
    QPushButton *btnConnectToServer = nullptr;
    QPushButton *btnExit = nullptr;
    QMenu *pmRecentFiles = nullptr;

protected:
    void showEvent(QShowEvent *AEvent) override;

private:
    void OpenFileClicked();
    void NewFileClicked();
    void ConnectToServerClicked();
    void RecentFileChosen(const QString &AFileName);

    TVxDBFileMgr *FDBFileMgr;
    bool FConnectToServer;
};
