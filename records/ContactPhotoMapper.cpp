#include "records/ContactPhotoMapper.h"

#include "persistence/mapping/MapperRegistry.h"
#include "records/ContactPhotoObject.h"

void TContactPhotoMapper::Register()
{
    TMapperRegistry::RegisterMapperClass(TContactPhotoObject::ClassType(), DataMapperClassOf<TContactPhotoMapper>());
}
