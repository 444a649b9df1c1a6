#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <functional>

// The one-time install report: an address on the product site whose file
// name tells the installation (its ID, the kind of installation, the user's
// locale and language, and whether it updated an earlier one). The news
// thread fetches it; an answer that contains the file name marks the kind of
// installation as reported in the options, so it is sent once.
class TInstStatManager
{
public:
    TInstStatManager() = delete;

    // Hexadecimal, upper-case, no leading zeros: 3 (the product) + 16,
    // + 32 in portable mode: "13" or "33".
    static QString GetSoftwareID();
    // "<installation ID>-<software ID>-<locale ID>-<language ID>.htm", with
    // "l" added (".html") when the installation looks like an update.
    static QString GetInstStatURLFileName();
    // The product site + "/news/" + the file name; empty when the site is
    // not set or this software ID was reported already.
    static QString GetInstStatURL();
    // Marks this software ID as reported and saves the options file.
    static void MarkInstStatSuccess();
    // Whether the answer of the report tells its success (it contains the
    // file name, letter case ignored).
    static bool IsSuccessAnswer(const QString &AAnswer);

    // The update test: with an options file, the program file was replaced
    // in place (created after it was last written) or the options file is
    // older than the program file.
    static bool LooksLikeUpdate();

    // A file's creation time (its birth time where the file system keeps
    // one, else its last write) and last write; tests set their own, an
    // empty function restores the real one.
    struct TFileTimes
    {
        QDateTime Created;
        QDateTime LastWritten;
    };
    using TFileTimesProvider = std::function<TFileTimes(const QString &AFile)>;
    static void SetFileTimesProvider(TFileTimesProvider AProvider);
    static TFileTimes FileTimes(const QString &AFile);
};
