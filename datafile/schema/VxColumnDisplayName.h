#pragma once

#include <QtCore/QString>

// The name the record checks give a column of the data file in their
// messages: the contact's columns by the names of the contact's fields, any
// other by the words of the column's name ("C_SoftwareName": "Software
// Name").
QString VxColumnDisplayName(const QString &ATableName, const QString &AColumn);
