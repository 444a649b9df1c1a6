#pragma once

#include "persistence/domain/DomainObject.h"

class TField;

// The class of TAttachment: rows read and written through the privacy view
// V_Attachment (keys from the generator of T_Attachment).
class TAttachmentClass : public TDomainClass
{
public:
    using TDomainClass::TDomainClass;
    QString GetTableName() const override { return QStringLiteral("V_Attachment"); }
    QString GetActualTableName() const override { return GetTableName(); }
    QString GetPhysicalTableName() const override { return QStringLiteral("T_Attachment"); }
    QString GetKeyFieldName() const override { return QStringLiteral("C_ID"); }
    QString GetNameFieldName() const override { return QStringLiteral("C_URL"); }
};

// One stored attachment of a record: the record's type ID and key, and the
// file's contents in C_Data.
class TAttachment : public TDomainObject
{
    QAB_DOMAIN_OBJECT(TAttachment)
public:
    // NULL reads as the null ID; the null ID writes NULL.
    int InfoTypeID() const { return GetIDFieldValue(QStringLiteral("C_InfoTypeID")); }
    void SetInfoTypeID(int AValue) { SetIDFieldValue(QStringLiteral("C_InfoTypeID"), AValue); }
    int InfoID() const { return GetIDFieldValue(QStringLiteral("C_InfoID")); }
    void SetInfoID(int AValue) { SetIDFieldValue(QStringLiteral("C_InfoID"), AValue); }
    // The C_Data blob field of the row.
    TField *DataField() const { return FieldByName(QStringLiteral("C_Data")); }
};
