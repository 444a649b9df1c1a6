// The contact list's sort through View > Show Fields in the whole program:
// OK keeps the sort unless it removes the sorted column (then the list sorts
// as a new view does), and the list comes up so again after a restart. The
// Sort tab of Customize Current View in Chinese names "none" in Chinese.
#include "tests/tools/ProgramWindowsFixture.h"

#include "datafile/dbfile/VxDBFileBase.h"
#include "platform/bars/BarAction.h"
#include "platform/bars/BarActionList.h"
#include "platform/grid/GridItem.h"
#include "platform/grid/GridTableView.h"
#include "shell/customize/CustomizeGridColumnsForm.h"
#include "shell/customize/CustomizeGridColumnsFrame.h"
#include "shell/customize/CustomizeInfoViewForm.h"
#include "shell/infoview/InfoViewBaseForm.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

namespace ShowFieldsSortTest {

class ShowFieldsSortTest : public ProgramWindowsTest
{
protected:
    void SetUp() override
    {
        ProgramWindowsTest::SetUp();
        // Stored in this order; by name, by company and stored they come in
        // three different orders.
        NewContact(QStringLiteral("Carol Dunn"), QStringLiteral("Midway"));
        NewContact(QStringLiteral("Ann Baker"), QStringLiteral("Acme"));
        NewContact(QStringLiteral("Bob Carter"), QStringLiteral("Zeta"));
        Exec(QStringLiteral("DELETE FROM T_ViewSetting"));
    }

    TInfoViewBaseForm *Page() const { return qobject_cast<TInfoViewBaseForm *>(FMainForm->GetCurrWorkPage()); }

    // The program started on the contact list; the list shows as it was
    // left.
    TInfoViewBaseForm *Start()
    {
        ShownMainForm();
        return Page();
    }
    // The program ended: its window gone, the data file closed as it goes.
    // The file is opened again for what follows.
    void End()
    {
        TUIUtils::SetMainForm(nullptr);
        delete FMainForm.data();
        Settle();
        if (!TVxDBFileBase::Sole()->Active())
            TVxDBFileBase::Sole()->Open(FileName(), QString());
    }
    // The program ended and started again: the list's layout comes from the
    // data file.
    TInfoViewBaseForm *Restart()
    {
        End();
        return Start();
    }

    void Command(const char *AName)
    {
        FMainForm->alMain->ActionByName(QString::fromLatin1(AName))->trigger();
        Settle();
    }
    // The View > Sort By menu as it opens.
    QList<QAction *> SortMenu()
    {
        emit FMainForm->siViewInfoSort->aboutToShow();
        return FMainForm->siViewInfoSort->actions();
    }
    void SortBy(const QString &ACaption)
    {
        for (QAction *item : SortMenu()) {
            if (item->isVisible() && item->text() == ACaption) {
                item->trigger();
                Settle();
                return;
            }
        }
        FAIL() << "View > Sort By offers no " << ACaption.toStdString();
    }

    // The sort as the window shows it: the arrows in the column headers,
    // what View > Sort By ticks, and the contacts in the order listed.
    QString SortShown()
    {
        TcxGridTableView *view = Page()->grdListMainView;
        QStringList arrows;
        for (TcxCustomGridTableItem *item : view->SortedItems())
            if (item->Visible())
                arrows << item->Caption()
                              + (item->SortOrder() == TcxDataSortOrder::soAscending ? QStringLiteral(" ascending")
                                                                                     : QStringLiteral(" descending"));
        QStringList ticked;
        for (QAction *item : SortMenu())
            if (item->isVisible() && item->isEnabled() && item->isChecked())
                ticked << item->text().remove(u'&');
        QStringList names;
        for (int row = 0; row < view->RecordCount(); ++row)
            names << Scalar(QStringLiteral("SELECT C_FullName FROM T_Contact WHERE C_ID = %1")
                                .arg(view->RecordKey(row).toInt()))
                         .toString();
        return QStringLiteral("arrows %1 | ticked %2 | %3")
            .arg(arrows.join(QStringLiteral(", ")), ticked.join(QStringLiteral(", ")), names.join(QStringLiteral(", ")));
    }

    // A picture of the window for a look by eye (QAB_GRAB_DIR).
    static void Grab(QWidget *AWindow, const QString &AName)
    {
        const QString folder = qEnvironmentVariable("QAB_GRAB_DIR");
        if (!folder.isEmpty())
            AWindow->grab().save(QDir(folder).filePath(AName + QStringLiteral(".png")));
    }

    TDialogScript FDialogs;
};

TEST_F(ShowFieldsSortTest, OkKeepsTheSortUnlessItRemovesTheSortedColumnAndARestartShowsTheSame)
{
    const QString byCompanyDescending =
        QStringLiteral("arrows Company descending | ticked Company, Descending | Bob Carter, Carol Dunn, Ann Baker");
    const QString byNameAscending =
        QStringLiteral("arrows Full Name ascending | ticked Full Name, Ascending | Ann Baker, Bob Carter, Carol Dunn");
    struct TCase
    {
        const char *Name;
        QStringList Removed;
        QString Shown;
    };
    for (const TCase &c : {TCase{"nothing changed", {}, byCompanyDescending},
                           TCase{"another column removed", {QStringLiteral("Business Phone")}, byCompanyDescending},
                           TCase{"the sorted column removed", {QStringLiteral("Company")}, byNameAscending}}) {
        SCOPED_TRACE(c.Name);
        Exec(QStringLiteral("DELETE FROM T_ViewSetting"));
        TInfoViewBaseForm *page = Start();
        ASSERT_NE(page, nullptr);
        page->SetViewType(gvtTable);
        Settle();
        ASSERT_EQ(SortShown(), byNameAscending);
        SortBy(QStringLiteral("Company"));
        Command("actViewInfoSortDescending");
        ASSERT_EQ(SortShown(), byCompanyDescending);

        bool offered = false;
        FDialogs.Steps = [&](QDialog *ADialog) {
            auto *dialog = qobject_cast<TCustomizeGridColumnsForm *>(ADialog);
            ASSERT_NE(dialog, nullptr);
            QListWidget *columns = dialog->CustomizeGridColumnsFrame()->clbColumns;
            for (const QString &caption : c.Removed) {
                const QList<QListWidgetItem *> found = columns->findItems(caption, Qt::MatchExactly);
                ASSERT_EQ(found.size(), 1) << caption.toStdString();
                ASSERT_EQ(found.first()->checkState(), Qt::Checked) << caption.toStdString();
                found.first()->setCheckState(Qt::Unchecked);
            }
            offered = true;
            dialog->btnOK->click();
        };
        Command("actViewInfoFields");
        FDialogs.Steps = nullptr;
        ASSERT_TRUE(offered);
        EXPECT_EQ(SortShown().toStdString(), c.Shown.toStdString());
        Grab(FMainForm, QStringLiteral("show-fields-") + QString::fromLatin1(c.Name).replace(u' ', u'-'));

        ASSERT_NE(Restart(), nullptr);
        EXPECT_EQ(SortShown().toStdString(), c.Shown.toStdString()) << "after a restart";
        End();
    }
}

TEST_F(ShowFieldsSortTest, TheSortRowsOfCustomizeCurrentViewSayNoneInChinese)
{
    ASSERT_NE(Start(), nullptr);
    ChooseLanguage(QStringLiteral("Chinese_Simpl.lng"));
    QPushButton *link = nullptr;
    for (QPushButton *button : FMainForm->findChildren<QPushButton *>(QStringLiteral("lblCustomizeCurrView")))
        if (button->isVisible())
            link = button;
    ASSERT_NE(link, nullptr);

    QStringList nones;
    QStringList english;
    FDialogs.Steps = [&](QDialog *ADialog) {
        auto *dialog = qobject_cast<TCustomizeInfoViewForm *>(ADialog);
        ASSERT_NE(dialog, nullptr);
        dialog->pcMain->setCurrentWidget(dialog->tsSort);
        Grab(dialog, QStringLiteral("customize-view-sort-chinese"));
        for (int row = 0; row < TCustomizeInfoViewForm::CSortRowCount; ++row) {
            if (dialog->cbSortByField[row]->isHidden())
                continue;
            nones << dialog->cbSortByField[row]->itemText(0) << dialog->cbSortDirection[row]->itemText(0);
            // The rows after the list's one sort show none.
            if (row > 0)
                nones << dialog->cbSortByField[row]->currentText() << dialog->cbSortDirection[row]->currentText();
        }
        for (QComboBox *box : dialog->findChildren<QComboBox *>())
            for (int i = 0; i < box->count(); ++i)
                if (box->itemText(i) == QStringLiteral("[None]"))
                    english << box->objectName();
        dialog->btnCancel->click();
    };
    link->click();
    Settle();
    // Four rows: what each box offers first, and what the three unused
    // rows show.
    ASSERT_EQ(nones.size(), 4 * 2 + 3 * 2);
    EXPECT_EQ(nones, QStringList(nones.size(), QStringLiteral("（无）")));
    EXPECT_EQ(english, QStringList());
}

} // namespace ShowFieldsSortTest
