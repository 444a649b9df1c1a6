#pragma once

#include <array>
#include <cstring>
#include <type_traits>

// A method pointer: an object and one of its member functions. Two method
// pointers are equal when both the object and the member function are the
// same, so listeners can be found and removed again by the pair they added.
struct TMethod
{
    using TCode = std::array<unsigned char, 2 * sizeof(void *)>;

    const void *Data = nullptr;    // the object
    TCode Code{};                  // the member function, as raw bytes
    void (*Invoker)() = nullptr;   // type-erased trampoline that calls Code on Data

    bool IsAssigned() const { return Data != nullptr || Invoker != nullptr; }
    friend bool operator==(const TMethod &A, const TMethod &B)
    {
        return A.Data == B.Data && A.Code == B.Code;
    }
};

template <typename Signature>
class TDelegate;

// A typed method pointer: TDelegate<void(TObject *)> OnChange(this, &TForm::DoChange);
template <typename R, typename... Args>
class TDelegate<R(Args...)>
{
public:
    TDelegate() = default;

    template <typename C, typename M>
    TDelegate(C *AObject, M AMember)
    {
        static_assert(std::is_member_function_pointer_v<M>);
        static_assert(sizeof(M) <= sizeof(TMethod::TCode), "member pointer too large");
        FMethod.Data = AObject;
        std::memcpy(FMethod.Code.data(), &AMember, sizeof(M));
        FMethod.Invoker = reinterpret_cast<void (*)()>(&Trampoline<C, M>);
    }

    // Takes back a method that was stored untyped (e.g. in a TMethodList).
    // The caller guarantees that it was made with this signature.
    static TDelegate FromMethod(const TMethod &AMethod)
    {
        TDelegate d;
        d.FMethod = AMethod;
        return d;
    }

    const TMethod &Method() const { return FMethod; }
    explicit operator bool() const { return FMethod.Invoker != nullptr; }

    R operator()(Args... AArgs) const
    {
        auto call = reinterpret_cast<R (*)(const TMethod &, Args...)>(FMethod.Invoker);
        return call(FMethod, std::forward<Args>(AArgs)...);
    }

    friend bool operator==(const TDelegate &A, const TDelegate &B) { return A.FMethod == B.FMethod; }

private:
    template <typename C, typename M>
    static R Trampoline(const TMethod &AMethod, Args... AArgs)
    {
        M member;
        std::memcpy(&member, AMethod.Code.data(), sizeof(M));
        C *object = static_cast<C *>(const_cast<void *>(AMethod.Data));
        return (object->*member)(std::forward<Args>(AArgs)...);
    }

    TMethod FMethod;
};
