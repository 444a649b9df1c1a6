#pragma once

#include "datafile/users/UserRightsRecord.h"
#include "persistence/domain/DomainObject.h"

#include <optional>

// A row of T_User: a user of a data file on a database server. The user name
// is the domain object's Name (C_Name, in capitals). Row 1 is the server's
// administrator "SYSDBA", which every file receives.
class TUser : public TDomainObject
{
    QAB_DOMAIN_OBJECT(TUser)
public:
    // The name equals "SYSDBA", ignoring case.
    static bool IsSYSDBA(const QString &AUsername);
    bool SYSDBA() const { return IsSYSDBA(GetName()); }

    // C_Password as stored (enciphered by the product's password routine).
    QString StoredPassword() const;
    void SetStoredPassword(const QString &AValue);
    // Makes C_Password NULL: the server keeps the user's password, the row
    // (readable by every user of the file) keeps none.
    void ClearStoredPassword();
    QString FullName() const;
    void SetFullName(const QString &AValue);
    bool Active() const;
    void SetActive(bool AValue);
    bool Super() const;
    void SetSuper(bool AValue);
    // Write-only (the domain object's ReadOnly is its own).
    void SetReadOnly(bool AValue);
    bool CanEditFolder() const;
    void SetCanEditFolder(bool AValue);
    bool CanEditLabelType() const;
    void SetCanEditLabelType(bool AValue);
    // 32-bit unsigned rights bits; NULL reads as 0.
    quint32 Rights() const;
    void SetRights(quint32 AValue);
    // The user's rights: Rights when it is a valid rights value, otherwise
    // the default of his role (the administrator's, a super user's or a
    // standard user's). Made on first use; SetRights makes it again.
    const TUserRightsRecord &UserRightsRecord() const;
    // NULL reads as 0.
    int Level() const;
    void SetLevel(int AValue);
    QString Department() const;
    void SetDepartment(const QString &AValue);
    QString JobTitle() const;
    void SetJobTitle(const QString &AValue);

protected:
    // Active, Rights 0, Level 0.
    void InitNewObject() override;

private:
    mutable std::optional<TUserRightsRecord> FUserRightsRecord;
};
