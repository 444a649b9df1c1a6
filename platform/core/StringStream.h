#pragma once

#include "platform/core/MemoryStream.h"

#include <QtCore/QString>

// A memory stream of UTF-8 text.
class TStringStream : public TMemoryStream
{
public:
    TStringStream() = default;
    explicit TStringStream(const QString &AText) : TMemoryStream(AText.toUtf8()) {}

    // The whole content as text, whatever the position.
    QString DataString() const { return QString::fromUtf8(FData); }
    // Writes the text's UTF-8 bytes at the position.
    void WriteString(const QString &AText) { WriteBytes(AText.toUtf8()); }
};
