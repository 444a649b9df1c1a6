/*
 * Checks TGeneralFileOptions on its own, with no open file. It covers per-type settings stored
 * under attributes prefixed by the type's name, the defaults of a new object, the rules for
 * reading stored attribute text, the comma-separated list of shown event labels, how the start
 * page is chosen from stored values, and the view mode when no file is open. Most tests read
 * attribute text through the text constructor, and some write it back with AsString to make a
 * round trip.
 */
#include "calendar/events/Event.h"
#include "calendar/tasks/Task.h"
#include "records/contacts/Contact.h"
#include "records/notes/Diary.h"
#include "records/secrets/EmailAccount.h"
#include "records/secrets/FTPAccount.h"
#include "records/secrets/FavoriteURL.h"
#include "records/types/Folder.h"
#include "records/users/GeneralFileOptions.h"
#include "records/notes/Note.h"
#include "records/secrets/Password.h"
#include "records/secrets/SoftRegCode.h"
#include "records/notes/StickyNote.h"
#include "platform/core/NullValues.h"

#include <QtCore/QStringList>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// For example, DayViewTimeScale="15" becomes <TGeneralFileOptions DayViewTimeScale="15"/>.
QString Text(const QString &AAttributes)
{
    return QStringLiteral("<TGeneralFileOptions %1/>").arg(AAttributes);
}

// Builds ACount comma-separated flags for label IDs 1 upward: 0 for AHiddenID and 1 for every
// other ID. For example, FlagsText(4, 3) gives 1,1,0,1, and an AHiddenID of 0 hides none.
QString FlagsText(int ACount, int AHiddenID)
{
    QStringList flags;
    for (int id = 1; id <= ACount; ++id)
        flags.append(id == AHiddenID ? QStringLiteral("0") : QStringLiteral("1"));
    return flags.join(u',');
}

struct TypeSettingsCase
{
    const char *Name;
    const TDomainClass &(*Class)();
    // Whether a new object makes records of the type private by default; true for Event, Task,
    // Diary and StickyNote.
    bool DefaultPrivate;
    friend void PrintTo(const TypeSettingsCase &c, std::ostream *os) { *os << c.Name; }
};

class GeneralFileOptionsTypeSettings : public ::testing::TestWithParam<TypeSettingsCase>
{
};

// Moves every per-type value away from its default, round-trips the object through AsString, and
// checks that the values come back and that another type kept its default.
TEST_P(GeneralFileOptionsTypeSettings, EachRecordTypeKeepsItsOwnSettings)
{
    const TypeSettingsCase &c = GetParam();
    const TDomainClass &cls = c.Class();
    TGeneralFileOptions options;
    EXPECT_EQ(options.GetInfoDefaultPrivate(cls), c.DefaultPrivate);
    EXPECT_EQ(options.GetInfoFolderSortKind(cls), ifskByName);
    EXPECT_FALSE(options.GetInfoFolderShowHidden(cls));
    EXPECT_EQ(options.GetInfoViewLastSelectedFolderID(cls), NullID);
    EXPECT_EQ(options.GetInfoViewVerticalGridRowHeaderWidth(cls), 0);

    options.SetInfoDefaultPrivate(cls, !c.DefaultPrivate);
    options.SetInfoFolderSortKind(cls, ifskByOrder);
    options.SetInfoFolderShowHidden(cls, true);
    options.SetInfoViewLastSelectedFolderID(cls, 77);
    options.SetInfoViewVerticalGridRowHeaderWidth(cls, 120);
    // Stored under the type's own attributes, and read back.
    const QString text = options.AsString();
    // The attribute name begins with the type's name, e.g. NoteViewLastSelectedFolderID="77"; the
    // whole text is printed if the check fails.
    EXPECT_TRUE(text.contains(QStringLiteral(" %1ViewLastSelectedFolderID=\"77\"").arg(c.Name))) << text.toStdString();
    TGeneralFileOptions copy(text);
    EXPECT_EQ(copy.GetInfoDefaultPrivate(cls), !c.DefaultPrivate);
    EXPECT_EQ(copy.GetInfoFolderSortKind(cls), ifskByOrder);
    EXPECT_TRUE(copy.GetInfoFolderShowHidden(cls));
    EXPECT_EQ(copy.GetInfoViewLastSelectedFolderID(cls), 77);
    EXPECT_EQ(copy.GetInfoViewVerticalGridRowHeaderWidth(cls), 120);
    // No other type changed.
    const TDomainClass &other = &cls == &TContact::ClassType() ? TNote::ClassType() : TContact::ClassType();
    EXPECT_EQ(copy.GetInfoViewLastSelectedFolderID(other), NullID);
}

INSTANTIATE_TEST_SUITE_P(
    Types, GeneralFileOptionsTypeSettings,
    ::testing::Values(TypeSettingsCase{"Contact", &TContact::ClassType, false},
                      TypeSettingsCase{"Event", &TEvent::ClassType, true},
                      TypeSettingsCase{"Task", &TTask::ClassType, true},
                      TypeSettingsCase{"Diary", &TDiary::ClassType, true},
                      TypeSettingsCase{"Note", &TNote::ClassType, false},
                      TypeSettingsCase{"StickyNote", &TStickyNote::ClassType, true},
                      TypeSettingsCase{"Password", &TPassword::ClassType, false},
                      TypeSettingsCase{"SoftRegCode", &TSoftRegCode::ClassType, false},
                      TypeSettingsCase{"EmailAccount", &TEmailAccount::ClassType, false},
                      TypeSettingsCase{"FTPAccount", &TFTPAccount::ClassType, false},
                      TypeSettingsCase{"FavoriteURL", &TFavoriteURL::ClassType, false}),
    [](const ::testing::TestParamInfo<TypeSettingsCase> &info) { return std::string(info.param.Name); });

// A folder class has no prefix, so the setters change nothing, the getters answer the defaults and
// the whole text stays the same.
TEST(GeneralFileOptionsTest, AClassThatIsNoRecordTypeAnswersTheDefaultsAndSetsNothing)
{
    TGeneralFileOptions options;
    const QString before = options.AsString();
    options.SetInfoDefaultPrivate(TFolder::ClassType(), true);
    options.SetInfoFolderSortKind(TFolder::ClassType(), ifskByOrder);
    options.SetInfoViewLastSelectedFolderID(TFolder::ClassType(), 5);
    EXPECT_FALSE(options.GetInfoDefaultPrivate(TFolder::ClassType()));
    EXPECT_EQ(options.GetInfoFolderSortKind(TFolder::ClassType()), ifskByName);
    EXPECT_EQ(options.GetInfoViewLastSelectedFolderID(TFolder::ClassType()), NullID);
    EXPECT_EQ(options.AsString(), before);
    EXPECT_EQ(TGeneralFileOptions::InfoTypePrefix(TFolder::ClassType()), QString());
    // The prefix is the type's name as used in its attribute names.
    EXPECT_EQ(TGeneralFileOptions::InfoTypePrefix(TStickyNote::ClassType()), QStringLiteral("StickyNote"));
}

TEST(GeneralFileOptionsTest, ANewObjectHoldsTheDefaults)
{
    TGeneralFileOptions options;
    EXPECT_EQ(options.StartupShowWorkPageKind(), wpkInfo);
    EXPECT_EQ(options.StartupShowInfoTypeGUIDString(),
              static_cast<const TInfoObjectClass &>(TContact::ClassType()).InfoTypeGUIDString());
    EXPECT_TRUE(options.AutoCopyAttachFiles());
    EXPECT_TRUE(options.AutoCopyAttachFilesBaseOnSize());
    EXPECT_EQ(options.NotAutoCopyAttachFileWhenGreaterThanMB(), 20);
    EXPECT_EQ(options.AttachmentViewStyle(), vsIcon);
    EXPECT_FALSE(options.HideOtherUsersPrivateData());
    EXPECT_TRUE(options.HidePasswordInView());
    EXPECT_EQ(options.CalendarViewKind(), cvkMonth);
    EXPECT_EQ(options.DayViewTimeScale(), 30);
    EXPECT_TRUE(options.MonthViewCompressWeekEnd());
    EXPECT_EQ(options.DateNavigatorRowCount(), 2);
    EXPECT_EQ(options.CalendarTaskPaneViewKind(), ctpvkTasksOfSelectedDays);
    EXPECT_EQ(options.CalendarTaskGridViewType(), gvtTree);
    EXPECT_EQ(options.CalendarTaskPaneLastSelectedRecordID(), NullID);
    EXPECT_EQ(options.ShowDaysInToday(), 7);
    EXPECT_EQ(options.DiaryViewLastSelectedDateRangeKind(), ddrkAll);
    EXPECT_TRUE(options.ShowInCalendarEventLabels().isEmpty());
    // With the stored list text empty, IDs 1 to 50 count as shown and 51 does not.
    for (int id = 1; id <= 50; ++id)
        EXPECT_TRUE(options.GetEventLabelShowInCalendar(id)) << id;
    EXPECT_FALSE(options.GetEventLabelShowInCalendar(51));
    EXPECT_TRUE(options.AsString().startsWith(QStringLiteral("<TGeneralFileOptions ")));
}

TEST(GeneralFileOptionsTest, StoredValuesAreReadWithTheirRules)
{
    // A calendar view other than day and month opens as month; linked files
    // are copied again; a value outside its kind reads as the default.
    const struct {
        const char *Attributes;
        TCalendarViewKind View;
    } views[] = {{"CalendarViewKind=\"1\"", cvkMonth}, {"CalendarViewKind=\"0\"", cvkDay},
                 {"CalendarViewKind=\"4\"", cvkMonth}, {"CalendarViewKind=\"2\"", cvkMonth}};
    for (const auto &v : views)
        EXPECT_EQ(TGeneralFileOptions(Text(QString::fromLatin1(v.Attributes))).CalendarViewKind(), v.View)
            << v.Attributes;

    TGeneralFileOptions options(Text(QStringLiteral("AutoCopyAttachFiles=\"0\" AutoCopyAttachFilesBaseOnSize=\"0\" "
                                                    "DiaryViewKind=\"7\" AttachmentViewStyle=\"3\" "
                                                    "AttachFilePath=\"/home/ann/Files\"")));
    EXPECT_TRUE(options.AutoCopyAttachFiles());
    EXPECT_FALSE(options.AutoCopyAttachFilesBaseOnSize());
    // A stored DiaryViewKind of 7 reads as dvkDateView, and an AttachmentViewStyle of 3 reads as
    // vsReport.
    EXPECT_EQ(options.DiaryViewKind(), dvkDateView);
    EXPECT_EQ(options.AttachmentViewStyle(), vsReport);
    EXPECT_EQ(options.AttachFilePath(), QStringLiteral("/home/ann/Files"));
    // Letter case is kept.
    options.SetAttachFilePath(QStringLiteral("/home/ann/files"));
    EXPECT_TRUE(options.AsString().contains(QStringLiteral("\"/home/ann/files\"")));

    // An unreadable text leaves the defaults.
    EXPECT_EQ(TGeneralFileOptions(QStringLiteral("<TGeneralFileOptions DayViewTimeScale=")).DayViewTimeScale(), 30);
}

TEST(GeneralFileOptionsTest, ShownEventLabelsTakeOnlyAWholeList)
{
    // 50 flags with label 3 hidden.
    TGeneralFileOptions options(Text(QStringLiteral("ShowInCalendarEventLabels=\"%1\"").arg(FlagsText(50, 3))));
    EXPECT_FALSE(options.GetEventLabelShowInCalendar(3));
    EXPECT_TRUE(options.GetEventLabelShowInCalendar(4));
    // The ID list covers IDs 1 to 12 only; here it leaves out the hidden 3.
    EXPECT_EQ(options.ShowInCalendarEventLabelIDs(), (QList<int>{1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12}));

    // 49 values: every label shown, the text kept as given.
    const QString short49 = FlagsText(49, 3);
    // 49 values are not a whole list: label 3 shows again, though the text is kept as given.
    options.SetShowInCalendarEventLabels(short49);
    EXPECT_TRUE(options.GetEventLabelShowInCalendar(3));
    EXPECT_EQ(options.ShowInCalendarEventLabels(), short49);
    // A value other than "0" or "1" counts as shown.
    QStringList odd = FlagsText(50, 0).split(u',');
    // Index 9 holds label 10 and index 10 holds label 11.
    odd[9] = QStringLiteral("x");
    odd[10] = QStringLiteral("0");
    options.SetShowInCalendarEventLabels(odd.join(u','));
    EXPECT_TRUE(options.GetEventLabelShowInCalendar(10));
    EXPECT_FALSE(options.GetEventLabelShowInCalendar(11));

    // Setting one label or the built-in list writes the whole text.
    TGeneralFileOptions fresh;
    // Setting one label on an empty list writes all 50 flags, here with only the last one 0.
    fresh.SetEventLabelShowInCalendar(50, false);
    EXPECT_EQ(fresh.ShowInCalendarEventLabels(), FlagsText(50, 50));
    // The ID list rewrites IDs 1 to 12 only: label 13 stays shown, and label 50 stays hidden from
    // the step before.
    fresh.SetShowInCalendarEventLabelIDs({2, 12});
    EXPECT_EQ(fresh.ShowInCalendarEventLabelIDs(), (QList<int>{2, 12}));
    EXPECT_TRUE(fresh.GetEventLabelShowInCalendar(13));
    EXPECT_FALSE(fresh.GetEventLabelShowInCalendar(50));
    // The list survives the round trip through AsString.
    TGeneralFileOptions copy(fresh.AsString());
    EXPECT_EQ(copy.ShowInCalendarEventLabelIDs(), (QList<int>{2, 12}));
}

TEST(GeneralFileOptionsTest, TheStartPageIsAlwaysOneTheProgramShows)
{
    const QString contactGUID = static_cast<const TInfoObjectClass &>(TContact::ClassType()).InfoTypeGUIDString();
    const QString noteGUID = static_cast<const TInfoObjectClass &>(TNote::ClassType()).InfoTypeGUIDString();
    const struct {
        const char *Attributes;
        TWorkPageKind Kind;
        QString GUID;
    } cases[] = {
        // The calendar and Today pages show the default record list instead.
        {"StartupShowWorkPageKind=\"2\" StartupShowInfoTypeGUIDString=\"{NOTE}\"", wpkInfo, contactGUID},
        {"StartupShowWorkPageKind=\"1\"", wpkInfo, contactGUID},
        // A record type this edition does not offer, or no record type.
        {"StartupShowInfoTypeGUIDString=\"{NOTE}\"", wpkInfo, contactGUID},
        {"StartupShowInfoTypeGUIDString=\"nonsense\"", wpkInfo, contactGUID},
        {"StartupShowInfoTypeGUIDString=\"{CONTACT}\"", wpkInfo, contactGUID},
        // Search and recycle bin are kept with whatever type is stored.
        {"StartupShowWorkPageKind=\"4\" StartupShowInfoTypeGUIDString=\"{NOTE}\"", wpkRecycleBin, noteGUID},
    };
    // Each case puts the real GUIDs in place of the {NOTE} and {CONTACT} markers before reading. A
    // Note start type falls back to Contact except with the recycle-bin page kind.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Attributes);
        QString attributes = QString::fromLatin1(c.Attributes);
        attributes.replace(QStringLiteral("{NOTE}"), noteGUID).replace(QStringLiteral("{CONTACT}"), contactGUID);
        TGeneralFileOptions options(Text(attributes));
        EXPECT_EQ(options.StartupShowWorkPageKind(), c.Kind);
        EXPECT_EQ(options.StartupShowInfoTypeGUIDString(), c.GUID);
    }
}

TEST(GeneralFileOptionsTest, WithoutAnOpenFileRecordsOpenForViewingOnly)
{
    // Without an open file, the mode reads as browse even though 0 is stored.
    TGeneralFileOptions options(Text(QStringLiteral("InfoViewMode=\"0\"")));
    EXPECT_EQ(options.InfoViewMode(), ivmBrowse);
    // The stored mode is kept as it was.
    EXPECT_TRUE(options.AsString().contains(QStringLiteral("InfoViewMode=\"0\"")));
}

} // namespace
