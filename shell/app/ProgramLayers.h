#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

// The start-up and shut-down steps of the layers above the main window (the
// connected services count a start, their threads stop at the end). A layer
// registers its step while the program starts (before the entry runs); the
// entry starts the registered steps in the order of registration once the
// options, the language and the data layers are there and before the
// windows are made, and shuts them down, the last started first, before the
// windows go (so no thread of theirs hands work to a window that is gone).
class TProgramLayers
{
public:
    TProgramLayers() = delete;

    using TStep = std::function<void()>;

    // A step of this name replaces an earlier one; either function may be
    // empty.
    static void Register(const QString &AName, TStep AStartUp, TStep AShutDown);
    static void Unregister(const QString &AName);
    // The registered steps, in order.
    static QStringList Names();

    // Runs every registered start-up step that has not run; one that raises
    // is logged and counts as not started.
    static void StartUpAll();
    // Runs the shut-down steps of the started ones, the last started first;
    // an error is logged and the next one runs.
    static void ShutDownAll();
    static bool Started(const QString &AName);
};
