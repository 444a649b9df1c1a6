#pragma once

#include "platform/core/TObject.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

// How a resource travelled: a text (SendString) or a stream of bytes
// (SendStream). Both carry UTF-8 text on this transport.
enum class TRemoteResourceType { Data, Stream };

// One resource received from a connected profile: its hint (the sender's
// description) and its value. The sender is the profile of the connection it
// came through, never a claim inside the resource.
class TRemoteResource : public TObject
{
public:
    TRemoteResource(QString AHint, TRemoteResourceType AType, QByteArray AValue, QString ASenderProfileId);

    const QString &Hint() const { return FHint; }
    TRemoteResourceType ResType() const { return FResType; }
    const QString &SenderProfileIdentifier() const { return FSenderProfileId; }

    // The stream's bytes (for a Data resource: its text in UTF-8).
    const QByteArray &StreamValue() const { return FValue; }
    // The value as text (UTF-8).
    QString StringValue() const;
    // Turns a stream resource into a text resource holding the same text, so
    // that later readers get the same text.
    void SetStringValue(const QString &AValue);

private:
    QString FHint;
    TRemoteResourceType FResType;
    QByteArray FValue;
    QString FSenderProfileId;
};
