#pragma once

#include <QtCore/QString>

// The text form of floats that are stored (XML, INI and similar texts), the
// same under every locale: "." as decimal separator and the shortest text
// that reads back to the same double.
QString FloatToStoredText(double AValue);

// Reads a stored float; accepts "." or "," as decimal separator (texts written
// under a locale that used a comma) and surrounding blanks. False for
// anything else, AValue untouched then.
bool StoredTextToFloat(const QString &AText, double &AValue);
