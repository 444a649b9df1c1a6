/*
 * Builds the open and save dialogs for backups, data files and holiday files. Each method fills a
 * resource-string filter format with the product name and an extension or pattern, then sets the
 * default extension the dialog appends to a bare name. The data-file pattern and extension come
 * from a throwaway instance of the registered data-file class, made afresh on each call.
 */
#include "ui/datafilemgr/VxDialogFactory.h"

#include "datafile/dbfile/VxDBFileBase.h"
#include "datafile/VxUtils.h"
#include "foundation/app/AppInfo.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/core/Format.h"
#include "ui/dialogs/DialogFactory.h"

namespace {

// "*" and the current data-file extension.
QString DataFilePattern()
{
    // NewOfSoleClass may return null, for example when no class is registered; the pattern is then
    // empty.
    std::unique_ptr<TVxDBFileBase> file = TVxDBFileBase::NewOfSoleClass();
    return file ? QStringLiteral("*") + file->GetDefaultFileExt() : QString();
}

QString CurrentExtWithoutDot()
{
    std::unique_ptr<TVxDBFileBase> file = TVxDBFileBase::NewOfSoleClass();
    return file ? file->GetDefaultFileExtWithoutDot() : QString();
}

} // namespace

std::unique_ptr<TkwSaveDialog> TVxDialogFactory::CreateSaveVxBackupFileDialog(QObject *AOwner,
                                                                              const QString &AInitialDir)
{
    // Backups use their own extension, not the data-file one.
    const QString extension = TVxUtils::GetDefaultBackupFileExtWithoutDot();
    auto dialog = TDialogFactory::CreateSaveDialog(
        AOwner, AInitialDir,
        Format(TVxRSStore::Sole()->VxBackupFileFilterFmt(), {TAppInfo::ProductName(), extension}));
    dialog->SetDefaultExt(extension);
    return dialog;
}

std::unique_ptr<TkwOpenDialog> TVxDialogFactory::CreateOpenVxBackupFileDialog(QObject *AOwner,
                                                                              const QString &AInitialDir)
{
    const QString extension = TVxUtils::GetDefaultBackupFileExtWithoutDot();
    const QString pattern = DataFilePattern();
    // Three patterns joined with ";": backups, current data files, and the first five characters
    // of the data-file pattern. For "*.vktw" that gives "*.vkt", the second Access format. An
    // empty data-file pattern leaves the last two entries empty.
    const QString patterns = extension + u';' + pattern + u';' + pattern.left(5);
    auto dialog = TDialogFactory::CreateOpenDialog(
        AOwner, AInitialDir,
        Format(TVxRSStore::Sole()->VxBackupFileFilterFmt(), {TAppInfo::ProductName(), patterns}));
    dialog->SetDefaultExt(extension);
    return dialog;
}

std::unique_ptr<TkwSaveDialog> TVxDialogFactory::CreateSaveVxFileDialog(QObject *AOwner, const QString &AInitialDir)
{
    auto dialog = TDialogFactory::CreateSaveDialog(
        AOwner, AInitialDir, Format(TVxRSStore::Sole()->VxDBFileFilterFmt(), {TAppInfo::ProductName(), DataFilePattern()}));
    // Only the data-file save dialog gets its own title; the others keep what CreateSaveDialog or
    // CreateOpenDialog gives them.
    dialog->setWindowTitle(TVxRSStore::Sole()->DialogTitleForNewFile());
    // Same source as the filter pattern, without the dot, so the appended extension matches the
    // filter.
    dialog->SetDefaultExt(CurrentExtWithoutDot());
    return dialog;
}

std::unique_ptr<TkwOpenDialog> TVxDialogFactory::CreateOpenHolidayFileDialog(QObject *AOwner,
                                                                             const QString &AInitialDir)
{
    // Holiday files have a fixed extension that does not depend on the registered data-file class.
    const QString extension = QStringLiteral("vhl");
    auto dialog = TDialogFactory::CreateOpenDialog(
        AOwner, AInitialDir,
        Format(TVxRSStore::Sole()->OpenHolidayFileDialogFilterFmt(), {TAppInfo::ProductName(), extension}));
    dialog->SetDefaultExt(extension);
    return dialog;
}
