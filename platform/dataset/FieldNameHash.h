#pragma once

#include <QtCore/QStringView>

#include <cstddef>

// A hash of a field name that ignores case the way field names are compared
// (QString::compare with Qt::CaseInsensitive): equal for names that compare equal.
size_t FieldNameHash(QStringView AName);

// Whether two field names are equal ignoring case, as QString::compare with
// Qt::CaseInsensitive says; quick for the ASCII names fields nearly always have.
bool SameFieldName(QStringView A, QStringView B);
