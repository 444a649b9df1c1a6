#include "records/RecordsLayer.h"

#include "datafile/services/HelpManager.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "datafile/VxUtils.h"
#include "persistence/schema/DataSchema.h"
#include "persistence/mapping/MapperRegistry.h"
#include "platform/core/NullValues.h"
#include "records/attachments/AttachmentMapper.h"
#include "records/contacts/Contact.h"
#include "records/contacts/ContactGateway.h"
#include "records/contacts/ContactMapper.h"
#include "records/contacts/ContactPhotoMapper.h"
#include "records/notes/Diary.h"
#include "records/notes/DiaryMapper.h"
#include "records/secrets/EmailAccount.h"
#include "records/secrets/EmailAccountMapper.h"
#include "records/secrets/FTPAccount.h"
#include "records/secrets/FTPAccountMapper.h"
#include "records/secrets/FavoriteURL.h"
#include "records/secrets/FavoriteURLMapper.h"
#include "records/users/FileOptions.h"
#include "records/types/FolderMapper.h"
#include "records/core/InfoObjectMapper.h"
#include "records/core/InfoObjectServices.h"
#include "records/types/InfoTypeMgr.h"
#include "records/types/InfoTypeRegistry.h"
#include "records/notes/Note.h"
#include "records/notes/NoteMapper.h"
#include "records/secrets/Password.h"
#include "records/secrets/PasswordMapper.h"
#include "records/contacts/GregorianCalendarKey.h"
#include "records/core/RecordClipboardCleaner.h"
#include "records/secrets/SoftRegCode.h"
#include "records/secrets/SoftRegCodeMapper.h"
#include "records/notes/StickyNote.h"
#include "records/notes/StickyNoteMapper.h"
#include "records/attachments/VxAttachmentOptions.h"

namespace {

template <class T, class M = TInfoObjectMapper>
void RegisterRecordType()
{
    TInfoTypeRegistry::RegisterInfoType(static_cast<const TInfoObjectClass &>(T::ClassType()));
    TMapperRegistry::RegisterMapperClass(T::ClassType(), DataMapperClassOf<M>());
}

// Empties the record clipboard when the open file closes.
TRecordClipboardCleaner &ClipboardCleaner()
{
    static TRecordClipboardCleaner cleaner;
    return cleaner;
}

} // namespace

void RegisterRecordsLayer()
{
    // The record store's schema names keys and columns from the start, so
    // the classes answer the same before and after the first write.
    TkwDataSchema::Sole(true);

    RegisterRecordType<TContact>();
    // Events and tasks register with the calendar model (the calendar layer).
    RegisterRecordType<TDiary, TDiaryMapper>();
    RegisterRecordType<TNote, TNoteMapper>();
    RegisterRecordType<TStickyNote, TStickyNoteMapper>();
    RegisterRecordType<TPassword, TPasswordMapper>();
    RegisterRecordType<TSoftRegCode, TSoftRegCodeMapper>();
    RegisterRecordType<TEmailAccount, TEmailAccountMapper>();
    RegisterRecordType<TFTPAccount, TFTPAccountMapper>();
    RegisterRecordType<TFavoriteURL, TFavoriteURLMapper>();
    TFolderMapper::Register();
    TAttachmentMapper::Register();
    // Contacts: their own mapper, their photo rows and the contact look-up.
    TContactMapper::Register();
    TContactPhotoMapper::Register();
    SetContactLookup(std::make_unique<TContactGatewayLookup>());

    TInfoTypeMgr *mgr = TInfoTypeMgr::Sole();
    TVxDBFileBase::RegisterObserver(mgr);
    TVxDBFileBase::RegisterObserver(&ClipboardCleaner());
    TVxDBFileBase::RegisterObserver(&TGregorianCalendarKey::Sole());
    // The record base asks the manager about the open file's record types.
    TInfoObjectServices::SetInfoTypeIDFunc([](const QString &AGUID) {
        const TInfoTypeMgr *types = TInfoTypeMgr::Sole(false);
        const TInfoType *type = types ? types->ItemByInfoTypeGUIDString(AGUID) : nullptr;
        return type ? type->GetKey() : NullID;
    });
    TInfoObjectServices::SetDefaultFolderIDFunc([](int AInfoTypeID) {
        const TInfoTypeMgr *types = TInfoTypeMgr::Sole(false);
        return types ? types->GetDefaultFolderID(AInfoTypeID) : NullID;
    });
    TInfoObjectServices::SetDefaultFolderNameFunc(
        [](const TInfoObjectClass &AClass) { return TInfoTypeMgr::GetDefaultFolderName(AClass); });
    // The record-type lists of the windows: the open file's types with a
    // class of the program, in the manager's order.
    TVxUtils::RegisterInfoTypeIconListProvider([] {
        QList<TInfoTypeIconItem> result;
        const TInfoTypeMgr *types = TInfoTypeMgr::Sole(false);
        for (int i = 0; types && i < types->Count(); ++i) {
            const TInfoType *type = types->GetInfoType(i);
            if (const TInfoObjectClass *infoClass = type->InfoClass())
                result.append({infoClass->InfoTypeName(), type->GetKey(), infoClass->ImageIndex()});
        }
        return result;
    });

    // The help finds a record list's topic by its record class.
    THelpManager::RegisterInfoClassNameFunc([](int AInfoTypeID) {
        const TInfoTypeMgr *types = TInfoTypeMgr::Sole(false);
        const TInfoType *type = types ? types->ItemByInfoTypeID(AInfoTypeID) : nullptr;
        const TInfoObjectClass *infoClass = type ? type->InfoClass() : nullptr;
        return infoClass ? infoClass->ClassName() : QString();
    });

    // The user's settings row of the open file, read by the data-file layer
    // and the attachment components.
    TFileOptions *fileOptions = TFileOptions::Sole();
    TVxDBFileBase::RegisterObserver(fileOptions);
    TUserFileSettings::Register(fileOptions);
    TVxAttachmentOptions::Register();
}

void UnregisterRecordsLayer()
{
    TVxAttachmentOptions::Unregister();
    TUserFileSettings::Register(nullptr);
    if (TFileOptions *fileOptions = TFileOptions::Sole(false))
        TVxDBFileBase::UnregisterObserver(fileOptions);
    SetContactLookup(nullptr);
    TVxUtils::RegisterInfoTypeIconListProvider({});
    THelpManager::RegisterInfoClassNameFunc({});
    TInfoObjectServices::SetInfoTypeIDFunc({});
    TInfoObjectServices::SetDefaultFolderIDFunc({});
    TInfoObjectServices::SetDefaultFolderNameFunc({});
    TVxDBFileBase::UnregisterObserver(&ClipboardCleaner());
    if (TInfoTypeMgr *mgr = TInfoTypeMgr::Sole(false))
        TVxDBFileBase::UnregisterObserver(mgr);
}
