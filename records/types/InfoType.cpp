/*
 * Keeps each record-type row joined to its registered record class. The class is looked up from
 * the GUID column and cached in FInfoClass at three points: after construction, when
 * SetInfoTypeGUID writes the column, and through the field change handler whenever the column
 * changes.
 */
#include "records/types/InfoType.h"

#include "foundation/KwUtils.h"
#include "platform/dataset/Field.h"
#include "records/types/InfoTypeRegistry.h"

QAB_DEFINE_DOMAIN_CLASS_WITH(TInfoType, TDomainObject, TInfoTypeClass)

namespace {
const QString CInfoTypeGUIDField = QStringLiteral("C_InfoTypeGUID");
} // namespace

TInfoType::TInfoType() = default;

TInfoType::~TInfoType() = default;

QUuid TInfoType::InfoTypeGUID() const
{
    // The column is fixed-length text: blanks around the GUID are ignored.
    return TkwUtils::StringToGUID(FieldByName(CInfoTypeGUIDField)->AsString().trimmed());
}

bool TInfoType::TryGetInfoTypeGUID(QUuid &AGUID) const
{
    return TkwUtils::TryStringToGUID(FieldByName(CInfoTypeGUIDField)->AsString().trimmed(), AGUID);
}

void TInfoType::SetInfoTypeGUID(const QUuid &AValue)
{
    FieldByName(CInfoTypeGUIDField)->SetAsString(TkwUtils::GUIDToString(AValue));
    // Without an edit-mode handler (a read-only object, say) the class still follows.
    LookUpInfoClass();
}

void TInfoType::AfterConstruction()
{
    TDomainObject::AfterConstruction();
    LookUpInfoClass();
}

void TInfoType::RegisterFieldOnChanges()
{
    TDomainObject::RegisterFieldOnChanges();
    // The handler reruns the look-up whenever C_InfoTypeGUID changes, so InfoClass never answers
    // for an old GUID.
    RegisterFieldOnChange(CInfoTypeGUIDField, TFieldOnChangeProc(this, &TInfoType::InfoTypeGUIDChanged));
}

void TInfoType::InfoTypeGUIDChanged()
{
    LookUpInfoClass();
}

void TInfoType::LookUpInfoClass()
{
    QUuid guid;
    // Text that is not a GUID clears the class instead of raising, so a damaged row still loads.
    FInfoClass = TryGetInfoTypeGUID(guid) ? TInfoTypeRegistry::GetInfoClass(guid) : nullptr;
}
