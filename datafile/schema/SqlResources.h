#pragma once

#include "platform/core/Exception.h"

#include <QtCore/QString>

// Raised for a program text that does not exist.
QAB_DECLARE_EXCEPTION(EResNotFound, Exception)

// The database scripts built into the program, by name: "FIREBIRDSQL" (the
// current data-file format), "FIREBIRDSQLV3" (the previous Firebird format)
// and "FIREBIRDSQLREADONLY" (the rights of a user who may change no record,
// in the current format). Names are matched without regard to letter case.
class TSqlResources
{
public:
    TSqlResources() = delete;

    // The whole text of the named script; EResNotFound for an unknown name.
    static QString Text(const QString &AName);

    // Test seam: from now on Text(AName) answers AText instead of the built-in
    // text (also for a name that is not built in).
    static void SetTextForTests(const QString &AName, const QString &AText);
    // Withdraws every text set by SetTextForTests.
    static void ClearTextsForTests();
};
