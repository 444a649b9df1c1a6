#pragma once

#include "foundation/attachments/KwAttachmentOptions.h"
#include "foundation/collections/NoRefInterfacedObject.h"

// The attachment settings of the open data file for the attachment
// components: its attachment folder, and the copying and view settings of
// the logged-in user's settings row (TFileOptions). No state of its own.
class TVxAttachmentOptions : public TNoRefInterfacedObject, public IkwAttachmentOptions
{
public:
    // The single instance, made on the first call.
    static TVxAttachmentOptions *Sole();

    // Installs the provider of the attachment components (answering Sole);
    // Unregister withdraws it.
    static void Register();
    static void Unregister();

    // The open file's attachment folder (made when missing); empty with no file open.
    QString GetAttachFilePath() override;
    bool GetAutoCopyAttachFiles() override;
    bool GetAutoCopyAttachFilesBaseOnSize() override;
    int GetNotAutoCopyAttachFileWhenGreaterThanMB() override;
    TViewStyle GetAttachmentViewStyle() override;
    // In memory; written with the user's settings row.
    void SetAttachmentViewStyle(TViewStyle AValue) override;
    // Writes the stored bytes of the attachment row AKey into AFileName
    // (replacing it through the safe-save helper). Raises when no row has
    // that key or the file cannot be written.
    void SaveAttachmentToFile(int AKey, const QString &AFileName) override;
};
