/*
 * The shared base for event and task labels. The class object's virtual functions throw
 * EAbstractError, so each concrete label class has to override them. The label reads and writes
 * its columns by field name, InitNewObject sets the defaults of a new row, and NameOrTypeName
 * supplies the type's name when the stored name is empty.
 */
#include "calendar/labels/EventTaskLabelBase.h"

#include "calendar/labels/EventTaskLabelTypes.h"
#include "datafile/dbfile/Vx5FirebirdDBFile.h"
#include "platform/core/Exception.h"
#include "platform/dataset/Field.h"
#include "records/core/InfoObject.h"

QAB_DEFINE_DOMAIN_CLASS_WITH(TEventTaskLabelBase, TDomainObject, TEventTaskLabelClass)

namespace {
const QString CLabelDeletedFlagField = QStringLiteral("C_DeletedFlag");
const QString CLabelOrderField = QStringLiteral("C_Order");
const QString CLabelColorField = QStringLiteral("C_Color");
const QString CLabelTypeField = QStringLiteral("C_LabelType");
} // namespace

QString TEventTaskLabelClass::GetLabelManagerCaption() const
{
    // Reached only when a label class lacks its override, so the mistake shows at the first call.
    throw EAbstractError();
}

bool TEventTaskLabelClass::CanDeleteLabelType(int) const
{
    throw EAbstractError();
}

int TEventTaskLabelClass::GetDefaultLabelType() const
{
    throw EAbstractError();
}

int TEventTaskLabelClass::GetUserDefinedLabelType() const
{
    throw EAbstractError();
}

TEventTaskLabelBase::TEventTaskLabelBase() = default;

TEventTaskLabelBase::~TEventTaskLabelBase() = default;

const TEventTaskLabelClass &TEventTaskLabelBase::LabelClassOf(const TDomainClass &AClass)
{
    // A domain class not derived from TEventTaskLabelClass fails the cast and throws.
    const auto *labelClass = dynamic_cast<const TEventTaskLabelClass *>(&AClass);
    if (!labelClass)
        throw EInvalidOperation(QStringLiteral("%1 is no label class.").arg(AClass.ClassName()));
    return *labelClass;
}

const TEventTaskLabelClass &TEventTaskLabelBase::LabelClassType() const
{
    return LabelClassOf(DomainClassType());
}

bool TEventTaskLabelBase::GetDeletedFlag() const
{
    return FieldByName(CLabelDeletedFlagField)->AsBoolean();
}

void TEventTaskLabelBase::SetDeletedFlag(bool AValue)
{
    FieldByName(CLabelDeletedFlagField)->SetAsBoolean(AValue);
}

int TEventTaskLabelBase::GetOrder() const
{
    return FieldByName(CLabelOrderField)->AsInteger();
}

void TEventTaskLabelBase::SetOrder(int AValue)
{
    FieldByName(CLabelOrderField)->SetAsInteger(AValue);
}

int TEventTaskLabelBase::GetColor() const
{
    return FieldByName(CLabelColorField)->AsInteger();
}

void TEventTaskLabelBase::SetColor(int AValue)
{
    FieldByName(CLabelColorField)->SetAsInteger(AValue);
}

int TEventTaskLabelBase::GetLabelType() const
{
    return FieldByName(CLabelTypeField)->AsInteger();
}

void TEventTaskLabelBase::SetLabelType(int AValue)
{
    FieldByName(CLabelTypeField)->SetAsInteger(AValue);
}

void TEventTaskLabelBase::InitNewObject()
{
    // The base initialisation runs first so that the label defaults below are set after it.
    TDomainObject::InitNewObject();
    SetDeletedFlag(false);
    SetOrder(0);
    SetColor(TVx5FirebirdDBFile::NoLabelColor);
    // A new label is user-defined, with the colour for no label.
    SetLabelType(UserDefinedLabelType);
}

QString TEventTaskLabelBase::NameOrTypeName(QString (*ATypeName)(int)) const
{
    // A stored name takes precedence, even for a built-in label.
    const QString name = TDomainObject::GetName();
    if (!name.isEmpty())
        return name;
    const int type = GetLabelType();
    // A user-defined label with an empty name returns that empty name without a catalogue lookup;
    // type 2 without a name gives ATypeName(2).
    return type == UserDefinedLabelType ? name : ATypeName(type);
}
