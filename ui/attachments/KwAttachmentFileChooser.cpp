/*
 * Drives adding files to an attachment list. Add runs the open dialog through ChooseFiles.
 * AddFiles then checks each name, waits for the file to be readable and, above the size limit,
 * asks through the large-file prompt. AddLink adds the chosen files as links after the name check
 * alone. Register hands both functions to TInfoObjectServices for the record layer.
 */
#include "ui/attachments/KwAttachmentFileChooser.h"

#include "foundation/files/FileUtils.h"
#include "foundation/attachments/KwAttachmentListEx.h"
#include "foundation/attachments/KwAttachmentUtils.h"
#include "foundation/dialogs/MsgBoxUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/core/Format.h"
#include "records/core/InfoObjectServices.h"
#include "ui/dialogs/DialogFactory.h"
#include "ui/attachments/InsertLargeAttachFilePromptForm.h"

QStringList TkwAttachmentFileChooser::ChooseFiles(QWidget *AOwner)
{
    std::unique_ptr<TkwOpenDialog> dialog = TDialogFactory::CreateOpenAllFilesDialog(AOwner, QString(), true);
    if (!dialog->Execute())
        return {};
    return dialog->Files();
}

bool TkwAttachmentFileChooser::CheckFileName(const QString &AFile, QWidget *AOwner)
{
    if (TkwAttachmentUtils::CanStoreFileName(AFile))
        return true;
    TMsgBoxUtils::ShowWarning(Format(TVxRSStore::Sole()->AttachFileNameCannotBeStoredFmt(), {AFile}), AOwner);
    return false;
}

int TkwAttachmentFileChooser::AddFiles(TkwAttachmentListEx &AList, const QStringList &AFiles, QWidget *AOwner)
{
    int last = -1;
    for (const QString &file : AFiles) {
        if (!CheckFileName(file, AOwner))
            continue;
        // A file that does not become readable is skipped, and the remaining files are still
        // tried.
        if (!TFileUtils::WaitForReadFile(file))
            continue;
        bool insertAsAttach = true;
        // A size that cannot be read is no reason to ask: the save waits for
        // the file again.
        if (TFileUtils::GetFileSize(file) > LargeAttachFileMinSize) {
            // Starts false, so the prompt opens with the file-link choice; Cancel skips only this
            // file.
            insertAsAttach = false;
            if (!TInsertLargeAttachFilePromptForm::Execute(file, LargeAttachFileMinSizeMBytes, AOwner,
                                                           insertAsAttach))
                continue;
        }
        const int index = insertAsAttach ? AList.Add(file) : AList.AddLink(file);
        // A negative index from the list means nothing was added, so the last good index is kept.
        if (index >= 0)
            last = index;
    }
    return last;
}

int TkwAttachmentFileChooser::Add(TkwAttachmentListEx &AList, QWidget *AOwner)
{
    const QStringList files = ChooseFiles(AOwner);
    return files.isEmpty() ? -1 : AddFiles(AList, files, AOwner);
}

int TkwAttachmentFileChooser::AddLink(TkwAttachmentListEx &AList, QWidget *AOwner)
{
    int last = -1;
    for (const QString &file : ChooseFiles(AOwner)) {
        if (!CheckFileName(file, AOwner))
            continue;
        const int index = AList.AddLink(file);
        if (index >= 0)
            last = index;
    }
    return last;
}

void TkwAttachmentFileChooser::Register()
{
    TInfoObjectServices::SetAddAttachmentsFunc([](TkwAttachmentListEx &AList, bool ALink) {
        // The record layer passes no owner widget, so AOwner takes its default of nullptr.
        return ALink ? AddLink(AList) : Add(AList);
    });
}

void TkwAttachmentFileChooser::Unregister()
{
    // An empty function takes the chooser back.
    TInfoObjectServices::SetAddAttachmentsFunc({});
}
