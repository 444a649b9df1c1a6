/*
 * Test helpers for export code. TExportDialogScript stands in for the dialog presenter for as long
 * as it exists. It answers file dialogs with a chosen file and message boxes from a queue of
 * answers, and it records what was shown. ExportFileTest starts each test from a contacts database
 * with no contact folders, no extra folders and no stored view settings, with the contact list
 * form registered. Its static helpers build folders, filed contacts and a stored descending sort.
 */
#pragma once

#include "tests/tools/ToolsTestSupport.h"

#include "foundation/dialogs/DialogPresenter.h"
#include "persistence/views/DataSetSortInfo.h"
#include "persistence/views/GridViewSetting.h"
#include "platform/core/NullValues.h"
#include "records/types/Folder.h"
#include "shell/infoview/ContactViewForm.h"
#include "shell/infoview/InfoViewBaseForm.h"
#include "shell/customize/ViewSetting.h"

#include <QtCore/QTimer>
#include <QtWidgets/QDialog>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QMessageBox>

#include <deque>
#include <functional>

// Answers the save dialog with ChosenFile (none: Cancel) and message boxes
// from Answers ("Yes", "No", else OK), keeping their texts.
class TExportDialogScript : public IkwDialogPresenter
{
public:
    // Installs this object as the presenter; the destructor installs nullptr again, so the script
    // only answers dialogs during its own lifetime.
    TExportDialogScript() { TkwDialogPresenter::Install(this); }
    ~TExportDialogScript() override { TkwDialogPresenter::Install(nullptr); }
    // Copying is deleted so that exactly one object installs and uninstalls itself; a copy's
    // destructor would remove the presenter while the original was still in use.
    TExportDialogScript(const TExportDialogScript &) = delete;
    TExportDialogScript &operator=(const TExportDialogScript &) = delete;

    int Exec(QDialog *ADialog) override
    {
        // File dialogs never open. Each one is counted and its starting folder recorded, then it
        // is accepted with ChosenFile or rejected when ChosenFile is empty.
        if (auto *files = qobject_cast<QFileDialog *>(ADialog)) {
            ++FileDialogs;
            // canonicalPath gives an empty string when the folder does not exist, so a missing
            // folder shows up as an empty entry.
            FileDialogFolders << files->directory().canonicalPath();
            if (ChosenFile.isEmpty())
                return QDialog::Rejected;
            files->selectFile(ChosenFile);
            return QDialog::Accepted;
        }
        if (auto *box = qobject_cast<QMessageBox *>(ADialog))
            return Answer(box, Answers, Messages);
        // Any other dialog really runs, which blocks the test until it is closed.
        return ADialog->exec();
    }

    // Answers a message box with the first of AAnswers ("Yes", "No", else
    // OK), taking it off, and keeps its text in AMessages.
    static int Answer(QMessageBox *ABox, std::deque<QString> &AAnswers, QStringList &AMessages)
    {
        AMessages.append(ABox->text());
        // An empty queue, or an answer that is neither "Yes" nor "No", gives Ok, so a test only
        // has to queue the answers that matter.
        QString answer;
        if (!AAnswers.empty()) {
            answer = AAnswers.front();
            AAnswers.pop_front();
        }
        return answer == QLatin1String("Yes")  ? QMessageBox::Yes
               : answer == QLatin1String("No") ? QMessageBox::No
                                               : QMessageBox::Ok;
    }

    // The file the save dialog returns; empty means Cancel.
    QString ChosenFile;
    // Answers are consumed front first, one per message box.
    std::deque<QString> Answers;
    QStringList Messages;
    // How many file dialogs Exec was asked to show.
    int FileDialogs = 0;
    // The folder each file dialog opened in.
    QStringList FileDialogFolders;
};

// Contacts with the contact list page registered, folders of contacts.
class ExportFileTest : public ToolsFileTest
{
protected:
    void SetUp() override
    {
        // The base setup runs first, so the deletes below work on the state it has prepared.
        ToolsFileTest::SetUp();
        Exec(QStringLiteral("DELETE FROM T_InfoFolder WHERE C_InfoTypeID = %1").arg(ContactTypeID()));
        Exec(QStringLiteral("DELETE FROM T_Folder WHERE C_IsDefault = 0"));
        Exec(QStringLiteral("DELETE FROM T_ViewSetting"));
        // Registered here and unregistered in TearDown, so every test sees exactly one
        // registration.
        TContactViewForm::Register();
    }
    void TearDown() override
    {
        TInfoViewBaseForm::UnRegisterInfoViewForm(static_cast<const TInfoObjectClass &>(TContact::ClassType()));
        ToolsFileTest::TearDown();
    }

    static int NewContactFolder(const QString &AName, int AParentID = NullID)
    {
        auto folder = TDomainObject::New<TFolder>();
        folder->SetInfoTypeID(ContactTypeID());
        folder->SetName(AName);
        folder->SetParentID(AParentID);
        folder->Save();
        // The key is read only after Save, once the folder is stored.
        return folder->GetKey();
    }

    static int NewFiledContact(const QString &AName, int AFolderID)
    {
        const int id = NewContact(AName);
        auto contact = TDomainObject::New<TContact>(id);
        // Clearing first leaves the new folder as the contact's only folder.
        contact->Folders().Clear();
        contact->Folders().Add({AFolderID});
        contact->Save();
        return id;
    }

    // The folder's stored view sorts by full name, descending.
    static void StoreFolderSortByNameDescending(int AFolderID)
    {
        std::unique_ptr<TViewSetting> setting = TViewSetting::Create(ContactTypeID(), vstInfoFolder, AFolderID, true);
        // The old sort fields are cleared, so the full name is the only sort key.
        setting->GridViewSettingObj().SortInfo()->Clear();
        setting->GridViewSettingObj().SortInfo()->AddField(QStringLiteral("C_FullName"), sdDescending);
        setting->Save();
    }
};
