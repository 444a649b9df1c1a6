/*
 * Tests the HTTP fetching helpers of TInternetUtils against a loopback server that the fixture
 * fills with fixed answers per path and starts before each test. A fetch returns the body as text
 * decoded from the platform's ANSI code page, writes its bytes to a stream or a file, or raises
 * EGetURLException. The message is "Cannot open url '<address>'" when no good answer comes and
 * "Cannot read file" when the body breaks off or passes MaxBodySize; TryGetHttpURL returns an
 * empty string instead. Further tests cover an unbounded body, a packed answer, several threads, a
 * fetch broken off through TFetchBreak, and two text helpers.
 */
#include "foundation/system/InternetUtils.h"

#include "foundation/system/FetchBreak.h"
#include "foundation/system/GetURLException.h"
#include "platform/core/CodePage.h"
#include "platform/core/MemoryStream.h"
#include "platform/core/PlatformSettings.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/ResidentMemory.h"
#include "tests/support/TestText.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QThread>

#include <cstdio>
#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace {

// Gives "<missing>" when the file cannot be opened, so a missing file fails the comparison with a
// readable value.
QByteArray ReadDownloadedFile(const QString &AFileName)
{
    QFile file(AFileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The server answers: /page 200, /missing 404 (with a body), /garbage bytes
// that are no HTTP, /silent nothing at all, /broken a body that stops half
// way, /gbk a GBK text whose double-byte character straddles byte 2048,
// /exact a body of the largest length read, /long one byte more, /declared
// a length far over it in the header and then nothing.
class InternetUtilsTest : public ::testing::Test
{
protected:
    static QByteArray GbkBody()
    {
        // 2047 'a' bytes put the first GBK character's two bytes at offsets 2047 and 2048, so they
        // straddle the 2048 boundary.
        return QByteArray(2047, 'a') + TCodePage::Encode(S("中文"), S("GBK")) + "z";
    }

    void SetUp() override
    {
        // Set through a static setter, so the old value is kept here and put back in TearDown for
        // the tests that follow.
        FSavedIdle = TInternetUtils::IdleTimeout();
        // A 700 ms idle time keeps the silent and broken answers from making each test wait long.
        TInternetUtils::SetIdleTimeout(700);
        using TAnswer = TLoopbackHttpServer::TAnswer;
        // Announces a 5000-byte body, of which only part is sent.
        const QByteArray broken = TLoopbackHttpServer::HttpAnswer(200, "OK", QByteArray(5000, 'b'));
        FServer.SetAnswer("/page", TAnswer{TLoopbackHttpServer::HttpAnswer(200, "OK", "Caf\xe9 news"), -1});
        FServer.SetAnswer("/missing",
                          TAnswer{TLoopbackHttpServer::HttpAnswer(404, "Not Found", "error page"), -1});
        FServer.SetAnswer("/garbage", TAnswer{"\x01\x02garbage that is no HTTP\r\n\r\n", -1});
        FServer.SetAnswer("/silent", TAnswer{QByteArray(), 0});
        // The second field is the number of bytes sent before the server goes quiet, -1 meaning
        // all of them; here the answer stops 2000 bytes before its end.
        FServer.SetAnswer("/broken", TAnswer{broken, static_cast<int>(broken.size()) - 2000});
        FServer.SetAnswer("/gbk", TAnswer{TLoopbackHttpServer::HttpAnswer(200, "OK", GbkBody()), -1});
        // Exactly MaxBodySize bytes must still be accepted, while /long, one byte more, must not.
        FServer.SetPage("/exact", QByteArray(TInternetUtils::MaxBodySize, 'e'));
        FServer.SetPage("/long", QByteArray(TInternetUtils::MaxBodySize + 1, 'l'));
        // The header claims 300000000 bytes and only the header is sent, so the declared length
        // alone must cause the refusal.
        const QByteArray declared = "HTTP/1.1 200 OK\r\nContent-Length: 300000000\r\nConnection: close\r\n\r\n";
        FServer.SetAnswer("/declared", TAnswer{declared, static_cast<int>(declared.size())});
        ASSERT_TRUE(FServer.Start());
    }

    void TearDown() override
    {
        FServer.Stop();
        TInternetUtils::SetIdleTimeout(FSavedIdle);
        // Restores CP1252, under which byte 0xE9 of /page decodes as "é", after the GBK test
        // changed it.
        TPlatformSettings::Instance().SetAnsiCodePage(S("CP1252"));
    }

    QString Url(const char *APath) const { return FServer.Url(S(APath)); }

    // Returns the exception's message, or "<no error>" when the fetch succeeds, so each failure
    // test can compare texts.
    static QString MessageOf(const QString &AURL)
    {
        try {
            TInternetUtils::GetHttpURL(AURL);
        } catch (const EGetURLException &e) {
            return e.Message();
        }
        return S("<no error>");
    }

    TLoopbackHttpServer FServer;
    int FSavedIdle = 0;
};

} // namespace

TEST_F(InternetUtilsTest, FetchesAPageDecodedFromTheAnsiCodePage)
{
    EXPECT_EQ(TInternetUtils::GetHttpURL(Url("/page")), S("Café news"));
    EXPECT_EQ(TInternetUtils::TryGetHttpURL(Url("/page")), S("Café news"));
}

TEST_F(InternetUtilsTest, ADoubleByteCharacterAcrossAPieceBoundaryIsDecodedWhole)
{
    TPlatformSettings::Instance().SetAnsiCodePage(S("GBK"));
    // Decoding the body as a whole keeps the two-byte character from being split into two broken
    // halves.
    EXPECT_EQ(TInternetUtils::GetHttpURL(Url("/gbk")), QString(2047, u'a') + S("中文z"));
}

namespace {
struct TFailureCase
{
    const char *Name;
    const char *Path;  // on the test server; a full address when it has a scheme
    const char *Message;
};

// Failures before any body (bad status, no HTTP, no answer, another scheme, an empty address) give
// the open message; a body that breaks off or passes the limit gives the read message.
const TFailureCase FailureCases[] = {
    {"ErrorStatus", "/missing", "Cannot open url '%1'"},
    {"Garbage", "/garbage", "Cannot open url '%1'"},
    {"SilentServer", "/silent", "Cannot open url '%1'"},
    {"BodyBreaksOff", "/broken", "Cannot read file"},
    {"BodyLongerThanTheLimit", "/long", "Cannot read file"},
    {"LengthOverTheLimitDeclared", "/declared", "Cannot read file"},
    {"OtherScheme", "ftp://127.0.0.1/file.txt", "Cannot open url '%1'"},
    {"FileScheme", "file:///etc/passwd", "Cannot open url '%1'"},
    {"NoAddress", "", "Cannot open url '%1'"},
};

class InternetUtilsFailure : public InternetUtilsTest, public ::testing::WithParamInterface<TFailureCase>
{
};
} // namespace

TEST_P(InternetUtilsFailure, RaisesItsMessageAndTryGivesEmpty)
{
    const TFailureCase &c = GetParam();
    const QString path = S(c.Path);
    // A path with a colon is a full address used as it is; an empty path stays empty.
    const QString url = path.contains(u':') || path.isEmpty() ? path : FServer.Url(path);
    // "%1" in the expected message is replaced with the address actually used.
    EXPECT_EQ(MessageOf(url), S(c.Message).replace(S("%1"), url));
    EXPECT_EQ(TInternetUtils::TryGetHttpURL(url), QString());
}

INSTANTIATE_TEST_SUITE_P(InternetUtils, InternetUtilsFailure, ::testing::ValuesIn(FailureCases),
                         [](const auto &info) { return std::string(info.param.Name); });

TEST_F(InternetUtilsTest, AnUnknownHostGivesTheEmptyText)
{
    // ".invalid" is a reserved top-level domain that never resolves.
    EXPECT_EQ(TInternetUtils::TryGetHttpURL(S("http://no-such-host.invalid/news.txt")), QString());
    EXPECT_EQ(MessageOf(S("http://no-such-host.invalid/news.txt")),
              S("Cannot open url 'http://no-such-host.invalid/news.txt'"));
}

TEST_F(InternetUtilsTest, DownloadsBytesIntoAClearedStream)
{
    // The stream starts with longer content, so a stream that was not cleared would keep old
    // trailing bytes.
    TMemoryStream stream(QByteArray("old content that is longer"));
    // The GBK body arrives as raw bytes with no code-page decoding.
    TInternetUtils::DownloadBinaryFile(Url("/gbk"), stream);
    EXPECT_EQ(stream.Bytes(), GbkBody());

    EXPECT_THROW(TInternetUtils::DownloadBinaryFile(Url("/missing"), stream), EGetURLException);
    // A failed download leaves the stream empty as well.
    EXPECT_EQ(stream.Size(), 0);
}

TEST_F(InternetUtilsTest, ABodyOfTheLargestLengthReadArrivesWhole)
{
    TMemoryStream stream;
    TInternetUtils::DownloadBinaryFile(Url("/exact"), stream);
    EXPECT_EQ(stream.Size(), TInternetUtils::MaxBodySize);
    QTemporaryDir dir;
    const QString file = dir.filePath(S("big.txt"));
    TInternetUtils::DownloadFile(Url("/page"), file);
    // The over-long body is refused and the file written from /page stays as it was.
    EXPECT_THROW(TInternetUtils::DownloadFile(Url("/long"), file), EGetURLException);
    EXPECT_EQ(ReadDownloadedFile(file), QByteArray("Caf\xe9 news"));
}

// A site that answers without end (300 MB, no length in the header): the
// fetch stops at the limit, and memory grows by far less than the answer.
TEST_F(InternetUtilsTest, AnEndlessAnswerIsNotReadIntoMemory)
{
    constexpr qint64 answerSize = 300LL * 1024 * 1024;
    constexpr qint64 bound = 32LL * 1024 * 1024;
    // The third field makes the server send answerSize bytes of body after a header with no
    // length.
    FServer.SetAnswer("/endless", TLoopbackHttpServer::TAnswer{
                                      "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n\r\n", -1,
                                      answerSize});
    // A long idle time, so the fetch can end only through the size limit, never through a pause.
    TInternetUtils::SetIdleTimeout(30000);
    const qint64 before = ResidentMemory();
    qint64 peak = before;
    QString message = S("<still running>");
    std::unique_ptr<QThread> fetcher(QThread::create([&] {
        try {
            TInternetUtils::GetHttpURL(Url("/endless"));
            message = S("<no error>");
        } catch (const EGetURLException &e) {
            message = e.Message();
        }
    }));
    fetcher->start();
    // Samples resident memory every 10 ms while the fetch thread runs and keeps the highest value
    // seen.
    while (!fetcher->wait(QDeadlineTimer(10)))
        peak = qMax(peak, ResidentMemory());
    EXPECT_EQ(message, S("Cannot read file"));
    const qint64 growth = peak - before;
    std::printf("endless answer of %lld MB: resident memory grew by %.1f MB (bound %lld MB)\n",
                answerSize / (1024 * 1024), growth / (1024.0 * 1024.0), bound / (1024 * 1024));
    // Records the growth in the test report so runs can be compared.
    RecordProperty("growth_bytes", std::to_string(growth));
    EXPECT_LT(growth, bound);
}

namespace {
// CRC-32 with the reflected polynomial 0xEDB88320, as the gzip trailer needs; the table is rebuilt
// on every call.
quint32 Crc32(const QByteArray &ABytes)
{
    quint32 table[256];
    for (quint32 i = 0; i < 256; ++i) {
        quint32 c = i;
        for (int k = 0; k < 8; ++k)
            c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    // Starts with all bits set and inverts the result, as CRC-32 defines.
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : ABytes)
        crc = table[(crc ^ static_cast<quint8>(byte)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// gzip stores its trailer numbers least significant byte first.
void AppendLittleEndian(QByteArray &ABytes, quint32 AValue)
{
    for (int i = 0; i < 4; ++i)
        ABytes.append(static_cast<char>((AValue >> (8 * i)) & 0xFF));
}

// A gzip member of ASize zero bytes (a few hundred kilobytes for hundreds
// of megabytes).
QByteArray GzipOfZeros(qint64 ASize)
{
    const QByteArray zeros(ASize, '\0');
    // qCompress gives the length (4 bytes), the zlib header (2), the deflate
    // data and the Adler-32 (4).
    const QByteArray zlib = qCompress(zeros, 9);
    // A fixed 10-byte gzip header goes in front of the bare deflate data.
    QByteArray gzip("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03", 10);
    // Drops qCompress's 4-byte length and 2-byte zlib header from the front and the 4-byte
    // Adler-32 from the end, leaving only the deflate stream.
    gzip += zlib.mid(6, zlib.size() - 10);
    // The gzip trailer is the CRC-32 of the unpacked bytes, then their size modulo 2^32.
    AppendLittleEndian(gzip, Crc32(zeros));
    AppendLittleEndian(gzip, static_cast<quint32>(ASize));
    return gzip;
}
} // namespace

// A site that answers with a body packed from 200 MB, in chunks (no length
// known), though the fetch asks for no packing, and then keeps the
// connection open: the fetch refuses it at once instead of unpacking it or
// waiting for the idle time.
TEST_F(InternetUtilsTest, APackedAnswerIsRefusedWithoutUnpackingIt)
{
    TInternetUtils::SetIdleTimeout(600000);  // far longer than the test waits
    const int savedTotal = TInternetUtils::TotalTimeout();
    // The total timeout ends the fetch even though the idle time never runs out.
    TInternetUtils::SetTotalTimeout(90000);  // (a fetch that hangs still ends)
    const QByteArray gzip = GzipOfZeros(200LL * 1024 * 1024);
    QByteArray answer("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Encoding: gzip\r\n"
                      "Transfer-Encoding: chunked\r\n\r\n");
    // Sends the gzip in chunks of 16384 bytes, each led by its size in hex; the last chunk may be
    // shorter.
    for (qsizetype at = 0; at < gzip.size(); at += 16384) {
        const QByteArray chunk = gzip.mid(at, 16384);
        answer += QByteArray::number(chunk.size(), 16) + "\r\n" + chunk + "\r\n";
    }
    // A zero-size chunk ends a chunked body.
    answer += "0\r\n\r\n";
    // The whole answer is sent and the connection then stays open.
    FServer.SetAnswer("/packed", TLoopbackHttpServer::TAnswer{answer, static_cast<int>(answer.size())});
    QString message = S("<still running>");
    std::unique_ptr<QThread> fetcher(QThread::create([&] {
        try {
            TInternetUtils::GetHttpURL(Url("/packed"));
            message = S("<no error>");
        } catch (const EGetURLException &e) {
            message = e.Message();
        }
    }));
    fetcher->start();
    // Sixty seconds is below the 90-second total, so ending in time shows the refusal came from
    // the packing, not from a timeout.
    const bool ended = fetcher->wait(QDeadlineTimer(60000));
    if (!ended) {
        FServer.Stop();  // lets the fetch end, so the thread can go
        fetcher->wait();
    }
    // Restored by hand, since TearDown puts back only the idle time.
    TInternetUtils::SetTotalTimeout(savedTotal);
    EXPECT_TRUE(ended);
    EXPECT_EQ(message, S("Cannot read file"));
}

TEST_F(InternetUtilsTest, AFailedDownloadKeepsThePreviousFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(S("news.txt"));
    TInternetUtils::DownloadFile(Url("/page"), file);
    EXPECT_EQ(ReadDownloadedFile(file), QByteArray("Caf\xe9 news"));

    // An error status, a cut body and a non-HTTP answer must each leave the old file untouched.
    for (const char *path : {"/missing", "/broken", "/garbage"})
        EXPECT_THROW(TInternetUtils::DownloadFile(Url(path), file), EGetURLException) << path;
    EXPECT_EQ(ReadDownloadedFile(file), QByteArray("Caf\xe9 news"));
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{S("news.txt")});

    // A failed download to a new name creates no file at all.
    EXPECT_THROW(TInternetUtils::DownloadFile(Url("/missing"), dir.filePath(S("new.txt"))), EGetURLException);
    EXPECT_FALSE(QFile::exists(dir.filePath(S("new.txt"))));
}

TEST_F(InternetUtilsTest, FetchesFromOtherThreads)
{
    QString results[4];
    QThread *threads[4];
    for (int i = 0; i < 4; ++i) {
        // Each thread writes only its own slot, so the array needs no lock.
        threads[i] = QThread::create([&results, i, this] { results[i] = TInternetUtils::TryGetHttpURL(Url("/page")); });
        threads[i]->start();
    }
    for (QThread *thread : threads) {
        thread->wait();
        // The threads from QThread::create are owned here and deleted once they have ended.
        delete thread;
    }
    for (const QString &result : results)
        EXPECT_EQ(result, S("Café news"));
}

TEST_F(InternetUtilsTest, ABreakEndsAFetchTheServerStalls)
{
    // Only the break can end this fetch: the server sends half an answer and
    // then nothing, and the idle time is far longer than the test waits.
    TInternetUtils::SetIdleTimeout(600000);
    const QByteArray half = TLoopbackHttpServer::HttpAnswer(200, "OK", QByteArray(4000, 's'));
    // Sends only the first 100 bytes of the answer, then stays silent.
    FServer.SetAnswer("/stall", TLoopbackHttpServer::TAnswer{half, 100});
    TFetchBreak fetchBreak;
    QString message = S("<still running>");
    std::unique_ptr<QThread> fetcher(QThread::create([&] {
        try {
            TInternetUtils::GetHttpURL(Url("/stall"), &fetchBreak);
            message = S("<no error>");
        } catch (const EGetURLException &e) {
            message = e.Message();
        }
    }));
    fetcher->start();
    // Waits until the server has the request, so the break hits a fetch already under way.
    ASSERT_TRUE(FServer.WaitForRequests(1));
    fetchBreak.Break();
    ASSERT_TRUE(fetcher->wait(QDeadlineTimer(60000)));
    // A broken fetch reports the open message, not the read one.
    EXPECT_EQ(message, S("Cannot open url '%1'").arg(Url("/stall")));

    // A broken switch sends nothing at all; reset, it fetches again.
    FServer.ClearRequestLog();
    // While broken, the switch stops fetches before any request reaches the server.
    EXPECT_EQ(TInternetUtils::TryGetHttpURL(Url("/page"), &fetchBreak), QString());
    QTemporaryDir dir;
    EXPECT_THROW(TInternetUtils::DownloadFile(Url("/page"), dir.filePath(S("page.txt")), &fetchBreak),
                 EGetURLException);
    EXPECT_TRUE(FServer.RequestLog().isEmpty());
    fetchBreak.Reset();
    EXPECT_EQ(TInternetUtils::GetHttpURL(Url("/page"), &fetchBreak), S("Café news"));
    // After Reset exactly one request reaches the server.
    EXPECT_EQ(FServer.RequestLog(), QList<QByteArray>{"/page"});
}

TEST(InternetUtilsText, DomainNameIsTheAddressUpToItsLastSlash)
{
    // Everything up to and including the last slash is kept; text with no slash comes back
    // unchanged.
    EXPECT_EQ(TInternetUtils::ExtractDomainNameFromURL(S("http://example.com/news/today.txt")),
              S("http://example.com/news/"));
    EXPECT_EQ(TInternetUtils::ExtractDomainNameFromURL(S("http://example.com/")), S("http://example.com/"));
    EXPECT_EQ(TInternetUtils::ExtractDomainNameFromURL(S("example")), S("example"));
}

TEST(InternetUtilsText, StrToHtmlEscapesTheThreeCharactersAndLineBreaks)
{
    // "&", "<" and ">" are escaped, and CR LF becomes a single "<br>".
    EXPECT_EQ(TInternetUtils::StrToHtml(S("a<b & c>\r\n")), S("a&lt;b &amp; c&gt;<br>"));
    // Text that is already escaped is escaped again, quotes are kept, and a lone LF is not turned
    // into "<br>".
    EXPECT_EQ(TInternetUtils::StrToHtml(S("&amp; \"q\" \n")), S("&amp;amp; \"q\" \n"));
}
