/*
 * Checks the options dialog on a server file, opened by a user who may not edit the shared options
 * row. SetUp adds that user, writes a shared row whose messenger title and custom field name are
 * empty, keeps a copy of that row and then connects as the user. TearDown frees the data file
 * before the server fixture is torn down. The test opens the dialog on the network page, records
 * the page it opened on and the top-level nodes, presses OK, and expects no message and an
 * unchanged row.
 */
#include "tools/options/OptionsForm.h"

#include "datafile/DataFileLayer.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "platform/dataset/Field.h"
#include "tests/datafile/users/ServerUsersTestSupport.h"
#include "tests/ui/data/RecordsFileFixture.h"

#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>

#include <gtest/gtest.h>

// A standard user has the file open on the private test server; the shared
// row holds an empty messenger title and an empty custom field name, which
// she may not edit.
namespace OptionsFormServerTest {

class OptionsFormServerTest : public ServerUsersTest
{
protected:
    void SetUp() override
    {
        ServerUsersTest::SetUp();
        // When the base fixture has skipped the test, return here so that none of the server steps
        // below run.
        if (IsSkipped())
            return;
        RegisterDataFileLayer();
        TVxDBFileBase::InstallCurrConnectionProvider();
        AddServerUser(2, QStringLiteral("alice"), false);
        AdminExec(QStringLiteral("UPDATE T_GlobalFileOptions SET C_GeneralFileOptions = "
                                 "'<TGlobalGeneralFileOptions IM1Title=\"Chat\" IM2Title=\"\" IM3Title=\"Chat\" "
                                 "IM4Title=\"Mail\" ContactCustomField2Name=\"\"/>'"));
        // Read after the update and before connecting, so the test can show that OK wrote nothing
        // back to the row.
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
        IDataSetSourcePtr row =
            FAdmin->ExecuteReader(QStringLiteral("SELECT C_GeneralFileOptions FROM T_GlobalFileOptions"));
        return row->Fields().Field(0)->AsString();
    }

    QString FSharedRow;
};

TEST_F(OptionsFormServerTest, OnAServerTheNetworkPageIsListedAndAnOrdinaryUserGetsThroughOK)
{
    ASSERT_TRUE(TVxDBFileBase::Sole()->NetworkMode());
    TDialogScript script;
    TOptionsSubType openedOn = ostGeneral;
    QList<TOptionsSubType> topLevel;
    bool accepted = false;
    // Runs in place of the modal loop. OK is clicked last, so the result is read after the dialog
    // has handled it.
    script.Steps = [&](QDialog *ADialog) {
        auto *form = qobject_cast<TOptionsForm *>(ADialog);
        ASSERT_NE(form, nullptr);
        openedOn = TOptionsForm::SubTypeOfNode(form->tvOptionsSubType->currentItem());
        for (int i = 0; i < form->tvOptionsSubType->topLevelItemCount(); ++i)
            topLevel.append(TOptionsForm::SubTypeOfNode(form->tvOptionsSubType->topLevelItem(i)));
        form->btnOK->click();
        accepted = form->result() == QDialog::Accepted;
    };

    EXPECT_TRUE(TOptionsForm::Execute(ostNetworkEdition));
    EXPECT_TRUE(accepted);
    EXPECT_EQ(openedOn, ostNetworkEdition);
    EXPECT_EQ(topLevel, (QList<TOptionsSubType>{ostGeneral, ostCalendar, ostContact, ostFont, ostDialogs, ostPrivacy,
                                                ostNetworkEdition}));
    EXPECT_TRUE(script.Messages.isEmpty()) << script.Messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(StoredSharedRow(), FSharedRow);
}

} // namespace OptionsFormServerTest
