/*
 * Holds the module passwords of the open file in column C_ModuleOptions of T_GlobalFileOptions,
 * one instance per program; the open and close notices act only for the sole data file and load or
 * forget the set and the last log-ins.
 */
#include "datafile/passwords/VxModulePasswords3X.h"

#include "datafile/dbfile/VxDBFileBase.h"
#include "platform/core/Sole.h"

namespace {
const QString CModuleOptionsField = QStringLiteral("C_ModuleOptions");
} // namespace

TVxModulePasswords3X::TVxModulePasswords3X()
    : TVxModulePasswords(nullptr, CModuleOptionsField)
{
    SetSerializedPasswordsTableName(QStringLiteral("T_GlobalFileOptions"));
}

TVxModulePasswords3X::~TVxModulePasswords3X()
{
    TVxDBFileBase::UnregisterObserver(this);
}

TVxModulePasswords3X *TVxModulePasswords3X::Sole(bool ACreate)
{
    return TSole<TVxModulePasswords3X>::Get(ACreate);
}

void TVxModulePasswords3X::DBFileOpened(TVxDBFileBase *ADBFile)
{
    if (ADBFile != TVxDBFileBase::Sole(false))
        return;
    // The main password is set before Load because the parse decrypts with it and checks the check
    // entry against it; a stale one would mark the set unreadable.
    SetMainPassword(ADBFile->Password());
    SetConn(ADBFile->Conn());
    ClearLastLoginPasswords();
    Load(ADBFile->Conn(), CModuleOptionsField);
}

void TVxModulePasswords3X::DBFileClosed(TVxDBFileBase *ADBFile)
{
    if (ADBFile != TVxDBFileBase::Sole(false))
        return;
    // The next file starts from an empty, readable set with no connection and no log-ins, so
    // nothing of this file's modules carries over.
    Clear();
    MarkReadable();
    SetConn(nullptr);
    ClearLastLoginPasswords();
}
