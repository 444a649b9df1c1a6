/*
 * Prepares two statements once, under a read-write transaction committed at once. The first
 * inserts a contact row into V_Contact through TSampleRowInsert; the second inserts its folder
 * link into T_InfoFolder. Insert copies the sample message, puts in the contact's texts and a new
 * GUID, and runs both statements in the caller's transaction. SaveOne wraps one Insert in its own
 * committed transaction and times it.
 */
#include "bench/RawContactInsert.h"

#include "bench/BenchDataFile.h"
#include "platform/fibplus/FIBClient.h"
#include "platform/fibplus/FIBDatabase.h"
#include "platform/fibplus/FIBTransaction.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QUuid>

#include <cstring>

namespace FirebirdBench {

TRawContactInsert::TRawContactInsert(TFIBDatabase &ADatabase, const std::vector<TSampleColumn> &AColumns,
                                     int AContactTypeID, int AFolderID)
    : FDatabase(ADatabase), FPreparing(std::make_unique<TFIBTransaction>(&ADatabase))
{
    FPreparing->SetMode(TFIBTransactionMode::tmReadWrite);
    FPreparing->StartTransaction();
    FInsert = std::make_unique<TSampleRowInsert>(ADatabase, *FPreparing, QStringLiteral("V_Contact"), AColumns,
                                                 QStringLiteral("C_ID"), QStringLiteral("G_Contact_ID"));
    // GEN_ID(G_Contact_ID, 0) reads the generator without moving it, giving the key the contact
    // insert just took with step 1. The contact must therefore be inserted before the link, as
    // Insert does. The type and folder IDs are fixed in the SQL text.
    const QByteArray link = QStringLiteral("INSERT INTO T_InfoFolder (C_InfoTypeID, C_InfoID, C_FolderID) "
                                           "VALUES (%1, GEN_ID(G_Contact_ID, 0), %2)")
                                .arg(AContactTypeID)
                                .arg(AFolderID)
                                .toUtf8();
    TFIBStatus status;
    FLink = ADatabase.Attachment()->prepare(&status, FPreparing->Handle(), static_cast<unsigned>(link.size()),
                                            link.constData(), 3, 0);
    status.Check();
    FPreparing->Commit();
    // Sized once to the sample's size and reused by every Insert.
    FMessage.resize(FInsert->SampleMessage().size());
}

TRawContactInsert::~TRawContactInsert()
{
    TFIBStatus status;
    FLink->free(&status);
}

void TRawContactInsert::Insert(TFIBTransaction &ATransaction, int AIndex)
{
    const std::vector<unsigned char> &sample = FInsert->SampleMessage();
    // The whole sample is copied first, so a column not replaced below keeps the sample's value.
    std::memcpy(FMessage.data(), sample.data(), sample.size());
    const QHash<QString, QString> texts = ContactTexts(AIndex);
    for (const TSampleRowInsert::TTextColumn &column : FInsert->TextColumns()) {
        if (column.Name == QStringLiteral("C_GUID"))
            TSampleRowInsert::PutText(FMessage.data(), column,
                                      QUuid::createUuid().toString(QUuid::WithBraces).toUpper().toUtf8());
        else if (texts.contains(column.Name))
            TSampleRowInsert::PutText(FMessage.data(), column, texts.value(column.Name).toUtf8());
    }
    FInsert->Execute(ATransaction, FMessage.data());
    TFIBStatus status;
    // The link statement has no parameters, so it runs with no input message.
    FLink->execute(&status, ATransaction.Handle(), nullptr, nullptr, nullptr, nullptr);
    status.Check();
}

double TRawContactInsert::SaveOne(int AIndex)
{
    QElapsedTimer timer;
    timer.start();
    TFIBTransaction transaction(&FDatabase);
    transaction.SetMode(TFIBTransactionMode::tmReadWrite);
    transaction.StartTransaction();
    Insert(transaction, AIndex);
    transaction.Commit();
    // The time covers starting the transaction, both inserts and the commit.
    return timer.nsecsElapsed() / 1e6;
}

} // namespace FirebirdBench
