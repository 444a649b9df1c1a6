#pragma once

#include "persistence/domain/DomainObject.h"

class TField;

// The class of TContactPhotoObject: rows of T_ContactPhoto, read and written
// through the privacy view V_ContactPhoto (keys from the generator of
// T_ContactPhoto), so the photos of other users' private contacts stay
// hidden and cannot be written.
class TContactPhotoObjectClass : public TDomainClass
{
public:
    using TDomainClass::TDomainClass;
    QString GetTableName() const override { return QStringLiteral("V_ContactPhoto"); }
    QString GetActualTableName() const override { return GetTableName(); }
    QString GetPhysicalTableName() const override { return QStringLiteral("T_ContactPhoto"); }
    QString GetKeyFieldName() const override { return QStringLiteral("C_ID"); }
    QString GetNameFieldName() const override { return QStringLiteral("C_URL"); }
};

// The picture of one contact photo: the contact's key and the picture file's
// bytes, unchanged, in C_Data. C_PhotoType is 0 for every row written; the
// column C_URL is not used.
class TContactPhotoObject : public TDomainObject
{
    QAB_DOMAIN_OBJECT(TContactPhotoObject)
public:
    // NULL reads as the null ID; the null ID writes NULL.
    int ContactID() const { return GetIDFieldValue(QStringLiteral("C_ContactID")); }
    void SetContactID(int AValue) { SetIDFieldValue(QStringLiteral("C_ContactID"), AValue); }
    // The C_Data blob field of the row.
    TField *DataField() const { return FieldByName(QStringLiteral("C_Data")); }

protected:
    void InitNewObject() override;
};
