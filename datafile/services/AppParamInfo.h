#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

// The program's command line: a start-up switch and the data file to open.
class TAppParamInfo
{
public:
    TAppParamInfo() = delete;

    // True when there is at least one parameter and the last one contains
    // "/startup" (letter case ignored): the program was started with the
    // desktop session and may start in the tray.
    static bool RequireMinimizeOnStartup();
    // The parameters from the first on, without the last when it is the
    // start-up switch, joined with single blanks (so an unquoted path with
    // blanks survives); empty when there are none or no such file exists.
    static QString ToBeOpenedFilePathName();

    // The parameters (the program's name not included); by default those of
    // the running application. Tests set their own; an empty list goes
    // back to the application's.
    static QStringList Parameters();
    static void SetParameters(const QStringList &AParameters);
};
