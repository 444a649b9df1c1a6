#include "datafile/DataFileLayer.h"

#include "datafile/CalendarMapper.h"
#include "datafile/EventItemMapper.h"
#include "datafile/EventLabelMapper.h"
#include "datafile/FirebirdKeyGenerator.h"
#include "datafile/GlobalFileOptions.h"
#include "datafile/InfoTypeMapper.h"
#include "datafile/OptionsNotificationMgr.h"
#include "datafile/TaskLabelMapper.h"
#include "datafile/ViewSettingMapper.h"
#include "datafile/Vx5FirebirdDBFile.h"
#include "datafile/VxDataMapper.h"
#include "datafile/VxDataSchema.h"
#include "datafile/VxModulePasswords3X.h"
#include "datafile/VxSerializedPasswordsManager.h"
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
