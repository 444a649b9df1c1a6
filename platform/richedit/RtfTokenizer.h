#pragma once

#include <QtCore/QByteArray>

// The tokens of an RTF text: groups, control words with their optional
// numeric parameter, control symbols, hexadecimal bytes (\'hh), binary data
// (\binN) and runs of plain text bytes. Line ends in the text are dropped, as
// RTF asks.
class TRtfTokenizer
{
public:
    enum class TKind { End, GroupStart, GroupEnd, Word, Symbol, HexByte, Binary, Text };

    struct TToken
    {
        TKind Kind = TKind::End;
        QByteArray Name;        // control word or symbol; text or binary bytes
        bool HasParam = false;
        int Param = 0;
        unsigned char Byte = 0; // HexByte
    };

    explicit TRtfTokenizer(const QByteArray &AData);

    TToken Next();
    qsizetype Position() const { return FPos; }

private:
    void ReadControl(TToken &AToken);

    QByteArray FData;
    qsizetype FPos = 0;
};
