// A contact's row being edited in the contact list takes in the saves of the
// contact made elsewhere (another window, another user, a synchronisation),
// and from then on writes what differs from the last of them: the company
// typed back to what it was before the saves is written with the phone
// typed first, and a second save of the company is taken in as well, not
// written over when the person leaves the row.
#include "tests/tools/ContactListFixture.h"

#include "platform/dataset/DataSet.h"
#include "platform/grid/GridColumn.h"
#include "platform/grid/GridDataModel.h"
#include "shell/grid/KwCxGridUtils.h"

#include <QtWidgets/QTableView>

namespace ListRowSavedElsewhereTest {

class ListRowSavedElsewhereTest : public ContactListTest
{
protected:
    // The cell of AField in the contact's row edited as a person does: F2,
    // the text typed over what it shows, then the list itself clicked, which
    // takes the text and leaves the row as it stands.
    void TypeInCell(int AKey, const char *AField, const QString &AText)
    {
        TcxGridTableView *view = Page()->grdListMainView;
        TcxCustomGridTableItem *column =
            view->FindItemByName(TkwCxGridUtils::MakeColumnNameOfField(view, QString::fromLatin1(AField)));
        ASSERT_NE(column, nullptr);
        column->SetVisible(true);
        Settle();
        QTableView *site = view->TableSite();
        const QModelIndex cell = view->SiteIndex(RowOf(AKey), view->Model()->ColumnOf(column));
        site->setFocus();
        site->setCurrentIndex(cell);
        QTest::keyClick(site, Qt::Key_F2);
        auto *line = qobject_cast<QLineEdit *>(site->indexWidget(cell));
        ASSERT_NE(line, nullptr);
        line->selectAll();
        QTest::keyClicks(line, AText);
        site->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&] { return site->indexWidget(cell) == nullptr; }, 10000));
        Settle();
    }
    QString CellText(int AKey, const char *AField) const
    {
        TcxGridTableView *view = Page()->grdListMainView;
        TcxCustomGridTableItem *column =
            view->FindItemByName(TkwCxGridUtils::MakeColumnNameOfField(view, QString::fromLatin1(AField)));
        return view->Model()->CellText(RowOf(AKey), view->Model()->ColumnOf(column));
    }
    static void SaveCompanyElsewhere(int AKey, const QString &ACompany)
    {
        auto contact = TDomainObject::New<TContact>(AKey);
        contact->SetCompany(ACompany);
        contact->Save();
    }
    static QString Stored(int AKey, const char *AColumn)
    {
        return Scalar(QStringLiteral("SELECT %1 FROM T_Contact WHERE C_ID = %2").arg(QLatin1String(AColumn)).arg(AKey))
            .toString();
    }
};

TEST_F(ListRowSavedElsewhereTest, TheRowWritesWhatDiffersFromTheSavesItTookIn)
{
    struct TCase
    {
        const char *Name;
        int Key;
        QStringList SavedElsewhere;   // companies saved one after the other
        const char *CompanyTyped;     // typed after the saves, or none
        const char *Stored;
    };
    Exec(QStringLiteral("UPDATE T_Contact SET C_Company = 'Acme' WHERE C_ID IN (%1, %2)").arg(Alice).arg(Bob));
    ShownContactList();
    ASSERT_NE(Page(), nullptr);
    TDataSet *rows = Page()->dsInfo.DataSet();
    const QList<TCase> cases{
        {"OneSaveThenTheFormerCompany", Alice, {QStringLiteral("Beta")}, "Acme", "Acme"},
        {"TwoSaves", Bob, {QStringLiteral("Beta"), QStringLiteral("Gamma")}, nullptr, "Gamma"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        ClickRow(c.Key);
        TypeInCell(c.Key, "C_BusinessPhone", QStringLiteral("555-0100"));
        ASSERT_EQ(rows->State(), TDataSetState::dsEdit);
        for (const QString &company : c.SavedElsewhere)
            SaveCompanyElsewhere(c.Key, company);
        Settle();
        ASSERT_EQ(rows->State(), TDataSetState::dsEdit) << "the person's edit stays open";
        EXPECT_EQ(CellText(c.Key, "C_Company"), c.SavedElsewhere.last());
        if (c.CompanyTyped)
            TypeInCell(c.Key, "C_Company", QString::fromLatin1(c.CompanyTyped));
        ClickRow(Aaron);
        EXPECT_EQ(rows->State(), TDataSetState::dsBrowse);
        EXPECT_EQ(Stored(c.Key, "C_Company"), QString::fromLatin1(c.Stored));
        EXPECT_EQ(Stored(c.Key, "C_BusinessPhone"), QStringLiteral("555-0100"));
        EXPECT_EQ(CellText(c.Key, "C_Company"), QString::fromLatin1(c.Stored));
    }
}

} // namespace ListRowSavedElsewhereTest
