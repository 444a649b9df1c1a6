#pragma once

#include "platform/core/Delegate.h"

#include <QtCore/QList>

#include <memory>

class IDataEditor;
class IkwStrObjMap;
class TDomainClass;
class TDomainObject;

// Prepares a copy of a kept object just before it is pasted (new times,
// valid folders ...). May be empty.
using TBeforePasteDomainObjectProc = TDelegate<void(TDomainObject *)>;

// Records copied and cut inside the running program (nothing goes to the
// system clipboard). Per domain class it keeps one copied object or a list
// of them, read afresh from the database when copied: the stored rows, not
// unsaved edits. Pasting saves a fresh copy of each kept object as a new
// record, so an entry may be pasted again and again.
//
// Checks before cutting and pasting run through TkwDataChecker, which shows
// a failing check's message (at the editor, when one is given) and makes the
// operation answer false with nothing done. Failures the checks did not catch
// pass on; what was saved or deleted before them stays.
//
// Kept objects hold keys of the open data file: the records layer clears the
// clipboard when the file closes.
class TDomainClipboard
{
public:
    // The one clipboard, made on the first call with ACreate; freed when the
    // program ends.
    static TDomainClipboard *Sole(bool ACreate = true);

    TDomainClipboard();
    ~TDomainClipboard();
    TDomainClipboard(const TDomainClipboard &) = delete;
    TDomainClipboard &operator=(const TDomainClipboard &) = delete;

    // Keeps the stored row of the object (by its key) for its class, in place
    // of what the class had.
    void Copy(const TDomainObject &ADomainObject);
    // Keeps the stored rows of the keys, in this order; an empty list changes
    // nothing.
    void Copy(const TDomainClass &ADomainClass, const QList<int> &ADomainObjectIDs);
    void Clear(const TDomainClass &ADomainClass);
    // Empties every class's entry.
    void ClearAll();
    bool CanPaste(const TDomainClass &ADomainClass) const;

    // When the object may be deleted: copies and deletes it; true then.
    bool Cut(TDomainObject &ADomainObject, IDataEditor *AEditor = nullptr);
    // When every record of the keys may be deleted: copies them and deletes
    // them in order; true then. Nothing is copied or deleted at the first
    // refusal, nor for an empty list.
    bool Cut(const TDomainClass &ADomainClass, const QList<int> &ADomainObjectIDs, IDataEditor *AEditor = nullptr);

    // Saves a new record for each kept object of the class, in order, after
    // ABeforePasteProc prepared it; the first refused check stops (records
    // pasted before stay). False when nothing is kept for the class or a
    // check refused.
    bool Paste(const TDomainClass &ADomainClass, const TBeforePasteDomainObjectProc &ABeforePasteProc,
               IDataEditor *AEditor = nullptr);

private:
    bool PasteOne(TDomainObject &AKept, const TBeforePasteDomainObjectProc &ABeforePasteProc, IDataEditor *AEditor);

    std::shared_ptr<IkwStrObjMap> FDomainObjs;
};
