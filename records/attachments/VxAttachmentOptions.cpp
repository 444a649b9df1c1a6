/*
 * Answers the attachment components' questions by forwarding each to the open data file or to the
 * current user's general file options. Nothing is cached, so every call reads those sources
 * afresh. Register hands the components a provider that returns the single instance.
 */
#include "records/attachments/VxAttachmentOptions.h"

#include "datafile/dbfile/VxDBFileBase.h"
#include "platform/core/Exception.h"
#include "platform/core/Format.h"
#include "platform/core/SafeSave.h"
#include "platform/core/Sole.h"
#include "platform/dataset/Field.h"
#include "records/attachments/Attachment.h"
#include "records/users/FileOptions.h"

namespace {
// Looked up on every call, so each getter reads whatever options object TFileOptions holds at that
// moment.
TGeneralFileOptions *Settings()
{
    return TFileOptions::Sole()->GeneralFileOptionsObj();
}
} // namespace

TVxAttachmentOptions *TVxAttachmentOptions::Sole()
{
    return TSole<TVxAttachmentOptions>::Get(true);
}

void TVxAttachmentOptions::Register()
{
    SetAttachmentOptionsProvider([]() -> IkwAttachmentOptions * { return TVxAttachmentOptions::Sole(); });
}

void TVxAttachmentOptions::Unregister()
{
    SetAttachmentOptionsProvider(nullptr);
}

QString TVxAttachmentOptions::GetAttachFilePath()
{
    // With no file object (null), the empty text is returned instead of a path.
    const TVxDBFileBase *file = TVxDBFileBase::Sole(false);
    return file ? file->GetAttachFilePath(true) : QString();
}

bool TVxAttachmentOptions::GetAutoCopyAttachFiles()
{
    return Settings()->AutoCopyAttachFiles();
}

bool TVxAttachmentOptions::GetAutoCopyAttachFilesBaseOnSize()
{
    return Settings()->AutoCopyAttachFilesBaseOnSize();
}

int TVxAttachmentOptions::GetNotAutoCopyAttachFileWhenGreaterThanMB()
{
    return Settings()->NotAutoCopyAttachFileWhenGreaterThanMB();
}

TViewStyle TVxAttachmentOptions::GetAttachmentViewStyle()
{
    return Settings()->AttachmentViewStyle();
}

void TVxAttachmentOptions::SetAttachmentViewStyle(TViewStyle AValue)
{
    Settings()->SetAttachmentViewStyle(AValue);
}

void TVxAttachmentOptions::SaveAttachmentToFile(int AKey, const QString &AFileName)
{
    const std::unique_ptr<TAttachment> attachment = TDomainObject::New<TAttachment>(AKey);
    // An unknown key still yields an object, a fresh unsaved one, so IsNew is the test that finds
    // a missing row. The null ID is rejected as well, after the object is made.
    if (AKey == NullID || attachment->IsNew())
        throw EInvalidOperation(Format(QStringLiteral("The attachment %d does not exist."), {AKey}));
    TSafeSave::WriteFile(AFileName, attachment->DataField()->AsBytes());
}
