#pragma once

// The password generator's options, read and written as one record.
class TkwPasswordGeneratorOptions
{
public:
    int PasswordLength = 8;
    bool IncludeLowercase = true;
    bool IncludeUppercase = true;
    bool IncludeDigits = true;
    int MinNumberOfDigits = 1;
    bool IncludeSpecialCharacters = false;
    bool ExcludeSimilarCharacters = true;

    friend bool operator==(const TkwPasswordGeneratorOptions &, const TkwPasswordGeneratorOptions &) = default;
};
