#include "records/AttachmentMapper.h"

#include "persistence/mapping/MapperRegistry.h"
#include "records/Attachment.h"

void TAttachmentMapper::Register()
{
    TMapperRegistry::RegisterMapperClass(TAttachment::ClassType(), DataMapperClassOf<TAttachmentMapper>());
}
