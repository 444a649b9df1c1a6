#pragma once

#include <QtCore/QString>

class QWidget;

// What the File menu asks of the data-file manager: its dialogs for a new,
// an opened, a copied or a closed data file, the file password, backup and
// restore. The data-file layer registers it through TService (shell/
// Service.h) once the manager exists; until then the commands stay hidden.
class IDBFileMgrCommands
{
public:
    virtual ~IDBFileMgrCommands() = default;
    virtual void New() = 0;
    // An empty name asks for the file.
    virtual void Open(const QString &AFileName) = 0;
    virtual void SaveAs() = 0;
    virtual void SaveAsQuelmarinPIMFile() = 0;
    virtual void Close() = 0;
    virtual void ChangePassword() = 0;
    virtual void Backup(QWidget *AOwner) = 0;
    virtual void Restore(QWidget *AOwner) = 0;
    // The open file's name as the password command shows it.
    virtual QString FileName() = 0;
};
