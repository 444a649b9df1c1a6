#include "platform/dataset/RowBlocks.h"

#include "DataSetTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

struct TPiece
{
    unsigned char *Data;
    std::size_t Size;
    unsigned char Mark;
};

TPiece Take(TRowBlocks &ABlocks, std::size_t ASize, unsigned char AMark)
{
    TPiece piece{ABlocks.Allocate(ASize), ASize, AMark};
    std::memset(piece.Data, AMark, ASize);
    return piece;
}

bool Intact(const TPiece &APiece)
{
    for (std::size_t i = 0; i < APiece.Size; ++i)
        if (APiece.Data[i] != APiece.Mark)
            return false;
    return true;
}

} // namespace

// Rows released in any order, whole blocks emptied and filled again, and rows
// larger than a block: no row ever shares bytes with another one.
TEST(RowBlocks, RowsKeepTheirBytesWhileOthersComeAndGo)
{
    TRowBlocks blocks;
    std::vector<TPiece> live;
    for (int i = 0; i < 3000; ++i)
        live.push_back(Take(blocks, 40 + (i * 37) % 300, static_cast<unsigned char>(i)));
    live.push_back(Take(blocks, 200000, 0xAB));
    // Every row of the first third (whole blocks), then every other row.
    std::vector<TPiece> kept;
    for (std::size_t i = 0; i < live.size(); ++i) {
        if (i < 1000 || i % 2 == 1)
            blocks.Release(live[i].Data);
        else
            kept.push_back(live[i]);
    }
    for (int i = 0; i < 2000; ++i)
        kept.push_back(Take(blocks, 24 + (i * 53) % 500, static_cast<unsigned char>(i * 7)));
    for (const TPiece &piece : kept)
        EXPECT_TRUE(Intact(piece)) << piece.Size;
    // Emptying the block being filled lets it start over.
    for (const TPiece &piece : kept)
        blocks.Release(piece.Data);
    const TPiece a = Take(blocks, 100, 1);
    const TPiece b = Take(blocks, 100, 2);
    EXPECT_TRUE(Intact(a));
    EXPECT_TRUE(Intact(b));
}

// Rows loaded in bulk, then replaced by Post, deleted and appended: the data
// set reads the right values and counts exactly the bytes of the rows it holds.
TEST(RowBlocks, BulkLoadedRowsSurviveEditsAndDeletes)
{
    auto ds = MakePeople();
    const auto rowOf = [](int AId) {
        return QList<Variant>{AId, QStringLiteral("Person %1 ").arg(AId).repeated(1 + AId % 5),
                              QStringLiteral("City"), Variant(), 1.5, true, qint64(AId) * 3, Variant(), Variant()};
    };
    ds->BeginLoad();
    for (int id = 1; id <= 3000; ++id)
        ds->LoadRow(rowOf(id));
    ds->EndLoad();

    // Longer and shorter rows in place of loaded ones, and deletes that empty blocks.
    ds->First();
    for (int i = 0; i < 50; ++i, ds->Next()) {
        ds->Edit();
        ds->FieldByName(u"NAME")->SetAsString(i % 2 ? QString() : QStringLiteral("x").repeated(500));
        ds->Post();
    }
    ds->SetRecNo(100);
    while (ds->RecordCount() > 1200)
        ds->Delete();
    for (int id = 5001; id <= 5100; ++id)
        AddPerson(*ds, id, QStringLiteral("New %1").arg(id));

    auto twin = ds->CopyStructure();
    twin->BeginLoad();
    for (int i = 0; i < ds->RecordCount(); ++i) {
        QList<Variant> values;
        for (int f = 0; f < ds->FieldCount(); ++f)
            values.append(ds->RowValue(i, f));
        twin->LoadRow(values);
    }
    twin->EndLoad();
    EXPECT_EQ(ds->RecordCount(), 1300);
    EXPECT_EQ(ds->RowBytes(), twin->RowBytes());
    EXPECT_EQ(ds->RowValue(0, 1).toString(), QStringLiteral("x").repeated(500));
    EXPECT_TRUE(ds->RowValue(1, 1).toString().isEmpty());
    EXPECT_EQ(ds->RowValue(98, 1), rowOf(99)[1]);
    EXPECT_EQ(ds->RowValue(99, 0).toInt(), 1900);
    EXPECT_EQ(ds->RowValue(99, 1), rowOf(1900)[1]);
    EXPECT_EQ(ds->RowValue(1299, 1).toString(), QStringLiteral("New 5100"));
    ds->Close();
    ds->Open();
    EXPECT_EQ(ds->RecordCount(), 0);
}
