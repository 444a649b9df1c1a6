/*
 * Holds the field change handlers of one domain object together with two kinds of rules about
 * running them. Mutex pairs are kept as two parallel method lists in which index i of the first
 * list and index i of the second form one pair. Suppression is kept as a list of disabled methods
 * that IsSuppressed searches. Handler entries are matched by field and delegate, and pairs and
 * suppressions by the delegate's method.
 */
#include "persistence/domain/FieldOnChangeInfos.h"

TFieldOnChangeInfos::TFieldOnChangeInfos() : TkwObjectList(true) {}

TFieldOnChangeInfos::~TFieldOnChangeInfos() = default;

void TFieldOnChangeInfos::AddHandler(TField *AField, const TFieldOnChangeProc &AFieldOnChange)
{
    Add(new TFieldOnChangeInfo(AField, AFieldOnChange));
}

bool TFieldOnChangeInfos::RemoveHandler(TField *AField, const TFieldOnChangeProc &AFieldOnChange)
{
    for (int i = 0; i < Count(); ++i) {
        // The loop returns right after Delete, so the index shift that Delete causes never
        // matters.
        const TFieldOnChangeInfo *info = Items(i);
        if (info && info->Field() == AField && info->FieldOnChange() == AFieldOnChange) {
            Delete(i);
            return true;
        }
    }
    return false;
}

QList<TFieldOnChangeProc> TFieldOnChangeInfos::HandlersOf(const TField *AField) const
{
    // The result holds delegate values, so a handler that changes this list while the result is
    // being run does not alter the result.
    QList<TFieldOnChangeProc> result;
    for (int i = 0; i < Count(); ++i) {
        const TFieldOnChangeInfo *info = Items(i);
        if (info && info->Field() == AField)
            result.append(info->FieldOnChange());
    }
    return result;
}

bool TFieldOnChangeInfos::HasHandlersOf(const TField *AField) const
{
    for (int i = 0; i < Count(); ++i) {
        const TFieldOnChangeInfo *info = Items(i);
        if (info && info->Field() == AField)
            return true;
    }
    return false;
}

void TFieldOnChangeInfos::AddMutex(const TFieldOnChangeProc &AFieldOnChange1, const TFieldOnChangeProc &AFieldOnChange2)
{
    // Both lists are made together, so checking the first is enough before using the second.
    if (!FMutexFieldOnChanges1) {
        FMutexFieldOnChanges1 = std::make_unique<TMethodList>();
        FMutexFieldOnChanges2 = std::make_unique<TMethodList>();
    }
    // Adding the same pair twice stores it twice, so it has to be removed twice.
    FMutexFieldOnChanges1->Add(AFieldOnChange1);
    FMutexFieldOnChanges2->Add(AFieldOnChange2);
}

bool TFieldOnChangeInfos::RemoveMutex(const TFieldOnChangeProc &AFieldOnChange1,
                                      const TFieldOnChangeProc &AFieldOnChange2)
{
    if (!FMutexFieldOnChanges1)
        return false;
    const TMethod m1 = AFieldOnChange1.Method();
    const TMethod m2 = AFieldOnChange2.Method();
    for (int i = 0; i < FMutexFieldOnChanges1->Count(); ++i) {
        const TMethod a = FMutexFieldOnChanges1->Get(i);
        const TMethod b = FMutexFieldOnChanges2->Get(i);
        // A pair matches in either order, so AddMutex(a, b) is undone by RemoveMutex(b, a) as
        // well.
        if ((a == m1 && b == m2) || (a == m2 && b == m1)) {
            // The same index is removed from both lists, which keeps every remaining pair aligned.
            FMutexFieldOnChanges1->Delete(i);
            FMutexFieldOnChanges2->Delete(i);
            return true;
        }
    }
    return false;
}

QList<TMethod> TFieldOnChangeInfos::MutexPartners(const TFieldOnChangeProc &AFieldOnChange) const
{
    QList<TMethod> result;
    if (!FMutexFieldOnChanges1)
        return result;
    const TMethod m = AFieldOnChange.Method();
    for (int i = 0; i < FMutexFieldOnChanges1->Count(); ++i) {
        // The else makes a handler paired with itself appear once for that pair; each stored pair
        // adds one entry, so duplicate pairs give duplicate partners.
        if (FMutexFieldOnChanges1->Get(i) == m)
            result.append(FMutexFieldOnChanges2->Get(i));
        else if (FMutexFieldOnChanges2->Get(i) == m)
            result.append(FMutexFieldOnChanges1->Get(i));
    }
    return result;
}

bool TFieldOnChangeInfos::IsSuppressed(const TFieldOnChangeProc &AFieldOnChange) const
{
    return FDisabledFieldOnChanges.IndexOf(AFieldOnChange) >= 0;
}

void TFieldOnChangeInfos::Suppress(const QList<TMethod> &AMethods)
{
    // Each method is added once per call, even if it is already disabled.
    for (const TMethod &method : AMethods)
        FDisabledFieldOnChanges.Add(method);
}

void TFieldOnChangeInfos::Unsuppress(const QList<TMethod> &AMethods)
{
    for (const TMethod &method : AMethods)
        FDisabledFieldOnChanges.Remove(method);
}
