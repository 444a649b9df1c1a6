#pragma once

#include <QtCore/QString>

// A settings row of the open data file (the user's or the shared one) could
// not be written: the failure is logged, and with ATellUser the user is told
// in a warning box which file's settings were not saved and why.
void ReportSettingsRowSaveFailure(const QString &ARowName, const QString &AReason, bool ATellUser);
