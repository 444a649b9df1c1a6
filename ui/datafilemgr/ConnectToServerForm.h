#pragma once

#include "ui/forms/KwBaseForm.h"

#include <QtCore/QString>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// Where a shared data file lives and who connects to it: the server, the
// database file on it, the user name and password, optionally filled in
// from a server ID through the maker's web service. The connection is tested
// before the dialog closes; what was used is remembered.
class TConnectToServerForm : public TkwBaseForm
{
    Q_OBJECT

public:
    explicit TConnectToServerForm(QWidget *AOwner);
    ~TConnectToServerForm() override;

    void AfterConstruction() override;

    // Shows the values given (adding them to their lists); on OK returns the
    // four values trimmed of blanks and control characters (the password as
    // typed).
    static bool Execute(QString &AServer, QString &AFilePathName, QString &AUsername, QString &AUserPassword,
                        QWidget *AOwner = nullptr);

    struct TLabelTexts
    {
        QString Caption;
        QString ServerID;
        QString Server;
        QString DatabaseFile;
        QString Username;
        QString Password;
    };
    // The caption and the field captions, translated, without hot-key marks
    // (the user management dialog builds its connection memo from them).
    static TLabelTexts LabelTexts();

    // The text sent for a server ID: the ID itself when it holds only ASCII
    // letters, digits and "-", else the hexadecimal text of its ANSI bytes.
    static QString EncodeServerID(const QString &AServerID);
    // Fills server and database file from a server-information answer (an
    // INI text with IP, LocalIP, DBPort and DBFile); an empty answer changes
    // nothing.
    void ApplyServerInfo(const QString &AAnswer);
    // The address of the server information of an ID.
    static QString ServerInfoURL(const QString &AServerID);

    QComboBox *edtServerID = nullptr;
    QPushButton *btnGetServerInfo = nullptr;
    QCheckBox *cbRemoteAccess = nullptr;
    QComboBox *edtServer = nullptr;
    QToolButton *btnBrowseServer = nullptr;
    QComboBox *edtDatabaseFile = nullptr;
    QToolButton *btnBrowseDatabaseFile = nullptr;
    QGroupBox *gbAuthentication = nullptr;
    QComboBox *edtUsername = nullptr;
    QLineEdit *edtPassword = nullptr;
    QCheckBox *cbRememberPassword = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;
    QPushButton *btnHelp = nullptr;

private:
    void UpdateButtons();
    void UsernameChanged();
    void RemoteAccessClicked(bool AChecked);
    void GetServerInfo();
    void BrowseDatabaseFile();
    void OkClicked();
    void ShowHelp();

    QLabel *lblServerID = nullptr;
    QLabel *lblServer = nullptr;
    QLabel *lblDatabaseFile = nullptr;
    QLabel *lblUsername = nullptr;
    QLabel *lblPassword = nullptr;
};
