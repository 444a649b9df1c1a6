#pragma once

#include "foundation/collections/KwObjectList.h"
#include "foundation/collections/MethodList.h"
#include "platform/core/Delegate.h"
#include "platform/core/TObject.h"

#include <QtCore/QList>

#include <memory>

class TField;

// A field change handler of a domain object (a method without arguments).
using TFieldOnChangeProc = TDelegate<void()>;

// One registered change handler: the field and the method it runs.
class TFieldOnChangeInfo : public TObject
{
public:
    TFieldOnChangeInfo(TField *AField, const TFieldOnChangeProc &AFieldOnChange)
        : FField(AField), FFieldOnChange(AFieldOnChange)
    {
    }

    TField *Field() const { return FField; }
    const TFieldOnChangeProc &FieldOnChange() const { return FFieldOnChange; }

private:
    TField *FField;
    TFieldOnChangeProc FFieldOnChange;
};

// The change handlers of one domain object, in registration order (the list
// owns them), with the pairs of handlers that must not set each other off and
// the handlers suppressed at the moment. Handlers are matched by object and
// method.
class TFieldOnChangeInfos : public TkwObjectList
{
public:
    TFieldOnChangeInfos();
    ~TFieldOnChangeInfos() override;

    TFieldOnChangeInfo *Items(int AIndex) const { return TkwObjectList::Items<TFieldOnChangeInfo>(AIndex); }

    void AddHandler(TField *AField, const TFieldOnChangeProc &AFieldOnChange);
    // Removes the first entry of that field and method; false when none.
    bool RemoveHandler(TField *AField, const TFieldOnChangeProc &AFieldOnChange);
    // The handlers of AField, in registration order.
    QList<TFieldOnChangeProc> HandlersOf(const TField *AField) const;
    bool HasHandlersOf(const TField *AField) const;

    // Declares the two handlers mutually exclusive / removes the first pair
    // declared with them (in either order).
    void AddMutex(const TFieldOnChangeProc &AFieldOnChange1, const TFieldOnChangeProc &AFieldOnChange2);
    bool RemoveMutex(const TFieldOnChangeProc &AFieldOnChange1, const TFieldOnChangeProc &AFieldOnChange2);
    // The other side of every pair in which AFieldOnChange is one side.
    QList<TMethod> MutexPartners(const TFieldOnChangeProc &AFieldOnChange) const;

    // Suppressed handlers: each Suppress is undone by one Unsuppress of the
    // same methods, so nested suppressions of one handler add up.
    bool IsSuppressed(const TFieldOnChangeProc &AFieldOnChange) const;
    void Suppress(const QList<TMethod> &AMethods);
    void Unsuppress(const QList<TMethod> &AMethods);

private:
    std::unique_ptr<TMethodList> FMutexFieldOnChanges1;  // made on first use
    std::unique_ptr<TMethodList> FMutexFieldOnChanges2;
    TMethodList FDisabledFieldOnChanges;
};
