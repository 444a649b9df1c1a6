#pragma once

#include "foundation/attachments/ViewStyle.h"

#include <QtCore/QString>

#include <functional>

// The attachment settings of the open data file, as the attachment list and
// the attachment editor need them.
class IkwAttachmentOptions
{
public:
    virtual ~IkwAttachmentOptions() = default;

    // The folder linked files are copied into.
    virtual QString GetAttachFilePath() = 0;
    // Whether linked files are copied into that folder.
    virtual bool GetAutoCopyAttachFiles() = 0;
    // Whether the copying stops at a size limit.
    virtual bool GetAutoCopyAttachFilesBaseOnSize() = 0;
    // The size limit in MB.
    virtual int GetNotAutoCopyAttachFileWhenGreaterThanMB() = 0;
    virtual TViewStyle GetAttachmentViewStyle() = 0;
    virtual void SetAttachmentViewStyle(TViewStyle AValue) = 0;
    // Writes the data of the stored attachment AKey into the file AFileName.
    virtual void SaveAttachmentToFile(int AKey, const QString &AFileName) = 0;
};

// Answers the attachment options of the open data file (not owned), or
// nullptr.
using TkwAttachmentOptionsProvider = std::function<IkwAttachmentOptions *()>;

// Stores the provider that the attachment components call; an empty function
// means none. The data-file layer sets it at start-up.
void SetAttachmentOptionsProvider(TkwAttachmentOptionsProvider AProvider);
// The stored provider (empty when none was set).
TkwAttachmentOptionsProvider GetAttachmentOptionsProvider();
// The provider's answer; nullptr when there is no provider.
IkwAttachmentOptions *GetAttachmentOptions();
