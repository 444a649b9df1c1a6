#pragma once

#include "datafile/dbfile/VxDBFileObserver.h"
#include "foundation/collections/NoRefInterfacedObject.h"

#include <QtCore/QString>

#include <array>
#include <memory>

class TVxModulePasswords;
class TVxSerializedPasswords;

// The sets of record passwords that the older data-file formats keep apart
// from their rows, in the columns C_P1 to C_P7 of T_FileOptions; each set is
// read through the open file's connection when it is first asked for and
// forgotten when the file closes. One per program.
class TVxSerializedPasswordsManager : public TNoRefInterfacedObject, public IVxDBFileObserver
{
public:
    TVxSerializedPasswordsManager();
    ~TVxSerializedPasswordsManager() override;

    static TVxSerializedPasswordsManager *Sole(bool ACreate = true);

    TVxSerializedPasswords *GetPasswordSerializedPasswords();             // C_P1
    TVxSerializedPasswords *GetSoftRegSerializedRegCodes();               // C_P2
    TVxSerializedPasswords *GetEmailAccountSerializedIncomingPasswords(); // C_P3
    TVxSerializedPasswords *GetEmailAccountSerializedOutgoingPasswords(); // C_P4
    TVxSerializedPasswords *GetFTPAccountSerializedPasswords();           // C_P5
    TVxSerializedPasswords *GetFavoriteURLSerializedPasswords();          // C_P6
    TVxModulePasswords *GetModulePasswords();                             // C_P7

    // The file password changed: every set already read takes it as its
    // main password (the format then saves them).
    void DBFilePasswordChanged(const QString &ANewPassword);

    void DBFileOpened(TVxDBFileBase *ADBFile) override;
    void DBFileClosed(TVxDBFileBase *ADBFile) override;
    TObject *GetObject() override { return this; }

private:
    TVxSerializedPasswords *Get(int AIndex);

    std::array<std::unique_ptr<TVxSerializedPasswords>, 7> FSets;
};
