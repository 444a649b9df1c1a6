#pragma once

#include <QtCore/QString>

// The character type (LC_CTYPE) of the process. The database engine turns
// the UTF-8 file names it is given into the character type's encoding: under
// a character type that is not UTF-8 (the C locale, or a locale the system
// does not have installed, which leaves C) a name with any character beyond
// ASCII cannot be handed on, and a file of such a name can neither be made
// nor opened. The program therefore runs with a UTF-8 character type.
class TProcessLocale
{
public:
    TProcessLocale() = delete;

    // What UseUtf8CharacterType found and did.
    struct TChoice
    {
        QString Before;     // the character type the environment gave
        QString Encoding;   // its encoding
        QString After;      // the character type in use now
        bool Changed = false;
    };

    // Keeps a UTF-8 character type; otherwise switches LC_CTYPE (and only
    // it) to the same locale in UTF-8, else to C.UTF-8. After stays Before
    // when the system has none of them. To be called at the start, before
    // other threads run and before the first file name reaches the engine.
    static TChoice UseUtf8CharacterType();
    // Whether the character type in use is UTF-8.
    static bool CharacterTypeIsUtf8();
};
