// The contact list over a real data file: its columns, the captions from
// the file's shared settings, the gender names, the extra fields of the
// export and field-name lists, and copying business information.
#include "tests/ui/data/RecordsFileFixture.h"

#include "datafile/options/GlobalFileOptions.h"
#include "datafile/options/GlobalGeneralFileOptions.h"
#include "datafile/options/OptionsNotificationMgr.h"
#include "platform/grid/GridCardView.h"
#include "platform/grid/GridColumn.h"
#include "platform/grid/GridTableView.h"
#include "platform/grid/ImageComboBoxEditProperties.h"
#include "records/contacts/Contact.h"
#include "shell/infoview/ContactUtils.h"
#include "shell/infoview/ContactViewForm.h"
#include "persistence/views/GridViewSetting.h"
#include "shell/grid/KwCxGridUtils.h"
#include "tests/foundation/KwLanguageStringsStub.h"
#include "ui/KwCreateForm.h"

#include <memory>

namespace ContactViewFormTest {

class ContactViewFormTest : public RecordsFileTest
{
protected:
    void SetUp() override
    {
        RecordsFileTest::SetUp();
        // The page is created only after the base SetUp has prepared the data file, so it opens
        // over that file.
        FPage.reset(CreateForm<TContactViewForm>());
    }
    void TearDown() override { FPage.reset(); }

    // Finds an item by its field key. The key is turned into the item's object name for the chosen
    // view: the card view when ACardView is set, otherwise the table view. A null result means
    // that view has no such item.
    TcxCustomGridTableItem *Column(const QString &AKey, bool ACardView = false) const
    {
        TcxCustomGridTableView *view = ACardView ? static_cast<TcxCustomGridTableView *>(FPage->grdListCardView)
                                                 : static_cast<TcxCustomGridTableView *>(FPage->grdListMainView);
        return view->FindItemByName(TkwCxGridUtils::MakeColumnNameOfField(view, AKey));
    }

    std::unique_ptr<TContactViewForm> FPage;
};

TEST_F(ContactViewFormTest, TheDesignedColumnsShowTheEverydayFieldsSortedByFullName)
{
    QStringList shown;
    // Collects the visible columns in their order, each by its object name with the view's prefix
    // cut off; for example, grdListMainViewC_Email gives C_Email.
    for (int i = 0; i < FPage->grdListMainView->ItemCount(); ++i)
        if (FPage->grdListMainView->Items(i)->Visible())
            shown << FPage->grdListMainView->Items(i)->objectName().mid(QStringLiteral("grdListMainView").size());
    EXPECT_EQ(shown, (QStringList{"Icon", "C_AttachmentFlag", "C_FullName", "C_Company", "C_BusinessPhone",
                                  "C_HomePhone", "C_Mobile", "C_Email"}));
    // The view holds 67 columns in all, and only the eight listed above start visible.
    EXPECT_EQ(FPage->grdListMainView->ItemCount(), 67);
    EXPECT_EQ(Column("C_FullName")->SortOrder(), TcxDataSortOrder::soAscending);
    // A column is named by its key, which need not match the field it reads. C_WorkPosition reads
    // C_JobTitle, C_Chief reads C_Supervisor, and the icon column reads the record key C_ID.
    EXPECT_EQ(Column("C_WorkPosition")->FieldName(), QStringLiteral("C_JobTitle"));
    EXPECT_EQ(Column("C_Chief")->FieldName(), QStringLiteral("C_Supervisor"));
    EXPECT_EQ(Column("Icon")->FieldName(), QStringLiteral("C_ID"));
    EXPECT_EQ(Column("C_HomeZipcode")->Caption(), QStringLiteral("Zip Code (h.)"));
}

TEST_F(ContactViewFormTest, MessengerAndCustomCaptionsChangeOnAContactOptionsNoticeOnly)
{
    TGlobalGeneralFileOptions *shared = TGlobalFileOptions::Sole()->GeneralFileOptionsObj();
    EXPECT_EQ(Column("C_IM3")->Caption(), shared->IMTitle(3));
    EXPECT_EQ(Column("C_Custom1")->Caption(), shared->ContactCustomFieldName(1));
    // Both old values are kept so the end of the test can put the shared settings back for the
    // tests that follow.
    const QString oldTitle = shared->IMTitle(3);
    const QString oldName = shared->ContactCustomFieldName(1);
    shared->SetIMTitle(3, QStringLiteral("Matrix"));
    shared->SetContactCustomFieldName(1, QString());

    // A notice for other option kinds leaves the caption unchanged. Only the contact kind makes
    // the page read the new messenger title.
    TOptionsNotificationMgr::Sole()->OptionsModified({okFont, okCalendar});
    EXPECT_EQ(Column("C_IM3")->Caption(), oldTitle);
    TOptionsNotificationMgr::Sole()->OptionsModified({okContact});
    EXPECT_EQ(Column("C_IM3")->Caption(), QStringLiteral("Matrix"));
    // An empty name reads as the default name of the shared settings.
    EXPECT_EQ(Column("C_Custom1")->Caption(), shared->ContactCustomFieldName(1));

    // These restoring calls run even when an EXPECT above fails, because EXPECT does not end the
    // test.
    shared->SetIMTitle(3, oldTitle);
    shared->SetContactCustomFieldName(1, oldName);
}

TEST_F(ContactViewFormTest, TheGenderColumnListsThreeGendersAndAnEmptyCardViewGetsNone)
{
    // The gender editor is an image combo box whose items are the choices. There are three: the
    // first is described as Male, and the third has value 2 and an empty description.
    auto *table = qobject_cast<TcxImageComboBoxProperties *>(Column("C_Gender")->Properties());
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->Items().size(), 3);
    EXPECT_EQ(table->Items().at(0).Description, QStringLiteral("Male"));
    EXPECT_EQ(table->Items().at(2).Description, QString());
    EXPECT_EQ(table->Items().at(2).Value.toInt(), 2);
    // The card view has no rows here. After the gender lists are refilled, the card view still has
    // no gender item, so filling them does not create one.
    EXPECT_EQ(FPage->grdListCardView->RowCount(), 0);
    FPage->FillGenderLists();
    EXPECT_EQ(Column("C_Gender", true), nullptr);
}

TEST_F(ContactViewFormTest, LunarFlagsJoinTheExtraFieldsOnlyInChinese)
{
    // Returns only the field names of the extra pairs, in their order.
    const auto names = [] {
        QStringList list;
        for (const auto &pair : TContactViewForm::GetExtraFieldNameDisplayNamePairs())
            list << pair.first;
        return list;
    };
    EXPECT_EQ(names(), (QStringList{"C_RemindBirthday", "C_RemindAnniversary"}));
    // With the Simplified Chinese language file installed, the two lunar flags follow the two
    // reminder fields.
    TKwLanguageStringsStub::Install(QStringLiteral("Chinese_Simpl.lng"), {});
    EXPECT_EQ(names(), (QStringList{"C_RemindBirthday", "C_RemindAnniversary", "BirthdayLunarFlag",
                                    "AnniversaryLunarFlag"}));
    // Setting an empty language file resets the language so later tests see the default list
    // again.
    TkwMultiLang::Sole()->SetLanguageFile(QString(), nullptr);
}

TEST_F(ContactViewFormTest, ExportFieldsEndWithTheExtraFieldsWithoutColumnOrWidth)
{
    // A view setting holding only the full-name column, at width 120 and visible.
    TGridViewSetting setting;
    setting.AddColumn(TkwCxGridUtils::MakeColumnNameOfField(FPage->grdListMainView, QStringLiteral("C_FullName")), 120,
                      true, false);
    // Reads the export list afresh on each call, so it reflects the language in force at that
    // moment.
    const auto exported = [&] {
        TExportableFieldInfoDynArray fields;
        FPage->GetExportableFieldInfos(&setting, fields);
        return fields;
    };
    TExportableFieldInfoDynArray fields = exported();
    ASSERT_GE(fields.size(), 3);
    EXPECT_EQ(fields.first().FieldName, QStringLiteral("C_FullName"));
    // The last two entries must be the extra fields, in the same order, each with its display
    // name, no column name and width 0.
    const TExportableFieldInfoDynArray tail = fields.mid(fields.size() - 2);
    const auto extras = TContactViewForm::GetExtraFieldNameDisplayNamePairs();
    ASSERT_EQ(extras.size(), 2);
    for (qsizetype i = 0; i < 2; ++i)
        EXPECT_EQ(tail[i], (TExportableFieldInfo{extras[i].first, extras[i].second, QString(), 0}));

    TKwLanguageStringsStub::Install(QStringLiteral("Chinese_Simpl.lng"), {});
    fields = exported();
    // The language is reset as soon as the list is read, before any of its entries are checked.
    TkwMultiLang::Sole()->SetLanguageFile(QString(), nullptr);
    QStringList names;
    for (const TExportableFieldInfo &field : fields.mid(fields.size() - 4)) {
        names << field.FieldName;
        EXPECT_TRUE(field.ColumnName.isEmpty());
        EXPECT_EQ(field.Width, 0);
    }
    EXPECT_EQ(names, (QStringList{"C_RemindBirthday", "C_RemindAnniversary", "BirthdayLunarFlag",
                                  "AnniversaryLunarFlag"}));
}

TEST_F(ContactViewFormTest, CopyingBusinessInformationLeavesTheOtherFieldsAlone)
{
    // The source has business values plus a home city, which must not travel; it has no business
    // phone.
    auto from = TDomainObject::New<TContact>();
    from->SetCompany(QStringLiteral("Acme"));
    from->SetBusinessCity(QStringLiteral("Lyon"));
    from->SetBusinessWebPage(QStringLiteral("acme.example"));
    from->SetHomeCity(QStringLiteral("Paris"));
    auto to = TDomainObject::New<TContact>();
    to->SetFullName(QStringLiteral("Ann Lee"));
    to->SetHomeCity(QStringLiteral("Nice"));
    to->SetPersonalWebPage(QStringLiteral("ann.example"));
    to->SetBusinessPhone(QStringLiteral("555"));

    // Business fields are copied including the empty ones, so the source's empty business phone
    // clears the target's 555. The name, home city and personal web page are kept, and the target
    // stays unsaved.
    TContactUtils::CopyBusinessInfos(*from, *to);
    EXPECT_EQ(to->GetCompany(), QStringLiteral("Acme"));
    EXPECT_EQ(to->GetBusinessCity(), QStringLiteral("Lyon"));
    EXPECT_EQ(to->GetBusinessWebPage(), QStringLiteral("acme.example"));
    EXPECT_EQ(to->GetBusinessPhone(), QString());
    EXPECT_EQ(to->GetFullName(), QStringLiteral("Ann Lee"));
    EXPECT_EQ(to->GetHomeCity(), QStringLiteral("Nice"));
    EXPECT_EQ(to->GetPersonalWebPage(), QStringLiteral("ann.example"));
    EXPECT_TRUE(to->IsNew());
}

} // namespace ContactViewFormTest
