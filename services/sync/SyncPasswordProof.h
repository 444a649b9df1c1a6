#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QJsonObject>
#include <QtCore/QString>

// Two devices show that their data files have the same password without
// either password leaving its file. Each side sends, with its "RequestSync"
// or "AgreeSync", a proof: HMAC-SHA256 keyed with a verifier of the password
// (PBKDF2-HMAC-SHA256 of the password over the connection's channel binding
// as salt) over a label, the message's hint and the channel binding. Only a
// holder of the same password makes the proof the other side expects, a
// proof is good for one message on one connection only (another connection
// has another binding), and a device that collects proofs must try every
// password guess through the verifier's iterations once per proof.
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
