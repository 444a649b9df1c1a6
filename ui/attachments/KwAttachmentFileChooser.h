#pragma once

#include <QtCore/QStringList>

class QWidget;
class TkwAttachmentListEx;

// Lets the user choose files for a record's attachment list: the all-files
// open dialog with multiple selection, then each file added as an attachment
// or, for links, as a file link. A file another program holds is waited for
// with the user's consent; a file above the size limit asks whether it is to
// be a file link instead. A file whose name the record's attachment text
// cannot carry is refused with a message.
class TkwAttachmentFileChooser
{
public:
    TkwAttachmentFileChooser() = delete;

    // Files up to this size (10 MiB) become attachments without asking.
    static constexpr qint64 LargeAttachFileMinSize = 10 * 1024 * 1024;
    static constexpr int LargeAttachFileMinSizeMBytes = 10;

    // Asks for files and adds them; the index of the last line added, -1
    // when the dialog was cancelled or nothing was added.
    static int Add(TkwAttachmentListEx &AList, QWidget *AOwner = nullptr);
    // Asks for files and adds each as a file link, without waiting or asking.
    static int AddLink(TkwAttachmentListEx &AList, QWidget *AOwner = nullptr);

    // True when the record's attachment text can carry the file's name
    // (TkwAttachmentUtils::CanStoreFileName); else tells the user so, naming
    // the file, and answers false. Every way of adding a file asks this first.
    static bool CheckFileName(const QString &AFile, QWidget *AOwner = nullptr);

    // The steps of Add after the dialog, for the chosen files in order.
    static int AddFiles(TkwAttachmentListEx &AList, const QStringList &AFiles, QWidget *AOwner = nullptr);

    // Makes Add and AddLink the record layer's way of choosing files
    // (TInfoObjectServices), or takes them back.
    static void Register();
    static void Unregister();

private:
    // The files chosen in the open dialog; empty when it was cancelled.
    static QStringList ChooseFiles(QWidget *AOwner);
};
