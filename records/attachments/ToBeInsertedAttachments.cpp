#include "records/attachments/ToBeInsertedAttachments.h"

#include "foundation/files/FileUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/core/Exception.h"
#include "platform/core/Format.h"
#include "platform/core/NullValues.h"
#include "platform/dataset/Field.h"
#include "records/attachments/Attachment.h"

#include <QtCore/QFile>

int TToBeInsertedAttachments::NewAttachmentRow(int AInfoTypeID, int AInfoID)
{
    std::unique_ptr<TAttachment> attachment = TDomainObject::New<TAttachment>(NullID, true);
    attachment->SetInfoTypeID(AInfoTypeID);
    attachment->SetInfoID(AInfoID);
    attachment->Save();
    return attachment->GetKey();
}

void TToBeInsertedAttachments::RaiseCannotReadFile(const QString &AFileName)
{
    throw EReadError(Format(TVxRSStore::Sole()->CannotReadAttachFileFmt(), {AFileName}));
}

bool TToBeInsertedAttachments::ReadFileData(const QString &AFileName, QByteArray &AData)
{
    QFile file(AFileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    AData = file.readAll();
    return file.error() == QFileDevice::NoError;
}

int TToBeInsertedAttachments::InsertAttachment(int AInfoTypeID, int AInfoID, const QString &AFileName)
{
    if (!TFileUtils::WaitForReadFile(AFileName))
        return NullID;
    const int key = NewAttachmentRow(AInfoTypeID, AInfoID);
    FToBeInsertedAttachments.append({AFileName, key});
    return key;
}

int TToBeInsertedAttachments::CloneAttachment(int AInfoTypeID, int AInfoID, int ASourceKey)
{
    const int key = NewAttachmentRow(AInfoTypeID, AInfoID);
    FToBeClonedAttachments.append({ASourceKey, key});
    return key;
}

void TToBeInsertedAttachments::Execute()
{
    for (const TFileEntry &entry : FToBeInsertedAttachments) {
        QByteArray data;
        if (!ReadFileData(entry.FileName, data))
            RaiseCannotReadFile(entry.FileName);
        std::unique_ptr<TAttachment> attachment = TDomainObject::New<TAttachment>(entry.Key, true);
        attachment->DataField()->SetAsBytes(data);
        attachment->Save();
    }
    for (const TCloneEntry &entry : FToBeClonedAttachments) {
        std::unique_ptr<TAttachment> source = TDomainObject::New<TAttachment>(entry.SourceKey, false);
        std::unique_ptr<TAttachment> copy = TDomainObject::New<TAttachment>(entry.Key, true);
        if (source->IsNew())
            continue;  // the source is gone (or hidden): the copy keeps no data
        if (source->DataField()->IsNull())
            copy->DataField()->Clear();
        else
            copy->DataField()->SetAsBytes(source->DataField()->AsBytes());
        copy->Save();
    }
}
