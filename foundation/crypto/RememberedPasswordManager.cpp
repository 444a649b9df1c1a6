/*
 * Keeps remembered passwords per section in an in-memory INI file, with each argument and each
 * password enciphered the same way every time: scrambled under a seed, then AES-encrypted under a
 * key, both taken from the argument, or from the section when the argument is empty. Every lookup
 * or change first reads the section's entries into two index-aligned lists. SetPassword then
 * rewrites both sections from key 1 and marks the manager modified. Nothing reaches the disk until
 * Save, which makes the file owner-only before writing the whole INI.
 */
#include "foundation/crypto/RememberedPasswordManager.h"

#include "foundation/crypto/AESCipher.h"
#include "foundation/crypto/AESUtils.h"
#include "foundation/crypto/KwEncryption.h"
#include "foundation/crypto/PrivateFile.h"
#include "foundation/strings/KwRSStore.h"
#include "foundation/text/StrUtils.h"
#include "platform/core/Format.h"
#include "platform/ini/IniFileException.h"
#include "platform/ini/MemIniFile.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

namespace {

// Used when neither the argument nor the section name gives a seed or a key.
constexpr int CFallbackSeed = 71;
const QString CFallbackKeyText = QStringLiteral("Q");

// Enciphered arguments live in "<section>-a" and their passwords under the same keys in
// "<section>-p".
QString ArgumentsSection(const QString &ASection) { return ASection + QStringLiteral("-a"); }
QString PasswordsSection(const QString &ASection) { return ASection + QStringLiteral("-p"); }

// Picks the text the AES key is built from: the argument, else the section, else the fallback
// text, so the key is never built from an empty text.
QString KeySource(const QString &ASection, const QString &AArgument)
{
    if (!AArgument.isEmpty())
        return AArgument;
    if (!ASection.isEmpty())
        return ASection;
    return CFallbackKeyText;
}

// For an argument "alice" the seed is 97, the UTF-16 code of 'a'. An empty source or a leading NUL
// character gives the fallback seed.
int SeedOf(const QString &ASection, const QString &AArgument)
{
    const QString source = !AArgument.isEmpty() ? AArgument : ASection;
    if (source.isEmpty() || source.at(0).unicode() == 0)
        return CFallbackSeed;
    return source.at(0).unicode();
}

QString KeyOf(const QString &ASection, const QString &AArgument)
{
    // Only the first 16 characters of the hex text of the key source are kept, so a longer source
    // adds nothing beyond them.
    return TStrUtils::ANSIStrToHexStr(KeySource(ASection, AArgument)).left(16);
}

} // namespace

TRememberedPasswordManager::TRememberedPasswordManager(const QString &ARememberedPasswordsFile)
    : FRememberedPasswordsFile(std::make_unique<TMemIniFile>(ARememberedPasswordsFile))
{
}

TRememberedPasswordManager::~TRememberedPasswordManager() = default;

QString TRememberedPasswordManager::Encipher(const QString &ASection, const QString &AArgument,
                                             const QString &AValue)
{
    // Decipher undoes these two steps in reverse order with the same seed and key, so both must be
    // derived from the same section and argument.
    const QString scrambled = TkwEncryption::EncodePrintStr(AValue, SeedOf(ASection, AArgument));
    return AESEncryptString(scrambled, KeyOf(ASection, AArgument), AESKeySize256, true, true);
}

QString TRememberedPasswordManager::Decipher(const QString &ASection, const QString &AArgument,
                                             const QString &AValue)
{
    const QString scrambled = AESDecryptString(AValue, KeyOf(ASection, AArgument), AESKeySize256, true, true);
    return TkwEncryption::DecodePrintStr(scrambled, SeedOf(ASection, AArgument));
}

void TRememberedPasswordManager::ReadEntries(const QString &ASection, QStringList &AArguments,
                                             QStringList &APasswords) const
{
    // Both lists are cleared first, so the caller's lists end up holding only this section's
    // entries.
    AArguments.clear();
    APasswords.clear();
    // Keys "1", "2", ... up to the first gap.
    for (int key = 1;; ++key) {
        const QString name = QString::number(key);
        const QString argument = FRememberedPasswordsFile->ReadString(ArgumentsSection(ASection), name, QString());
        // An empty argument at key n ends the list, so entries after a gap are never read.
        // SetPassword's rewrite from key 1 keeps the keys contiguous.
        if (argument.isEmpty())
            break;
        AArguments.append(argument);
        // A missing password reads as an empty text, which keeps the two lists the same length and
        // aligned by index.
        APasswords.append(FRememberedPasswordsFile->ReadString(PasswordsSection(ASection), name, QString()));
    }
}

QString TRememberedPasswordManager::GetPassword(const QString &ASection, const QString &AArgument) const
{
    QStringList arguments;
    QStringList passwords;
    ReadEntries(ASection, arguments, passwords);
    // The argument is enciphered under itself and compared exactly with the stored texts. This
    // lookup works only because encipherment is deterministic, and only the first match counts.
    const qsizetype index = arguments.indexOf(Encipher(ASection, AArgument, AArgument));
    if (index < 0)
        return QString();
    return Decipher(ASection, AArgument, passwords.at(index));
}

void TRememberedPasswordManager::SetPassword(const QString &ASection, const QString &AArgument,
                                             const QString &APassword)
{
    QStringList arguments;
    QStringList passwords;
    ReadEntries(ASection, arguments, passwords);
    const QString argument = Encipher(ASection, AArgument, AArgument);
    const qsizetype index = arguments.indexOf(argument);
    if (index < 0) {
        // Clearing an argument that is not listed writes nothing and leaves FModified as it was.
        if (APassword.isEmpty())
            return;
        arguments.append(argument);
        passwords.append(Encipher(ASection, AArgument, APassword));
    } else if (APassword.isEmpty()) {
        arguments.removeAt(index);
        passwords.removeAt(index);
    } else {
        passwords[index] = Encipher(ASection, AArgument, APassword);
    }
    // Both sections are erased and written again from the lists. With keys 1, 2 and 3 and the
    // second entry cleared, the remaining two become keys 1 and 2, leaving no gap and no stale key
    // behind.
    FRememberedPasswordsFile->EraseSection(ArgumentsSection(ASection));
    FRememberedPasswordsFile->EraseSection(PasswordsSection(ASection));
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString name = QString::number(i + 1);
        FRememberedPasswordsFile->WriteString(ArgumentsSection(ASection), name, arguments.at(i));
        FRememberedPasswordsFile->WriteString(PasswordsSection(ASection), name, passwords.at(i));
    }
    FModified = true;
}

void TRememberedPasswordManager::ClearPassword(const QString &ASection, const QString &AArgument)
{
    // An empty password is SetPassword's remove case.
    SetPassword(ASection, AArgument, QString());
}

void TRememberedPasswordManager::Save()
{
    const QString file = FRememberedPasswordsFile->FileName();
    // The folder is created first so that MakePrivate can create the file in it.
    QDir().mkpath(QFileInfo(file).absolutePath());
    // The file is made private before any contents are written. On failure the exception leaves
    // FModified true, so the entries still count as unsaved.
    if (!TPrivateFile::MakePrivate(file))
        throw EIniFileException(Format(TkwRSStore::Sole()->FileCannotBeMadePrivateFmt(), {file}));
    FRememberedPasswordsFile->UpdateFile();
    FModified = false;
}
