/*
 * Registers TContactPhotoMapper with the mapper registry as the mapper class for
 * TContactPhotoObject.
 */
#include "records/contacts/ContactPhotoMapper.h"

#include "persistence/mapping/MapperRegistry.h"
#include "records/contacts/ContactPhotoObject.h"

void TContactPhotoMapper::Register()
{
    TMapperRegistry::RegisterMapperClass(TContactPhotoObject::ClassType(), DataMapperClassOf<TContactPhotoMapper>());
}
