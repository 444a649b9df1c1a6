#pragma once

#include "ui/dialogs/KwOpenDialog.h"
#include "ui/dialogs/KwSaveDialog.h"

#include <QtCore/QString>

#include <memory>

class QObject;

// The file dialogs of data files, backups and holiday files. Each returns a
// new dialog of the given owner (nullptr: the active window) starting in the
// given folder; the caller frees it.
class TVxDialogFactory
{
public:
    TVxDialogFactory() = delete;

    // Save a backup: "<product> Backup Files (*.vktwbak)", asks before
    // overwriting.
    static std::unique_ptr<TkwSaveDialog> CreateSaveVxBackupFileDialog(QObject *AOwner, const QString &AInitialDir);
    // Open a backup: backups, current data files and the second Access
    // format's (whose pattern is the current one without its last letter).
    static std::unique_ptr<TkwOpenDialog> CreateOpenVxBackupFileDialog(QObject *AOwner, const QString &AInitialDir);
    // Save a data file, titled "New".
    static std::unique_ptr<TkwSaveDialog> CreateSaveVxFileDialog(QObject *AOwner, const QString &AInitialDir);
    // Open a holiday file (".vhl").
    static std::unique_ptr<TkwOpenDialog> CreateOpenHolidayFileDialog(QObject *AOwner, const QString &AInitialDir);
};
