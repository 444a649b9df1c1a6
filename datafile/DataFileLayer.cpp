#include "datafile/DataFileLayer.h"

#include "datafile/mappers/CalendarMapper.h"
#include "datafile/mappers/EventItemMapper.h"
#include "datafile/mappers/EventLabelMapper.h"
#include "datafile/connection/FirebirdKeyGenerator.h"
#include "datafile/options/GlobalFileOptions.h"
#include "datafile/mappers/InfoTypeMapper.h"
#include "datafile/options/OptionsNotificationMgr.h"
#include "datafile/mappers/TaskLabelMapper.h"
#include "datafile/mappers/ViewSettingMapper.h"
#include "datafile/dbfile/Vx5FirebirdDBFile.h"
#include "datafile/mappers/VxDataMapper.h"
#include "datafile/schema/VxDataSchema.h"
#include "datafile/passwords/VxModulePasswords3X.h"
#include "datafile/passwords/VxSerializedPasswordsManager.h"
#include "foundation/app/AppInfo.h"
#include "persistence/mapping/MapperRegistry.h"

void RegisterDataFileLayer()
{
    TKeyGeneratorBase::RegisterSoleClass(KeyGeneratorClassOf<TFirebirdKeyGenerator>());
    TkwDataSchema::RegisterSoleClass(DataSchemaClassOf<TVxDataSchema>());
    TMapperRegistry::RegisterDefaultMapperClass(DataMapperClassOf<TVxDataMapper>());
    // The mappers of the file's small tables, by the names of their domain
    // classes (the classes themselves lie in the layers above).
    TInfoTypeMapper::Register();
    TCalendarMapper::Register();
    TViewSettingMapper::Register();
    TEventLabelMapper::Register();
    TTaskLabelMapper::Register();
    TEventItemMapper::Register();
    // Every new file is of the current format; older files are converted into it.
    TVxDBFileBase::RegisterSoleClass(DBFileClassOf<TVx5FirebirdDBFile>());
    // Option changes and the labels other users change are announced from
    // the first file on; the shared settings row is kept while a file is open.
    TOptionsNotificationMgr::Sole();
    TVxDBFileBase::RegisterObserver(TGlobalFileOptions::Sole());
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
