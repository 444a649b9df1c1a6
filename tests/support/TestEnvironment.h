#pragma once

#include <QtCore/QString>

// The temporary home folder of this test program (HOME and the XDG folders
// point into it); removed when the program ends.
class TTestEnvironment
{
public:
    static void Setup();
    static QString HomeDir();
    static void Cleanup();
};
