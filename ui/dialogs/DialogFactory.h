#pragma once

#include "ui/dialogs/KwOpenDialog.h"
#include "ui/dialogs/KwOpenPictureDialog.h"
#include "ui/dialogs/KwSaveDialog.h"

#include <QtCore/QString>

#include <concepts>
#include <memory>

class QObject;
class QWidget;

// Makes every open and save dialog of the program, with one set of options,
// the filters of the library catalogue (translated) and the program's dialog
// classes. Each function takes the owner (nullptr: the active window; the
// dialog belongs to the owner's window) and an initial folder (empty: none),
// and returns a new dialog that the caller frees before the owner goes.
class TDialogFactory
{
public:
    TDialogFactory() = delete;

    // Open: no read-only box, folder and file must exist, resizable.
    static constexpr TOpenOptions COpenOptions = ofHideReadOnly | ofPathMustExist | ofFileMustExist | ofEnableSizing;
    // Save: ask before overwriting, no read-only box, folder must exist, resizable.
    static constexpr TOpenOptions CSaveOptions = ofOverwritePrompt | ofHideReadOnly | ofPathMustExist | ofEnableSizing;

    static std::unique_ptr<TkwOpenDialog> CreateOpenAllFilesDialog(QObject *AOwner, const QString &AInitialDir,
                                                                   bool AMultiSelect = false);
    static std::unique_ptr<TkwOpenDialog> CreateOpenCSVFileDialog(QObject *AOwner, const QString &AInitialDir);
    static std::unique_ptr<TkwOpenPictureDialog> CreateOpenPictureDialog(QObject *AOwner,
                                                                         const QString &AInitialDir = QString());
    static std::unique_ptr<TkwOpenDialog> CreateOpenRichViewSupportedFileDialog(QObject *AOwner,
                                                                                const QString &AInitialDir);
    static std::unique_ptr<TkwOpenDialog> CreateOpenTextFileDialog(QObject *AOwner, const QString &AInitialDir);
    static std::unique_ptr<TkwOpenDialog> CreateOpenSoundFileDialog(QObject *AOwner, const QString &AInitialDir);
    static std::unique_ptr<TkwSaveDialog> CreateSaveAsDialog(QObject *AOwner, const QString &AInitialDir);
    static std::unique_ptr<TkwSaveDialog> CreateSaveCSVFileDialog(QObject *AOwner, const QString &AInitialDir);
    static std::unique_ptr<TkwSaveDialog> CreateSaveHtmlFileDialog(QObject *AOwner, const QString &AInitialDir);
    static std::unique_ptr<TkwSaveDialog> CreateSaveRichViewSupportedFileDialog(QObject *AOwner,
                                                                               const QString &AInitialDir);
    static std::unique_ptr<TkwSaveDialog> CreateSaveTextFileDialog(QObject *AOwner, const QString &AInitialDir);

    // The general forms: a dialog of class T (TkwOpenDialog or a descendant).
    template <class T = TkwOpenDialog>
        requires std::derived_from<T, TkwOpenDialog>
    static std::unique_ptr<T> CreateOpenDialog(QObject *AOwner, const QString &AInitialDir, const QString &AFilter,
                                               TOpenOptions AOptions = COpenOptions)
    {
        return CreateDialog<T>(AOwner, AInitialDir, AFilter, AOptions);
    }
    template <class T = TkwSaveDialog>
        requires std::derived_from<T, TkwOpenDialog>
    static std::unique_ptr<T> CreateSaveDialog(QObject *AOwner, const QString &AInitialDir, const QString &AFilter,
                                               TOpenOptions AOptions = CSaveOptions)
    {
        return CreateDialog<T>(AOwner, AInitialDir, AFilter, AOptions);
    }
    template <class T>
        requires std::derived_from<T, TkwOpenDialog>
    static std::unique_ptr<T> CreateDialog(QObject *AOwner, const QString &AInitialDir, const QString &AFilter,
                                           TOpenOptions AOptions)
    {
        auto dialog = std::make_unique<T>(ResolveOwner(AOwner));
        dialog->SetOptions(AOptions);
        dialog->SetFilter(AFilter);
        dialog->SetInitialDir(AInitialDir);
        return dialog;
    }

    // The window a dialog of AOwner belongs to: the owner's window, else the
    // active window (nullptr when there is none).
    static QWidget *ResolveOwner(QObject *AOwner);
};
