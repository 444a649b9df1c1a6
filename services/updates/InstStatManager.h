#pragma once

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

    // Keeps, for this run, what the options told of earlier starts (the
    // installation record and whether this is the first start), then records
    // the running version. The program calls it once at start-up, before the
    // report can be sent.
    static void RecordInstallation();
    // The update test, on what the options held when this run started (or
    // hold now, before RecordInstallation): an installation record older
    // than the running version, or no record left by a program that already
    // ran (an installation older than the record). No record at the first
    // start is a first installation.
    static bool LooksLikeUpdate();

    // The running program's file version, "major.minor.release.build"; tests
    // set their own, an empty function restores the real one.
    using TVersionProvider = std::function<QString()>;
    static void SetVersionProvider(TVersionProvider AProvider);
    static QString RunningVersion();
    // Negative, 0 or positive as A is older than, the same as or newer than B
    // (dotted numbers compared part by part; a missing part is 0).
    static int CompareVersions(const QString &A, const QString &B);
    // Forgets what RecordInstallation kept (tests).
    static void ForgetStartRecord();
};
