/*
 * Checks which find-field groups a record class offers: contacts get [Any] followed by seven named
 * groups in a fixed order, any other type only [Any], and date-time searches none at all. It also
 * checks the TVxFindUtils filters that drop unsearchable column names from a list.
 */
#include "records/contacts/Contact.h"
#include "records/core/FindFieldGroupInfo.h"
#include "records/notes/Note.h"
#include "records/core/VxFindUtils.h"
#include "tests/records/RecordTypesTestFile.h"

#include <gtest/gtest.h>

namespace FindFieldGroupsTest {

class FindFieldGroupsTest : public RecordTypesFileTest
{
protected:
    static void SetUpTestSuite() { SetUpFile(QStringLiteral("findgroups"), QString()); }
};

TEST_F(FindFieldGroupsTest, ContactsOfferAnyFieldAndTheSevenContactGroups)
{
    const auto &contact = static_cast<const TInfoObjectClass &>(TContact::ClassType());
    const TFindFieldInfoDynArray groups = TFindFieldGroupInfo::GetFindFieldGroups(contact, fdkText);
    QStringList names;
    for (const TFindFieldInfo &group : groups)
        names.append(group.DisplayName);
    EXPECT_EQ(names, (QStringList{"[Any]", "Name Fields", "Company Fields", "Address Fields", "Phone Fields",
                                  "E-mail Fields", "Web Page Fields", "IM Address Fields"}));
    // "[Any]": the view's text columns less folders, attachments and photos.
    const QStringList any = groups[0].FieldNames;
    EXPECT_TRUE(any.contains(QStringLiteral("C_FULLNAME"), Qt::CaseInsensitive));
    for (const char *dropped : {"C_Folders", "C_Attachments", "C_Photos"})
        EXPECT_FALSE(any.contains(QString::fromLatin1(dropped), Qt::CaseInsensitive)) << dropped;
    EXPECT_FALSE(any.contains(QString()));
    EXPECT_EQ(groups[5].FieldNames, (QStringList{"C_Email", "C_Email2", "C_Email3", "C_Email4"}));
    // Address Fields and Phone Fields, the fourth and fifth groups, hold 10 and 14 columns.
    EXPECT_EQ(groups[3].FieldNames.size(), 10);
    EXPECT_EQ(groups[4].FieldNames.size(), 14);

    // Date-time searches get neither the [Any] group nor the contact groups.
    EXPECT_TRUE(TFindFieldGroupInfo::GetFindFieldGroups(contact, fdkDateTime).isEmpty());
    EXPECT_TRUE(TContactFieldGroupInfo::GetFindFieldGroups(fdkDateTime).isEmpty());
}

TEST_F(FindFieldGroupsTest, OtherRecordTypesOfferAnyFieldOnly)
{
    const auto &note = static_cast<const TInfoObjectClass &>(TNote::ClassType());
    const TFindFieldInfoDynArray groups = TFindFieldGroupInfo::GetFindFieldGroups(note, fdkText);
    ASSERT_EQ(groups.size(), 1);
    EXPECT_TRUE(groups[0].FieldNames.contains(QStringLiteral("C_TITLE"), Qt::CaseInsensitive));
    EXPECT_TRUE(TFindFieldGroupInfo::GetFindFieldGroups(note, fdkDateTime).isEmpty());
}

TEST(VxFindUtilsTest, UnsearchableColumnsAreDroppedIgnoringCase)
{
    // Dropping goes by whole name without case: "c_guid" goes although written in lower case,
    // while "C_GUIDText", which only begins with it, stays; kept names keep their input order.
    EXPECT_EQ(TVxFindUtils::GetFindableTextFieldNames({"C_Name", "c_guid", "C_GUIDText", "C_Categories", "C_Mobile",
                                                       "C_FormBounds", "C_RemindSound"}),
              (QStringList{"C_Name", "C_GUIDText", "C_Mobile"}));
    EXPECT_EQ(TVxFindUtils::GetFindableDateFieldNames({"C_Settings", "C_Birthday"}), QStringList{"C_Birthday"});
    EXPECT_TRUE(TVxFindUtils::GetFindableTextFieldNames({}).isEmpty());
}

} // namespace FindFieldGroupsTest
