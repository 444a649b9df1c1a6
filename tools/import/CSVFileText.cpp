#include "tools/import/CSVFileText.h"

#include "foundation/i18n/KwMultiLang.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/core/CodePage.h"
#include "platform/core/Exception.h"
#include "platform/core/FileStream.h"
#include "platform/core/Format.h"
#include "platform/core/PlatformSettings.h"
#include "tools/import/CSVReadProgress.h"

#include <QtCore/QtEndian>

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

constexpr qsizetype CReadChunk = qsizetype(4) << 20;
constexpr qsizetype CDecodeChunk = qsizetype(1) << 20;
const char CReplacementUtf8[] = "\xEF\xBF\xBD";

// Lines ended before AData + ASize.
qsizetype LineBreaksIn(const char *AData, qsizetype ASize)
{
    qsizetype breaks = 0;
    for (qsizetype i = 0; i < ASize; ++i) {
        if (AData[i] == '\n')
            ++breaks;
        else if (AData[i] == '\r' && (i + 1 >= ASize || AData[i + 1] != '\n'))
            ++breaks;
    }
    return breaks;
}

bool IsContinuation(unsigned char AByte)
{
    return (AByte & 0xC0) == 0x80;
}

// The length of the well-formed UTF-8 character at AAt; 0 when it is not
// one (a stray continuation, an overlong form, a surrogate, beyond
// U+10FFFF, or cut off by the end).
int Utf8CharLength(const unsigned char *AData, qsizetype AAt, qsizetype ASize)
{
    const unsigned char lead = AData[AAt];
    int length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    if (AAt + length > ASize)
        return 0;
    if (AData[AAt + 1] < low || AData[AAt + 1] > high)
        return 0;
    for (int k = 2; k < length; ++k) {
        if (!IsContinuation(AData[AAt + k]))
            return 0;
    }
    return length;
}

// Text that is not Unicode comes in the code page of the language in use (a
// file of a Chinese spreadsheet program in GBK).
QString AnsiCodePageName()
{
    const TkwMultiLang *languages = TkwMultiLang::Sole(false);
    return languages ? languages->CurrAnsiCodePage() : TPlatformSettings::Instance().AnsiCodePage();
}

} // namespace

TCSVFileText::TCSVFileText(const QString &AFileName, TCSVReadProgress &AProgress)
{
    ReadBytes(AFileName, AProgress);
    const auto *bytes = reinterpret_cast<const unsigned char *>(FText.constData());
    const qsizetype size = FText.size();
    if (size >= 2 && ((bytes[0] == 0xFF && bytes[1] == 0xFE) || (bytes[0] == 0xFE && bytes[1] == 0xFF))) {
        DecodeUtf16(bytes[0] == 0xFF, AProgress);
        if (size % 2 != 0)
            AddLoneUtf16Byte();
    } else if (size >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF)
        DecodeUtf8OrAnsi(3, true, AProgress);
    else
        DecodeUtf8OrAnsi(0, false, AProgress);
    if (std::memchr(Data(), '\0', size_t(Size())))
        throw EReadError(TVxRSStore::Sole()->CSVFileHoldsNulCharacters());
}

qint64 TCSVFileText::MaxFileSize()
{
    return qint64(512) * 1024 * 1024;
}

void TCSVFileText::ReadBytes(const QString &AFileName, TCSVReadProgress &AProgress)
{
    TFileStream stream(AFileName, fmOpenRead | fmShareDenyWrite);
    const qint64 size = stream.Size();
    if (size > MaxFileSize())
        throw EReadError(Format(TVxRSStore::Sole()->CSVFileTooLargeFmt(), {int(MaxFileSize() >> 20)}));
    // Pages of the buffer are taken as the bytes arrive.
    FText = QByteArray(qsizetype(size), Qt::Uninitialized);
    qsizetype read = 0;
    while (read < FText.size()) {
        AProgress.Report(TCSVReadProgress::rpReading, read, FText.size());
        const qint64 got = stream.Read(FText.data() + read, std::min(CReadChunk, FText.size() - read));
        if (got <= 0)
            break;
        read += qsizetype(got);
    }
    FText.truncate(read);
    FBegin = 0;
    FEnd = read;
}

qsizetype TCSVFileText::FirstInvalidUtf8(const char *AData, qsizetype ASize)
{
    const auto *data = reinterpret_cast<const unsigned char *>(AData);
    qsizetype i = 0;
    while (i < ASize) {
        // Eight plain ASCII bytes at a time.
        if (i + 8 <= ASize) {
            quint64 word;
            std::memcpy(&word, data + i, 8);
            if ((word & 0x8080808080808080ULL) == 0) {
                i += 8;
                continue;
            }
        }
        if (data[i] < 0x80) {
            ++i;
            continue;
        }
        const int length = Utf8CharLength(data, i, ASize);
        if (length == 0)
            return i;
        i += length;
    }
    return -1;
}

void TCSVFileText::DecodeUtf8OrAnsi(qsizetype ABegin, bool AMarked, TCSVReadProgress &AProgress)
{
    FBegin = ABegin;
    FEnd = FText.size();
    if (AMarked) {
        while (FEnd > FBegin && FText.at(FEnd - 1) == '\0')
            --FEnd;
    }
    // Checked a piece at a time for the progress; a piece never ends inside
    // a character.
    const char *data = FText.constData();
    qsizetype invalid = -1;
    for (qsizetype from = FBegin; from < FEnd && invalid < 0;) {
        AProgress.Report(TCSVReadProgress::rpDecoding, from - FBegin, FEnd - FBegin);
        qsizetype to = std::min(FEnd, from + CDecodeChunk);
        for (int k = 0; k < 3 && to < FEnd && to > from + 1 && IsContinuation(static_cast<unsigned char>(data[to])); ++k)
            --to;
        const qsizetype found = FirstInvalidUtf8(data + from, to - from);
        if (found >= 0)
            invalid = from + found;
        from = to;
    }
    if (invalid < 0)
        return;
    if (AMarked) {
        FNotes.append(Format(TVxRSStore::Sole()->CSVFileNotUTF8AfterMarkFmt(),
                             {int(1 + LineBreaksIn(data + FBegin, invalid - FBegin)), AnsiCodePageName()}));
    }
    DecodeAnsi(FBegin, AProgress);
}

void TCSVFileText::DecodeAnsi(qsizetype ABegin, TCSVReadProgress &AProgress)
{
    const QByteArray bytes = std::exchange(FText, QByteArray());
    const qsizetype end = FEnd;
    // Every byte beyond ASCII takes at most three bytes of UTF-8, a pair of
    // a double-byte code page at most three as well; pages of the room are
    // taken only as they are written.
    qsizetype high = 0;
    for (qsizetype i = ABegin; i < end; ++i)
        high += static_cast<unsigned char>(bytes.at(i)) >= 0x80 ? 1 : 0;
    QByteArray text;
    text.reserve(end - ABegin + 2 * high);
    const QString codePage = AnsiCodePageName();
    // What the end of a piece leaves open (a character it cuts off, a letter
    // a combining mark may join, a shift state) the decoder carries over.
    TCodePageDecoder decoder(codePage);
    for (qsizetype from = ABegin; from < end;) {
        AProgress.Report(TCSVReadProgress::rpDecoding, from - ABegin, end - ABegin);
        const qsizetype to = std::min(end, from + CDecodeChunk);
        text += decoder.Decode(QByteArray::fromRawData(bytes.constData() + from, to - from), to == end).toUtf8();
        from = to;
    }
    FText = std::move(text);
    FBegin = 0;
    FEnd = FText.size();
    // The code page has no replacement character of its own: any in the
    // text stands for bytes it could not decode.
    const qsizetype replaced = FText.indexOf(CReplacementUtf8);
    if (replaced >= 0) {
        FNotes.append(Format(TVxRSStore::Sole()->CSVFileUnknownBytesFmt(), {int(LineOf(replaced)), codePage}));
    }
}

void TCSVFileText::DecodeUtf16(bool ALittleEndian, TCSVReadProgress &AProgress)
{
    const QByteArray bytes = std::exchange(FText, QByteArray());
    const auto *units = reinterpret_cast<const uchar *>(bytes.constData()) + 2;
    qsizetype count = (bytes.size() - 2) / 2;
    const auto unitAt = [units, ALittleEndian](qsizetype AIndex) -> char16_t {
        return ALittleEndian ? qFromLittleEndian<quint16>(units + 2 * AIndex)
                             : qFromBigEndian<quint16>(units + 2 * AIndex);
    };
    while (count > 0 && unitAt(count - 1) == 0)
        --count;
    QByteArray text;
    text.reserve(3 * count);
    qsizetype broken = -1;
    for (qsizetype from = 0; from < count;) {
        AProgress.Report(TCSVReadProgress::rpDecoding, from, count);
        qsizetype to = std::min(count, from + CDecodeChunk);
        // A surrogate pair stays in one piece.
        if (to < count && QChar::isHighSurrogate(unitAt(to - 1)))
            --to;
        QString piece(to - from, Qt::Uninitialized);
        char16_t *out = reinterpret_cast<char16_t *>(piece.data());
        for (qsizetype i = from; i < to; ++i) {
            char16_t unit = unitAt(i);
            const bool paired = QChar::isHighSurrogate(unit) ? i + 1 < count && QChar::isLowSurrogate(unitAt(i + 1))
                                : QChar::isLowSurrogate(unit) ? i > 0 && QChar::isHighSurrogate(unitAt(i - 1))
                                                               : true;
            if (!paired) {
                unit = QChar::ReplacementCharacter;
                if (broken < 0)
                    broken = text.size() + QStringView(piece).left(i - from).toUtf8().size();
            }
            out[i - from] = unit;
        }
        text += piece.toUtf8();
        from = to;
    }
    FText = std::move(text);
    FBegin = 0;
    FEnd = FText.size();
    if (broken >= 0)
        FNotes.append(Format(TVxRSStore::Sole()->CSVFileBrokenUTF16Fmt(), {int(LineOf(broken))}));
}

void TCSVFileText::AddLoneUtf16Byte()
{
    // Half a unit: read as a broken character is, a replacement character,
    // and noted unless a broken character before it was.
    const qsizetype at = Size();
    FText.truncate(FEnd);
    FText += CReplacementUtf8;
    FEnd = FText.size();
    if (FNotes.isEmpty())
        FNotes.append(Format(TVxRSStore::Sole()->CSVFileBrokenUTF16Fmt(), {int(LineOf(at))}));
}

qsizetype TCSVFileText::LineOf(qsizetype AOffset) const
{
    return 1 + LineBreaksIn(Data(), std::min(AOffset, Size()));
}
