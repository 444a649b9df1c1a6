#include "datafile/DataFileLayer.h"

#include "datafile/FirebirdKeyGenerator.h"
#include "datafile/Vx5FirebirdDBFile.h"
#include "datafile/VxDataMapper.h"
#include "datafile/VxDataSchema.h"
#include "datafile/VxModulePasswords3X.h"
#include "datafile/VxSerializedPasswordsManager.h"
#include "foundation/AppInfo.h"
#include "persistence/MapperRegistry.h"

void RegisterDataFileLayer()
{
    TKeyGeneratorBase::RegisterSoleClass(KeyGeneratorClassOf<TFirebirdKeyGenerator>());
    TkwDataSchema::RegisterSoleClass(DataSchemaClassOf<TVxDataSchema>());
    TMapperRegistry::RegisterDefaultMapperClass(DataMapperClassOf<TVxDataMapper>());
    // Every new file is of the current format; older files are converted into it.
    TVxDBFileBase::RegisterSoleClass(DBFileClassOf<TVx5FirebirdDBFile>());
    // The demo file beside the program carries the data-file class's extension.
    TAppInfo::RegisterDefaultFileExtProvider([] {
        const std::unique_ptr<TVxDBFileBase> file = TVxDBFileBase::NewOfSoleClass();
        return file ? file->GetDefaultFileExt() : QString();
    });
    // The module passwords follow the open file; the record password sets of
    // the older formats are forgotten when it closes.
    TVxDBFileBase::RegisterObserver(TVxModulePasswords3X::Sole());
    TVxDBFileBase::RegisterObserver(TVxSerializedPasswordsManager::Sole());
}
