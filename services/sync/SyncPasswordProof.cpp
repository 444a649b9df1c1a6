#include "services/sync/SyncPasswordProof.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QMessageAuthenticationCode>
#include <QtCore/QMutex>
#include <QtCore/QMutexLocker>

#include <openssl/crypto.h>
#include <openssl/evp.h>

namespace {

constexpr int CVerifierSize = 32;

// The verifier of the last password and binding asked for: a side makes its
// own proof and checks the other's on the same connection.
struct TLastVerifier
{
    QByteArray PasswordDigest;
    QByteArray Binding;
    QByteArray Verifier;
};

QMutex g_VerifierLock;
TLastVerifier g_LastVerifier;

QByteArray Verifier(const QString &APassword, const QByteArray &ABinding)
{
    const QByteArray password = APassword.toUtf8();
    const QByteArray digest = QCryptographicHash::hash(password, QCryptographicHash::Sha256);
    {
        const QMutexLocker locker(&g_VerifierLock);
        if (g_LastVerifier.Binding == ABinding && g_LastVerifier.PasswordDigest == digest)
            return g_LastVerifier.Verifier;
    }
    QByteArray verifier(CVerifierSize, '\0');
    if (PKCS5_PBKDF2_HMAC(password.constData(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char *>(ABinding.constData()),
                          static_cast<int>(ABinding.size()), TSyncPasswordProof::Iterations, EVP_sha256(),
                          CVerifierSize, reinterpret_cast<unsigned char *>(verifier.data()))
        != 1)
        return {};
    const QMutexLocker locker(&g_VerifierLock);
    g_LastVerifier = {digest, ABinding, verifier};
    return verifier;
}

QByteArray ProofBytes(const QString &APassword, const QByteArray &ABinding, const QString &AHint)
{
    if (ABinding.isEmpty())
        return {};
    const QByteArray verifier = Verifier(APassword, ABinding);
    if (verifier.isEmpty())
        return {};
    QMessageAuthenticationCode code(QCryptographicHash::Sha256, verifier);
    code.addData(QByteArrayLiteral("Quelmarin sync password proof"));
    code.addData(QByteArray(1, '\0'));
    code.addData(AHint.toUtf8());
    code.addData(QByteArray(1, '\0'));
    code.addData(ABinding);
    return code.result();
}

} // namespace

const QString TSyncPasswordProof::Member = QStringLiteral("Proof");

QString TSyncPasswordProof::Make(const QString &APassword, const QByteArray &ABinding, const QString &AHint)
{
    return QString::fromLatin1(ProofBytes(APassword, ABinding, AHint).toHex());
}

bool TSyncPasswordProof::Check(const QString &APassword, const QByteArray &ABinding, const QString &AHint,
                               const QString &AProof)
{
    const QByteArray expected = ProofBytes(APassword, ABinding, AHint);
    const QByteArray given = QByteArray::fromHex(AProof.toLatin1());
    if (expected.isEmpty() || given.size() != expected.size()
        || AProof.size() != 2 * expected.size())
        return false;
    return CRYPTO_memcmp(expected.constData(), given.constData(), static_cast<size_t>(expected.size())) == 0;
}

QJsonObject TSyncPasswordProof::Add(QJsonObject AInfo, const QString &APassword, const QByteArray &ABinding,
                                    const QString &AHint)
{
    AInfo.insert(Member, Make(APassword, ABinding, AHint));
    return AInfo;
}

bool TSyncPasswordProof::Holds(const QJsonObject &AInfo, const QString &APassword, const QByteArray &ABinding,
                               const QString &AHint)
{
    const QJsonValue proof = AInfo.value(Member);
    return proof.isString() && Check(APassword, ABinding, AHint, proof.toString());
}
