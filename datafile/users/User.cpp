/*
 * TUser's properties map onto the columns of a T_User row, each getter and setter reading or
 * writing one field by name. The local TUserClass fixes the table, key and name column names. The
 * only state beyond the row is the cached rights record, built lazily from C_Rights, C_Super and
 * the name, and dropped whenever SetRights or SetSuper changes what it is built from. New objects
 * start active, with rights 0 and level 0.
 */
#include "datafile/users/User.h"

#include "platform/dataset/Field.h"

namespace {

// T_User, keyed by C_ID, named by C_Name, whatever the registered schema's
// prefixes are.
class TUserClass : public TDomainClass
{
public:
    using TDomainClass::TDomainClass;
    // Every table-name variant returns the same literal, so no prefix is added to it.
    QString GetTableNameWithoutPrefix() const override { return QStringLiteral("User"); }
    QString GetTableName() const override { return QStringLiteral("T_User"); }
    QString GetActualTableName() const override { return QStringLiteral("T_User"); }
    QString GetKeyFieldName() const override { return QStringLiteral("C_ID"); }
    QString GetNameFieldName() const override { return QStringLiteral("C_Name"); }
};

} // namespace

QAB_DEFINE_DOMAIN_CLASS_WITH(TUser, TDomainObject, TUserClass)

bool TUser::IsSYSDBA(const QString &AUsername)
{
    // Example: "sysdba" and "SysDba" match; " SYSDBA" with a leading space does not, since nothing
    // is trimmed.
    return AUsername.compare(QStringLiteral("SYSDBA"), Qt::CaseInsensitive) == 0;
}

QString TUser::StoredPassword() const
{
    return FieldByName(QStringLiteral("C_Password"))->AsString();
}

void TUser::SetStoredPassword(const QString &AValue)
{
    FieldByName(QStringLiteral("C_Password"))->SetAsString(AValue);
}

void TUser::ClearStoredPassword()
{
    FieldByName(QStringLiteral("C_Password"))->Clear();
}

QString TUser::FullName() const
{
    return FieldByName(QStringLiteral("C_FullName"))->AsString();
}

void TUser::SetFullName(const QString &AValue)
{
    FieldByName(QStringLiteral("C_FullName"))->SetAsString(AValue);
}

bool TUser::Active() const
{
    return FieldByName(QStringLiteral("C_Active"))->AsBoolean();
}

void TUser::SetActive(bool AValue)
{
    FieldByName(QStringLiteral("C_Active"))->SetAsBoolean(AValue);
}

bool TUser::Super() const
{
    return FieldByName(QStringLiteral("C_Super"))->AsBoolean();
}

void TUser::SetSuper(bool AValue)
{
    FieldByName(QStringLiteral("C_Super"))->SetAsBoolean(AValue);
    // The default rights depend on Super, so the cached record is dropped and rebuilt at the next
    // read.
    FUserRightsRecord.reset();
}

void TUser::SetReadOnly(bool AValue)
{
    FieldByName(QStringLiteral("C_ReadOnly"))->SetAsBoolean(AValue);
}

bool TUser::CanEditFolder() const
{
    return FieldByName(QStringLiteral("C_CanEditFolder"))->AsBoolean();
}

void TUser::SetCanEditFolder(bool AValue)
{
    FieldByName(QStringLiteral("C_CanEditFolder"))->SetAsBoolean(AValue);
}

bool TUser::CanEditLabelType() const
{
    return FieldByName(QStringLiteral("C_CanEditLabelType"))->AsBoolean();
}

void TUser::SetCanEditLabelType(bool AValue)
{
    FieldByName(QStringLiteral("C_CanEditLabelType"))->SetAsBoolean(AValue);
}

quint32 TUser::Rights() const
{
    const TField *field = FieldByName(QStringLiteral("C_Rights"));
    // Read as a large integer and cast back: a stored -1 reads as 0xFFFFFFFF, the same bits
    // SetRights wrote.
    return field->IsNull() ? 0u : static_cast<quint32>(field->AsLargeInt());
}

void TUser::SetRights(quint32 AValue)
{
    // The column is a signed 32-bit integer: the bits are stored as they are.
    FieldByName(QStringLiteral("C_Rights"))->SetAsInteger(static_cast<qint32>(AValue));
    // The cached record was built from the old value; it is rebuilt on the next read.
    FUserRightsRecord.reset();
}

const TUserRightsRecord &TUser::UserRightsRecord() const
{
    // Built once and kept until SetRights or SetSuper drops it.
    if (!FUserRightsRecord) {
        quint32 rights = Rights();
        // An invalid value is not written back; only the cached record takes the role's default,
        // and Rights still returns the stored bits.
        if (!TUserRightsRecord::IsValidUserRightsValue(rights))
            rights = TUserRightsRecord::DefaultRights(SYSDBA(), Super());
        FUserRightsRecord.emplace(rights);
    }
    return *FUserRightsRecord;
}

int TUser::Level() const
{
    const TField *field = FieldByName(QStringLiteral("C_Level"));
    // NULL reads as 0 rather than whatever AsInteger makes of it.
    return field->IsNull() ? 0 : field->AsInteger();
}

void TUser::SetLevel(int AValue)
{
    FieldByName(QStringLiteral("C_Level"))->SetAsInteger(AValue);
}

QString TUser::Department() const
{
    return FieldByName(QStringLiteral("C_Department"))->AsString();
}

void TUser::SetDepartment(const QString &AValue)
{
    FieldByName(QStringLiteral("C_Department"))->SetAsString(AValue);
}

QString TUser::JobTitle() const
{
    return FieldByName(QStringLiteral("C_JobTitle"))->AsString();
}

void TUser::SetJobTitle(const QString &AValue)
{
    FieldByName(QStringLiteral("C_JobTitle"))->SetAsString(AValue);
}

void TUser::InitNewObject()
{
    // The base initialisation runs first, so these values override any it sets.
    TDomainObject::InitNewObject();
    SetActive(true);
    // Goes through SetRights, so any cached record is dropped; whether 0 is a valid rights value
    // decides if UserRightsRecord uses it or the role's default.
    SetRights(0);
    SetLevel(0);
}
