#pragma once

// What the benchmarks over a data file of the program share: the run's
// settings kept inside the bench's own folder, and the data-file and records
// layers registered as the program registers them (with the Gregorian
// calendar alone), undone again at the end.

#include <QtCore/QHash>
#include <QtCore/QString>

class TkwConnectionBase;

namespace FirebirdBench {

// The connection of the sole data file.
TkwConnectionBase *Conn();
// Runs ASQL on the sole file's connection in a transaction of its own.
void ExecCommitted(const QString &ASQL);

// The texts of the benchmarks' contact number AIndex, by column.
QHash<QString, QString> ContactTexts(int AIndex);

// Points HOME and the XDG settings folders into ABase/home; before the
// application object is made.
void KeepSettingsIn(const QString &ABase);

// Handles the events waiting and those they post in turn, until none is
// left (at most 50 rounds): the windows are idle again.
void ProcessEventsUntilIdle();

// The layers registered for as long as it lives, with the data-file class of
// the current format as the sole file's class; the sole file is freed at the end.
class TDataFileLayers
{
public:
    TDataFileLayers();
    ~TDataFileLayers();
    TDataFileLayers(const TDataFileLayers &) = delete;
    TDataFileLayers &operator=(const TDataFileLayers &) = delete;
};

} // namespace FirebirdBench
