/*
 * Makes and checks the password proofs of a sync handshake. Derive runs PBKDF2-HMAC-SHA256 over
 * the password, with the channel binding as salt, to get a 32-byte verifier. Proof keys
 * HMAC-SHA256 with that verifier over a fixed label, the hint and the binding, separated by zero
 * bytes. Make renders the proof as hex, Check compares a hex proof against it in constant time,
 * and Add and Holds carry it in the "Proof" member of device information. The TSyncPasswordProof
 * calls derive a new key on every call.
 */
#include "services/sync/SyncPasswordProof.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <utility>

namespace {

constexpr int CVerifierSize = 32;

// Overwrites the bytes of a buffer this object alone holds.
void Wipe(QByteArray &ABytes)
{
    // Writing through data() on a shared buffer would detach and scrub only a new copy. So when
    // another holder shares the data, this reference is merely dropped, and only bytes this object
    // alone holds are overwritten in place.
    if (!ABytes.isEmpty() && !ABytes.isDetached())
        ABytes = QByteArray();  // another holder keeps its copy; ours goes
    else if (!ABytes.isEmpty())
        OPENSSL_cleanse(ABytes.data(), static_cast<size_t>(ABytes.size()));
    ABytes.clear();
}

} // namespace

TSyncProofKey::~TSyncProofKey()
{
    Clear();
}

TSyncProofKey::TSyncProofKey(TSyncProofKey &&AOther) noexcept
    : FBinding(std::move(AOther.FBinding))
    , FVerifier(std::move(AOther.FVerifier))
{
    // A moved-from QByteArray is valid but unspecified, so clearing leaves the source key reliably
    // empty (IsEmpty true).
    AOther.FBinding.clear();
    AOther.FVerifier.clear();
}

TSyncProofKey &TSyncProofKey::operator=(TSyncProofKey &&AOther) noexcept
{
    if (this != &AOther) {
        // The current verifier is wiped before the other key's buffers take its place.
        Clear();
        FBinding = std::move(AOther.FBinding);
        FVerifier = std::move(AOther.FVerifier);
        AOther.FBinding.clear();
        AOther.FVerifier.clear();
    }
    return *this;
}

TSyncProofKey TSyncProofKey::Derive(const QString &APassword, const QByteArray &ABinding)
{
    TSyncProofKey key;
    // An empty binding gives an empty key, so every proof made with it is empty and every check
    // with it fails.
    if (ABinding.isEmpty())
        return key;
    QByteArray password = APassword.toUtf8();
    QByteArray verifier(CVerifierSize, '\0');
    const bool derived =
        PKCS5_PBKDF2_HMAC(password.constData(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char *>(ABinding.constData()),
                          static_cast<int>(ABinding.size()), TSyncPasswordProof::Iterations, EVP_sha256(),
                          CVerifierSize, reinterpret_cast<unsigned char *>(verifier.data())) == 1;
    // The UTF-8 copy of the password is wiped whether or not the derivation succeeded.
    Wipe(password);
    if (!derived) {
        Wipe(verifier);
        return key;
    }
    // The binding is stored only on success, so a key that failed to derive carries neither
    // binding nor verifier.
    key.FBinding = ABinding;
    key.FVerifier = std::move(verifier);
    return key;
}

void TSyncProofKey::Clear()
{
    Wipe(FVerifier);
    FBinding.clear();
}

QByteArray TSyncProofKey::Proof(const QString &AHint) const
{
    if (IsEmpty())
        return {};
    // HMAC-SHA256 by the crypto library, which wipes its copies of the key.
    const QByteArray message = QByteArrayLiteral("Quelmarin sync password proof") + '\0' + AHint.toUtf8() + '\0' +
                               FBinding;
    // The buffer is sized for the largest digest, then cut to the length HMAC reports, 32 bytes
    // for SHA-256. A failing HMAC gives an empty proof.
    QByteArray proof(EVP_MAX_MD_SIZE, '\0');
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), FVerifier.constData(), static_cast<int>(FVerifier.size()),
              reinterpret_cast<const unsigned char *>(message.constData()), static_cast<size_t>(message.size()),
              reinterpret_cast<unsigned char *>(proof.data()), &length))
        return {};
    proof.truncate(static_cast<qsizetype>(length));
    return proof;
}

QString TSyncProofKey::Make(const QString &AHint) const
{
    return QString::fromLatin1(Proof(AHint).toHex());
}

bool TSyncProofKey::Check(const QString &AHint, const QString &AProof) const
{
    const QByteArray expected = Proof(AHint);
    const QByteArray given = QByteArray::fromHex(AProof.toLatin1());
    // The proof must decode to the expected size, and its text must be exactly twice that long: 64
    // characters for a 32-byte proof.
    if (expected.isEmpty() || given.size() != expected.size() || AProof.size() != 2 * expected.size())
        return false;
    // CRYPTO_memcmp takes the same time wherever the bytes differ.
    return CRYPTO_memcmp(expected.constData(), given.constData(), static_cast<size_t>(expected.size())) == 0;
}

QJsonObject TSyncProofKey::Add(QJsonObject AInfo, const QString &AHint) const
{
    AInfo.insert(TSyncPasswordProof::Member, Make(AHint));
    return AInfo;
}

bool TSyncProofKey::Holds(const QJsonObject &AInfo, const QString &AHint) const
{
    const QJsonValue proof = AInfo.value(TSyncPasswordProof::Member);
    // A missing or non-string member fails without running the HMAC.
    return proof.isString() && Check(AHint, proof.toString());
}

const QString TSyncPasswordProof::Member = QStringLiteral("Proof");

QString TSyncPasswordProof::Make(const QString &APassword, const QByteArray &ABinding, const QString &AHint)
{
    // Each of these static calls pays the full iteration count; the temporary key wipes itself
    // when it goes.
    return TSyncProofKey::Derive(APassword, ABinding).Make(AHint);
}

bool TSyncPasswordProof::Check(const QString &APassword, const QByteArray &ABinding, const QString &AHint,
                               const QString &AProof)
{
    return TSyncProofKey::Derive(APassword, ABinding).Check(AHint, AProof);
}

QJsonObject TSyncPasswordProof::Add(QJsonObject AInfo, const QString &APassword, const QByteArray &ABinding,
                                    const QString &AHint)
{
    return TSyncProofKey::Derive(APassword, ABinding).Add(std::move(AInfo), AHint);
}

bool TSyncPasswordProof::Holds(const QJsonObject &AInfo, const QString &APassword, const QByteArray &ABinding,
                               const QString &AHint)
{
    return TSyncProofKey::Derive(APassword, ABinding).Holds(AInfo, AHint);
}
