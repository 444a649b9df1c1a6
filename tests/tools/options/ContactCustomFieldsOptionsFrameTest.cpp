/*
 * Checks the custom-field names page, whose boxes edtCustomFieldTitle[0] onward hold fields 1
 * onward: saved names are trimmed and written into the shared row as ContactCustomFieldNName
 * attributes, and CheckData rejects an empty name or a repeat that differs only in case among
 * fields 1 to 6 by showing the page, giving one message and focusing the offending box before
 * throwing EAbort.
 */
#include "tests/tools/options/OptionsPageStoresTestSupport.h"

#include "platform/core/Exception.h"
#include "tools/options/ContactCustomFieldsOptionsFrame.h"

#include <QtWidgets/QLineEdit>

#include <functional>

namespace {

class ContactCustomFieldsOptionsFrameTest : public OptionsPageStoresTest
{
protected:
    void SetUp() override
    {
        OptionsPageStoresTest::SetUp();
        // A fresh script for each test collects the messages CheckData shows, which are read back
        // through Messages; it is reset before the base fixture's TearDown, the reverse of the
        // set-up order.
        FScript = std::make_unique<TDialogScript>();
    }
    void TearDown() override
    {
        FScript.reset();
        OptionsPageStoresTest::TearDown();
    }

    std::unique_ptr<TDialogScript> FScript;
};

} // namespace

TEST_F(ContactCustomFieldsOptionsFrameTest, TheAdministratorsNamesReachTheSharedRow)
{
    auto page = NewPage<TContactCustomFieldsOptionsFrame>();
    EXPECT_EQ(page->edtCustomFieldTitle[0]->text(), QStringLiteral("Custom 1"));
    EXPECT_TRUE(page->SaveData().IsEmpty());
    // Box 4 is field 5; the surrounding spaces must not reach the stored name.
    page->edtCustomFieldTitle[4]->setText(QStringLiteral(" Shoe size  "));
    // Fields 7 and 8 may be named alike, and like one of the others.
    page->edtCustomFieldTitle[6]->setText(QStringLiteral("Notes"));
    page->edtCustomFieldTitle[7]->setText(QStringLiteral("NOTES"));
    // Passes no page-showing procedure, since the names set above raise no error.
    page->CheckData(nullptr);
    EXPECT_EQ(page->SaveData(), TOptionsKinds{okContact});
    const QString row = StoredSharedRow();
    EXPECT_TRUE(row.contains(QStringLiteral("ContactCustomField5Name=\"Shoe size\""))) << row.toStdString();
    EXPECT_TRUE(row.contains(QStringLiteral("ContactCustomField8Name=\"NOTES\""))) << row.toStdString();
    EXPECT_TRUE(page->SaveData().IsEmpty());
}

TEST_F(ContactCustomFieldsOptionsFrameTest, FieldsOneToSixMustBeNamedOnce)
{
    struct TCase
    {
        const char *Name;
        std::function<void(TContactCustomFieldsOptionsFrame &)> Change;
        QString Message;
        int Offending;
    };
    // Whitespace in field 6 trims to empty; "custom 2" in field 5 repeats field 2's "Custom 2"
    // apart from case, and focus goes to field 2's box, index 1.
    const QList<TCase> cases = {
        {"empty", [](TContactCustomFieldsOptionsFrame &p) { p.edtCustomFieldTitle[5]->setText(QStringLiteral("  ")); },
         QStringLiteral("Name cannot be empty!"), 5},
        {"case only",
         [](TContactCustomFieldsOptionsFrame &p) { p.edtCustomFieldTitle[4]->setText(QStringLiteral("custom 2")); },
         QStringLiteral("Name cannot be duplicated!"), 1},
    };
    for (const TCase &item : cases) {
        SCOPED_TRACE(item.Name);
        FScript->Messages.clear();
        auto page = NewPage<TContactCustomFieldsOptionsFrame>();
        page->show();
        item.Change(*page);
        // Records each page CheckData asks to show; exactly this page is expected, once.
        TPagesShownByCheck shown;
        EXPECT_THROW(page->CheckData(shown.Proc()), EAbort);
        EXPECT_EQ(shown.Shown, QList<TOptionsBaseFrame *>{page.get()});
        EXPECT_EQ(FScript->Messages, QStringList{item.Message});
        EXPECT_EQ(page->focusWidget(), page->edtCustomFieldTitle[item.Offending]);
    }
}
