#pragma once

#include "bench/FirebirdBench.h"

#include <memory>
#include <vector>

class TFIBDatabase;
class TFIBTransaction;

namespace Firebird {
class IStatement;
}

namespace FirebirdBench {

// The raw side of the benchmarks that save single contacts: the row of a
// saved contact (its columns that are not NULL, the contact's own texts and a
// new GUID put in) and its folder link, both statements prepared once.
class TRawContactInsert
{
public:
    TRawContactInsert(TFIBDatabase &ADatabase, const std::vector<TSampleColumn> &AColumns, int AContactTypeID,
                      int AFolderID);
    ~TRawContactInsert();
    TRawContactInsert(const TRawContactInsert &) = delete;
    TRawContactInsert &operator=(const TRawContactInsert &) = delete;

    // Contact AIndex and its link, in ATransaction.
    void Insert(TFIBTransaction &ATransaction, int AIndex);
    // One contact and its link in a transaction of their own, committed; the milliseconds.
    double SaveOne(int AIndex);

private:
    TFIBDatabase &FDatabase;
    std::unique_ptr<TFIBTransaction> FPreparing;
    std::unique_ptr<TSampleRowInsert> FInsert;
    Firebird::IStatement *FLink = nullptr;
    std::vector<unsigned char> FMessage;
};

} // namespace FirebirdBench
