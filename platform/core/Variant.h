#pragma once

#include <QtCore/QVariant>

// A value of any of the field and property types; null is a QVariant that
// isNull().
using Variant = QVariant;
