/*
 * Tests the replaceable service hooks used by UI code: the attachment options provider, the store
 * behind the recently-used lists, the rich-text plain-text reader and the record checker. Each
 * hook is a process-wide registration, so every fixture resets it in TearDown, so that a later
 * test never reaches a fake that lived on a finished test's stack. Fakes record what the code
 * under test passes to them, and the expectations check both the arguments and what happens when
 * no hook is registered.
 */
#include "foundation/attachments/KwAttachmentOptions.h"
#include "foundation/data/KwDataChecker.h"
#include "foundation/options/MRUItemsManager.h"
#include "foundation/widgets/RichViewUtils.h"
#include "platform/core/Exception.h"
#include "platform/core/MemoryStream.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>

namespace {

// --- Attachment options provider

class TFixedAttachmentOptions : public IkwAttachmentOptions
{
public:
    // Fixed answers. Only the view style is stored, so a set followed by a get round-trips.
    QString GetAttachFilePath() override { return QStringLiteral("/data/attach"); }
    bool GetAutoCopyAttachFiles() override { return true; }
    bool GetAutoCopyAttachFilesBaseOnSize() override { return true; }
    int GetNotAutoCopyAttachFileWhenGreaterThanMB() override { return 20; }
    TViewStyle GetAttachmentViewStyle() override { return FStyle; }
    void SetAttachmentViewStyle(TViewStyle AValue) override { FStyle = AValue; }
    void SaveAttachmentToFile(int, const QString &) override {}

private:
    TViewStyle FStyle = vsIcon;
};

class UiServiceSeamsAttachmentTest : public ::testing::Test
{
protected:
    // The provider may capture stack objects of the test, so it is cleared after each test.
    void TearDown() override { SetAttachmentOptionsProvider({}); }
};

TEST_F(UiServiceSeamsAttachmentTest, NoProviderGivesNoOptions)
{
    SetAttachmentOptionsProvider({});
    EXPECT_FALSE(GetAttachmentOptionsProvider());
    EXPECT_EQ(GetAttachmentOptions(), nullptr);
}

TEST_F(UiServiceSeamsAttachmentTest, ProviderIsAskedOnEveryCall)
{
    TFixedAttachmentOptions options;
    IkwAttachmentOptions *answer = &options;
    int calls = 0;
    // The counter and the changing answer show that GetAttachmentOptions asks the provider on each
    // call instead of caching the first answer.
    SetAttachmentOptionsProvider([&] {
        ++calls;
        return answer;
    });
    EXPECT_EQ(GetAttachmentOptions(), &options);
    answer = nullptr;  // the data file was closed
    EXPECT_EQ(GetAttachmentOptions(), nullptr);
    EXPECT_EQ(calls, 2);
}

// --- Recently-used lists

class TRecordingMRUStore : public IkwMRUItemsStore
{
public:
    QString LoadedKind;
    // Captured on entry, so a test can see whether the manager emptied the list before asking the
    // store.
    QStringList LoadedInto;  // what the list held when the store was asked
    QString SavedKind;
    QStringList Saved;
    bool SavedClear = true;

    void LoadMRUItems(const QString &AKind, QStringList &AItems) override
    {
        LoadedKind = AKind;
        LoadedInto = AItems;
        // Appends "<kind>-1" and "<kind>-2", so a loaded list for "Servers" becomes {"Servers-1",
        // "Servers-2"}.
        AItems << AKind + QStringLiteral("-1") << AKind + QStringLiteral("-2");
    }
    void SaveMRUItems(const QString &AKind, const QStringList &AItems, bool AClearExisting) override
    {
        SavedKind = AKind;
        Saved = AItems;
        SavedClear = AClearExisting;
    }
    void ClearMRUItems(const QString &AKind) override { ClearedKind = AKind; }
    QString ClearedKind;
};

struct TMRUKindCase
{
    const char *Name;
    // Each case pairs a static load and save function of TMRUItemsManager with the kind text the
    // store must receive.
    void (*Load)(QStringList &);
    void (*Save)(const QStringList &);
    const char *Kind;
    friend void PrintTo(const TMRUKindCase &c, std::ostream *os) { *os << c.Name; }
};

class UiServiceSeamsMRUTest : public ::testing::TestWithParam<TMRUKindCase>
{
protected:
    // The store is a stack object of the test, so the registration is cleared afterwards.
    void TearDown() override { TMRUItemsManager::RegisterStore(nullptr); }
};

TEST_P(UiServiceSeamsMRUTest, WithoutStoreListLoadsEmptyAndSaveKeepsNothing)
{
    const TMRUKindCase &c = GetParam();
    TMRUItemsManager::RegisterStore(nullptr);
    QStringList items{QStringLiteral("left over")};
    // Without a store, loading still empties the list, so stale items never survive.
    c.Load(items);
    EXPECT_TRUE(items.isEmpty());
    EXPECT_NO_THROW(c.Save({QStringLiteral("a")}));
}

TEST_P(UiServiceSeamsMRUTest, StoreGetsTheKindAnEmptiedListAndAMergingSave)
{
    const TMRUKindCase &c = GetParam();
    TRecordingMRUStore store;
    TMRUItemsManager::RegisterStore(&store);
    const QString kind = QString::fromLatin1(c.Kind);

    QStringList items{QStringLiteral("left over")};
    c.Load(items);
    EXPECT_EQ(store.LoadedKind, kind);
    // The manager empties the caller's list before the store fills it, so "left over" never
    // reaches the store.
    EXPECT_TRUE(store.LoadedInto.isEmpty());
    EXPECT_EQ(items, (QStringList{kind + QStringLiteral("-1"), kind + QStringLiteral("-2")}));

    c.Save({QStringLiteral("x"), QStringLiteral("y")});
    EXPECT_EQ(store.SavedKind, kind);
    EXPECT_EQ(store.Saved, (QStringList{QStringLiteral("x"), QStringLiteral("y")}));
    // Saves through these functions pass AClearExisting false, so the store merges instead of
    // replacing.
    EXPECT_FALSE(store.SavedClear);

    TMRUItemsManager::ClearMRUItems(kind);
    EXPECT_EQ(store.ClearedKind, kind);
    // ContainsMRUItems is answered through the store's load, which always adds two items here.
    EXPECT_TRUE(TMRUItemsManager::ContainsMRUItems(kind));  // the recording store always answers two items
}

INSTANTIATE_TEST_SUITE_P(
    UiServiceSeams, UiServiceSeamsMRUTest,
    ::testing::Values(
        TMRUKindCase{"Companies", &TMRUItemsManager::LoadMRUCompanies, &TMRUItemsManager::SaveMRUCompanies,
                     "Companies"},
        TMRUKindCase{"Departments", &TMRUItemsManager::LoadMRUDepartments, &TMRUItemsManager::SaveMRUDepartments,
                     "Departments"},
        TMRUKindCase{"Salutations", &TMRUItemsManager::LoadMRUSalutations, &TMRUItemsManager::SaveMRUSalutations,
                     "Salutations"},
        TMRUKindCase{"WorkPositions", &TMRUItemsManager::LoadMRUWorkPositions,
                     &TMRUItemsManager::SaveMRUWorkPositions, "WorkPositions"},
        TMRUKindCase{"SoundFiles", &TMRUItemsManager::LoadMRUSoundFiles, &TMRUItemsManager::SaveMRUSoundFiles,
                     "SoundFiles"},
        TMRUKindCase{"FindTexts", &TMRUItemsManager::LoadMRUFindTexts, &TMRUItemsManager::SaveMRUFindTexts,
                     "FindTexts"},
        TMRUKindCase{"Locations", &TMRUItemsManager::LoadMRULocations, &TMRUItemsManager::SaveMRULocations,
                     "Locations"},
        TMRUKindCase{"ServerIDs", &TMRUItemsManager::LoadMRUServerIDs, &TMRUItemsManager::SaveMRUServerIDs,
                     "ServerIDs"},
        TMRUKindCase{"Servers", &TMRUItemsManager::LoadMRUServers, &TMRUItemsManager::SaveMRUServers, "Servers"},
        TMRUKindCase{"DatabaseFiles", &TMRUItemsManager::LoadMRUDatabaseFiles,
                     &TMRUItemsManager::SaveMRUDatabaseFiles, "DatabaseFiles"},
        TMRUKindCase{"Usernames", &TMRUItemsManager::LoadMRUUsernames, &TMRUItemsManager::SaveMRUUsernames,
                     "Usernames"}),
    [](const ::testing::TestParamInfo<TMRUKindCase> &AInfo) { return std::string(AInfo.param.Name); });

// --- Plain text of rich-text documents

class TFakeTextReader : public IkwRichViewTextReader
{
public:
    int Calls = 0;
    bool Fail = false;
    QObject *SeenStyle = nullptr;

    QString GetPlainText(TStream &AStream, QObject *AStyle, bool ATrim) override
    {
        ++Calls;
        SeenStyle = AStyle;
        if (Fail)
            throw EReadError(QStringLiteral("Stream read error"));
        // Rewinds first, since the caller may hand over a stream positioned at its end.
        AStream.SetPosition(0);
        const QString text = QString::fromUtf8(AStream.ReadAll());
        return ATrim ? text.trimmed() : text;
    }
    QString GetFirstParagraph(TStream &AStream, QObject *AStyle) override
    {
        // The first paragraph is the first line of the trimmed text: "  first\nsecond  " gives
        // "first".
        return GetPlainText(AStream, AStyle, true).section(QLatin1Char('\n'), 0, 0);
    }
};

class UiServiceSeamsRichTextTest : public ::testing::Test
{
protected:
    void TearDown() override { TRichViewUtils::RegisterTextReader(nullptr); }
};

TEST_F(UiServiceSeamsRichTextTest, WithoutReaderTextIsEmpty)
{
    TRichViewUtils::RegisterTextReader(nullptr);
    TMemoryStream stream(QByteArray("some document"));
    QString text = QStringLiteral("old");
    // With no reader registered, the output is cleared rather than left at its old value.
    TRichViewUtils::GetPlainText(&stream, nullptr, text, true);
    EXPECT_TRUE(text.isEmpty());
    EXPECT_TRUE(TRichViewUtils::GetFirstParagraph(&stream, nullptr).isEmpty());
}

TEST_F(UiServiceSeamsRichTextTest, ReaderGetsStyleAndTrimFlag)
{
    TFakeTextReader reader;
    TRichViewUtils::RegisterTextReader(&reader);
    QObject style;
    TMemoryStream stream(QByteArray("  first\nsecond  "));
    QString text;
    TRichViewUtils::GetPlainText(&stream, &style, text, false);
    EXPECT_EQ(text, QStringLiteral("  first\nsecond  "));
    EXPECT_EQ(reader.SeenStyle, &style);
    TRichViewUtils::GetPlainText(&stream, &style, text, true);
    EXPECT_EQ(text, QStringLiteral("first\nsecond"));
    EXPECT_EQ(TRichViewUtils::GetFirstParagraph(&stream, &style), QStringLiteral("first"));
}

TEST_F(UiServiceSeamsRichTextTest, EmptyMissingOrUnloadableStreamGivesEmptyText)
{
    TFakeTextReader reader;
    TRichViewUtils::RegisterTextReader(&reader);
    TMemoryStream empty;
    QString text = QStringLiteral("old");
    TRichViewUtils::GetPlainText(&empty, nullptr, text, true);
    EXPECT_TRUE(text.isEmpty());
    text = QStringLiteral("old");
    TRichViewUtils::GetPlainText(nullptr, nullptr, text, true);
    EXPECT_TRUE(text.isEmpty());
    // An empty stream and a null stream never reach the reader, and both still clear the output.
    EXPECT_EQ(reader.Calls, 0);  // nothing to load

    reader.Fail = true;
    TMemoryStream broken(QByteArray("\x01\x02 not a document"));
    text = QStringLiteral("old");
    // A reader error is caught inside TRichViewUtils and turns into empty text instead of
    // propagating.
    EXPECT_NO_THROW(TRichViewUtils::GetPlainText(&broken, nullptr, text, true));
    EXPECT_TRUE(text.isEmpty());
    EXPECT_NO_THROW(EXPECT_TRUE(TRichViewUtils::GetFirstParagraph(&broken, nullptr).isEmpty()));
}

// --- Record check without a failure (the failing check shows a box: widget tests)

TEST(UiServiceSeamsDataCheckerTest, PassingOrEmptyCheckIsTrue)
{
    int runs = 0;
    // Check runs the procedure once and returns true when it finishes without throwing. An empty
    // TProc also gives true.
    EXPECT_TRUE(TkwDataChecker::Check([&] { ++runs; }));
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(TkwDataChecker::Check(TProc()));
}

TEST(UiServiceSeamsDataCheckerTest, ForeignThrowPassesOn)
{
    // Exceptions that are not the checker's own pass through Check to the caller.
    EXPECT_THROW(TkwDataChecker::Check([] { throw std::runtime_error("not ours"); }), std::runtime_error);
}

} // namespace
