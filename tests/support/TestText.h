#pragma once

#include <QtCore/QString>

#include <string>

// Helpers that many test files use, defined once: the files of a test program
// are compiled in batches, where two files must not both define a name.

// A QString of UTF-8 text.
inline QString S(const char *AText)
{
    return QString::fromUtf8(AText);
}

// The name of a parameterised test case: its parameter's Name.
inline constexpr auto CaseName = [](const auto &AInfo) { return std::string(AInfo.param.Name); };
