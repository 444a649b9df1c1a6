/*
 * Tests the all-fields pane of each record type: which pane class is registered for the record's
 * class, which rows it shows and in what order, and how the password, registration code, e-mail
 * and task rows display their values. The parameterised suite builds one record per case, asks the
 * registry for the pane and compares the editor rows' captions while checking each row's field in
 * the pane's dataset. AllFieldsPaneTest holds one pane at a time in FFrame. Pane and
 * RegisteredPane replace it and bind a record, and Shown and RowOf search FFrame's rows by field
 * name, so they need a pane made first.
 */
#include "tests/editors/otherlists/OtherListsFileFixture.h"

#include "calendar/tasks/Task.h"
#include "editors/otherlists/EmailAccountAllFieldsFrame.h"
#include "editors/otherlists/TaskAllFieldsFrame.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/Field.h"
#include "platform/verticalgrid/VerticalGrid.h"
#include "platform/verticalgrid/VerticalGridRow.h"
#include "records/notes/Diary.h"
#include "records/secrets/EmailAccount.h"
#include "records/secrets/FTPAccount.h"
#include "records/secrets/FavoriteURL.h"
#include "records/notes/Note.h"
#include "records/secrets/Password.h"
#include "records/secrets/SoftRegCode.h"
#include "records/notes/StickyNote.h"
#include "shell/infoview/InfoAllFieldsFrame.h"
#include "tests/support/TestText.h"
#include "ui/KwCreateForm.h"
#include "ui/dataedit/PasswordUtils.h"

#include <gtest/gtest.h>

namespace AllFieldsFramesTest {

using OtherListsFixture::OtherListsFileTest;

// A record class and the captions of its pane's rows, in order.
struct TPaneCase
{
    const char *Name;
    // Builds a fresh record for each run, so every test instance owns its own object.
    std::function<std::unique_ptr<TInfoObject>()> NewRecord;
    // Captions of the editor rows only, in grid order; rows that are not TcxEditorRow, such as
    // category headers, are not listed.
    QStringList Captions;
};

template <class T>
std::function<std::unique_ptr<TInfoObject>()> Maker()
{
    // Moves the object made by New<T> into a unique_ptr of the base TInfoObject, so every case has
    // the same factory type.
    return [] { return std::unique_ptr<TInfoObject>(TDomainObject::New<T>().release()); };
}

class AllFieldsPanes : public OtherListsFileTest, public ::testing::WithParamInterface<TPaneCase>
{
};

// Every pane is registered for its record class, shows the rows of the
// record type and each row names a field the record has (a misspelt field
// would show an empty row for ever).
TEST_P(AllFieldsPanes, RegisteredWithRowsOnTheRecordsFields)
{
    const TPaneCase &c = GetParam();
    std::unique_ptr<TInfoObject> record = c.NewRecord();
    // The registry is keyed by the record's class; a null class means no pane is registered for
    // it, and the assertion stops the test before the class is called.
    const TInfoAllFieldsFrameClass frameClass = TInfoAllFieldsFrame::GetInfoAllFieldsFrameClass(record->InfoClassType());
    ASSERT_TRUE(frameClass);
    std::unique_ptr<TInfoAllFieldsFrame> frame(frameClass(nullptr));
    ASSERT_TRUE(frame);
    // Compared by address: the pane must report the very class object of the record.
    EXPECT_EQ(&frame->GetInfoClass(), &static_cast<const TDomainClass &>(record->InfoClassType()));
    frame->SetInfoObject(record.get());
    // Fields are checked against the dataset the pane binds after SetInfoObject, not against the
    // record's members.
    TDataSet *data = frame->dsInfo.DataSet();
    ASSERT_TRUE(data);
    QStringList captions;
    for (int i = 0; i < frame->grdAllFields->RowCount(); ++i) {
        auto *row = qobject_cast<TcxEditorRow *>(frame->grdAllFields->Rows(i));
        // Non-editor rows carry no field, so they are left out of both the captions and the field
        // check.
        if (!row)
            continue;
        captions.append(row->Caption());
        // The field name is streamed so a failure names the row whose field the dataset lacks.
        EXPECT_TRUE(data->FindField(row->FieldName())) << row->FieldName().toStdString();
    }
    EXPECT_EQ(captions, c.Captions);
}

// Shared captions of the two time rows; the cases show some types listing creation first and
// others modification first.
const QString CT = QStringLiteral("Creation Time");
const QString MT = QStringLiteral("Last Modification Time");

// The e-mail case repeats Host, Port, User Name, Password, Use SPA and Require SSL because the
// account has an incoming and an outgoing server.
INSTANTIATE_TEST_SUITE_P(
    RecordTypes, AllFieldsPanes,
    ::testing::Values(
        TPaneCase{"Note", Maker<TNote>(), {"Title", "Importance", "Categories", CT, MT}},
        TPaneCase{"Password",
                  Maker<TPassword>(),
                  {"User Name", "Account ID", "Title", "Location", CT, MT, "Password", "Importance"}},
        TPaneCase{"SoftRegCode",
                  Maker<TSoftRegCode>(),
                  {"User Name", "Registration Code", "Software Name", "Version", CT, MT, "Software URL", "Importance"}},
        TPaneCase{"EmailAccount",
                  Maker<TEmailAccount>(),
                  {"E-mail Address", "Webmail URL", "Categories", "Host", "Port", "User Name", "Password", "Use SPA",
                   "Require SSL", "Host", "Port", "Authentication Type", "Use Same Settings as The Incoming Server",
                   "User Name", "Password", "Use SPA", "Require SSL", CT, MT, "Importance"}},
        TPaneCase{"FTPAccount",
                  Maker<TFTPAccount>(),
                  {"Port", "User Name", "Name", "Host", CT, MT, "Password", "Importance"}},
        TPaneCase{"FavoriteURL",
                  Maker<TFavoriteURL>(),
                  {"User Name", "URL", "Title", "Password", MT, CT, "Importance"}},
        TPaneCase{"Diary", Maker<TDiary>(), {"Importance", "Title", MT, CT}},
        TPaneCase{"StickyNote", Maker<TStickyNote>(), {"Importance", "Show on Desktop", MT, CT}},
        TPaneCase{"Task",
                  Maker<TTask>(),
                  {"Subject", "Start Date", "Due Date", "Priority", "State", "% Complete", "Date Completed",
                   "Categories", "Contacts", CT, MT}}),
    CaseName);

class AllFieldsPaneTest : public OtherListsFileTest
{
protected:
    template <class TFrame>
    TFrame *Pane(TInfoObject *ARecord)
    {
        // Made directly by its concrete class rather than through the registry; reset destroys the
        // previous pane first.
        FFrame.reset(CreateForm<TFrame>());
        FFrame->SetInfoObject(ARecord);
        // The cast back holds because FFrame was just made as a TFrame.
        return static_cast<TFrame *>(FFrame.get());
    }
    template <class T>
    TInfoAllFieldsFrame *RegisteredPane(TInfoObject *ARecord)
    {
        // Calls the class registered for T with a null parent, without checking the lookup's
        // result.
        FFrame.reset(TInfoAllFieldsFrame::GetInfoAllFieldsFrameClass(T::ClassType())(nullptr));
        FFrame->SetInfoObject(ARecord);
        return FFrame.get();
    }
    // Returns the grid's display text for the field's row, which is the mask while passwords are
    // hidden; with no such row it records a non-fatal failure and returns an empty string so the
    // test goes on.
    QString Shown(const QString &AField) const
    {
        for (int i = 0; i < FFrame->grdAllFields->RowCount(); ++i)
            if (auto *row = qobject_cast<TcxEditorRow *>(FFrame->grdAllFields->Rows(i));
                row && row->FieldName() == AField)
                return FFrame->grdAllFields->RowDisplayText(row);
        ADD_FAILURE() << "no row of " << AField.toStdString();
        return QString();
    }
    // Unlike Shown, returns null without recording a failure when no row has the field.
    TcxEditorRow *RowOf(const QString &AField) const
    {
        for (int i = 0; i < FFrame->grdAllFields->RowCount(); ++i)
            if (auto *row = qobject_cast<TcxEditorRow *>(FFrame->grdAllFields->Rows(i));
                row && row->FieldName() == AField)
                return row;
        return nullptr;
    }

    // The current pane; each reset destroys the previous one, and the last one goes with the
    // fixture.
    std::unique_ptr<TInfoAllFieldsFrame> FFrame;
};

// The secrets of each password-holding type: masked per character while
// the file hides passwords, in clear at once when the setting is cleared
// and announced, masked again when it is set again.
TEST_F(AllFieldsPaneTest, PasswordRowsFollowTheHideSetting)
{
    // Pairs a record with the field of its secret, because the e-mail account has two password
    // fields, each tested on its own record.
    struct TSecret
    {
        std::unique_ptr<TInfoObject> Record;
        QString Field;
    };
    auto password = TDomainObject::New<TPassword>();
    // The same eight-character text in every record, with one non-ASCII letter, checks that
    // masking is per character: eight characters give eight asterisks.
    password->SetPassword(S("pässword"));
    password->Save();
    auto ftp = TDomainObject::New<TFTPAccount>();
    ftp->SetPassword(S("pässword"));
    ftp->Save();
    auto url = TDomainObject::New<TFavoriteURL>();
    url->SetPassword(S("pässword"));
    url->Save();
    auto incoming = TDomainObject::New<TEmailAccount>();
    incoming->SetIncomingPassword(S("pässword"));
    incoming->Save();
    auto outgoing = TDomainObject::New<TEmailAccount>();
    outgoing->SetOutgoingPassword(S("pässword"));
    outgoing->Save();
    std::vector<TSecret> secrets;
    secrets.push_back({std::move(password), S("C_Password")});
    secrets.push_back({std::move(ftp), S("C_Password")});
    secrets.push_back({std::move(url), S("C_Password")});
    secrets.push_back({std::move(incoming), S("C_IncomingPassword")});
    secrets.push_back({std::move(outgoing), S("C_OutgoingPassword")});
    for (TSecret &secret : secrets) {
        // Names the class and field, so a failure shows which of the five cases broke.
        SCOPED_TRACE(secret.Record->InfoClassType().ClassName().toStdString() + " " + secret.Field.toStdString());
        // Set before the pane is made, so each pane starts under the hiding setting.
        SetHidePasswordInView(true);
        FFrame.reset(TInfoAllFieldsFrame::GetInfoAllFieldsFrameClass(secret.Record->InfoClassType())(nullptr));
        FFrame->SetInfoObject(secret.Record.get());
        EXPECT_EQ(Shown(secret.Field), S("********"));
        // While masked, the row's Editing flag is off; it is on once the secret shows in clear.
        EXPECT_FALSE(RowOf(secret.Field)->Editing());
        // The same pane is read again: the change must reach an existing pane without rebuilding
        // it.
        SetHidePasswordInView(false);
        EXPECT_EQ(Shown(secret.Field), S("pässword"));
        EXPECT_TRUE(RowOf(secret.Field)->Editing());
        SetHidePasswordInView(true);
        EXPECT_EQ(Shown(secret.Field), S("********"));
    }
}

TEST_F(AllFieldsPaneTest, PaneMadeWhilePasswordsShowStartsInClear)
{
    // Cleared before the pane is made, so this checks the setting is read at creation, not only
    // when it changes.
    SetHidePasswordInView(false);
    auto password = TDomainObject::New<TPassword>();
    password->SetPassword(S("abc"));
    password->Save();
    RegisteredPane<TPassword>(password.get());
    EXPECT_EQ(Shown(S("C_Password")), S("abc"));
}

TEST_F(AllFieldsPaneTest, RegistrationCodesAlwaysShowInClear)
{
    auto code = TDomainObject::New<TSoftRegCode>();
    code->SetRegCode(S("ABCD-1234"));
    code->Save();
    RegisteredPane<TSoftRegCode>(code.get());
    // The registration code is never masked; it shows exactly as stored.
    EXPECT_EQ(Shown(S("C_RegCode")), S("ABCD-1234"));
}

TEST_F(AllFieldsPaneTest, EmailAccountRowsStandUnderTheirCategories)
{
    auto account = TDomainObject::New<TEmailAccount>();
    // A set outgoing type gives the row a value whose description can be checked below.
    account->SetOutgoingAuthenticationType(TAuthenticationType::atLogin);
    account->Save();
    Pane<TEmailAccountAllFieldsFrame>(account.get());
    // Each server row sits under a category row, while the creation time row is top-level with no
    // parent.
    EXPECT_EQ(RowOf(S("C_EmailAddress"))->Parent()->Caption(), S("General"));
    EXPECT_EQ(RowOf(S("C_IncomingHost"))->Parent()->Caption(), S("Incoming Server"));
    EXPECT_EQ(RowOf(S("C_OutgoingPassword"))->Parent()->Caption(), S("Outgoing Server"));
    EXPECT_EQ(RowOf(S("C_CreationTime"))->Parent(), nullptr);
    // The type by its name, not its number.
    EXPECT_EQ(Shown(S("C_OutgoingAuthenticationType")),
              TPasswordUtils::GetDescriptionOfEmailAccountOutgoingServerAuthenticationType(TAuthenticationType::atLogin));
}

// The task's contacts show elsewhere: the row never shows, whatever range,
// also when the task has contacts.
TEST_F(AllFieldsPaneTest, TaskPaneNeverShowsTheContactsRow)
{
    auto task = TDomainObject::New<TTask>();
    task->SetContent(S("Call"));
    task->SetCalendarID(1);
    // Gives the state row a value, checked at the end to show as text.
    task->SetState(tsInProgress);
    task->Save();
    auto *pane = Pane<TTaskAllFieldsFrame>(task.get());
    TDataSet *data = pane->dsInfo.DataSet();
    ASSERT_TRUE(data && data->FindField(S("C_Contacts")));
    data->Edit();
    // Puts text in the contacts field while editing, so the row would have something to show if it
    // were visible.
    data->FieldByName(S("C_Contacts"))->SetAsString(S("Ann Lee"));
    for (const int range : {0, 1, 2}) {
        SCOPED_TRACE(range);
        // Each range is followed by RefreshFieldsVisibleProp so the rows' visibility is recomputed
        // for it.
        pane->SetShowFieldRange(range);
        pane->RefreshFieldsVisibleProp();
        EXPECT_FALSE(RowOf(S("C_Contacts"))->Visible());
    }
    // Back to range 0, the subject row shows, so the contacts row alone is hidden rather than
    // every row.
    pane->SetShowFieldRange(0);
    pane->RefreshFieldsVisibleProp();
    EXPECT_TRUE(RowOf(S("C_Subject"))->Visible());
    // The state by its name.
    EXPECT_FALSE(Shown(S("C_State")).isEmpty());
    // The state must show as a name, not as the digit text "1".
    EXPECT_NE(Shown(S("C_State")), S("1"));
}

} // namespace AllFieldsFramesTest
