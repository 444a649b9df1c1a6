/*
 * Holds a received resource whose value stays as raw bytes: StringValue reads them as UTF-8, and
 * SetStringValue stores a text as UTF-8 and marks the resource as Data.
 */
#include "platform/tethering/RemoteResource.h"

TRemoteResource::TRemoteResource(QString AHint, TRemoteResourceType AType, QByteArray AValue,
                                 QString ASenderProfileId)
    : FHint(std::move(AHint)), FResType(AType), FValue(std::move(AValue)), FSenderProfileId(std::move(ASenderProfileId))
{
}

QString TRemoteResource::StringValue() const
{
    return QString::fromUtf8(FValue);
}

void TRemoteResource::SetStringValue(const QString &AValue)
{
    FValue = AValue.toUtf8();
    FResType = TRemoteResourceType::Data;
}
