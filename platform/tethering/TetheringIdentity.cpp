/*
 * Makes a manager's TLS identity with OpenSSL: a fresh elliptic-curve key and a self-signed
 * version-3 certificate, turned into Qt types through DER and PEM; it also builds the TLS
 * configuration that presents them and checks other certificates by fingerprint and curve. Each
 * failing OpenSSL step throws ETetheringError through IdentityFailed, while the unique_ptr
 * deleters free what was made so far.
 */
#include "platform/tethering/TetheringIdentity.h"

#include "platform/core/PlatformTexts.h"
#include "platform/tethering/TetheringError.h"

#include <QtCore/QCryptographicHash>
#include <QtNetwork/QSslSocket>

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>

#include <memory>

namespace {

struct TPkeyFree { void operator()(EVP_PKEY *p) const { EVP_PKEY_free(p); } };
struct TX509Free { void operator()(X509 *p) const { X509_free(p); } };
struct TBioFree { void operator()(BIO *p) const { BIO_free(p); } };

// Every failure carries the same text, so a caller cannot tell which step failed.
[[noreturn]] void IdentityFailed()
{
    throw ETetheringError(TPlatformTexts::TetheringKeyNotMade());
}

} // namespace

TTetheringIdentity::TTetheringIdentity(const char *ACurve)
{
    // EVP_EC_gen returns null for a curve name the library does not know, which ends here.
    std::unique_ptr<EVP_PKEY, TPkeyFree> key(EVP_EC_gen(ACurve));
    if (!key)
        IdentityFailed();

    std::unique_ptr<X509, TX509Free> cert(X509_new());
    // The version value 2 stands for X.509 version 3.
    if (!cert || X509_set_version(cert.get(), 2) != 1)
        IdentityFailed();
    unsigned char serial[16];
    if (RAND_bytes(serial, sizeof serial) != 1)
        IdentityFailed();
    // Clearing the top bit keeps the 128-bit serial positive as an ASN.1 integer.
    serial[0] &= 0x7F;
    BIGNUM *serialNumber = BN_bin2bn(serial, sizeof serial, nullptr);
    const bool serialSet = serialNumber && BN_to_ASN1_INTEGER(serialNumber, X509_get_serialNumber(cert.get()));
    BN_free(serialNumber);
    if (!serialSet)
        IdentityFailed();
    // Valid from a day before now to a year after, so a peer whose clock runs up to a day behind
    // still sees it as valid.
    if (!X509_gmtime_adj(X509_getm_notBefore(cert.get()), -24 * 3600)
        || !X509_gmtime_adj(X509_getm_notAfter(cert.get()), 365L * 24 * 3600))
        IdentityFailed();
    X509_NAME *name = X509_get_subject_name(cert.get());
    static const unsigned char commonName[] = "Quelmarin tethering";
    // The issuer is set to the subject and the certificate is signed with its own key using
    // SHA-256, which makes it self-signed.
    if (X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, commonName, -1, -1, 0) != 1
        || X509_set_issuer_name(cert.get(), name) != 1 || X509_set_pubkey(cert.get(), key.get()) != 1
        || X509_sign(cert.get(), key.get(), EVP_sha256()) <= 0)
        IdentityFailed();

    unsigned char *der = nullptr;
    const int derLength = i2d_X509(cert.get(), &der);
    if (derLength <= 0)
        IdentityFailed();
    // QSslCertificate is built from a QByteArray copy of the DER, so the OpenSSL buffer can be
    // freed right after.
    FCertificate = QSslCertificate(QByteArray(reinterpret_cast<const char *>(der), derLength), QSsl::Der);
    OPENSSL_free(der);

    std::unique_ptr<BIO, TBioFree> bio(BIO_new(BIO_s_mem()));
    if (!bio || PEM_write_bio_PrivateKey(bio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1)
        IdentityFailed();
    char *pem = nullptr;
    const long pemLength = BIO_get_mem_data(bio.get(), &pem);
    QByteArray pemText(pem, static_cast<int>(pemLength));
    FPrivateKey = QSslKey(pemText, QSsl::Ec, QSsl::Pem, QSsl::PrivateKey);
    // The PEM copy of the private key is wiped once QSslKey has parsed it.
    OPENSSL_cleanse(pemText.data(), static_cast<size_t>(pemText.size()));
    if (FCertificate.isNull() || FPrivateKey.isNull())
        IdentityFailed();
}

QSslConfiguration TTetheringIdentity::TlsConfiguration(QSsl::SslProtocol AProtocol) const
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setProtocol(AProtocol);
    configuration.setLocalCertificate(FCertificate);
    configuration.setPrivateKey(FPrivateKey);
    // QueryPeer asks for the other side's certificate without failing the handshake when it does
    // not verify, and the empty CA list trusts no chain.
    configuration.setPeerVerifyMode(QSslSocket::QueryPeer);
    configuration.setCaCertificates({});
    return configuration;
}

QString TTetheringIdentity::FingerprintOf(const QSslCertificate &ACertificate)
{
    if (ACertificate.isNull())
        return {};
    return QString::fromLatin1(QCryptographicHash::hash(ACertificate.toDer(), QCryptographicHash::Sha256).toHex().toUpper());
}

bool TTetheringIdentity::HasP256Key(const QSslCertificate &ACertificate)
{
    const QByteArray der = ACertificate.toDer();
    if (der.isEmpty())
        return false;
    const unsigned char *cursor = reinterpret_cast<const unsigned char *>(der.constData());
    std::unique_ptr<X509, TX509Free> cert(d2i_X509(nullptr, &cursor, der.size()));
    if (!cert)
        return false;
    EVP_PKEY *key = X509_get0_pubkey(cert.get());
    if (!key || EVP_PKEY_get_base_id(key) != EVP_PKEY_EC)
        return false;
    char group[64] = {};
    size_t length = 0;
    // length receives the length of the group name written into the buffer.
    if (EVP_PKEY_get_group_name(key, group, sizeof group, &length) != 1)
        return false;
    const QByteArray groupName(group, static_cast<int>(length));
    // The library may report this curve under either name, so both are accepted.
    return groupName == "prime256v1" || groupName == "P-256";
}
