/*
 * Tests the password generator against a table of option sets, where each case pairs options with
 * the length range and digit minimum its passwords must meet, and CheckPassword classifies every
 * character to verify them. Generate is called with a seeded QRandomGenerator, which gives the
 * same lists on each run, and also without one to use the system source. Further tests cover
 * drawing from the whole of each class, mixing the mandatory characters, the cap on huge options,
 * and loading and storing the options through installed procedures.
 */
#include "datafile/services/RecordEditingServices.h"
#include "editors/passwordgen/KwPasswordGenerator.h"

#include <QtCore/QRandomGenerator>
#include <QtCore/QSet>

#include <gtest/gtest.h>

namespace KwPasswordGeneratorTests {

// The arguments follow the column order of the case table: length, upper, lower, digits, minimum
// of digits, specials, exclude similar.
TkwPasswordGeneratorOptions MakeOptions(int ALength, bool AUpper, bool ALower, bool ADigits, int AMinDigits,
                                        bool ASpecial, bool AExcludeSimilar)
{
    TkwPasswordGeneratorOptions options;
    options.PasswordLength = ALength;
    options.IncludeUppercase = AUpper;
    options.IncludeLowercase = ALower;
    options.IncludeDigits = ADigits;
    options.MinNumberOfDigits = AMinDigits;
    options.IncludeSpecialCharacters = ASpecial;
    options.ExcludeSimilarCharacters = AExcludeSimilar;
    return options;
}

// pcOther is last, so pcOther + 1 sizes the count array in CheckPassword with one slot per class.
enum TPasswordCharClass { pcUpper, pcLower, pcDigit, pcSpecial, pcOther };

// Classifies by ASCII range first, then by membership in SpecialCharacters; anything else is
// pcOther, which CheckPassword requires to count zero.
TPasswordCharClass ClassOf(QChar AChar)
{
    const char16_t c = AChar.unicode();
    if (c >= u'A' && c <= u'Z')
        return pcUpper;
    if (c >= u'a' && c <= u'z')
        return pcLower;
    if (c >= u'0' && c <= u'9')
        return pcDigit;
    if (TkwPasswordGenerator::SpecialCharacters.contains(AChar))
        return pcSpecial;
    return pcOther;
}

// MinLength and MaxLength bound the password size; MinDigits is checked only when the options
// include digits.
struct TGeneratorCase
{
    const char *Name;
    TkwPasswordGeneratorOptions Options;
    int MinLength;
    int MaxLength;
    int MinDigits;
};

// What every password of the options must satisfy: its length, only the
// chosen classes (specials only from the eight), each chosen class present,
// the minimum of digits, and no similar character when they are excluded.
void CheckPassword(const TGeneratorCase &ACase, const QString &APassword)
{
    SCOPED_TRACE(APassword.toStdString());
    const TkwPasswordGeneratorOptions &o = ACase.Options;
    EXPECT_GE(APassword.size(), ACase.MinLength);
    EXPECT_LE(APassword.size(), ACase.MaxLength);
    int counts[pcOther + 1] = {};
    for (QChar c : APassword) {
        ++counts[ClassOf(c)];
        if (o.ExcludeSimilarCharacters) {
            EXPECT_FALSE(TkwPasswordGenerator::SimilarCharacters.contains(c)) << "similar character " << c.toLatin1();
        }
    }
    EXPECT_EQ(counts[pcOther], 0);
    // Cases with MaxLength 0 expect an empty password, so the check stops after the length and
    // stray-character checks.
    if (APassword.isEmpty())
        return;
    // Comparing the bool with the option catches both a chosen class that is missing and an
    // unchosen class that turns up.
    EXPECT_EQ(counts[pcUpper] > 0, o.IncludeUppercase);
    EXPECT_EQ(counts[pcLower] > 0, o.IncludeLowercase);
    EXPECT_EQ(counts[pcSpecial] > 0, o.IncludeSpecialCharacters);
    if (o.IncludeDigits) {
        // A minimum of 0 makes digits only a choice of the filling.
        EXPECT_GE(counts[pcDigit], ACase.MinDigits);
    } else {
        EXPECT_EQ(counts[pcDigit], 0);
    }
}

std::vector<TGeneratorCase> GeneratorCases()
{
    // The expected lengths show how mandatory characters override the length: "10 digits wanted in
    // 4" gives 10 digits, "mandatory beyond the length" gives 10 digits + 1 upper + 1 lower + 1
    // special = 13, and "length 0" still gives its 1 upper + 1 lower = 2. When digits are the only
    // class and the minimum is 0 or negative, the password is empty.
    return {
        {"defaults", TkwPasswordGeneratorOptions(), 8, 8, 1},
        {"upper and digits at 1", MakeOptions(8, true, false, true, 1, false, true), 8, 8, 1},
        {"upper only, similar excluded", MakeOptions(8, true, false, false, 1, false, true), 8, 8, 0},
        {"lower only, similar allowed", MakeOptions(12, false, true, false, 1, false, false), 12, 12, 0},
        {"digits, at least 3 of 4", MakeOptions(4, false, true, true, 3, false, true), 4, 4, 3},
        {"digits only", MakeOptions(6, false, false, true, 1, false, true), 6, 6, 1},
        {"10 digits wanted in 4", MakeOptions(4, false, false, true, 10, false, true), 10, 10, 10},
        {"mandatory beyond the length", MakeOptions(4, true, true, true, 10, true, true), 13, 13, 10},
        {"all classes, similar excluded", MakeOptions(32, true, true, true, 2, true, true), 32, 32, 2},
        {"specials only", MakeOptions(5, false, false, false, 1, true, false), 5, 5, 0},
        {"upper with digits at 0", MakeOptions(8, true, false, true, 0, false, true), 8, 8, 0},
        {"nothing chosen", MakeOptions(8, false, false, false, 1, false, true), 0, 0, 0},
        {"digits only at 0", MakeOptions(8, false, false, true, 0, false, true), 0, 0, 0},
        {"negative minimum, digits only", MakeOptions(8, false, false, true, -3, false, true), 0, 0, 0},
        {"length 0", MakeOptions(0, true, true, false, 1, false, true), 2, 2, 0},
    };
}

TEST(KwPasswordGenerator, EveryPasswordKeepsToItsOptions)
{
    // A fixed seed makes the 300 passwords of each case the same on every run, so a failure
    // reproduces.
    QRandomGenerator seeded(4711);
    for (const TGeneratorCase &c : GeneratorCases()) {
        SCOPED_TRACE(c.Name);
        for (const QString &password : TkwPasswordGenerator::Generate(c.Options, 300, &seeded))
            CheckPassword(c, password);
    }
}

TEST(KwPasswordGenerator, TheSystemSourceKeepsToTheOptionsToo)
{
    for (const TGeneratorCase &c : GeneratorCases()) {
        SCOPED_TRACE(c.Name);
        // Without a generator, Generate returns a single password drawn from the system source.
        for (int i = 0; i < 50; ++i)
            CheckPassword(c, TkwPasswordGenerator::Generate(c.Options));
    }
}

// Over many passwords every character of each class turns up, and the five
// similar ones exactly when they are allowed.
TEST(KwPasswordGenerator, DrawsFromTheWholeClassExceptTheSimilarCharacters)
{
    QRandomGenerator seeded(99);
    for (bool exclude : {true, false}) {
        SCOPED_TRACE(exclude ? "excluded" : "allowed");
        // At 32 characters per password over 400 passwords, each of the 70 characters is drawn
        // often enough that one never seen points to the character set rather than to chance.
        const TkwPasswordGeneratorOptions options = MakeOptions(32, true, true, true, 4, true, exclude);
        QSet<QChar> seen;
        for (const QString &password : TkwPasswordGenerator::Generate(options, 400, &seeded))
            for (QChar c : password)
                seen.insert(c);
        QString expected = TkwPasswordGenerator::SpecialCharacters;
        for (char c = 'A'; c <= 'Z'; ++c)
            expected += QLatin1Char(c);
        for (char c = 'a'; c <= 'z'; ++c)
            expected += QLatin1Char(c);
        for (char c = '0'; c <= '9'; ++c)
            expected += QLatin1Char(c);
        for (QChar c : expected) {
            const bool similar = TkwPasswordGenerator::SimilarCharacters.contains(c);
            EXPECT_EQ(seen.contains(c), !(exclude && similar)) << c.toLatin1();
        }
        // 26 upper + 26 lower + 10 digits + 8 specials = 70; excluding the five similar characters
        // leaves 65.
        EXPECT_EQ(seen.size(), exclude ? 70 - 5 : 70);
    }
}

// The mandatory characters are mixed in: the upper-case letter that comes
// first is not always first in the password, and the classes drawn for the
// filling vary.
TEST(KwPasswordGenerator, MixesTheMandatoryCharactersIn)
{
    QRandomGenerator seeded(12345);
    // Only upper and lower are chosen at length 8, so one of each is mandatory and the other 6
    // positions are fills.
    const TkwPasswordGeneratorOptions options = MakeOptions(8, true, true, false, 1, false, true);
    int upperFirst = 0;
    int allUpperButOne = 0;
    const QStringList passwords = TkwPasswordGenerator::Generate(options, 1000, &seeded);
    for (const QString &password : passwords) {
        if (ClassOf(password.at(0)) == pcUpper)
            ++upperFirst;
        int upper = 0;
        for (QChar c : password)
            upper += ClassOf(c) == pcUpper ? 1 : 0;
        if (upper == 7)
            ++allUpperButOne;
    }
    // Half of the positions hold upper-case letters on average.
    EXPECT_GT(upperFirst, 400);
    EXPECT_LT(upperFirst, 600);
    // 7 upper of 8 needs 6 upper fills of 6 (1 in 64).
    EXPECT_GT(allUpperButOne, 0);
    // All 1000 passwords must be distinct, so one seeded generator must give different draws
    // across the list.
    EXPECT_EQ(QSet<QString>(passwords.begin(), passwords.end()).size(), passwords.size());
}

// Options from a damaged settings file make a password of bounded size,
// not an endless loop or an allocation of gigabytes.
TEST(KwPasswordGenerator, HugeOptionsAreBounded)
{
    const int max = TkwPasswordGenerator::MaxPasswordLength;
    // A length of two billion is cut to MaxPasswordLength.
    EXPECT_EQ(TkwPasswordGenerator::Generate(MakeOptions(2000000000, true, true, true, 1, false, true)).size(), max);
    // A digit minimum of two billion raises the length only up to the same cap.
    const QString digits = TkwPasswordGenerator::Generate(MakeOptions(8, false, false, true, 2000000000, false, true));
    EXPECT_EQ(digits.size(), max);
    // A negative length still gives one character, the mandatory upper-case letter.
    EXPECT_EQ(TkwPasswordGenerator::Generate(MakeOptions(-5, true, false, false, 1, false, true)).size(), 1);
}

// The defaults come through the installed load procedure, else from the
// built-in values; storing needs a save procedure.
TEST(KwPasswordGeneratorOptions, LoadAndStoreGoThroughTheInstalledProcedures)
{
    // Every field differs from the defaults, so the load must overwrite all of them.
    TkwPasswordGeneratorOptions options = MakeOptions(30, false, false, false, 7, true, false);
    LoadDefaultPasswordGeneratorOptions(options);
    EXPECT_EQ(options, TkwPasswordGeneratorOptions());
    StorePasswordGeneratorOptions(options);  // nothing installed: nothing happens

    TkwPasswordGeneratorOptions stored = MakeOptions(17, true, false, true, 3, true, false);
    // Both lambdas capture stored by reference, so stored must outlive the installed procedures.
    SetPasswordGeneratorOptionsLoadProc([&stored](TkwPasswordGeneratorOptions &AOptions) { AOptions = stored; },
                                        nullptr);
    SetPasswordGeneratorOptionsSaveProc([&stored](TkwPasswordGeneratorOptions &AOptions) { stored = AOptions; },
                                        nullptr);
    LoadDefaultPasswordGeneratorOptions(options);
    EXPECT_EQ(options, stored);
    options.PasswordLength = 5;
    StorePasswordGeneratorOptions(options);
    EXPECT_EQ(stored.PasswordLength, 5);
    // Installing empty procedures restores the uninstalled state that the start of this test
    // relies on.
    SetPasswordGeneratorOptionsLoadProc({}, nullptr);
    SetPasswordGeneratorOptionsSaveProc({}, nullptr);
}

} // namespace KwPasswordGeneratorTests
