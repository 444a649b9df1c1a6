/*
 * Tests the dialog that runs a list of data-file converters. The tests cover what the dialog lists
 * for each converter, how it marks an item's state and progress, how Start runs the converters one
 * after another, what Cancel does before and during a run, and how a converter's large-attachment
 * question reaches the user. Tests that only call the form's methods build it with CreateForm.
 * Tests that need the modal flow go through Execute with a TTestPresenter, whose callback plays
 * the user and returns the dialog's result. Converter hooks such as BeforeItem act while the
 * dialog is running.
 */
#include "foundation/strings/VxRSStore.h"
#include "platform/core/Format.h"
#include "tests/ui/datafilemgr/BackupRestoreTestSupport.h"
#include "ui/KwCreateForm.h"
#include "ui/attachments/InsertLargeAttachFilePromptForm.h"
#include "ui/datafilemgr/UpgradeDBFileForm.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTreeWidget>

#include <gtest/gtest.h>

// Names of this file stay apart from those of the program's other files
// (they are compiled together in batches).
namespace UpgradeDBFileFormTests {

namespace {

using TUpgraders = TUpgradeDBFileForm::TUpgraders;

// Shared so that the test keeps a handle on the converter and can read Started, Cancelled or
// PureFile after the dialog has finished with it.
std::shared_ptr<TTestDBFileUpgrader> Converter(const QString &AFile, const QStringList &AItems)
{
    return std::make_shared<TTestDBFileUpgrader>(AFile, AItems);
}

// Reads each top-level row as column 0, '=' and column 1, so a row without a state reads
// "Contacts=" and a finished one reads "Events=Done".
QStringList ListedItems(TUpgradeDBFileForm *AForm)
{
    auto *list = AForm->findChild<QTreeWidget *>(QStringLiteral("lvUpgradeItems"));
    QStringList items;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        items << list->topLevelItem(i)->text(0) + u'=' + list->topLevelItem(i)->text(1);
    return items;
}

class UpgradeDBFileFormTest : public ::testing::Test
{
protected:
    TScopedUiLayer FUiLayer;
};

} // namespace

TEST_F(UpgradeDBFileFormTest, ListsTheVisibleItemsAndShowsTheirStateAndProgress)
{
    auto first = Converter(QStringLiteral("Book.vktx"), {"Contacts", "Settings", "Events"});
    // Index 1, "Settings", is hidden, so only two rows are listed, yet SetItemState below still
    // counts in the converter's own indexes.
    first->Hidden = {1};
    std::unique_ptr<TUpgradeDBFileForm> form(CreateForm<TUpgradeDBFileForm>(TUpgraders{first}, false, nullptr));
    EXPECT_EQ(form->findChild<QLabel *>(QStringLiteral("lblInfo"))->text(),
              Format(TVxRSStore::Sole()->NeedUpgradeFileInfoFmt(), {QStringLiteral("Book.vktx")}));
    EXPECT_EQ(ListedItems(form.get()), (QStringList{"Contacts=", "Events="}));
    EXPECT_TRUE(form->findChild<QCheckBox *>(QStringLiteral("cbIsPureFirebirdFile"))->isHidden());

    // An item that is not listed changes nothing; a listed one is selected.
    form->SetItemState(1, QStringLiteral("Done"));
    EXPECT_EQ(ListedItems(form.get()), (QStringList{"Contacts=", "Events="}));
    // Index 2 is "Events", which is the second row shown, because the hidden item still takes up
    // its index.
    form->SetItemState(2, QStringLiteral("Done"));
    EXPECT_EQ(ListedItems(form.get()), (QStringList{"Contacts=", "Events=Done"}));
    EXPECT_EQ(form->findChild<QTreeWidget *>(QStringLiteral("lvUpgradeItems"))->currentItem()->text(0),
              QStringLiteral("Events"));
    form->SetProgress(QStringLiteral("Upgrading Events..."), 40);
    EXPECT_EQ(form->findChild<QLabel *>(QStringLiteral("lblProgress"))->text(), QStringLiteral("Upgrading Events..."));
    EXPECT_EQ(form->findChild<QProgressBar *>(QStringLiteral("pbProgress"))->value(), 40);

    // The dialog is shown and pending events are processed before the picture is taken, so the
    // saved image has its final layout.
    form->show();
    QCoreApplication::processEvents();
    SaveWindowPicture(form.get(), QStringLiteral("UpgradeDBFileForm"));
}

// Start runs the converters in turn, refilling the list for each; the
// dialog closes with OK when the last one completes.
TEST_F(UpgradeDBFileFormTest, StartRunsEveryConverterInTurn)
{
    auto first = Converter(QStringLiteral("Book.vkt"), {"Contacts"});
    auto second = Converter(QStringLiteral("Book1.vktx"), {"Events", "Tasks"});
    // With this converter able to set the pure-file flag, and true passed to Execute, the test
    // expects the checkbox to be visible.
    second->CanSetPure = true;
    QStringList seenBySecond;
    TUpgradeDBFileForm *shown = nullptr;
    // Fires before each item of the second converter. Only item 0 is checked, by which time the
    // list must already hold Book1.vktx's items instead of the first converter's.
    second->BeforeItem = [&](int AItem) {
        if (AItem > 0)
            return;
        seenBySecond = ListedItems(shown);
        EXPECT_EQ(shown->findChild<QLabel *>(QStringLiteral("lblInfo"))->text(),
                  Format(TVxRSStore::Sole()->NeedUpgradeFileInfoFmt(), {QStringLiteral("Book1.vktx")}));
    };
    TTestPresenter presenter([&](QDialog *ADialog) {
        shown = qobject_cast<TUpgradeDBFileForm *>(ADialog);
        EXPECT_FALSE(shown->findChild<QCheckBox *>(QStringLiteral("cbIsPureFirebirdFile"))->isHidden());
        shown->findChild<QCheckBox *>(QStringLiteral("cbIsPureFirebirdFile"))->setChecked(true);
        // Start runs inside the presenter, that is, while the dialog is modal. Afterwards the
        // Start button is hidden and the checkbox is disabled, so neither can be changed mid-run.
        shown->Start();
        EXPECT_TRUE(shown->findChild<QPushButton *>(QStringLiteral("btnStart"))->isHidden());
        EXPECT_FALSE(shown->findChild<QCheckBox *>(QStringLiteral("cbIsPureFirebirdFile"))->isEnabled());
        return shown->result();
    });
    EXPECT_TRUE(TUpgradeDBFileForm::Execute(TUpgraders{first, second}, true, nullptr));
    EXPECT_EQ(first->Started, 1);
    EXPECT_EQ(second->Started, 1);
    EXPECT_EQ(seenBySecond, (QStringList{"Events=", "Tasks="}));
    // The box was checked before Start, so the flag reaches the converter.
    EXPECT_TRUE(second->PureFile);
}

TEST_F(UpgradeDBFileFormTest, CancelBeforeStartOrAfterAYesStopsTheConversion)
{
    // Before the start: closes with Cancel at once.
    {
        auto converter = Converter(QStringLiteral("Book.vktx"), {"Contacts"});
        TTestPresenter presenter([](QDialog *ADialog) {
            ADialog->findChild<QPushButton *>(QStringLiteral("btnCancel"))->click();
            return ADialog->result();
        });
        EXPECT_FALSE(TUpgradeDBFileForm::Execute(TUpgraders{converter}, false, nullptr));
        EXPECT_EQ(converter->Started, 0);
    }
    // While converting: asked once; No goes on, Yes cancels the converter,
    // which reports the failure.
    for (const bool yes : {false, true}) {
        auto converter = Converter(QStringLiteral("Book.vktx"), {"Contacts", "Events", "Tasks"});
        TUpgradeDBFileForm *shown = nullptr;
        converter->BeforeItem = [&](int AItem) {
            // Cancel is pressed while the second of three items is about to run, so the question
            // comes up in mid-conversion.
            if (AItem == 1)
                shown->findChild<QPushButton *>(QStringLiteral("btnCancel"))->click();
        };
        QStringList questions;
        // The same presenter receives both the form and the question box, and tells them apart
        // with qobject_cast.
        TTestPresenter presenter([&](QDialog *ADialog) -> int {
            if (auto *box = qobject_cast<QMessageBox *>(ADialog)) {
                questions << box->text();
                return yes ? QMessageBox::Yes : QMessageBox::No;
            }
            shown = qobject_cast<TUpgradeDBFileForm *>(ADialog);
            shown->Start();
            return shown->result();
        });
        // Answering No lets the run finish, so Execute reports true; answering Yes makes it report
        // false.
        EXPECT_EQ(TUpgradeDBFileForm::Execute(TUpgraders{converter}, false, nullptr), !yes);
        // Exactly one question is asked in each round, with the abort-upgrade text.
        EXPECT_EQ(questions, QStringList{TVxRSStore::Sole()->QueryAbortUpgrade()});
        EXPECT_EQ(converter->Cancelled, yes);
    }
}

// A converter's question about a large attachment is the large-attachment
// prompt, owned by the dialog: the user's choice, or cancel.
TEST_F(UpgradeDBFileFormTest, LargeAttachmentsAreAskedThroughTheAttachmentPrompt)
{
    auto converter = Converter(QStringLiteral("Book.vkt"), {"Contacts"});
    std::unique_ptr<TUpgradeDBFileForm> form(CreateForm<TUpgradeDBFileForm>(TUpgraders{converter}, false, nullptr));
    // Each case gives the radio button to choose, the prompt's answer, and the expected return
    // value and store flag.
    const struct
    {
        const char *Name;
        bool ChooseAttach;
        int Answer;
        bool Result;
        bool Store;
    } cases[] = {{"store", true, QDialog::Accepted, true, true},
                 {"link", false, QDialog::Accepted, true, false},
                 {"cancel", true, QDialog::Rejected, false, false}};
    for (const auto &c : cases) {
        QString info;
        QWidget *parent = nullptr;
        TTestPresenter presenter([&](QDialog *ADialog) {
            auto *prompt = qobject_cast<TInsertLargeAttachFilePromptForm *>(ADialog);
            // Any dialog other than the attachment prompt is rejected.
            if (!prompt)
                return int(QDialog::Rejected);
            info = prompt->lblInfo->text();
            parent = prompt->parentWidget();
            (c.ChooseAttach ? prompt->rbAttach : prompt->rbFileLink)->setChecked(true);
            return c.Answer;
        });
        // The flag starts as the opposite of the expected value, which proves the method writes it
        // in every case, including cancel.
        bool store = !c.Store;
        // The message names only the file's base name, not the path, and the size threshold of 10
        // MB.
        EXPECT_EQ(form->AskLargeAttachFile(QStringLiteral("/old/Book.vkt.attach/big.bin"), 10, store), c.Result) << c.Name;
        EXPECT_EQ(store, c.Store) << c.Name;
        EXPECT_EQ(presenter.ExecCount, 1) << c.Name;
        EXPECT_TRUE(info.startsWith(QStringLiteral("The size of the file 'big.bin' is over 10 MB."))) << c.Name;
        EXPECT_EQ(parent, form.get()) << c.Name;
    }
}

} // namespace UpgradeDBFileFormTests
