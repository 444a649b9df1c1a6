#include "datafile/DataFileLayer.h"
#include "datafile/options/GlobalFileOptions.h"
#include "platform/dataset/Field.h"
#include "tests/datafile/users/ServerUsersTestSupport.h"
#include "tests/ui/data/RecordsFileFixture.h"
#include "tools/options/ContactCustomFieldsOptionsFrame.h"
#include "tools/options/ContactOptionsFrame.h"
#include "ui/KwCreateForm.h"

#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

#include <memory>

// A standard user has the file open on the private test server; the shared
// row holds an empty messenger title and an empty custom field name, as an
// older program version may have left them.
namespace {

class ContactOptionsFrameServerTest : public ServerUsersTest
{
protected:
    void SetUp() override
    {
        ServerUsersTest::SetUp();
        if (IsSkipped())
            return;
        RegisterDataFileLayer();
        TVxDBFileBase::InstallCurrConnectionProvider();
        AddServerUser(2, QStringLiteral("alice"), false);
        AdminExec(QStringLiteral("UPDATE T_GlobalFileOptions SET C_GeneralFileOptions = "
                                 "'<TGlobalGeneralFileOptions IM1Title=\"Chat\" IM2Title=\"\" IM3Title=\"Chat\" "
                                 "IM4Title=\"Mail\" ContactCustomField1Name=\"Size\" "
                                 "ContactCustomField2Name=\"\"/>'"));
        FSharedRow = StoredSharedRow();
        TVxDBFileBase::Sole()->ConnectToServer(QStringLiteral("127.0.0.1"), FFile, QStringLiteral("alice"),
                                               Password(QStringLiteral("alice")), CFilePassword);
    }

    void TearDown() override
    {
        TVxDBFileBase::FreeSole();
        ServerUsersTest::TearDown();
    }

    QString StoredSharedRow()
    {
        IDataSetSourcePtr row = FAdmin->ExecuteReader(QStringLiteral("SELECT C_GeneralFileOptions FROM T_GlobalFileOptions"));
        return row->Fields().Field(0)->AsString();
    }

    template <class T>
    static std::unique_ptr<T> NewPage()
    {
        std::unique_ptr<T> page(CreateForm<T>(nullptr));
        page->Initialize();
        return page;
    }

    QString FSharedRow;
};

} // namespace

TEST_F(ContactOptionsFrameServerTest, AnOrdinaryUserIsNeitherStoppedNorWritesTheSharedRow)
{
    TDialogScript script;
    auto contacts = NewPage<TContactOptionsFrame>();
    auto fields = NewPage<TContactCustomFieldsOptionsFrame>();
    EXPECT_FALSE(contacts->edtIMTitle[0]->isEnabled());
    EXPECT_FALSE(fields->edtCustomFieldTitle[0]->isEnabled());
    EXPECT_EQ(contacts->edtIMTitle[1]->text(), QString());
    EXPECT_EQ(fields->edtCustomFieldTitle[1]->text(), QString());

    // The stored empty and repeated names do not hold her back.
    contacts->CheckData(nullptr);
    fields->CheckData(nullptr);
    // Whatever the disabled boxes hold, nothing of hers reaches the row.
    contacts->edtIMTitle[0]->setText(QStringLiteral("Mine"));
    fields->edtCustomFieldTitle[0]->setText(QStringLiteral("Mine"));
    EXPECT_TRUE(contacts->SaveData().IsEmpty());
    EXPECT_TRUE(fields->SaveData().IsEmpty());
    EXPECT_EQ(StoredSharedRow(), FSharedRow);
    EXPECT_TRUE(script.Messages.isEmpty());
    EXPECT_EQ(TGlobalFileOptions::Sole()->GeneralFileOptionsObj()->IMTitle(1), QStringLiteral("Chat"));
}
