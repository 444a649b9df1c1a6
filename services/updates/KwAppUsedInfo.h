#pragma once

#include "platform/core/DateTime.h"

#include <QtCore/QString>

#include <functional>
#include <memory>

class TIniFile;

// The use counter of a connected service, kept in section [General] of an
// INI file of its own: the build that last counted (AppBuildVer), the first
// day that build was used (FirstUsedDate, a whole day number; the null date
// when unknown) and the number of starts counted (UsedTimes, capped by the
// caller). A missing or unreadable file reads as the defaults.
class TkwAppUsedInfo
{
public:
    explicit TkwAppUsedInfo(const QString &AIniFile);
    ~TkwAppUsedInfo();
    TkwAppUsedInfo(const TkwAppUsedInfo &) = delete;
    TkwAppUsedInfo &operator=(const TkwAppUsedInfo &) = delete;

    int AppBuildVer() const;            // -1
    void SetAppBuildVer(int AValue);
    TDateTime FirstUsedDate() const;    // the null date
    void SetFirstUsedDate(TDateTime AValue);
    int UsedTimes() const;              // 0
    void SetUsedTimes(int AValue);

    // Counts one start of the running program: a build other than the one
    // stored starts again at today and 1; otherwise a missing first day
    // becomes today, a count of 0 or less becomes 1, and the count grows by 1
    // while it is below AMaxUsedTimes.
    static void UpdateAppUsedInfo(const QString &AIniFile, int AMaxUsedTimes);
    // True when FirstUsedDate + ADays is today or earlier and UsedTimes is at
    // least ATimes.
    static bool AlreadyUsedDaysAndTimes(const QString &AIniFile, int ADays, int ATimes);

    // What the counter takes for today and for the running build; tests set
    // their own, an empty function restores the real one.
    using TTodayProvider = std::function<TDateTime()>;
    using TBuildProvider = std::function<int()>;
    static void SetTodayProvider(TTodayProvider AProvider);
    static void SetBuildProvider(TBuildProvider AProvider);
    static TDateTime Today();
    static int RunningBuild();

private:
    std::unique_ptr<TIniFile> FIniFile;
};
