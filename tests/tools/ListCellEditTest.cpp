// An in-place edit of the contact list ended with Enter: the value is stored
// at once, nothing opens and the list stays on the row; a later Enter opens
// the contact editor on the stored value, whose save stays.
#include "tests/tools/ContactListFixture.h"

#include "editors/EditContactForm.h"
#include "editors/KwDBEdit.h"
#include "platform/dataset/DataSet.h"
#include "platform/grid/GridDataModel.h"
#include "shell/grid/KwCxGridUtils.h"

#include <QtWidgets/QLineEdit>

namespace ListCellEditTest {

class ListCellEditTest : public ContactListTest
{
protected:
    static QString StoredHomePhone(int AKey)
    {
        return Scalar(QStringLiteral("SELECT C_HomePhone FROM T_Contact WHERE C_ID = %1").arg(AKey)).toString();
    }
    static void SetStoredHomePhone(int AKey, const QString &AValue)
    {
        Exec(QStringLiteral("UPDATE T_Contact SET C_HomePhone = '%1' WHERE C_ID = %2").arg(AValue).arg(AKey));
    }
    // The table's Home Phone column, shown.
    TcxCustomGridTableItem *HomePhoneColumn()
    {
        TcxCustomGridTableView *view = View();
        TcxCustomGridTableItem *column =
            view->FindItemByName(TkwCxGridUtils::MakeColumnNameOfField(view, QStringLiteral("C_HomePhone")));
        if (column) {
            column->SetVisible(true);
            Settle();
        }
        return column;
    }
    // F2 on the contact's cell of AItem, AText typed over what it holds, then
    // Enter, as a person presses them on the cell's text box.
    void TypeIntoCell(int AKey, TcxCustomGridTableItem *AItem, const QString &AText)
    {
        ClickRow(AKey);
        QAbstractItemView *site = View()->Site();
        const QModelIndex cell = View()->SiteIndex(RowOf(AKey), View()->Model()->ColumnOf(AItem));
        site->setCurrentIndex(cell);
        QTest::keyClick(site, Qt::Key_F2);
        auto *editor = qobject_cast<QLineEdit *>(site->indexWidget(cell));
        ASSERT_NE(editor, nullptr) << "F2 opened no text box on the cell";
        editor->selectAll();
        QTest::keyClicks(editor, AText);
        QTest::keyClick(editor, Qt::Key_Return);
        Settle();
        EXPECT_EQ(site->indexWidget(cell), nullptr) << "Enter left the cell's text box open";
    }
    // The one contact editor shown; nullptr for none or several.
    static TEditContactForm *ShownContactEditor()
    {
        QList<TEditInfoBaseForm *> shown;
        for (TEditInfoBaseForm *form : TEditInfoFormRegistry::Sole()->Forms())
            if (form->isVisible())
                shown << form;
        return shown.size() == 1 ? qobject_cast<TEditContactForm *>(shown.front()) : nullptr;
    }
};

} // namespace ListCellEditTest

using namespace ListCellEditTest;

TEST_F(ListCellEditTest, EnterEndingACellEditStoresItOpensNothingAndALaterEnterOpensTheStoredValue)
{
    SetStoredHomePhone(Alice, QStringLiteral("08-555555"));
    ASSERT_NE(ShownContactList(), nullptr);
    TcxCustomGridTableItem *homePhone = HomePhoneColumn();
    ASSERT_NE(homePhone, nullptr);

    TypeIntoCell(Alice, homePhone, QStringLiteral("08-111111"));
    EXPECT_EQ(OpenInEditors().join(u'|').toStdString(), "");
    EXPECT_EQ(StoredHomePhone(Alice).toStdString(), "08-111111");
    EXPECT_EQ(Page()->dsInfo.DataSet()->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Shows().toStdString(), ShowsOnly(Alice).toStdString());

    // A later Enter opens the contact, with the value stored.
    PressOnList(Qt::Key_Return);
    TEditContactForm *editor = ShownContactEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(NameOf(editor->InfoID()), NameOf(Alice));
    EXPECT_EQ(editor->edtHomePhone->text().toStdString(), "08-111111");

    // The editor's save is the one that stays.
    editor->edtHomePhone->setText(QStringLiteral("08-222222"));
    editor->edtHomePhone->setModified(true);
    emit editor->edtHomePhone->editingFinished();
    editor->alMain()->ActionByName(QStringLiteral("actFileSaveAndClose"))->trigger();
    Settle();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(StoredHomePhone(Alice).toStdString(), "08-222222");
    EXPECT_EQ(View()->RecordDisplayText(RowOf(Alice), homePhone).toStdString(), "08-222222");
    ClickRow(Bob);
    EXPECT_EQ(StoredHomePhone(Alice).toStdString(), "08-222222");
}
