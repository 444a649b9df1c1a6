#include "platform/core/CodePage.h"

#include "platform/core/PlatformSettings.h"

#include <QtCore/QHash>
#include <QtCore/QSysInfo>
#include <QtCore/QtDebug>

#include <cerrno>
#include <cstring>
#include <iconv.h>

namespace {

const iconv_t InvalidDescriptor = reinterpret_cast<iconv_t>(-1);
const size_t IconvError = static_cast<size_t>(-1);
// QString's own byte order, so no byte order mark is read or written.
const char *const Utf16Name = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "UTF-16LE" : "UTF-16BE";
// More code pages than a program uses: the cache starts over beyond this.
constexpr qsizetype MaxCachedCodePages = 32;

// The iconv descriptors of one code page, both ways; not known when iconv
// cannot open them.
struct TConverter
{
    iconv_t Encoder = InvalidDescriptor;
    iconv_t Decoder = InvalidDescriptor;

    bool Known() const { return Encoder != InvalidDescriptor && Decoder != InvalidDescriptor; }

    void Close()
    {
        if (Encoder != InvalidDescriptor)
            iconv_close(Encoder);
        if (Decoder != InvalidDescriptor)
            iconv_close(Decoder);
        Encoder = Decoder = InvalidDescriptor;
    }
};

TConverter Open(const QByteArray &AName)
{
    TConverter result;
    if (AName.isEmpty())
        return result; // iconv would take "" for the locale's charset
    result.Encoder = iconv_open(AName.constData(), Utf16Name);
    result.Decoder = iconv_open(Utf16Name, AName.constData());
    if (!result.Known())
        result.Close();
    return result;
}

// The descriptors of a code page as the options name it: a number alone is
// a Windows code page ("1252" is CP1252), and CP936 is GBK where iconv
// lacks the former name.
TConverter OpenCodePage(const QString &ACodePage)
{
    QByteArray name = ACodePage.trimmed().toLatin1();
    bool digitsOnly = !name.isEmpty();
    for (char c : std::as_const(name))
        digitsOnly = digitsOnly && c >= '0' && c <= '9';
    if (digitsOnly)
        name.prepend("CP"); // "1252" -> "CP1252"
    TConverter converter = Open(name);
    if (!converter.Known() && name.compare("CP936", Qt::CaseInsensitive) == 0)
        converter = Open("GBK");
    return converter;
}

// Descriptors per code page name, one cache per thread so that no two threads
// share a descriptor (iconv keeps state in it).
class TConverterCache
{
public:
    ~TConverterCache() { Clear(); }

    const TConverter &Get(const QString &ACodePage)
    {
        auto found = FEntries.constFind(ACodePage);
        if (found != FEntries.constEnd())
            return *found;
        if (FEntries.size() >= MaxCachedCodePages)
            Clear();

        const TConverter converter = OpenCodePage(ACodePage);
        if (!converter.Known())
            qWarning("Unknown code page \"%s\": text is converted as Latin-1",
                     qUtf8Printable(ACodePage));
        return *FEntries.insert(ACodePage, converter);
    }

private:
    QHash<QString, TConverter> FEntries;

    void Clear()
    {
        for (TConverter &converter : FEntries)
            converter.Close();
        FEntries.clear();
    }
};

const TConverter &Converter(const QString &ACodePage)
{
    thread_local TConverterCache cache;
    return cache.Get(ACodePage);
}

// Room for at least ANeeded more bytes at AOut.
void Reserve(QByteArray &ABuffer, char *&AOut, size_t &ALeft, size_t ANeeded)
{
    if (ALeft >= ANeeded)
        return;
    const qsizetype used = AOut - ABuffer.data();
    ABuffer.resize(std::max<qsizetype>(ABuffer.size() * 2, used + qsizetype(ANeeded) + 16));
    AOut = ABuffer.data() + used;
    ALeft = size_t(ABuffer.size() - used);
}

// Where the input of a conversion stands in its text: all of it, a piece
// that more of the text follows, or the last piece.
enum class TInput { Whole, Middle, Last };

// Runs AIn through the descriptor. At each piece of input it cannot convert,
// AOnError writes the replacement and returns how many input bytes to skip.
// A whole text starts from the initial state; a piece goes on from the state
// the one before left. A text ends with what a stateful converter still
// holds; the middle piece keeps it, and leaves a character that its end
// cuts off unconverted, its bytes counted in AUnfinished.
template <typename TOnError>
QByteArray Convert(iconv_t ADescriptor, const char *AIn, size_t AInLength, size_t AInitialSize,
                   TOnError AOnError, TInput AInput = TInput::Whole, size_t *AUnfinished = nullptr)
{
    if (AInput == TInput::Whole)
        iconv(ADescriptor, nullptr, nullptr, nullptr, nullptr); // initial state
    QByteArray buffer(qsizetype(AInitialSize + 16), Qt::Uninitialized);
    char *out = buffer.data();
    size_t outLeft = size_t(buffer.size());
    char *in = const_cast<char *>(AIn);
    size_t inLeft = AInLength;
    while (inLeft > 0) {
        if (iconv(ADescriptor, &in, &inLeft, &out, &outLeft) != IconvError)
            break;
        if (errno == E2BIG) {
            Reserve(buffer, out, outLeft, outLeft + 64);
            continue;
        }
        // EILSEQ (cannot convert) or EINVAL (incomplete at the end).
        if (errno == EINVAL && AInput == TInput::Middle) {
            *AUnfinished = inLeft;
            break;
        }
        Reserve(buffer, out, outLeft, 4);
        const size_t skip = std::min(AOnError(in, inLeft, out, outLeft), inLeft);
        in += skip;
        inLeft -= skip;
    }
    // Write out what a stateful converter still holds.
    while (AInput != TInput::Middle && iconv(ADescriptor, nullptr, nullptr, &out, &outLeft) == IconvError &&
           errno == E2BIG)
        Reserve(buffer, out, outLeft, outLeft + 64);
    buffer.resize(out - buffer.data());
    return buffer;
}

// The number of UTF-16 units of the character at AAt (2 for a surrogate pair).
qsizetype CharLength(const QChar *AText, qsizetype AAt, qsizetype ALength)
{
    return AText[AAt].isHighSurrogate() && AAt + 1 < ALength && AText[AAt + 1].isLowSurrogate()
               ? 2
               : 1;
}

QByteArray EncodeLatin1(const QString &AText)
{
    QByteArray result;
    result.reserve(AText.size());
    const QChar *text = AText.constData();
    const qsizetype length = AText.size();
    for (qsizetype i = 0; i < length;) {
        const qsizetype units = CharLength(text, i, length);
        const char16_t unit = text[i].unicode();
        result.append(units == 1 && unit <= 0xFF ? char(unit) : '?');
        i += units;
    }
    return result;
}

// The text of ABytes through a decoder; see Convert for AInput and
// AUnfinished. A byte that cannot be decoded is U+FFFD.
QString DecodeWith(iconv_t ADecoder, const QByteArray &ABytes, TInput AInput, size_t *AUnfinished = nullptr)
{
    const QByteArray utf16 =
        Convert(ADecoder, ABytes.constData(), size_t(ABytes.size()), size_t(ABytes.size()) * 2,
                [](const char *, size_t, char *&AOut, size_t &AOutLeft) {
                    const char16_t replacement = 0xFFFD;
                    std::memcpy(AOut, &replacement, 2);
                    AOut += 2;
                    AOutLeft -= 2;
                    return size_t(1);
                },
                AInput, AUnfinished);
    QString result(utf16.size() / 2, Qt::Uninitialized);
    std::memcpy(result.data(), utf16.constData(), size_t(result.size()) * 2);
    return result;
}

} // namespace

QByteArray TCodePage::Encode(const QString &AText, const QString &ACodePage)
{
    const TConverter &converter = Converter(ACodePage);
    if (!converter.Known())
        return EncodeLatin1(AText);
    if (AText.isEmpty())
        return QByteArray();

    const char *begin = reinterpret_cast<const char *>(AText.constData());
    const qsizetype length = AText.size();
    return Convert(converter.Encoder, begin, size_t(length) * 2, size_t(length) * 2,
                   [&](const char *AIn, size_t, char *&AOut, size_t &AOutLeft) {
                       *AOut++ = '?';
                       --AOutLeft;
                       const qsizetype at = (AIn - begin) / 2;
                       return size_t(CharLength(AText.constData(), at, length)) * 2;
                   });
}

QString TCodePage::Decode(const QByteArray &ABytes, const QString &ACodePage)
{
    const TConverter &converter = Converter(ACodePage);
    if (!converter.Known())
        return QString::fromLatin1(ABytes);
    if (ABytes.isEmpty())
        return QString();
    return DecodeWith(converter.Decoder, ABytes, TInput::Whole);
}

QByteArray TCodePage::ToAnsi(const QString &AText)
{
    return Encode(AText, TPlatformSettings::Instance().AnsiCodePage());
}

QString TCodePage::FromAnsi(const QByteArray &ABytes)
{
    return Decode(ABytes, TPlatformSettings::Instance().AnsiCodePage());
}

bool TCodePage::HasMultiByteChar(const QString &AText, const QString &ACodePage)
{
    // Every character takes at least one byte (an unmappable one becomes a
    // single '?'), so more bytes than characters means a wider one.
    qsizetype characters = 0;
    const QChar *text = AText.constData();
    for (qsizetype i = 0; i < AText.size(); i += CharLength(text, i, AText.size()))
        ++characters;
    return Encode(AText, ACodePage).size() > characters;
}

QString TCodePage::OfCharset(int ACharset)
{
    switch (ACharset) {
    case 128: return QStringLiteral("CP932");
    case 129: return QStringLiteral("CP949");
    case 134: return QStringLiteral("GBK");
    case 136: return QStringLiteral("CP950");
    case 161: return QStringLiteral("CP1253");
    case 162: return QStringLiteral("CP1254");
    case 163: return QStringLiteral("CP1258");
    case 177: return QStringLiteral("CP1255");
    case 178: return QStringLiteral("CP1256");
    case 186: return QStringLiteral("CP1257");
    case 204: return QStringLiteral("CP1251");
    case 222: return QStringLiteral("CP874");
    case 238: return QStringLiteral("CP1250");
    default: return QString();
    }
}

bool TCodePage::IsKnown(const QString &ACodePage)
{
    return Converter(ACodePage).Known();
}

// Descriptors of its own: the state they keep between two pieces is no
// other caller's to reset.
struct TCodePageDecoder::TState
{
    TConverter Converter;
    // The bytes of a character that the end of the last piece cut off.
    QByteArray Unfinished;

    ~TState() { Converter.Close(); }
};

TCodePageDecoder::TCodePageDecoder(const QString &ACodePage)
    : FState(std::make_unique<TState>())
{
    FState->Converter = OpenCodePage(ACodePage);
}

TCodePageDecoder::~TCodePageDecoder() = default;

QString TCodePageDecoder::Decode(const QByteArray &APiece, bool ALast)
{
    if (!FState->Converter.Known())
        return QString::fromLatin1(APiece); // as TCodePage::Decode
    const QByteArray bytes = FState->Unfinished.isEmpty() ? APiece : FState->Unfinished + APiece;
    size_t unfinished = 0;
    const QString text =
        DecodeWith(FState->Converter.Decoder, bytes, ALast ? TInput::Last : TInput::Middle, &unfinished);
    FState->Unfinished = QByteArray(bytes.constData() + bytes.size() - qsizetype(unfinished), qsizetype(unfinished));
    return text;
}
