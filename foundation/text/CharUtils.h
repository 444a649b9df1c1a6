#pragma once

#include <QtCore/QChar>

// Character tests of the plain ASCII kind, independent of the user's locale.
class TCharUtils
{
public:
    TCharUtils() = delete;

    // "0" to "9".
    static bool IsDigit(QChar AChar);
    // "A" to "Z" and "a" to "z" only; accented letters are not letters here.
    static bool IsLetter(QChar AChar);
    // Codes 32 to 126.
    static bool IsPrintChar(QChar AChar);
};
