#pragma once

#include "foundation/collections/MethodList.h"
#include "foundation/collections/NoRefInterfacedObject.h"
#include "persistence/mapping/DataMapperPartner.h"
#include "persistence/connection/DataSetSource.h"
#include "persistence/domain/DomainClass.h"
#include "persistence/domain/DomainMemento.h"
#include "persistence/mapping/DomainObserver.h"
#include "persistence/schema/RecordGettable.h"
#include "platform/core/DateTime.h"
#include "platform/core/Delegate.h"
#include "platform/core/NullValues.h"
#include "platform/core/Variant.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>
#include <memory>

class TDataSource;
class TField;
class TFieldOnChangeInfos;

// A field change handler of a domain object (a method without arguments).
using TFieldOnChangeProc = TDelegate<void()>;
// A further listener of one field's changes.
using TFieldValueChangedProc = std::function<void()>;
// Listeners that receive the object (after-scroll and free listeners).
using TDomainObjectNotifyEvent = TDelegate<void(TDomainObject *)>;

// The base of every persistent object: a view on one row of a data set held
// through a data holder. Subclass properties read and write the columns of
// that row. The object loads and stores itself through the mapper registered
// for its class, watches its own fields for changes and may observe writes of
// other classes.
//
// Objects are made through their class descriptor (or the typed New helpers
// below), which runs the constructor's steps and then AfterConstruction;
// the creator owns the object.
class TDomainObject : public TNoRefInterfacedObject,
                      public IDataMapperPartner,
                      public IDomainObserver,
                      public IRecordGettable
{
public:
    TDomainObject();
    ~TDomainObject() override;
    TDomainObject(const TDomainObject &) = delete;
    TDomainObject &operator=(const TDomainObject &) = delete;

    static const TDomainClass &ClassType();
    // The class whose mapper serves the object: its own class.
    virtual const TDomainClass &DomainClassType() const { return ClassType(); }

    // --- construction through the class ---------------------------------
    template <class T>
    static std::unique_ptr<T> New(int AKey = NullID, bool AOnline = false)
    {
        return Downcast<T>(T::ClassType().Create(AKey, AOnline));
    }
    template <class T>
    static std::unique_ptr<T> NewOnHolder(const IDataSetSourcePtr &ADataHolder, bool AOwnsDataHolder, bool AOnline,
                                          bool ADecodeDataHolder, bool AReadOnly)
    {
        return Downcast<T>(
            T::ClassType().Create(ADataHolder, AOwnsDataHolder, AOnline, ADecodeDataHolder, AReadOnly));
    }
    // Used by the descriptors' factories: the constructor's steps, then
    // AfterConstruction.
    template <class T>
    static std::unique_ptr<TDomainObject> Construct(int AKey, bool AOnline)
    {
        std::unique_ptr<TDomainObject> obj(new T());
        obj->ConstructByKey(AKey, AOnline);
        obj->AfterConstruction();
        return obj;
    }
    template <class T>
    static std::unique_ptr<TDomainObject> Construct(const IDataSetSourcePtr &ADataHolder, bool AOwnsDataHolder,
                                                    bool AOnline, bool ADecodeDataHolder, bool AReadOnly)
    {
        std::unique_ptr<TDomainObject> obj(new T());
        obj->ConstructOnHolder(ADataHolder, AOwnsDataHolder, AOnline, ADecodeDataHolder, AReadOnly);
        obj->AfterConstruction();
        return obj;
    }
    template <class T>
    static std::unique_ptr<TDomainObject> Construct(const TDomainObject &ASource, bool AOnline)
    {
        std::unique_ptr<TDomainObject> obj(new T());
        obj->ConstructCopy(ASource, AOnline);
        obj->AfterConstruction();
        return obj;
    }

    // --- properties -----------------------------------------------------
    const IDataSetSourcePtr &DataHolder() const { return FDataHolder; }
    bool OwnsDataHolder() const { return FOwnsDataHolder; }
    bool ReadOnly() const { return FReadOnly; }
    int GetKey() const override;          // NULL gives the null ID
    virtual void SetKey(int AValue);      // the null ID clears the column
    int PreGeneratedKey() const { return FPreGeneratedKey; }
    void SetPreGeneratedKey(int AValue)
    {
        FPreGeneratedKey = AValue;
        FPreGeneratedKeyMayBeStored = false;
        FValuesAfterUnknownSave.clear();
    }
    // AKey becomes the pre-generated key as the key of a save whose outcome
    // is unknown (its commit met a lost connection): the data file may hold
    // the object under it already.
    void KeepKeyOfUnknownSave(int AKey)
    {
        FPreGeneratedKey = AKey;
        FPreGeneratedKeyMayBeStored = AKey != NullID;
    }
    bool PreGeneratedKeyMayBeStored() const { return FPreGeneratedKeyMayBeStored; }
    // The values of the holder's fields (in field order) as that save of
    // unknown outcome left them: a field that still has its value was not
    // changed since. Kept with the key, and dropped with it.
    void KeepValuesAfterUnknownSave(const QList<Variant> &AValues) { FValuesAfterUnknownSave = AValues; }
    const QList<Variant> &ValuesAfterUnknownSave() const { return FValuesAfterUnknownSave; }
    virtual QString GetName() const;
    void SetName(const QString &AValue);
    QString GetDisplayName() const;       // GetName, or "Untitled" when empty
    virtual bool GetModified() const;
    virtual void SetModified(bool AValue);

    // --- persistence (through a new mapper of DomainClassType) ----------
    void Save();
    void SafeSave();                      // every failure swallowed
    void Delete();                        // only when not new
    void CheckForSave();
    void CheckForDelete();                // only when not new

    bool IsNew() const;
    virtual void SetAsNew();

    // --- class-level answers of DomainClassType -------------------------
    // (The class is taken when the object is made, so the answers, GetKey
    // and the persistence calls stay right while the object is destroyed,
    // for instance in a free listener.)
    QString GetTableName() const override;
    QString GetTableNameWithoutPrefix() const;
    QString GetActualTableName() const;
    QString GetPhysicalTableName() const;
    QString GetKeyFieldName() const override;
    QString GetNameFieldName() const;

    // --- field access ---------------------------------------------------
    TField *FieldByName(const QString &AFieldName) const;   // EDatabaseError when missing
    int GetIDFieldValue(const QString &AFieldName) const;   // NULL -> null ID
    void SetIDFieldValue(const QString &AFieldName, int AValue);
    TDateTime GetDateTimeFieldValue(const QString &AFieldName) const;  // NULL -> null date-time
    void SetDateTimeFieldValue(const QString &AFieldName, TDateTime AValue);

    // --- editing and binding --------------------------------------------
    void EnsureEditMode();
    bool IsEffective() const;
    void BindToDataSource(TDataSource *ADataSource);

    // --- change handlers ------------------------------------------------
    void RegisterFieldOnChange(const QString &AFieldName, const TFieldOnChangeProc &AFieldOnChange);
    void UnRegisterFieldOnChange(const QString &AFieldName, const TFieldOnChangeProc &AFieldOnChange);
    void RegisterMutexFieldOnChanges(const TFieldOnChangeProc &AFieldOnChange1,
                                     const TFieldOnChangeProc &AFieldOnChange2);
    void UnRegisterMutexFieldOnChanges(const TFieldOnChangeProc &AFieldOnChange1,
                                       const TFieldOnChangeProc &AFieldOnChange2);
    void AddFieldValueChangedListener(const QString &AFieldName, const TFieldValueChangedProc &AProc);
    void DisableFieldOnChange();
    void EnableFieldOnChange();
    void RegisterDataSetAfterScroll(const TDomainObjectNotifyEvent &AEvent);
    void UnRegisterDataSetAfterScroll(const TDomainObjectNotifyEvent &AEvent);
    void FreeNotification(const TDomainObjectNotifyEvent &AEvent);
    void RemoveFreeNotification(const TDomainObjectNotifyEvent &AEvent);

    // --- copies ---------------------------------------------------------
    // DoBeforeSave, a copy through the class's copy factory, then
    // EnsureLoadOtherInfo on the copy.
    std::unique_ptr<TDomainObject> Clone(bool AOnline);
    IDomainMementoPtr Backup();
    void Restore(const IDomainMementoPtr &AMemento);
    // Does the row match these values (";"-separated fields; a QVariantList
    // for several)?
    bool Match(const QString &AKeyFields, const Variant &AKeyValues);

    // --- IDataMapperPartner ---------------------------------------------
    void SetDataHolder(const IDataSetSourcePtr &AHolder) override;
    void DoBeforeSave() override;         // [EnsureEditMode]
    void DoBeforeWrite() override;        // [EnsureEditMode]
    void EncodeDataHolder() override {}
    void DecodeDataHolder() override {}

    // --- IDomainObserver (nothing in the base) --------------------------
    void DomainInserted(TDomainObject *AObject) override { (void)AObject; }
    void DomainUpdated(TDomainObject *AObject) override { (void)AObject; }
    void DomainDeleted(TDomainObject *AObject) override { (void)AObject; }

    // --- IRecordGettable ------------------------------------------------
    TObject *GetRecordObject() override { return this; }
    Variant GetFieldValue(const QString &AFieldName) const override;

    // Loads what lives outside the row when it has not been loaded yet.
    virtual void EnsureLoadOtherInfo() {}

    // The holder moved to another row: what the object cached of the former
    // row is dropped. Also called by a list whose row was rewritten.
    virtual void DataHolderAfterScroll() {}

protected:
    // First step of every construction, before the row is loaded.
    virtual void Initialize() {}
    // Default values of a new row.
    virtual void InitNewObject() {}
    // Copies from another object what lives outside the row.
    virtual void AssignOtherInfo(const TDomainObject &ASource) { (void)ASource; }
    virtual void RegisterFieldOnChanges() {}
    // Registers (true) or removes (false) the object as an observer of other
    // classes with the notification manager.
    virtual void RegisterNotifications(bool ARegister) { (void)ARegister; }

    // Run by the factories after the constructor's steps / before the
    // object is destroyed (the destructor calls it when nobody did). It runs
    // once: later calls do nothing.
    //
    // A virtual call from a destructor does not reach the subclass, so the
    // base destructor's own call only runs the base RegisterNotifications.
    // Every class that overrides RegisterNotifications (or
    // BeforeDestruction) therefore calls BeforeDestruction() first thing in
    // its own destructor; the most derived call does the work.
    virtual void AfterConstruction();
    virtual void BeforeDestruction();

private:
    template <class T>
    static std::unique_ptr<T> Downcast(std::unique_ptr<TDomainObject> AObject)
    {
        return std::unique_ptr<T>(static_cast<T *>(AObject.release()));
    }

    void ConstructByKey(int AKey, bool AOnline);
    void ConstructOnHolder(const IDataSetSourcePtr &ADataHolder, bool AOwnsDataHolder, bool AOnline,
                           bool ADecodeDataHolder, bool AReadOnly, bool AInitNewRow = true);
    void ConstructCopy(const TDomainObject &ASource, bool AOnline);

    // DomainClassType as taken when the object was made.
    const TDomainClass &DomainClass() const { return FDomainClass ? *FDomainClass : DomainClassType(); }
    // The holder's data set; EInvalidOperation when there is none.
    TDataSet *HolderDataSet() const;
    void HolderAfterScroll(TDataSet *ADataSet);
    void FieldChanged(TField *AField);
    void InstallFieldOnChange(TField *AField);

    bool FReadOnly = false;
    IDataSetSourcePtr FDataHolder;
    bool FOwnsDataHolder = false;
    int FPreGeneratedKey = NullID;
    bool FPreGeneratedKeyMayBeStored = false;
    QList<Variant> FValuesAfterUnknownSave;
    std::unique_ptr<TFieldOnChangeInfos> FFieldOnChangeInfos;
    std::unique_ptr<QHash<QString, QList<TFieldValueChangedProc>>> FFieldValueChangedListeners;
    int FDisableFieldOnChangeCount = 0;
    TDataSetNotifyEvent FOldDataHolderAfterScroll;
    TMethodList FDataSetAfterScrollListeners;
    TMethodList FFreeListeners;
    bool FBeforeDestructionDone = false;
    const TDomainClass *FDomainClass = nullptr;
};
