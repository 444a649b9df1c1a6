#pragma once

#include <cstddef>

// One database script built into the program (see cmake/EmbedSql.cmake): the
// UTF-8 bytes of the text under its name, followed by a null byte that Size
// does not count.
struct TEmbeddedSqlText
{
    const char *Name;
    const unsigned char *Data;
    std::size_t Size;
};

// The scripts built into the program; defined in the generated source.
extern const TEmbeddedSqlText EmbeddedSqlTexts[];
extern const std::size_t EmbeddedSqlTextCount;
