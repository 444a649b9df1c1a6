#include "tools/options/NetworkEditionOptionsFrame.h"

#include "datafile/dbfile/VxDBFileBase.h"
#include "foundation/strings/VxRSStore.h"
#include "records/users/FileOptions.h"
#include "records/core/InfoObject.h"
#include "tests/tools/options/OptionsPageStoreFixture.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

namespace {

class NetworkEditionOptionsFrameTest : public OptionsPageStoreTest
{
protected:
    static TGeneralFileOptions *General() { return TFileOptions::Sole()->GeneralFileOptionsObj(); }
    static void Reopen()
    {
        TVxDBFileBase::Sole()->Close(nullptr, false, false);
        TVxDBFileBase::Sole()->Open(FileName(), QString());
    }
    // Every type's default as stored: true for private.
    static QList<bool> Defaults()
    {
        QList<bool> defaults;
        for (const TDomainClass *infoClass : TNetworkEditionOptionsFrame::RecordClasses())
            defaults.append(General()->GetInfoDefaultPrivate(*infoClass));
        return defaults;
    }
};

} // namespace

// One row per record type in the fixed order: the type's name and a list of
// "Private" and "Public" showing the stored default.
TEST_F(NetworkEditionOptionsFrameTest, EachRecordTypeHasARow)
{
    const QList<const TDomainClass *> classes = TNetworkEditionOptionsFrame::RecordClasses();
    ASSERT_EQ(classes.size(), 11);
    for (int i = 0; i < classes.size(); ++i)
        General()->SetInfoDefaultPrivate(*classes[i], i == 2 || i == 6);
    auto page = NewPage<TNetworkEditionOptionsFrame>();
    EXPECT_EQ(page->GetTitle(), TVxRSStore::Sole()->OptionsSubTypeName_NetworkEdition());
    ASSERT_EQ(page->AccessLists.size(), 11);
    const auto typeName = [&classes](int ARow) {
        return static_cast<const TInfoObjectClass &>(*classes[ARow]).InfoTypeName();
    };
    EXPECT_EQ(page->AccessLabels.first()->text(), typeName(0) + ":");
    EXPECT_EQ(page->AccessLabels.last()->text(), typeName(10) + ":");
    for (int i = 0; i < classes.size(); ++i) {
        SCOPED_TRACE(i);
        QComboBox *list = page->AccessLists[i];
        ASSERT_EQ(list->count(), 2);
        EXPECT_EQ(list->itemText(0), QStringLiteral("Private"));
        EXPECT_EQ(list->itemText(1), QStringLiteral("Public"));
        EXPECT_EQ(list->currentIndex(), i == 2 || i == 6 ? 0 : 1);
        EXPECT_EQ(page->AccessLabels[i]->buddy(), list);
    }
    // Loading again builds no second set of rows.
    page->Initialize();
    EXPECT_EQ(page->AccessLists.size(), 11);
}

// Saving writes all eleven defaults into the user's row of the data file,
// and reports no kind.
TEST_F(NetworkEditionOptionsFrameTest, AllElevenRowsAreStored)
{
    for (const TDomainClass *infoClass : TNetworkEditionOptionsFrame::RecordClasses())
        General()->SetInfoDefaultPrivate(*infoClass, false);
    ASSERT_TRUE(TFileOptions::Sole()->Save());
    auto page = NewPage<TNetworkEditionOptionsFrame>();
    QList<bool> chosen;
    for (int i = 0; i < page->AccessLists.size(); ++i) {
        chosen.append(i % 2 == 0 || i == 10);
        page->AccessLists[i]->setCurrentIndex(chosen.last() ? 0 : 1);
    }
    EXPECT_TRUE(page->SaveData().IsEmpty());
    page.reset();
    Reopen();
    EXPECT_EQ(Defaults(), chosen);

    // Back to public for all, through the page again.
    page = NewPage<TNetworkEditionOptionsFrame>();
    for (QComboBox *list : page->AccessLists)
        list->setCurrentIndex(1);
    page->SaveData();
    Reopen();
    EXPECT_EQ(Defaults(), QList<bool>(11, false));
}
