/*
 * Imports e-mail accounts through the password helper base. Before a save, an outgoing
 * authentication type that cannot be read as a valid type is reset to atNone.
 */
#include "tools/import/ImportEmailAccountHelper.h"

#include "platform/dataset/Field.h"
#include "records/secrets/AuthenticationType.h"
#include "records/secrets/EmailAccount.h"

TImportEmailAccountHelper::TImportEmailAccountHelper() : TImportPasswordHelperBase(GetInfoClass()) {}

const TInfoObjectClass &TImportEmailAccountHelper::GetInfoClass()
{
    return static_cast<const TInfoObjectClass &>(TEmailAccount::ClassType());
}

void TImportEmailAccountHelper::DoPrepareSaveRecord(TInfoObject *AInfoObject)
{
    TField *type = AInfoObject->FieldByName(QStringLiteral("C_OutgoingAuthenticationType"));
    // A null type is read as -1. Values outside 0 to 255 are rejected before the cast to unsigned
    // char, so 256 cannot wrap to 0 and pass the validity test.
    const int value = type->IsNull() ? -1 : type->AsInteger();
    if (value < 0 || value > 255 || !IsValidAuthenticationType(static_cast<unsigned char>(value)))
        type->SetAsInteger(static_cast<int>(TAuthenticationType::atNone));
    TImportInfoHelper::DoPrepareSaveRecord(AInfoObject);
}
