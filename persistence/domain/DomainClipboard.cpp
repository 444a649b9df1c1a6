/*
 * Keeps reloaded copies of stored records per domain class in a map owned by the clipboard, keyed
 * by class name. Each entry holds either a single object or an owning list of objects. Copy
 * reloads by key, and Cut runs the delete checks before it copies and deletes. Paste clones each
 * kept object, marks the clone new and saves it, leaving the entry intact. The entry's type is
 * told apart with dynamic_cast at paste time, and values of any other type paste nothing.
 */
#include "persistence/domain/DomainClipboard.h"

#include "foundation/data/KwDataChecker.h"
#include "foundation/collections/KwHashStrObjMap.h"
#include "foundation/collections/KwObjectList.h"
#include "persistence/domain/DomainClass.h"
#include "persistence/domain/DomainObject.h"
#include "persistence/secrets/UndecipherableSecretsNotice.h"
#include "platform/core/Sole.h"

#include <vector>

namespace {

// The stored object of the key with what it keeps outside its row (its
// links), as they stand now.
std::unique_ptr<TDomainObject> LoadObject(const TDomainClass &AClass, int AID)
{
    // EnsureLoadOtherInfo runs right after the load, so the kept object carries its links and not
    // just its row.
    std::unique_ptr<TDomainObject> object = AClass.Create(AID, false);
    object->EnsureLoadOtherInfo();
    return object;
}

// The stored objects of the keys, read in this order.
std::vector<std::unique_ptr<TDomainObject>> LoadObjects(const TDomainClass &AClass, const QList<int> &AIDs)
{
    // Several records read for one action: one message at most about
    // secrets that did not decipher.
    TUndecipherableSecretsNotice::TBatch batch;
    // The batch declared above lives through the whole loop, so every load in it shares that
    // batch.
    std::vector<std::unique_ptr<TDomainObject>> objects;
    objects.reserve(AIDs.size());
    for (int id : AIDs)
        objects.push_back(LoadObject(AClass, id));
    return objects;
}

} // namespace

TDomainClipboard *TDomainClipboard::Sole(bool ACreate)
{
    return TSole<TDomainClipboard>::Get(ACreate);
}

TDomainClipboard::TDomainClipboard() : FDomainObjs(TkwHashStrObjMap::Create(true, true)) {}

TDomainClipboard::~TDomainClipboard() = default;

void TDomainClipboard::Copy(const TDomainObject &ADomainObject)
{
    const TDomainClass &cls = ADomainObject.DomainClassType();
    // The entry is keyed by the object's own class name, so an object of a subclass is kept under
    // the subclass and Paste must be asked for that same class.
    FDomainObjs->Put(cls.ClassName(), LoadObject(cls, ADomainObject.GetKey()).release());
}

void TDomainClipboard::Copy(const TDomainClass &ADomainClass, const QList<int> &ADomainObjectIDs)
{
    // An empty list returns before Put, so the class's earlier entry stays.
    if (ADomainObjectIDs.isEmpty())
        return;
    // Objects are released into the list one by one; the list then goes into the map under the
    // class name.
    auto list = std::make_unique<TkwObjectList>(true);
    for (std::unique_ptr<TDomainObject> &object : LoadObjects(ADomainClass, ADomainObjectIDs))
        list->Add(object.release());
    FDomainObjs->Put(ADomainClass.ClassName(), list.release());
}

void TDomainClipboard::Clear(const TDomainClass &ADomainClass)
{
    // Storing nullptr makes Get answer null, so CanPaste and Paste see nothing for the class.
    FDomainObjs->Put(ADomainClass.ClassName(), nullptr);
}

void TDomainClipboard::ClearAll()
{
    FDomainObjs->Clear();
}

bool TDomainClipboard::CanPaste(const TDomainClass &ADomainClass) const
{
    return FDomainObjs->Get(ADomainClass.ClassName()) != nullptr;
}

bool TDomainClipboard::Cut(TDomainObject &ADomainObject, IDataEditor *AEditor)
{
    if (!TkwDataChecker::Check([&ADomainObject] { ADomainObject.CheckForDelete(); }, AEditor))
        return false;
    // Copy reloads the stored row, so unsaved edits in ADomainObject are not kept. It runs before
    // Delete while the row still exists.
    Copy(ADomainObject);
    ADomainObject.Delete();
    return true;
}

bool TDomainClipboard::Cut(const TDomainClass &ADomainClass, const QList<int> &ADomainObjectIDs,
                           IDataEditor *AEditor)
{
    if (ADomainObjectIDs.isEmpty())
        return false;
    // These objects are the ones checked and deleted; Copy further down loads the same keys again
    // for the clipboard.
    const std::vector<std::unique_ptr<TDomainObject>> objects = LoadObjects(ADomainClass, ADomainObjectIDs);
    for (const std::unique_ptr<TDomainObject> &object : objects) {
        TDomainObject *checked = object.get();
        // Every object is checked before the first copy or delete, so one refusal leaves the
        // clipboard and the records unchanged.
        if (!TkwDataChecker::Check([checked] { checked->CheckForDelete(); }, AEditor))
            return false;
    }
    Copy(ADomainClass, ADomainObjectIDs);
    // Deletes run in key order after the copy; an exception part way leaves the earlier deletions
    // and the new clipboard entry in place.
    for (const std::unique_ptr<TDomainObject> &object : objects)
        object->Delete();
    return true;
}

bool TDomainClipboard::Paste(const TDomainClass &ADomainClass, const TBeforePasteDomainObjectProc &ABeforePasteProc,
                             IDataEditor *AEditor)
{
    TObject *entry = FDomainObjs->Get(ADomainClass.ClassName());
    if (!entry)
        return false;
    // The single-object Copy stores a bare TDomainObject, and the list Copy stores a
    // TkwObjectList; the casts tell the two apart.
    if (auto *object = dynamic_cast<TDomainObject *>(entry))
        return PasteOne(*object, ABeforePasteProc, AEditor);
    auto *list = dynamic_cast<TkwObjectList *>(entry);
    if (!list)
        return false;
    for (int i = 0; i < list->Count(); ++i) {
        auto *object = dynamic_cast<TDomainObject *>(list->GetItem(i));
        // List items that are not domain objects are skipped. A refused check stops the loop, and
        // the records pasted before it stay saved.
        if (object && !PasteOne(*object, ABeforePasteProc, AEditor))
            return false;
    }
    return true;
}

bool TDomainClipboard::PasteOne(TDomainObject &AKept, const TBeforePasteDomainObjectProc &ABeforePasteProc,
                                IDataEditor *AEditor)
{
    // A copy: the entry stays for later pastes.
    const std::unique_ptr<TDomainObject> clone = AKept.Clone(false);
    // The clone is marked new and modified before ABeforePasteProc runs, so the callback works on
    // the object in the state it will be saved in.
    clone->SetAsNew();
    clone->SetModified(true);
    if (ABeforePasteProc)
        ABeforePasteProc(clone.get());
    TDomainObject *pasted = clone.get();
    // The save check runs after the callback, so it sees the prepared values; a refusal frees the
    // clone unsaved.
    if (!TkwDataChecker::Check([pasted] { pasted->CheckForSave(); }, AEditor))
        return false;
    clone->Save();
    return true;
}
