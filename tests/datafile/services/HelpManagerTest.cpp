// The help topic of each page, read from the language's "HelpInfo.ini".
#include "datafile/services/HelpManager.h"
#include "platform/core/NullValues.h"
#include "tests/foundation/AppFoldersTestSupport.h"
#include "tests/support/TestText.h"

namespace HelpManagerTest {

// This is the English topic file, keyed in [General]. There is no Calendar key, so the calendar
// page finds no topic.
const QByteArray CEnglishTopics = "[General]\n"
                                  "Default=index.htm\n"
                                  "TodayView=today.htm\n"
                                  "ContactView=contacts.htm\n"
                                  "TaskView=tasks.htm\n"
                                  "FavoriteURLView=favorites.htm\n"
                                  "AdvancedFind=search.htm\n"
                                  "RecycleBin=recycle.htm\n"
                                  "ConnectToServer=server.htm\n";

class HelpManagerTest : public AppFoldersTest
{
protected:
    void SetUp() override
    {
        AppFoldersTest::SetUp();
        // Record types 1 to 3 of the open file: contacts, tasks, favourite
        // addresses; 4 a type without a list topic.
        THelpManager::RegisterInfoClassNameFunc([](int AInfoTypeID) {
            switch (AInfoTypeID) {
            case 1: return QStringLiteral("TContact");
            case 2: return QStringLiteral("TTask");
            case 3: return QStringLiteral("TFavoriteURL");
            case 4: return QStringLiteral("TAttachment");
            default: return QString();
            }
        });
    }
    void TearDown() override
    {
        THelpManager::RegisterInfoClassNameFunc({});
        AppFoldersTest::TearDown();
    }

    // The language folders sit under the program folder, while the chosen language is written to
    // Language.ini under the user data folder.
    QString Language() const { return Program() + QStringLiteral("Language/"); }
    void ChooseLanguage(const QByteArray &AName)
    {
        Put(UserData() + QStringLiteral("Language/Language.ini"), "[General]\nLanguage=" + AName + "\n");
    }
};

struct TTopicCase
{
    const char *Name;
    TWorkPageKind Kind;
    int InfoTypeID;
    const char *Topic;
};

class HelpManagerTopics : public HelpManagerTest, public ::testing::WithParamInterface<TTopicCase>
{
};

TEST_P(HelpManagerTopics, EachPageFindsItsTopic)
{
    const TTopicCase &row = GetParam();
    // No language is chosen here, so the English file is the one read.
    Put(Language() + QStringLiteral("English/HelpInfo.ini"), CEnglishTopics);
    EXPECT_EQ(THelpManager::GetHelpTopic(row.Kind, row.InfoTypeID), S(row.Topic));
}

// The rows show that type 4, whose class has no topic key, and NullID both give an empty topic,
// that the search page ignores the type, and that a kind past the enum's range gives an empty
// topic.
INSTANTIATE_TEST_SUITE_P(
    Rows, HelpManagerTopics,
    ::testing::Values(TTopicCase{"ContactList", wpkInfo, 1, "contacts.htm"},
                      TTopicCase{"TaskList", wpkInfo, 2, "tasks.htm"},
                      TTopicCase{"FavoritesList", wpkInfo, 3, "favorites.htm"},
                      TTopicCase{"TypeWithoutTopic", wpkInfo, 4, ""},
                      TTopicCase{"UnknownType", wpkInfo, NullID, ""},
                      TTopicCase{"SearchWhateverTheType", wpkAdvancedFind, 2, "search.htm"},
                      TTopicCase{"RecycleBin", wpkRecycleBin, 1, "recycle.htm"},
                      TTopicCase{"Today", wpkToday, NullID, "today.htm"},
                      TTopicCase{"CalendarKeyMissing", wpkCalendar, NullID, ""},
                      TTopicCase{"KindOutOfRange", static_cast<TWorkPageKind>(9), 1, ""}),
    CaseName);

// German is chosen and its folder exists, but it has no HelpInfo.ini, so the static lookups fall
// back to English.
TEST_F(HelpManagerTest, ALanguageWithoutItsOwnFileUsesEnglishs)
{
    Put(Language() + QStringLiteral("English/HelpInfo.ini"), CEnglishTopics);
    ChooseLanguage("German");
    QDir().mkpath(Language() + QStringLiteral("German"));
    EXPECT_EQ(THelpManager::GetDefaultHelpTopic(), QStringLiteral("index.htm"));
    EXPECT_EQ(THelpManager::GetConnectToServerHelpTopic(), QStringLiteral("server.htm"));

    // A THelpManager built on the German file reads only that file. Its missing Default key
    // therefore gives an empty topic, not the English one.
    Put(Language() + QStringLiteral("German/HelpInfo.ini"), "[General]\nContactView=kontakte.htm\n");
    const THelpManager german(Language() + QStringLiteral("German/HelpInfo.ini"));
    EXPECT_EQ(german.GetHelpTopicOfWorkPage(wpkInfo, 1), QStringLiteral("kontakte.htm"));
    EXPECT_TRUE(german.DefaultTopic().isEmpty());
}

// With no HelpInfo.ini written in any language, every lookup gives an empty topic.
TEST_F(HelpManagerTest, NoFileGivesEmptyTopics)
{
    EXPECT_TRUE(THelpManager::GetDefaultHelpTopic().isEmpty());
    EXPECT_TRUE(THelpManager::GetHelpTopic(wpkInfo, 1).isEmpty());
    EXPECT_TRUE(THelpManager::GetConnectToServerHelpTopic().isEmpty());
}

} // namespace HelpManagerTest
