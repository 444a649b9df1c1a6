#include "tools/options/PrivacyOptionsFrame.h"

#include "foundation/options/MRUItemsFileStore.h"
#include "foundation/options/MRUItemsManager.h"
#include "tests/tools/options/OptionsPageStoreFixture.h"
#include "tools/AdvancedFindForm.h"
#include "ui/controls/KwGroupLine.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>

#include <gtest/gtest.h>

namespace {

class PrivacyOptionsFrameTest : public OptionsPageStoreTest
{
protected:
    void SetUp() override
    {
        OptionsPageStoreTest::SetUp();
        TMRUItemsFileStore::Register();
        for (const QString &kind : TPrivacyOptionsFrame::MRUItemKinds())
            TMRUItemsManager::ClearMRUItems(kind);
    }
    void TearDown() override
    {
        TMRUItemsFileStore::UnRegister();
        OptionsPageStoreTest::TearDown();
    }

    static QStringList Listed(const TPrivacyOptionsFrame &APage)
    {
        QStringList names;
        for (int i = 0; i < APage.clbRecentTypedTexts->count(); ++i)
            names.append(APage.clbRecentTypedTexts->item(i)->text());
        return names;
    }
    static void Tick(TPrivacyOptionsFrame &APage, const QString &AName)
    {
        const QList<QListWidgetItem *> items = APage.clbRecentTypedTexts->findItems(AName, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << AName.toStdString();
        items.first()->setCheckState(Qt::Checked);
    }
};

} // namespace

// The number list shows the stored number; only a number chosen that
// differs from the stored one is written, and a stored number the list
// does not offer (or no number at all) shows no choice and stays.
TEST_F(PrivacyOptionsFrameTest, TheRecentFilesNumberIsKeptUnlessChosen)
{
    struct TCase
    {
        const char *Stored;  // nullptr: no key
        int Shown;           // the list index, -1 for none
        int Chosen;          // the index chosen, -1: left alone
        const char *After;   // the key afterwards ("" none)
    };
    const TCase cases[] = {
        {nullptr, 4, -1, ""}, {"3", 2, -1, "3"},  {"3", 2, 6, "7"},   {"12", -1, -1, "12"},
        {"12", -1, 4, "5"},   {"abc", -1, -1, "abc"}, {"0", -1, 0, "1"}, {nullptr, 4, 9, "10"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(int(&c - cases));
        TCustomIniFile &ini = TOptions::Sole()->IniFile();
        ini.DeleteKey(QStringLiteral("General"), QStringLiteral("RecentFilesMaxCount"));
        if (c.Stored)
            ini.WriteString(QStringLiteral("General"), QStringLiteral("RecentFilesMaxCount"), QLatin1String(c.Stored));
        auto page = NewPage<TPrivacyOptionsFrame>();
        EXPECT_EQ(page->cbRecentFilesMaxCount->count(), 10);
        EXPECT_EQ(page->cbRecentFilesMaxCount->currentIndex(), c.Shown);
        if (c.Chosen >= 0)
            page->cbRecentFilesMaxCount->setCurrentIndex(c.Chosen);
        EXPECT_TRUE(page->SaveData().IsEmpty());
        EXPECT_EQ(StoredValue(QStringLiteral("General"), QStringLiteral("RecentFilesMaxCount")),
                  QLatin1String(c.After));
    }
}

// With no recently typed texts stored there is nothing to clear: the group
// is hidden and saving clears nothing.
TEST_F(PrivacyOptionsFrameTest, NoStoredListsHideTheGroup)
{
    auto page = NewPage<TPrivacyOptionsFrame>();
    EXPECT_EQ(page->clbRecentTypedTexts->count(), 0);
    EXPECT_TRUE(page->glRecentTypedTexts->isHidden());
    EXPECT_TRUE(page->lblRecentTypedTexts->isHidden());
    EXPECT_TRUE(page->clbRecentTypedTexts->isHidden());
    EXPECT_FALSE(page->glRecentFiles->isHidden());
    EXPECT_TRUE(page->SaveData().IsEmpty());
}

// Only kinds holding texts are listed, in kind order; the ticked ones are
// cleared (hidden pooled editors freed first) and the others kept; the
// ticks stay, so the next save clears those lists again.
TEST_F(PrivacyOptionsFrameTest, TickedKindsAreCleared)
{
    TMRUItemsManager::SaveMRUServers({QStringLiteral("db.example.org")});
    TMRUItemsManager::SaveMRUCompanies({QStringLiteral("Vantor Ltd")});
    TMRUItemsManager::SaveMRUFindTexts({QStringLiteral("invoice"), QStringLiteral("meeting")});
    TMRUItemsManager::SaveMRUWorkPositions({QStringLiteral("Clerk")});
    TMessageScript script;
    OpenNew()->close();
    Settle();
    ASSERT_EQ(Pooled(), 1);

    auto page = NewPage<TPrivacyOptionsFrame>();
    EXPECT_FALSE(page->clbRecentTypedTexts->isHidden());
    EXPECT_EQ(Listed(*page), (QStringList{QStringLiteral("Companies"), QStringLiteral("Job titles"),
                                          QStringLiteral("Find texts"), QStringLiteral("Servers")}));
    for (int i = 0; i < page->clbRecentTypedTexts->count(); ++i)
        EXPECT_EQ(page->clbRecentTypedTexts->item(i)->checkState(), Qt::Unchecked);
    // Nothing ticked: nothing cleared, no editor freed.
    page->SaveData();
    EXPECT_EQ(Pooled(), 1);
    EXPECT_TRUE(TMRUItemsManager::ContainsMRUItems(TMRUItemsManager::FindTexts));

    Tick(*page, QStringLiteral("Find texts"));
    Tick(*page, QStringLiteral("Job titles"));
    EXPECT_TRUE(page->SaveData().IsEmpty());
    EXPECT_EQ(Pooled(), 0);
    EXPECT_FALSE(TMRUItemsManager::ContainsMRUItems(TMRUItemsManager::FindTexts));
    EXPECT_FALSE(TMRUItemsManager::ContainsMRUItems(TMRUItemsManager::WorkPositions));
    EXPECT_TRUE(TMRUItemsManager::ContainsMRUItems(TMRUItemsManager::Companies));
    EXPECT_TRUE(TMRUItemsManager::ContainsMRUItems(TMRUItemsManager::Servers));
    {
        // A search panel made now offers no earlier search text.
        std::unique_ptr<TAdvancedFindForm> panel(CreateForm<TAdvancedFindForm>(nullptr));
        EXPECT_EQ(panel->edtTextConditionValue->count(), 0);
    }

    TMRUItemsManager::SaveMRUFindTexts({QStringLiteral("agenda")});
    page->SaveData();
    EXPECT_FALSE(TMRUItemsManager::ContainsMRUItems(TMRUItemsManager::FindTexts));
}
