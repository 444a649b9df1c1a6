#pragma once

#include "platform/core/TObject.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUuid>

// Knows which leading (or trailing) characters of a full name form the
// surname and gives the initials of a surname, one text per reading. Chosen in
// the options by GUID and made by TSurnameManagerFactory.
class TSurnameManager : public TObject
{
public:
    // The identifier under which the options select this manager.
    virtual QUuid GetSurnameManagerGUID() const = 0;
    // The longest surname, in characters.
    virtual int MaxSurnameWideStrLen() const = 0;
    // The whole text is a known surname (exact characters).
    virtual bool IsSurname(const QString &AStr) const = 0;
    // The initials of the surname, one element per reading; empty when the
    // surname is not known.
    virtual QStringList GetSurnameAbbr(const QString &ASurname) const = 0;
};
