/*
 * Splits RTF bytes into tokens, one per call of Next, keeping only a read position in its own copy
 * of the data. Next handles braces and plain text runs itself, skips line ends, and hands every
 * backslash to ReadControl. ReadControl reads control words with an optional signed parameter,
 * control symbols, \'hh bytes and the payload of \binN. At the end of the data, and after a lone
 * trailing backslash, the token kind is End.
 */
#include "platform/richedit/RtfTokenizer.h"

#include <limits>

namespace {

bool RtfIsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool RtfIsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Gives the value of one hexadecimal digit of either case, or -1, so a malformed \'hh escape can
// be rejected.
int RtfHexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

TRtfTokenizer::TRtfTokenizer(const QByteArray &AData)
    : FData(AData)
{
}

TRtfTokenizer::TToken TRtfTokenizer::Next()
{
    TToken token;
    // Line ends and NUL bytes between tokens are skipped. Once the data runs out, the loop falls
    // through and the default End token is returned.
    while (FPos < FData.size()) {
        const char c = FData.at(FPos);
        if (c == '{') {
            ++FPos;
            token.Kind = TKind::GroupStart;
            return token;
        }
        if (c == '}') {
            ++FPos;
            token.Kind = TKind::GroupEnd;
            return token;
        }
        if (c == '\\') {
            ReadControl(token);
            return token;
        }
        if (c == '\r' || c == '\n' || c == '\0') {
            ++FPos;
            continue;
        }
        // A text run stops at any brace, backslash, line end or NUL, so "ab", a line feed and "cd"
        // come back as two Text tokens, ab and cd.
        const qsizetype start = FPos;
        while (FPos < FData.size()) {
            const char d = FData.at(FPos);
            if (d == '{' || d == '}' || d == '\\' || d == '\r' || d == '\n' || d == '\0')
                break;
            ++FPos;
        }
        token.Kind = TKind::Text;
        token.Name = FData.mid(start, FPos - start);
        return token;
    }
    return token;
}

void TRtfTokenizer::ReadControl(TToken &AToken)
{
    ++FPos; // the backslash
    if (FPos >= FData.size()) {
        AToken.Kind = TKind::End;
        return;
    }
    const char c = FData.at(FPos);
    if (!RtfIsLetter(c)) {
        ++FPos;
        if (c == '\'') {
            // Both digits must be present and hexadecimal before the escape takes four bytes. A
            // \'4 at the end of the data therefore leaves the position just after the quote.
            const int hi = FPos < FData.size() ? RtfHexValue(FData.at(FPos)) : -1;
            const int lo = FPos + 1 < FData.size() ? RtfHexValue(FData.at(FPos + 1)) : -1;
            if (hi >= 0 && lo >= 0) {
                FPos += 2;
                AToken.Kind = TKind::HexByte;
                AToken.Byte = static_cast<unsigned char>(hi * 16 + lo);
                return;
            }
            // A broken escape is dropped.
            AToken.Kind = TKind::Symbol;
            AToken.Name = QByteArray();
            return;
        }
        AToken.Kind = TKind::Symbol;
        // A backslash before a line end is a paragraph mark.
        AToken.Name = (c == '\r' || c == '\n') ? QByteArray("par") : QByteArray(1, c);
        if (AToken.Name == "par")
            AToken.Kind = TKind::Word;
        return;
    }
    const qsizetype start = FPos;
    // Letters beyond the 32nd are not part of the name; the next call reads them as a plain text
    // run.
    while (FPos < FData.size() && RtfIsLetter(FData.at(FPos)) && FPos - start < 32)
        ++FPos;
    AToken.Kind = TKind::Word;
    AToken.Name = FData.mid(start, FPos - start);
    bool negative = false;
    if (FPos < FData.size() && FData.at(FPos) == '-' && FPos + 1 < FData.size() && RtfIsDigit(FData.at(FPos + 1))) {
        negative = true;
        ++FPos;
    }
    if (FPos < FData.size() && RtfIsDigit(FData.at(FPos))) {
        // Digits are still consumed after the value passes the int limit, so an overlong number
        // stays one token whose parameter is clamped to the int maximum or its negation.
        qint64 value = 0;
        while (FPos < FData.size() && RtfIsDigit(FData.at(FPos))) {
            if (value < std::numeric_limits<int>::max())
                value = value * 10 + (FData.at(FPos) - '0');
            ++FPos;
        }
        if (value > std::numeric_limits<int>::max())
            value = std::numeric_limits<int>::max();
        AToken.HasParam = true;
        AToken.Param = static_cast<int>(negative ? -value : value);
    }
    // One blank after a control word belongs to it.
    if (FPos < FData.size() && FData.at(FPos) == ' ')
        ++FPos;
    // \binN takes the next N bytes as they are, braces and backslashes included, cut short at the
    // end of the data. For example, \bin3 followed by a blank and {x} yields a Binary token whose
    // Name is {x}.
    if (AToken.Name == "bin" && AToken.HasParam && AToken.Param > 0) {
        const qsizetype size = qMin<qsizetype>(AToken.Param, FData.size() - FPos);
        AToken.Kind = TKind::Binary;
        AToken.Name = FData.mid(FPos, size);
        FPos += size;
    }
}
