/*
 * Generates random passwords from up to four character classes. The constructor builds each
 * class's character set once, dropping similar-looking characters from letters and digits when
 * asked. Execute draws the required characters, pads them with characters from randomly chosen
 * classes up to the length, then shuffles by drawing positions without replacement. The static
 * Generate overloads wrap one generator per call or per batch, and the two free functions load or
 * store options through registered procedures.
 */
#include "editors/passwordgen/KwPasswordGenerator.h"

#include "datafile/services/RecordEditingServices.h"

#include <QtCore/QList>
#include <QtCore/QRandomGenerator>

#include <algorithm>

const QString TkwPasswordGenerator::SpecialCharacters = QStringLiteral("!@#$%^&*");
const QString TkwPasswordGenerator::SimilarCharacters = QStringLiteral("1l0oO");

namespace {

QString PasswordClassRange(char AFirst, char ALast, bool AExcludeSimilar)
{
    QString result;
    // Walks the inclusive character range in order. With AExcludeSimilar, members of
    // SimilarCharacters are left out: '0'..'9' loses '0' and '1', leaving eight digits.
    for (char c = AFirst; c <= ALast; ++c)
        if (!AExcludeSimilar || !TkwPasswordGenerator::SimilarCharacters.contains(QLatin1Char(c)))
            result.append(QLatin1Char(c));
    return result;
}

} // namespace

TkwPasswordGenerator::TkwPasswordGenerator(const TkwPasswordGeneratorOptions &AOptions, QRandomGenerator *ASource)
    : FOptions(AOptions)
    , FSource(ASource ? ASource : QRandomGenerator::system())
{
    const bool exclude = FOptions.ExcludeSimilarCharacters;
    // Throwing a similar character away and drawing again from the class
    // is the same as drawing from the class without them.
    FClassChars[ccUppercase] = PasswordClassRange('A', 'Z', exclude);
    FClassChars[ccLowercase] = PasswordClassRange('a', 'z', exclude);
    FClassChars[ccDigits] = PasswordClassRange('0', '9', exclude);
    // Special characters are never filtered for similarity.
    FClassChars[ccSpecial] = SpecialCharacters;
}

int TkwPasswordGenerator::Draw(int ABound)
{
    // Draws uniformly from 0 to ABound minus one.
    return static_cast<int>(FSource->bounded(static_cast<quint32>(ABound)));
}

QChar TkwPasswordGenerator::DrawChar(TCharClass AClass)
{
    const QString &chars = FClassChars[AClass];
    return chars.at(Draw(static_cast<int>(chars.size())));
}

QString TkwPasswordGenerator::Execute()
{
    QList<TCharClass> classes;
    if (FOptions.IncludeUppercase)
        classes.append(ccUppercase);
    if (FOptions.IncludeLowercase)
        classes.append(ccLowercase);
    if (FOptions.IncludeDigits)
        classes.append(ccDigits);
    if (FOptions.IncludeSpecialCharacters)
        classes.append(ccSpecial);

    QString chars;
    for (TCharClass charClass : classes) {
        // The digits class contributes MinNumberOfDigits characters, clamped to
        // 0..MaxPasswordLength, and each other class contributes one. These can exceed
        // PasswordLength: with length 4, uppercase and 6 minimum digits, seven characters are
        // drawn and no padding follows, when MaxPasswordLength allows that many.
        const int count = charClass != ccDigits ? 1 : std::clamp(FOptions.MinNumberOfDigits, 0, MaxPasswordLength);
        for (int i = 0; i < count && chars.size() < MaxPasswordLength; ++i)
            chars.append(DrawChar(charClass));
    }
    // Returns an empty string when no class is chosen, or when only digits are chosen with a
    // minimum of 0.
    if (chars.isEmpty())
        return QString();

    const int length = std::min(FOptions.PasswordLength, MaxPasswordLength);
    // Each padding step picks a chosen class uniformly, then a character from that class.
    while (chars.size() < length)
        chars.append(DrawChar(classes.at(Draw(static_cast<int>(classes.size())))));

    QString result;
    result.reserve(chars.size());
    // Each step moves a random remaining character to the result, so the required characters do
    // not stay at the front. For example, "Ab3" becomes any of its six orders with equal chance.
    while (!chars.isEmpty()) {
        const int at = Draw(static_cast<int>(chars.size()));
        result.append(chars.at(at));
        chars.remove(at, 1);
    }
    return result;
}

QString TkwPasswordGenerator::Generate(const TkwPasswordGeneratorOptions &AOptions)
{
    return TkwPasswordGenerator(AOptions).Execute();
}

QStringList TkwPasswordGenerator::Generate(const TkwPasswordGeneratorOptions &AOptions, int APasswordCount,
                                           QRandomGenerator *ASource)
{
    // One generator serves the whole batch, so the class tables are built once and every password
    // draws from the same source.
    TkwPasswordGenerator generator(AOptions, ASource);
    QStringList result;
    for (int i = 0; i < APasswordCount; ++i)
        result.append(generator.Execute());
    return result;
}

void LoadDefaultPasswordGeneratorOptions(TkwPasswordGeneratorOptions &AOptions)
{
    const TPasswordGeneratorOptionsProcInfo &load = PasswordGeneratorOptionsLoadProc();
    // With no load procedure registered, the options reset to their defaults.
    if (load.Proc)
        load.Proc(AOptions);
    else
        AOptions = TkwPasswordGeneratorOptions();
}

void StorePasswordGeneratorOptions(TkwPasswordGeneratorOptions &AOptions)
{
    const TPasswordGeneratorOptionsProcInfo &save = PasswordGeneratorOptionsSaveProc();
    // Nothing is stored when no save procedure is registered.
    if (save.Proc)
        save.Proc(AOptions);
}
