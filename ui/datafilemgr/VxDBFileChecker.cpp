/*
 * Checks a backup entirely on a temporary copy: the copy is made and verified, inspected, and if
 * encrypted its password is checked (the login form asks again, with a validator, when the given
 * one fails) and the copy is decrypted in place. It is then opened in a loop with the class of the
 * backup's format: a wrong password asks again and retries, an improperly closed file is repaired
 * and reopened, and any other error fails. TCheckerTempFile removes the copy on every return.
 */
#include "ui/datafilemgr/VxDBFileChecker.h"

#include "datafile/dbfile/DBFileExceptions.h"
#include "datafile/encryption/ToBeOpenedVxDBFile.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "foundation/files/FileUtils.h"
#include "foundation/widgets/UIUtils.h"
#include "persistence/connection/DBExceptions.h"
#include "ui/login/LoginForm.h"
#include "ui/datafilemgr/VxDBFileRepair.h"

#include <QtCore/QFile>
#include <QtCore/QLoggingCategory>

namespace
{
Q_LOGGING_CATEGORY(lcChecker, "qab.ui.checker")

struct TCheckerTempFile
{
    QString Name;
    // An empty name means no copy was made, so nothing is removed.
    ~TCheckerTempFile()
    {
        if (!Name.isEmpty())
            QFile::remove(Name);
    }
};
} // namespace

TFileRepairResult TVxDBFileChecker::Check(const QString &AFileName, QString &APassword)
{
    TCheckerTempFile temp{TFileUtils::GetTempFileName()};
    if (!TVxDBFileRepair::CopyAndVerify(AFileName, temp.Name))
        return frrFailure;

    try {
        TToBeOpenedVxDBFile inspection(temp.Name);
        // A copy that needs repair fails before any password is asked for.
        if (inspection.RequireRepair())
            return frrFailure;
        if (inspection.IsEncryptedFile()) {
            if (!inspection.IsValidPassword(APassword)) {
                QString password;
                // The validator checks each typed password against the inspection; cancelling the
                // login ends with frrInvalidPassword.
                if (!TLoginForm::Execute(temp.Name, password, nullptr, AFileName,
                                         [&inspection](const QString &APassword) {
                                             return inspection.IsValidPassword(APassword);
                                         }))
                    return frrInvalidPassword;
                APassword = password;
            }
            inspection.Decrypt(APassword);
        }
    } catch (const std::exception &e) {
        qCWarning(lcChecker) << "The backup cannot be inspected:" << e.what();
        return frrFailure;
    }

    // Only a wrong password loops back; every other branch returns.
    for (;;) {
        // A backup is a copy of its file: it opens with the class of its own
        // format (an Access file's backups are Access files), which also
        // proves the passwords the user types for it.
        std::unique_ptr<TVxDBFileBase> file = TVxDBFileRepair::NewFileOfItsFormat(AFileName);
        if (!file)
            return frrFailure;
        try {
            file->Open(temp.Name, APassword);
            file->TempClose();
            return frrSuccess;
        } catch (const EkwDBInvalidPassword &) {
            QString password;
            // The login form checks the password against the file object; cancelling ends with
            // frrInvalidPassword.
            if (!TLoginForm::Execute(temp.Name, password, file.get(), AFileName))
                return frrInvalidPassword;
            APassword = password;
        } catch (const EVxDBFileNotCloseOK &) {
            try {
                TUIUtils::DoBusy([&] {
                    // Repair keeps the same password as old and new, then the repaired copy must
                    // open.
                    file->Repair(temp.Name, APassword, APassword);
                    file->Open(temp.Name, APassword);
                    file->TempClose();
                });
                return frrSuccess;
            } catch (const std::exception &e) {
                qCWarning(lcChecker) << "The backup cannot be repaired:" << e.what();
                return frrFailure;
            }
        } catch (const std::exception &e) {
            qCWarning(lcChecker) << "The backup does not open:" << e.what();
            return frrFailure;
        }
    }
}
