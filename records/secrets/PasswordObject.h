#pragma once

#include "persistence/secrets/UndecipherableSecrets.h"
#include "records/core/InfoObject.h"

#include <QtCore/QStringList>

// The class of the record types that hold secrets of the user: they name the
// columns that hold a secret and are never linked to contacts.
class TPasswordObjectClass : public TInfoObjectClass
{
public:
    using TInfoObjectClass::TInfoObjectClass;

    // The columns kept enciphered in the data file (abstract: raises
    // EAbstractError here).
    virtual QStringList GetPasswordFieldNames() const;
    bool AllowSetContacts() const override { return false; }
};

// The base of passwords, registration codes, e-mail and FTP accounts and
// favourite web addresses. The columns of GetPasswordFieldNames hold cipher
// text in the data file (enciphered with the open file's password) and plain
// text in the object: they are deciphered after a row is loaded and after
// every write (also a failed one), and enciphered just before a write.
//
// A stored secret that the file's password does not decipher reads as the
// empty text and stays as stored when the record is saved, unless a new value
// was entered; the user is told once per load (TUndecipherableSecretsNotice).
class TPasswordObject : public TInfoObject
{
    QAB_DOMAIN_OBJECT(TPasswordObject)
public:
    const TPasswordObjectClass &PasswordClassType() const;
    QStringList GetPasswordFieldNames() const { return PasswordClassType().GetPasswordFieldNames(); }

    // The secret columns of the row that did not decipher.
    const TUndecipherableSecrets &UndecipherableSecrets() const { return FUndecipherable; }

    void EncodeDataHolder() override;
    void DecodeDataHolder() override;

protected:
    void AssignOtherInfo(const TDomainObject &ASource) override;

private:
    // The open file's password: the key text of the secret columns.
    static QString KeyText();

    TUndecipherableSecrets FUndecipherable;
};
