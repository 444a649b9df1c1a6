#include "records/attachments/AttachmentMapper.h"

#include "persistence/mapping/MapperRegistry.h"
#include "records/attachments/Attachment.h"

void TAttachmentMapper::Register()
{
    TMapperRegistry::RegisterMapperClass(TAttachment::ClassType(), DataMapperClassOf<TAttachmentMapper>());
}
