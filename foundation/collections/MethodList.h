#pragma once

#include "platform/core/Delegate.h"
#include "platform/core/TObject.h"

#include <QtCore/QList>

#include <utility>

// The list of method pointers behind a multicast event: listeners add their
// handlers and remove them again. Two entries are equal when both the object
// and the member function are the same. Duplicates are allowed.
// Get, Put and Delete raise EArgumentOutOfRangeException for an index outside
// 0..Count-1.
class TMethodList : public TObject
{
public:
    TMethodList();
    ~TMethodList() override;

    int Add(const TMethod &AMethod);
    TMethod Get(int AIndex) const;
    void Put(int AIndex, const TMethod &AMethod);
    void Delete(int AIndex);
    void Clear();
    // Index of the first equal entry, -1 when absent.
    int IndexOf(const TMethod &AMethod) const;
    // Removes the first equal entry; returns its former index, or -1.
    int Remove(const TMethod &AMethod);
    int Count() const;

    template <typename Sig>
    int Add(const TDelegate<Sig> &ADelegate) { return Add(ADelegate.Method()); }
    template <typename Sig>
    int IndexOf(const TDelegate<Sig> &ADelegate) const { return IndexOf(ADelegate.Method()); }
    template <typename Sig>
    int Remove(const TDelegate<Sig> &ADelegate) { return Remove(ADelegate.Method()); }

    // Calls every listener with the arguments, in list order; every entry must
    // have been made with the signature Sig. The listeners called are those
    // listed when the call starts, less any removed meanwhile: a listener may
    // remove itself or others during the call, and one added during the call
    // is first called next time. The list itself must outlive the call.
    template <typename Sig, typename... A>
    void CallAll(A &&...AArgs) const
    {
        const QList<TMethod> listeners = FMethods;
        for (const TMethod &method : listeners) {
            if (method.Invoker && FMethods.contains(method))
                TDelegate<Sig>::FromMethod(method)(AArgs...);
        }
    }

private:
    QList<TMethod> FMethods;
};
