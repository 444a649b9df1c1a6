/*
 * Compares the UTF-16 code unit with fixed ASCII ranges, so no character above code 126 passes any
 * test.
 */
#include "foundation/text/CharUtils.h"

bool TCharUtils::IsDigit(QChar AChar)
{
    return AChar.unicode() >= u'0' && AChar.unicode() <= u'9';
}

bool TCharUtils::IsLetter(QChar AChar)
{
    const char16_t c = AChar.unicode();
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool TCharUtils::IsPrintChar(QChar AChar)
{
    return AChar.unicode() >= 32 && AChar.unicode() <= 126;
}
