#pragma once

#include <QtCore/QString>

#include <functional>

class QWidget;
class TVxDBFileBase;

// Asks the user for the password of a data file: the file log-in dialog
// (TLoginForm::Execute), which checks the password before it closes. The
// conversion driver and the restore reach the dialog through here; the window
// that builds it registers itself. Without one registered, nobody answers:
// the prompt counts as cancelled.
class TVxFileLoginPrompt
{
public:
    TVxFileLoginPrompt() = delete;

    // Whether a typed password is right.
    using TCheckPassword = std::function<bool(const QString &APassword)>;
    // AFilePathName: the file whose password is asked; ADBFile: the object
    // whose class checks it (nullptr: the sole file); ADisplayFilePathName:
    // the name shown (empty: the file); ACheckPassword: the check used
    // instead of opening the file. APassword receives the password on OK.
    using TPrompt = std::function<bool(const QString &AFilePathName, QString &APassword, TVxDBFileBase *ADBFile,
                                       const QString &ADisplayFilePathName, const TCheckPassword &ACheckPassword,
                                       QWidget *AOwner, bool AAllowRememberPassword)>;

    static bool Execute(const QString &AFilePathName, QString &APassword, TVxDBFileBase *ADBFile = nullptr,
                        const QString &ADisplayFilePathName = QString(),
                        const TCheckPassword &ACheckPassword = nullptr, QWidget *AOwner = nullptr,
                        bool AAllowRememberPassword = false);
    // Registers the dialog (empty: none).
    static void Register(const TPrompt &APrompt);
};
