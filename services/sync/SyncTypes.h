#pragma once

#include <QtCore/QString>

#include <functional>

// The kind of program on the other side of an exchange.
enum class TProgType { VCL = 0, FMX = 1 };

// The tables an exchange walks through, in this order; Other is skipped and
// Done ends one side's sending.
enum class TSyncStep {
    Folder, Contact, Event, EventItem, Task, Reminder, Diary, StickyNote, Note, Password, SoftRegCode,
    EmailAccount, FTPAccount, FavoriteURL, Other, Done
};

enum class TReconcileResult { AutoDetect, UseLocal, UseRemote, Ignore };

// Which way changes travel (the index of the dialog's direction choice).
enum class TSynchronizeDirection { Bidirectional = 0, LocalToRemote = 1, RemoteToLocal = 2 };

// Status text, and whether the exchange completed.
using TUpdateSyncStatusProc = std::function<void(const QString &AStatus, bool ASyncDone)>;
// Progress while a received change set is applied.
using TUpdateSyncProgressProc = std::function<void(int AProgressMax, int AProgressPosition)>;
// The exchange ended without completing (refused change set, lost
// connection, cancel from the other side); the file is as it was before.
using TSyncFailedProc = std::function<void(const QString &AMessage)>;
