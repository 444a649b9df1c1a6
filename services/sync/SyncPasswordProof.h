#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QJsonObject>
#include <QtCore/QString>

// The verifier of a file password on one connection (PBKDF2-HMAC-SHA256 of
// the password over the connection's channel binding as salt): what a side
// needs to make its own proof and check the other's during one handshake.
// Deriving it is the slow part; a side keeps the key only for the handshake
// that needs it, and the key is wiped when it is cleared or destroyed.
class TSyncProofKey
{
public:
    TSyncProofKey() = default;
    ~TSyncProofKey();
    TSyncProofKey(const TSyncProofKey &) = delete;
    TSyncProofKey &operator=(const TSyncProofKey &) = delete;
    TSyncProofKey(TSyncProofKey &&AOther) noexcept;
    TSyncProofKey &operator=(TSyncProofKey &&AOther) noexcept;

    // Runs the iterations; an empty key when ABinding is empty.
    static TSyncProofKey Derive(const QString &APassword, const QByteArray &ABinding);

    bool IsEmpty() const { return FVerifier.isEmpty(); }
    // The connection the key is for.
    const QByteArray &Binding() const { return FBinding; }
    // The proof for a message of this hint, as lower-case hexadecimal; empty
    // for an empty key.
    QString Make(const QString &AHint) const;
    // Whether AProof is the proof for this hint (compared in constant time);
    // false for an empty key.
    bool Check(const QString &AHint, const QString &AProof) const;
    // The device information with the proof added.
    QJsonObject Add(QJsonObject AInfo, const QString &AHint) const;
    // Whether the device information carries the proof for this hint.
    bool Holds(const QJsonObject &AInfo, const QString &AHint) const;
    // Wipes the verifier.
    void Clear();

private:
    QByteArray Proof(const QString &AHint) const;

    QByteArray FBinding;
    QByteArray FVerifier;
};

// Two devices show that their data files have the same password without
// either password leaving its file. Each side sends, with its "RequestSync"
// or "AgreeSync", a proof: HMAC-SHA256 keyed with the verifier of the
// password on the connection (TSyncProofKey) over a label, the message's
// hint and the channel binding. Only a holder of the same password makes the
// proof the other side expects, a proof is good for one message on one
// connection only (another connection has another binding), and a device
// that collects proofs must try every password guess through the verifier's
// iterations once per proof. These calls derive the verifier each time and
// keep nothing.
class TSyncPasswordProof
{
public:
    TSyncPasswordProof() = delete;

    // The member of the device information that carries the proof.
    static const QString Member;
    // Iterations of the verifier.
    static constexpr int Iterations = 200000;

    // The proof, as lower-case hexadecimal; empty when ABinding is empty.
    static QString Make(const QString &APassword, const QByteArray &ABinding, const QString &AHint);
    // Whether AProof is the proof of this password for this binding and hint
    // (compared in constant time); false for an empty binding.
    static bool Check(const QString &APassword, const QByteArray &ABinding, const QString &AHint,
                      const QString &AProof);

    // The device information with the proof added.
    static QJsonObject Add(QJsonObject AInfo, const QString &APassword, const QByteArray &ABinding,
                           const QString &AHint);
    // Whether the device information carries the proof of this password.
    static bool Holds(const QJsonObject &AInfo, const QString &APassword, const QByteArray &ABinding,
                      const QString &AHint);
};
