#pragma once

#include "persistence/domain/DomainObject.h"

// Domain classes of the test database. Their descriptors name the tables and
// columns themselves, so they work with or without a registered data schema.

// A class of "T_" tables with "C_ID" keys and "C_Name" names.
class TTestTableClass : public TDomainClass
{
public:
    using TDomainClass::TDomainClass;
    QString GetTableName() const override { return QStringLiteral("T_") + GetTableNameWithoutPrefix(); }
    QString GetKeyFieldName() const override { return QStringLiteral("C_ID"); }
    QString GetNameFieldName() const override { return QStringLiteral("C_Name"); }
};

// Rows of T_Person.
class TPerson : public TDomainObject
{
    QAB_DOMAIN_OBJECT(TPerson)
public:
    QString Code() const;
    void SetCode(const QString &AValue);
    QString Email() const;
    void SetEmail(const QString &AValue);
    TDateTime Birthday() const { return GetDateTimeFieldValue(QStringLiteral("C_Birthday")); }
    void SetBirthday(TDateTime AValue) { SetDateTimeFieldValue(QStringLiteral("C_Birthday"), AValue); }
    int ParentID() const { return GetIDFieldValue(QStringLiteral("C_ParentID")); }
    void SetParentID(int AValue) { SetIDFieldValue(QStringLiteral("C_ParentID"), AValue); }

    // How often InitNewObject ran on this object.
    int InitNewObjectCount = 0;

protected:
    void InitNewObject() override;
};

// A subclass stored in the same table (its own class for the registries and
// the notifications).
class TStudentClass : public TTestTableClass
{
public:
    using TTestTableClass::TTestTableClass;
    QString GetTableNameWithoutPrefix() const override { return QStringLiteral("Person"); }
};

class TStudent : public TPerson
{
    QAB_DOMAIN_OBJECT(TStudent)
};

// Rows of T_Pet.
class TPet : public TDomainObject
{
    QAB_DOMAIN_OBJECT(TPet)
public:
    int OwnerID() const { return GetIDFieldValue(QStringLiteral("C_OwnerID")); }
    void SetOwnerID(int AValue) { SetIDFieldValue(QStringLiteral("C_OwnerID"), AValue); }
};
