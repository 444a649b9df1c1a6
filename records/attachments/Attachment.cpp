#include "records/attachments/Attachment.h"

QAB_DEFINE_DOMAIN_CLASS_WITH(TAttachment, TDomainObject, TAttachmentClass)
