#pragma once

#include "persistence/domain/DomainObject.h"

#include <QtCore/QUuid>

class TInfoObjectClass;

// The class of TInfoType: rows of T_InfoType keyed by C_ID.
class TInfoTypeClass : public TDomainClass
{
public:
    using TDomainClass::TDomainClass;
    QString GetTableName() const override { return QStringLiteral("T_InfoType"); }
    QString GetKeyFieldName() const override { return QStringLiteral("C_ID"); }
};

// One record type of the open data file: a row of T_InfoType. Its key is the
// record type ID; C_InfoTypeGUID names the type, and InfoClass is the record
// class the program registered for that GUID (none when no class did).
class TInfoType : public TDomainObject
{
    QAB_DOMAIN_OBJECT(TInfoType)
public:
    TInfoType();
    ~TInfoType() override;

    // C_InfoTypeGUID parsed; EConvertError when the text is no GUID.
    QUuid InfoTypeGUID() const;
    // The same, answering false (AGUID untouched) instead of raising.
    bool TryGetInfoTypeGUID(QUuid &AGUID) const;
    // Written as braced upper-case text.
    void SetInfoTypeGUID(const QUuid &AValue);

    // The record class of the GUID; nullptr when none is registered or the
    // text is no GUID. Looked up after construction and whenever the GUID
    // column changes.
    const TInfoObjectClass *InfoClass() const { return FInfoClass; }

protected:
    void AfterConstruction() override;
    void RegisterFieldOnChanges() override;

private:
    void InfoTypeGUIDChanged();
    void LookUpInfoClass();

    const TInfoObjectClass *FInfoClass = nullptr;
};
