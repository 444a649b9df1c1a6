/*
 * Builds open and save file dialogs ready for use. Each factory pairs a filter text from the
 * shared string store with optional options and, for most, a default extension. Each returns the
 * dialog as a unique_ptr the caller owns. ResolveOwner turns any owner object into the window a
 * dialog should belong to.
 */
#include "ui/dialogs/DialogFactory.h"

#include "foundation/strings/KwRSStore.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

namespace {

// Takes the dialog and returns it with its default extension set. The extension is passed without
// a dot.
template <class T>
std::unique_ptr<T> WithDefaultExt(std::unique_ptr<T> ADialog, const char *AExtension)
{
    ADialog->SetDefaultExt(QString::fromLatin1(AExtension));
    return ADialog;
}

TkwRSStore *Texts()
{
    return TkwRSStore::Sole();
}

} // namespace

QWidget *TDialogFactory::ResolveOwner(QObject *AOwner)
{
    // A widget owner maps to its top-level window; a window maps to itself.
    if (AOwner && AOwner->isWidgetType())
        return static_cast<QWidget *>(AOwner)->window();
    // Null or non-widget owners fall back to the active window, which Qt gives as nullptr when the
    // application has none.
    return QApplication::activeWindow();
}

std::unique_ptr<TkwOpenDialog> TDialogFactory::CreateOpenAllFilesDialog(QObject *AOwner,
                                                                        const QString &AInitialDir,
                                                                        bool AMultiSelect)
{
    // Multi-selection only adds ofAllowMultiSelect to the common open options.
    return CreateOpenDialog(AOwner, AInitialDir, Texts()->OpenAllFilesDialogFilter(),
                            AMultiSelect ? COpenOptions | ofAllowMultiSelect : COpenOptions);
}

std::unique_ptr<TkwOpenDialog> TDialogFactory::CreateOpenCSVFileDialog(QObject *AOwner, const QString &AInitialDir)
{
    return WithDefaultExt(CreateOpenDialog(AOwner, AInitialDir, Texts()->OpenCSVFileDialogFilter()), "csv");
}

std::unique_ptr<TkwOpenPictureDialog> TDialogFactory::CreateOpenPictureDialog(QObject *AOwner,
                                                                              const QString &AInitialDir)
{
    // The template argument picks the picture dialog type; no default extension is set.
    return CreateOpenDialog<TkwOpenPictureDialog>(AOwner, AInitialDir, Texts()->OpenPictureDialogFilter());
}

std::unique_ptr<TkwOpenDialog> TDialogFactory::CreateOpenRichViewSupportedFileDialog(QObject *AOwner,
                                                                                     const QString &AInitialDir)
{
    return WithDefaultExt(
        CreateOpenDialog(AOwner, AInitialDir, Texts()->OpenRichViewSupportedFileDialogFilter()), "rtf");
}

std::unique_ptr<TkwOpenDialog> TDialogFactory::CreateOpenTextFileDialog(QObject *AOwner, const QString &AInitialDir)
{
    return WithDefaultExt(CreateOpenDialog(AOwner, AInitialDir, Texts()->OpenTextFileDialogFilter()), "txt");
}

std::unique_ptr<TkwOpenDialog> TDialogFactory::CreateOpenSoundFileDialog(QObject *AOwner,
                                                                         const QString &AInitialDir)
{
    return WithDefaultExt(CreateOpenDialog(AOwner, AInitialDir, Texts()->OpenSoundFileDialogFilter()), "wav");
}

std::unique_ptr<TkwSaveDialog> TDialogFactory::CreateSaveAsDialog(QObject *AOwner, const QString &AInitialDir)
{
    // Uses the all-files filter with no default extension, so names are saved as typed.
    return CreateSaveDialog(AOwner, AInitialDir, Texts()->OpenAllFilesDialogFilter());
}

std::unique_ptr<TkwSaveDialog> TDialogFactory::CreateSaveCSVFileDialog(QObject *AOwner, const QString &AInitialDir)
{
    return WithDefaultExt(CreateSaveDialog(AOwner, AInitialDir, Texts()->OpenCSVFileDialogFilter()), "csv");
}

std::unique_ptr<TkwSaveDialog> TDialogFactory::CreateSaveHtmlFileDialog(QObject *AOwner,
                                                                        const QString &AInitialDir)
{
    // The extension given is "htm", not "html".
    return WithDefaultExt(CreateSaveDialog(AOwner, AInitialDir, Texts()->OpenHtmlFileDialogFilter()), "htm");
}

std::unique_ptr<TkwSaveDialog> TDialogFactory::CreateSaveRichViewSupportedFileDialog(QObject *AOwner,
                                                                                     const QString &AInitialDir)
{
    return WithDefaultExt(
        CreateSaveDialog(AOwner, AInitialDir, Texts()->OpenRichViewSupportedFileDialogFilter()), "rtf");
}

std::unique_ptr<TkwSaveDialog> TDialogFactory::CreateSaveTextFileDialog(QObject *AOwner,
                                                                        const QString &AInitialDir)
{
    return WithDefaultExt(CreateSaveDialog(AOwner, AInitialDir, Texts()->OpenTextFileDialogFilter()), "txt");
}
