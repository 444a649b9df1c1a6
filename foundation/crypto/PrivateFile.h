#pragma once

#include <QtCore/QString>

// Files that hold secrets are readable and writable by their owner only.
class TPrivateFile
{
public:
    TPrivateFile() = delete;

    // Creates the file empty with mode 0600 when it is missing, else sets its
    // mode to 0600; false when neither works. The safe-save helper keeps the
    // mode of the file it replaces, so a file made private stays private.
    static bool MakePrivate(const QString &AFileName);
};
