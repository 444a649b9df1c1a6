#pragma once

#include "foundation/options/KwPasswordGeneratorOptions.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

class QRandomGenerator;

// Makes random passwords from the character classes the options choose:
// first the characters each chosen class must give (one upper-case letter,
// one lower-case letter, the minimum number of digits, one special
// character), then characters of classes drawn at random up to the wanted
// length, and the whole mixed in a random order. The mandatory characters
// alone may pass the wanted length; no class chosen gives the empty text.
//
// Every draw is a uniform integer below a bound from the given source,
// by default the system's secure random source; tests give a seeded one.
class TkwPasswordGenerator
{
public:
    // The eight special characters and the five that look alike.
    static const QString SpecialCharacters;
    static const QString SimilarCharacters;
    // No password grows beyond this many characters, whatever the options
    // read from a damaged settings file ask for.
    static constexpr int MaxPasswordLength = 1024;

    explicit TkwPasswordGenerator(const TkwPasswordGeneratorOptions &AOptions,
                                  QRandomGenerator *ASource = nullptr);

    // One new password.
    QString Execute();

    static QString Generate(const TkwPasswordGeneratorOptions &AOptions);
    // APasswordCount passwords made with one copy of the options.
    static QStringList Generate(const TkwPasswordGeneratorOptions &AOptions, int APasswordCount,
                                QRandomGenerator *ASource = nullptr);

private:
    enum TCharClass { ccUppercase, ccLowercase, ccDigits, ccSpecial };

    QChar DrawChar(TCharClass AClass);
    int Draw(int ABound);

    TkwPasswordGeneratorOptions FOptions;
    QRandomGenerator *FSource;
    // The characters of each class that may be drawn.
    QString FClassChars[4];
};

// The options a new generator starts from: the user's settings through the
// installed load procedure, else the built-in defaults.
void LoadDefaultPasswordGeneratorOptions(TkwPasswordGeneratorOptions &AOptions);
// Stores the options through the installed save procedure, if any.
void StorePasswordGeneratorOptions(TkwPasswordGeneratorOptions &AOptions);
