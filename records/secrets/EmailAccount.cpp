/*
 * Gives e-mail accounts their class-level answers (type GUID, captions from the string store,
 * icons from the image store, the two enciphered password columns and a view default). It also
 * keeps the outgoing log-in in step with the incoming one. New accounts get default ports and
 * flags. The registered field-change handlers copy the incoming user name, password and
 * secure-authentication flag to the outgoing fields whenever C_OutgoingSameAsIncoming is set.
 */
#include "records/secrets/EmailAccount.h"

#include "foundation/widgets/ImagesStore.h"
#include "foundation/strings/VxRSStore.h"

QAB_DEFINE_DOMAIN_CLASS_WITH(TEmailAccount, TPasswordObject, TEmailAccountClass)

QUuid TEmailAccountClass::InfoTypeGUID() const
{
    // The GUID is parsed once, on the first call, and the same value is returned on every later
    // call.
    static const QUuid guid = QUuid::fromString(QStringLiteral("{522D427E-5C2E-4062-9801-F8527A965D6D}"));
    return guid;
}

QString TEmailAccountClass::InfoTypeName() const
{
    return TVxRSStore::Sole()->EmailAccount();
}

QString TEmailAccountClass::InfoTypePluralName() const
{
    return TVxRSStore::Sole()->EmailAccounts();
}

QString TEmailAccountClass::TitleOfAll() const
{
    return TVxRSStore::Sole()->AllEmailAccounts();
}

QString TEmailAccountClass::TitleOfDeleted() const
{
    return TVxRSStore::Sole()->DeletedEmailAccounts();
}

QString TEmailAccountClass::TitleOfMyInfos() const
{
    return TVxRSStore::Sole()->MyEmailAccounts();
}

int TEmailAccountClass::ImageIndex() const
{
    return TImagesStore::ImageIndexOfEmailAccount();
}

int TEmailAccountClass::ImageIndexOfAll() const
{
    return TImagesStore::ImageIndexOfAllEmailAccounts();
}

int TEmailAccountClass::SelectedIndexOfAll() const
{
    return TImagesStore::SelectedIndexOfAllEmailAccounts();
}

QStringList TEmailAccountClass::GetPasswordFieldNames() const
{
    return {QStringLiteral("C_IncomingPassword"), QStringLiteral("C_OutgoingPassword")};
}

TGeneralViewSettingRec TEmailAccountClass::DefaultGeneralViewSetting() const
{
    // Starts from the base's defaults, so only the three detail settings below differ.
    TGeneralViewSettingRec rec = TPasswordObjectClass::DefaultGeneralViewSetting();
    rec.ShowDetails = true;
    rec.ShowDetailsFieldRange = 1;
    // A percent: the comment takes half the height of the details area.
    rec.DetailsCommentHeightPercent = 50.0;
    return rec;
}

void TEmailAccount::InitNewObject()
{
    // The base runs first, so the values set below are the ones that remain.
    TPasswordObject::InitNewObject();
    SetIncomingPort(110);
    SetIncomingUseSecurePasswordAuth(false);
    SetIncomingRequireSSL(false);
    SetOutgoingPort(25);
    SetOutgoingAuthenticationType(TAuthenticationType::atNone);
    SetOutgoingSameAsIncoming(true);
    SetOutgoingUseSecurePasswordAuth(false);
    SetOutgoingRequireSSL(false);
}

void TEmailAccount::RegisterFieldOnChanges()
{
    // The base's handlers come first. Each registration ties one column name to the method called
    // when that column changes.
    TPasswordObject::RegisterFieldOnChanges();
    RegisterFieldOnChange(QStringLiteral("C_IncomingUserName"),
                          TFieldOnChangeProc(this, &TEmailAccount::IncomingUserNameChanged));
    RegisterFieldOnChange(QStringLiteral("C_IncomingPassword"),
                          TFieldOnChangeProc(this, &TEmailAccount::IncomingPasswordChanged));
    RegisterFieldOnChange(QStringLiteral("C_IncomingUseSecurePasswordAuth"),
                          TFieldOnChangeProc(this, &TEmailAccount::IncomingUseSecurePasswordAuthChanged));
    RegisterFieldOnChange(QStringLiteral("C_OutgoingSameAsIncoming"),
                          TFieldOnChangeProc(this, &TEmailAccount::OutgoingSameAsIncomingChanged));
}

void TEmailAccount::IncomingUserNameChanged()
{
    // Only the incoming side drives the copy. Editing an outgoing field never flows back to the
    // incoming one.
    if (OutgoingSameAsIncoming())
        SetOutgoingUserName(IncomingUserName());
}

void TEmailAccount::IncomingPasswordChanged()
{
    if (OutgoingSameAsIncoming())
        SetOutgoingPassword(IncomingPassword());
}

void TEmailAccount::IncomingUseSecurePasswordAuthChanged()
{
    if (OutgoingSameAsIncoming())
        SetOutgoingUseSecurePasswordAuth(IncomingUseSecurePasswordAuth());
}

void TEmailAccount::OutgoingSameAsIncomingChanged()
{
    // Turning the flag off leaves the outgoing values as they were. Turning it on copies all three
    // incoming values at once. The host, port and SSL flag are never copied.
    if (!OutgoingSameAsIncoming())
        return;
    SetOutgoingUserName(IncomingUserName());
    SetOutgoingPassword(IncomingPassword());
    SetOutgoingUseSecurePasswordAuth(IncomingUseSecurePasswordAuth());
}
