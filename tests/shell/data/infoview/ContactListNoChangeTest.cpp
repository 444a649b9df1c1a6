// The contact list over a real data file writes a contact only when one of
// its values changes: an in-place editor of the list or of the details pane
// closed on the value it shows, and a row posted as it was read, leave the
// contact and its last modification time in the file as they were.
#include "tests/ui/data/RecordsFileFixture.h"

#include "platform/dataset/DataSet.h"
#include "platform/grid/GridColumn.h"
#include "platform/grid/GridDataModel.h"
#include "platform/grid/GridTableView.h"
#include "platform/verticalgrid/VerticalGrid.h"
#include "platform/verticalgrid/VerticalGridRow.h"
#include "records/contacts/Contact.h"
#include "shell/grid/KwCxGridUtils.h"
#include "shell/infoview/ContactViewForm.h"
#include "shell/infoview/InfoAllFieldsFrame.h"
#include "shell/infoview/InfoViewDataSet.h"
#include "tests/support/InPlaceEditor.h"
#include "ui/KwCreateForm.h"

#include <QtCore/QScopeGuard>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTreeWidget>

#include <functional>
#include <memory>

namespace ContactListNoChangeTest {

const QString Untouched = QStringLiteral("2020-01-01 10:00:00");

// The details pane of a contact: its name and business phone.
class TNoChangeContactDetails : public TInfoAllFieldsFrame
{
public:
    explicit TNoChangeContactDetails(QWidget *AOwner = nullptr) : TInfoAllFieldsFrame(AOwner)
    {
        auto *general = grdAllFields->CreateCategoryRow(QStringLiteral("catGeneral"), QStringLiteral("General"));
        for (const char *field : {"C_FullName", "C_BusinessPhone"})
            grdAllFields->CreateEditorRow(QStringLiteral("grdAllFields") + QLatin1String(field),
                                          QLatin1String(field).mid(2), QLatin1String(field), general);
    }
    const TDomainClass &GetInfoClass() const override { return TContact::ClassType(); }
};

class ContactListNoChangeTest : public RecordsFileTest
{
protected:
    void SetUp() override
    {
        RecordsFileTest::SetUp();
        Exec(QStringLiteral("DELETE FROM T_Contact"));
        auto contact = TDomainObject::New<TContact>();
        contact->SetFirstName(QStringLiteral("Ann"));
        contact->SetLastName(QStringLiteral("Lee"));
        contact->SetBusinessPhone(QStringLiteral("555-1"));
        contact->Save();
        FKey = contact->GetKey();
        Exec(QStringLiteral("UPDATE T_Contact SET C_LastModificationTime = '%1', C_Company = NULL WHERE C_ID = %2")
                 .arg(Untouched)
                 .arg(FKey));
        NewPage();
    }
    void TearDown() override { FPage.reset(); }

    void NewPage()
    {
        FPage.reset(CreateForm<TContactViewForm>());
        FPage->resize(900, 600);
        FPage->show();
        FPage->ShowAllInfos();
        TcxGridTableView *view = FPage->grdListMainView;
        view->SetFocusedRecordIndex(0);
        view->ClearSelection();
        view->SelectRecord(0);
        QApplication::processEvents();
    }

    // The contact's last modification time and AField as the file holds them.
    QString Stored(const QString &AField = QStringLiteral("C_LastModificationTime")) const
    {
        const QVariant value = Scalar(QStringLiteral("SELECT %1 FROM T_Contact WHERE C_ID = %2").arg(AField).arg(FKey));
        if (value.isNull())
            return QStringLiteral("<null>");
        if (value.typeId() == QMetaType::QDateTime)
            return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        return value.toString();
    }

    // F2 on the list's cell of AField in the first row, AType on its editor,
    // then Enter.
    void EditCell(const QString &AField, const std::function<void(QWidget *)> &AType = {})
    {
        TcxGridTableView *view = FPage->grdListMainView;
        TcxCustomGridTableItem *column =
            view->FindItemByName(TkwCxGridUtils::MakeColumnNameOfField(view, AField));
        ASSERT_NE(column, nullptr);
        column->SetVisible(true);
        QApplication::processEvents();
        const QModelIndex cell = view->SiteIndex(0, view->Model()->ColumnOf(column));
        EXPECT_TRUE(EditInPlace(view->TableSite(), cell, AType, true));
    }

    // The page closed: a pending edit is posted then, if ever.
    void ClosePage()
    {
        FPage->close();
        FPage.reset();
    }

    int FKey = 0;
    std::unique_ptr<TContactViewForm> FPage;
};

} // namespace ContactListNoChangeTest

using namespace ContactListNoChangeTest;

// F2 and Enter on a cell, without typing: text, empty text and a choice.
TEST_F(ContactListNoChangeTest, FTwoAndEnterWithoutTypingWriteNothing)
{
    for (const char *field : {"C_FullName", "C_Company", "C_BusinessPhone", "C_Gender"}) {
        SCOPED_TRACE(field);
        EditCell(QString::fromLatin1(field));
        EXPECT_EQ(FPage->dsInfo.DataSet()->State(), TDataSetState::dsBrowse);
    }
    ClosePage();
    EXPECT_EQ(Stored(), Untouched);
    EXPECT_EQ(Stored(QStringLiteral("C_FullName")), QStringLiteral("Ann Lee"));
    EXPECT_EQ(Stored(QStringLiteral("C_Company")), QStringLiteral("<null>"));
}

// A record posted with none of its values changed is not written; one
// changed is written and stamped.
TEST_F(ContactListNoChangeTest, ARowPostedAsItWasReadWritesNothing)
{
    TInfoViewDataSet *rows = FPage->InfoViewDataSet();
    rows->Edit();
    rows->Post();
    EXPECT_EQ(Stored(), Untouched);

    // Changed and set back before the post: no change either.
    rows->Edit();
    TField *company = FPage->dsInfo.DataSet()->FieldByName(u"C_Company");
    company->SetAsString(QStringLiteral("Acme"));
    company->Clear();
    rows->Post();
    EXPECT_EQ(Stored(), Untouched);

    EditCell(QStringLiteral("C_Company"), [](QWidget *AEditor) {
        auto *line = qobject_cast<QLineEdit *>(AEditor);
        ASSERT_NE(line, nullptr);
        line->setText(QStringLiteral("Acme"));
    });
    ClosePage();
    EXPECT_EQ(Stored(QStringLiteral("C_Company")), QStringLiteral("Acme"));
    EXPECT_NE(Stored(), Untouched);
}

// The details pane's editor closed on the value its line shows.
TEST_F(ContactListNoChangeTest, TheDetailsPaneLeftAsItShowsWritesNothing)
{
    TInfoAllFieldsFrame::RegisterInfoAllFieldsFrame(TContact::ClassType(), [](QWidget *AOwner) {
        return static_cast<TInfoAllFieldsFrame *>(CreateForm<TNoChangeContactDetails>(AOwner));
    });
    const auto unregister = qScopeGuard([] { TInfoDetailsFrame::ClearInfoDetailsFrames(); });
    NewPage();
    auto *pane = dynamic_cast<TInfoAllFieldsFrame *>(FPage->InfoDetailsFrame());
    ASSERT_NE(pane, nullptr);
    QTreeWidget *tree = pane->grdAllFields->Tree();
    for (const char *field : {"C_FullName", "C_BusinessPhone"}) {
        SCOPED_TRACE(field);
        auto *row = dynamic_cast<TcxEditorRow *>(
            pane->grdAllFields->FindRow(QStringLiteral("grdAllFields") + QLatin1String(field)));
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(EditInPlace(tree, tree->indexFromItem(row->TreeItem(), 1)));
        EXPECT_EQ(FPage->dsInfo.DataSet()->State(), TDataSetState::dsBrowse);
    }
    ClosePage();
    EXPECT_EQ(Stored(), Untouched);
}
