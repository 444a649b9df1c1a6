#pragma once

#include <QtCore/QPointer>

#include <utility>

// Owns a dialog that has an owner window. The owner frees its child windows
// when it goes, which can happen while the dialog shows (an editor closed by
// a queued server event, say): the guard sees that and never frees the
// dialog a second time. Code after the dialog's modal loop asks Alive()
// before it reads the dialog.
template <class T>
class TGuardedDialog
{
public:
    TGuardedDialog() = default;
    explicit TGuardedDialog(T *ADialog) : FDialog(ADialog) {}
    ~TGuardedDialog() { delete FDialog.data(); }

    TGuardedDialog(TGuardedDialog &&AOther) noexcept : FDialog(std::exchange(AOther.FDialog, nullptr)) {}
    TGuardedDialog &operator=(TGuardedDialog &&AOther) noexcept
    {
        if (this != &AOther) {
            delete FDialog.data();
            FDialog = std::exchange(AOther.FDialog, nullptr);
        }
        return *this;
    }
    TGuardedDialog(const TGuardedDialog &) = delete;
    TGuardedDialog &operator=(const TGuardedDialog &) = delete;

    // nullptr once the dialog is gone.
    T *Get() const { return FDialog.data(); }
    T *operator->() const { return FDialog.data(); }
    T &operator*() const { return *FDialog; }
    bool Alive() const { return !FDialog.isNull(); }

private:
    QPointer<T> FDialog;
};
