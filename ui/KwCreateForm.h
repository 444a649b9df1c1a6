#pragma once

#include <memory>
#include <utility>

// Creates a form, frame or data module of the window layer: constructs T with
// the arguments, then runs its virtual AfterConstruction, which translates
// the finished object into the current language. When AfterConstruction
// raises, the object is freed and the error passes on.
//
// Ownership: a window or object given an owner (its Qt parent) is freed by that
// owner; without one, the caller frees it (hold it in a std::unique_ptr).
template <class T, class... TArgs>
T *CreateForm(TArgs &&...AArgs)
{
    std::unique_ptr<T> result(new T(std::forward<TArgs>(AArgs)...));
    result->AfterConstruction();
    return result.release();
}
