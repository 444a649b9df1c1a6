#pragma once

#include "platform/core/Delegate.h"
#include "platform/core/TObject.h"

#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>
#include <type_traits>

// Access to an object's event properties (the method pointer an event calls)
// by the event's name, for code that detaches a handler for a while.
//
// A QObject offers an event as a published property (Q_PROPERTY) of type
// TMethod named after it.
// Any class may instead register the getter and setter of a TDelegate event:
//   TkwEventProperties::Register("OnChange", &TField::OnChange, &TField::SetOnChange);
// A registration serves the class and every class derived from it. Names
// ignore letter case. The data sets' events and the fields' OnChange are
// registered from the start.
class TkwEventProperties
{
public:
    TkwEventProperties() = delete;

    template <typename T, typename E>
    static void Register(const QString &AName, const E &(T::*AGetter)() const, void (T::*ASetter)(const E &))
    {
        static_assert(std::is_base_of_v<TObject, T> || std::is_base_of_v<QObject, T>,
                      "event properties belong to a TObject or a QObject");
        if constexpr (std::is_base_of_v<TObject, T>)
            AddTObjectAccessor(AName, [AGetter, ASetter](TObject *AObj, TMethod *AGet, const TMethod *ASet) {
                return Access<T, E>(dynamic_cast<T *>(AObj), AGetter, ASetter, AGet, ASet);
            });
        else
            AddQObjectAccessor(AName, [AGetter, ASetter](QObject *AObj, TMethod *AGet, const TMethod *ASet) {
                return Access<T, E>(dynamic_cast<T *>(AObj), AGetter, ASetter, AGet, ASet);
            });
    }

    // The handler of the event AName of AObj; false when AObj has no such event.
    static bool Get(TObject *AObj, const QString &AName, TMethod &AValue);
    static bool Get(QObject *AObj, const QString &AName, TMethod &AValue);
    // Sets the handler; false when AObj has no such event.
    static bool Set(TObject *AObj, const QString &AName, const TMethod &AValue);
    static bool Set(QObject *AObj, const QString &AName, const TMethod &AValue);

private:
    // Reads (AGet) or writes (ASet) the property; false when the object is not of the class.
    using TTObjectAccessor = std::function<bool(TObject *, TMethod *, const TMethod *)>;
    using TQObjectAccessor = std::function<bool(QObject *, TMethod *, const TMethod *)>;

    template <typename T, typename E>
    static bool Access(T *AObj, const E &(T::*AGetter)() const, void (T::*ASetter)(const E &), TMethod *AGet,
                       const TMethod *ASet)
    {
        if (!AObj)
            return false;
        if (AGet)
            *AGet = (AObj->*AGetter)().Method();
        if (ASet)
            (AObj->*ASetter)(E::FromMethod(*ASet));
        return true;
    }

    static void AddTObjectAccessor(const QString &AName, TTObjectAccessor AAccessor);
    static void AddQObjectAccessor(const QString &AName, TQObjectAccessor AAccessor);
    static bool AccessTObject(TObject *AObj, const QString &AName, TMethod *AGet, const TMethod *ASet);
    static bool AccessQObject(QObject *AObj, const QString &AName, TMethod *AGet, const TMethod *ASet);
};
