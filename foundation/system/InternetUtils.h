#pragma once

#include <QtCore/QString>

class TFetchBreak;
class TMemoryStream;

// Fetching web addresses by HTTP GET, and two small text helpers for
// addresses and HTML. Only http and https addresses are fetched, through the
// system's proxy settings, never from or into a cache. A fetch blocks the
// calling thread until the whole body has arrived (the work runs on a thread
// of its own, so no events of the caller run meanwhile); it may be called
// from any thread. A server error status (400 and above) is a failure like a
// refused connection, never a page. A fetch given a TFetchBreak fails as soon
// as the switch is thrown (EGetURLException "Cannot open url '<address>'").
// A body longer than MaxBodySize is not read on: the fetch fails with
// "Cannot read file" as soon as the server says or shows it is longer.
class TInternetUtils
{
public:
    TInternetUtils() = delete;

    // What is fetched (the news index and items, the ad index and lists, the
    // latest-version file, the server information) is a few kilobytes.
    static constexpr qint64 MaxBodySize = 1024 * 1024;

    // The body decoded from the ANSI code page (TCodePage::FromAnsi).
    // EGetURLException "Cannot open url '<address>'" when the address is not
    // http or https, cannot be reached, answers an error status or sends
    // nothing for the idle time; "Cannot read file" when the body breaks off
    // or is longer than MaxBodySize.
    static QString GetHttpURL(const QString &AURL, const TFetchBreak *ABreak = nullptr);
    // GetHttpURL, but the empty text instead of any error.
    static QString TryGetHttpURL(const QString &AURL, const TFetchBreak *ABreak = nullptr);
    // Clears the stream and fills it with the body's bytes; raises as
    // GetHttpURL (the stream is then empty).
    static void DownloadBinaryFile(const QString &AURL, TMemoryStream &AStream,
                                   const TFetchBreak *ABreak = nullptr);
    // Downloads the body and then replaces the local file with it (TSafeSave):
    // a failed download raises EGetURLException and leaves an existing file
    // as it was; a file that cannot be written raises EFCreateError.
    static void DownloadFile(const QString &AURL, const QString &ALocalFile,
                             const TFetchBreak *ABreak = nullptr);

    // The address up to and including its last "/"; the whole address when it
    // has none.
    static QString ExtractDomainNameFromURL(const QString &AURL);
    // "&" → "&amp;", "<" → "&lt;", ">" → "&gt;", CR LF → "<br>", in this
    // order; nothing else is escaped.
    static QString StrToHtml(const QString &AStr);

    // How long a fetch waits for the next bytes from the server (default
    // 30,000 ms), and how long a whole fetch may take (default 300,000 ms).
    static int IdleTimeout();
    static void SetIdleTimeout(int AMilliseconds);
    static int TotalTimeout();
    static void SetTotalTimeout(int AMilliseconds);
};
