/*
 * Defines the domain class of contact photo rows and starts each new row with C_PhotoType 0.
 */
#include "records/contacts/ContactPhotoObject.h"

#include "platform/dataset/Field.h"

QAB_DEFINE_DOMAIN_CLASS_WITH(TContactPhotoObject, TDomainObject, TContactPhotoObjectClass)

void TContactPhotoObject::InitNewObject()
{
    TDomainObject::InitNewObject();
    FieldByName(QStringLiteral("C_PhotoType"))->SetAsInteger(0);
}
