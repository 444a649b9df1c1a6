#pragma once

#include "datafile/dbfile/DBFileExceptions.h"
#include "datafile/dbfile/DBFileUpgrader.h"
#include "datafile/DataFileLayer.h"
#include "datafile/dbfile/Vx5FirebirdDBFile.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "datafile/dbfile/VxFirebirdDBFile.h"
#include "foundation/options/Options.h"
#include "persistence/connection/DBExceptions.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/Exception.h"
#include "tests/datafile/dbfile/FirebirdDBFileTestSupport.h"
#include "tests/support/TestEnvironment.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/datafilemgr/UpgradeDBFileForm.h"
#include "foundation/strings/VxRSStore.h"
#include "ui/login/LoginForm.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QQueue>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QMessageBox>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

inline void PrintTo(const QString &AText, std::ostream *AStream)
{
    *AStream << '"' << AText.toStdString() << '"';
}

// Saves a picture of a window into the folder QAB_SNAPSHOT_DIR names (when
// set), to look at.
inline void SaveWindowPicture(QWidget *AWindow, const QString &AName)
{
    const QString folder = qEnvironmentVariable("QAB_SNAPSHOT_DIR");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    AWindow->grab().save(folder + u'/' + AName + QStringLiteral(".png"));
}

// Answers the dialogs of one test without a user: message boxes are recorded
// and answered by MessageAnswer (of their text); a file dialog takes the next
// file of Files (cancelled when there is none); the upgrade dialog is
// started; the file log-in is given the passwords of Passwords in turn until
// it takes one (cancelled when none is left); any other dialog goes to
// OnDialog (cancelled without one).
class TBackupDialogs : public IkwDialogPresenter
{
public:
    TBackupDialogs() { TkwDialogPresenter::Install(this); }
    ~TBackupDialogs() override { TkwDialogPresenter::Install(nullptr); }

    int Exec(QDialog *ADialog) override
    {
        if (auto *box = qobject_cast<QMessageBox *>(ADialog)) {
            if (box->text() == TVxRSStore::Sole()->InvalidPassword()) {
                ++RefusedPasswords;
                return QMessageBox::Ok;
            }
            Messages << box->text();
            return MessageAnswer ? MessageAnswer(box->text()) : QMessageBox::Ok;
        }
        if (auto *files = qobject_cast<QFileDialog *>(ADialog)) {
            ++FileDialogs;
            FileDialogAsksOverwrite << !files->testOption(QFileDialog::DontConfirmOverwrite);
            FileDialogFilters << files->nameFilters();
            FileDialogProposals << files->selectedFiles().value(0);
            if (Files.isEmpty())
                return QDialog::Rejected;
            files->selectFile(Files.dequeue());
            return QDialog::Accepted;
        }
        if (auto *login = qobject_cast<TLoginForm *>(ADialog)) {
            LoginPrompts << login->findChild<QLabel *>(QStringLiteral("lblPrompt"))->text();
            BusyWhenAsked << (QGuiApplication::overrideCursor() != nullptr);
            while (!Passwords.isEmpty()) {
                login->findChild<QLineEdit *>(QStringLiteral("edtPassword"))->setText(Passwords.dequeue());
                login->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
                if (login->result() == QDialog::Accepted)
                    return QDialog::Accepted;
            }
            return QDialog::Rejected;
        }
        if (auto *upgrade = qobject_cast<TUpgradeDBFileForm *>(ADialog)) {
            ++UpgradeDialogs;
            if (!StartUpgrade)
                return QDialog::Rejected;
            upgrade->Start();
            return upgrade->result();
        }
        return OnDialog ? OnDialog(ADialog) : QDialog::Rejected;
    }

    QStringList Messages;
    std::function<int(const QString &AText)> MessageAnswer;
    QQueue<QString> Files;
    int FileDialogs = 0;
    QList<bool> FileDialogAsksOverwrite;
    QList<QStringList> FileDialogFilters;
    // The file each file dialog had selected when it was shown.
    QStringList FileDialogProposals;
    bool StartUpgrade = true;
    int UpgradeDialogs = 0;
    QQueue<QString> Passwords;
    QStringList LoginPrompts;
    QList<bool> BusyWhenAsked;
    int RefusedPasswords = 0;
    std::function<int(QDialog *)> OnDialog;
};

// The message of a file that was closed but not encrypted: its file, then
// the system's reason (a file too large: the tests limit the size of the
// files written), then what AWhatIsNotDone adds.
inline void ExpectToldNotEncrypted(const QStringList &AMessages, const QString &AFile,
                                   const QString &AWhatIsNotDone = QString())
{
    ASSERT_EQ(AMessages.size(), 1) << AMessages.join(u'|').toStdString();
    const QString message = AMessages.first();
    const QStringList around = EVxDBFileNotEncrypted(AFile, QStringLiteral("@")).Message().split(u'@');
    ASSERT_EQ(around.size(), 2);
    EXPECT_TRUE(message.startsWith(around.at(0))) << message.toStdString();
    const QString ending = AWhatIsNotDone.isEmpty() ? around.at(1) : around.at(1) + "\r\n\r\n" + AWhatIsNotDone;
    EXPECT_TRUE(message.endsWith(ending)) << message.toStdString();
    EXPECT_TRUE(message.contains(qt_error_string(EFBIG))) << message.toStdString();
}

// A converter for the tests of the driver and its dialog: reports each item
// and its progress, runs Work (which may raise), and completes; a cancelled
// one reports failure at the next item.
class TTestDBFileUpgrader : public IDBFileUpgrader
{
public:
    TTestDBFileUpgrader(QString AOriginalFile, QStringList AItems)
        : FOriginalFile(std::move(AOriginalFile)), FItems(std::move(AItems))
    {
    }

    void StartUpgrade() override
    {
        ++Started;
        for (int i = 0; i < FItems.size(); ++i) {
            if (Cancelled) {
                FReporter->UpgradeFailed();
                return;
            }
            if (BeforeItem)
                BeforeItem(i);
            FReporter->SetItemState(i, QStringLiteral("Done"));
            FReporter->SetProgress(QStringLiteral("Upgrading %1...").arg(FItems[i]), (i + 1) * 100 / FItems.size());
        }
        if (Cancelled) {
            FReporter->UpgradeFailed();
            return;
        }
        try {
            if (Work)
                Work();
        } catch (const std::exception &) {
            FReporter->UpgradeFailed();
            return;
        }
        PureFile = FReporter->GetIsPureFirebirdFile();
        FReporter->UpgradeCompleted();
    }
    void Cancel() override { Cancelled = true; }
    QString GetOriginalFile() override { return FOriginalFile; }
    QStringList GetUpgradeItemTypes() override { return FItems; }
    bool CanSetIsPureFirebirdFile() override { return CanSetPure; }
    bool IsUpgradeItemVisible(int AItemIndex) override { return !Hidden.contains(AItemIndex); }
    void SetProgressReporter(IDBFileUpgradeProgressReporter *AReporter) override { FReporter = AReporter; }

    IDBFileUpgradeProgressReporter *Reporter() const { return FReporter; }

    QList<int> Hidden;
    bool CanSetPure = false;
    bool Cancelled = false;
    bool PureFile = false;
    int Started = 0;
    std::function<void(int AItem)> BeforeItem;
    std::function<void()> Work;

private:
    QString FOriginalFile;
    QStringList FItems;
    IDBFileUpgradeProgressReporter *FReporter = nullptr;
};

// The marker text of a data file's table T_Marker (made on first use).
inline void SetMarker(TkwConnectionBase *AConn, const QString &AText)
{
    AConn->BeginTrans();
    AConn->ExecuteNonQuery(QStringLiteral("RECREATE TABLE T_Marker (C_Text VARCHAR(100))"));
    AConn->CommitTrans();
    AConn->BeginTrans();
    AConn->ExecuteNonQuery(QStringLiteral("INSERT INTO T_Marker VALUES (%1)").arg(AConn->StrToSQL(AText)));
    AConn->CommitTrans();
}

inline QString MarkerOf(TkwConnectionBase *AConn)
{
    IDataSetSourcePtr rows = AConn->ExecuteReader(QStringLiteral("SELECT C_Text FROM T_Marker"));
    return rows->Eof() ? QString() : rows->FieldByName(u"C_Text")->AsString();
}

// The current format with a converter from the previous Firebird format: it
// opens the source through the driver's opener and makes a new current file
// with the source's password and marker.
class TConvertingDBFile : public TVx5FirebirdDBFile
{
public:
    IDBFileUpgraderPtr UpgradeFromFileOfPreviousVer(const TCreateVxDBFileProc &AOriginalDBFile,
                                                    const QString &AOriginalFile,
                                                    const QString &ATargetFile) const override
    {
        auto converter = std::make_shared<TTestDBFileUpgrader>(
            AOriginalFile, QStringList{QStringLiteral("Contacts"), QStringLiteral("Events")});
        converter->Work = [AOriginalDBFile, ATargetFile] {
            std::unique_ptr<TVxDBFileBase> source = AOriginalDBFile();
            if (!source)
                throw EAbort();
            const QString marker = MarkerOf(source->Conn());
            const QString password = source->Password();
            source->Close(nullptr, false, false);
            TVx5FirebirdDBFile target;
            target.New(ATargetFile, password);
            SetMarker(target.Conn(), marker);
            target.Close(nullptr, false, false);
        };
        return converter;
    }
};

// Real data files of the current format, the sole file class registered,
// the backup folders in the test's home, the window layer's services.
class BackupRestoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TFirebirdTestSupport::PrepareEngine();
        RegisterDataFileLayer();
        RegisterTestCalendars();
        TVxDBFileBase::RegisterSoleClass(DBFileClassOf<TVx5FirebirdDBFile>());
        static int count = 0;
        FHome = TTestEnvironment::HomeDir() + QStringLiteral("/backup-test-%1/").arg(++count);
        FBackupPath = FHome + QStringLiteral("Backup/");
        FAutoBackupPath = FHome + QStringLiteral("AutoBackup/");
        QDir().mkpath(FBackupPath);
        QDir().mkpath(FAutoBackupPath);
        TOptions::Sole()->SetBackupPath(FBackupPath);
        TOptions::Sole()->SetAutoBackupPath(FAutoBackupPath);
    }
    void TearDown() override
    {
        TVxDBFileBase::FreeSole();
        TVxDBFileBase::RegisterSoleClass(DBFileClassOf<TVx5FirebirdDBFile>());
    }

    // A new data file of the current format in the test's home, closed.
    QString NewDataFile(const QString &AName, const QString &APassword)
    {
        const QString made = NewCurrentFormatFile(QStringLiteral("made"), APassword);
        const QString file = FHome + AName;
        EXPECT_TRUE(QFile::rename(made, file));
        return file;
    }

    // A file of the previous Firebird format with a password and a marker,
    // in the test's home.
    QString PreviousFormatFile(const QString &AName, const QString &APassword)
    {
        TVxFirebirdDBFile file;
        // The common row and the shared settings row with the password's check value.
        file.NewForPrevVer(FHome + AName, APassword, [](TkwConnectionBase *AConn, const QString &APassword) {
            AConn->ExecuteNonQuery(QStringLiteral("INSERT INTO T_Common VALUES(1, %1, 3, 0, 0, 0)")
                                       .arg(AConn->StrToSQL(TVxFirebirdDBFile::FileFlag())));
            AConn->ExecuteNonQuery(
                QStringLiteral("INSERT INTO T_GlobalFileOptions (C_ID, C_OtherOptions) VALUES(1, x'%1')")
                    .arg(QString::fromLatin1(TVxFirebirdDBFile::BuildPasswordCheckValue(APassword).toHex())));
        });
        SetMarker(file.Conn(), AName);
        file.Close(nullptr, false, false);
        return FHome + AName;
    }

    TScopedUiLayer FUiLayer;
    QString FHome;
    QString FBackupPath;
    QString FAutoBackupPath;
};
