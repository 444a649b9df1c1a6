#include "services/sync/SyncPasswordProof.h"

#include <QtCore/QJsonObject>

#include <gtest/gtest.h>

#include <utility>

// The verifier of a handshake makes the proofs both sides expect, holds for
// one password, connection and hint only, and is gone once cleared or
// handed on.
TEST(SyncPasswordProofTest, AKeyMakesTheProofsOfItsConnectionUntilCleared)
{
    const QByteArray binding(32, 'b');
    TSyncProofKey key = TSyncProofKey::Derive(QStringLiteral("alpha"), binding);
    ASSERT_FALSE(key.IsEmpty());
    EXPECT_EQ(key.Binding(), binding);
    const QString proof = key.Make(QStringLiteral("RequestSync"));
    EXPECT_EQ(proof.size(), 64);
    // What travels is the same as made without a kept key.
    EXPECT_EQ(proof, TSyncPasswordProof::Make(QStringLiteral("alpha"), binding, QStringLiteral("RequestSync")));
    EXPECT_TRUE(key.Check(QStringLiteral("RequestSync"), proof));
    EXPECT_FALSE(key.Check(QStringLiteral("AgreeSync"), proof));
    EXPECT_FALSE(TSyncPasswordProof::Check(QStringLiteral("beta"), binding, QStringLiteral("RequestSync"), proof));
    EXPECT_FALSE(TSyncPasswordProof::Check(QStringLiteral("alpha"), QByteArray(32, 'c'), QStringLiteral("RequestSync"),
                                           proof));
    EXPECT_TRUE(key.Holds(key.Add(QJsonObject(), QStringLiteral("AgreeSync")), QStringLiteral("AgreeSync")));
    EXPECT_FALSE(key.Holds(QJsonObject{{TSyncPasswordProof::Member, 5}}, QStringLiteral("AgreeSync")));

    TSyncProofKey kept = std::move(key);
    EXPECT_TRUE(key.IsEmpty());
    EXPECT_TRUE(kept.Check(QStringLiteral("RequestSync"), proof));
    kept.Clear();
    EXPECT_TRUE(kept.IsEmpty());
    EXPECT_TRUE(kept.Binding().isEmpty());
    EXPECT_TRUE(kept.Make(QStringLiteral("RequestSync")).isEmpty());
    EXPECT_FALSE(kept.Check(QStringLiteral("RequestSync"), proof));
    // Without a connection there is nothing to prove.
    EXPECT_TRUE(TSyncProofKey::Derive(QStringLiteral("alpha"), QByteArray()).IsEmpty());
}
