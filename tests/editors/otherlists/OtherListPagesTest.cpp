#include "tests/editors/otherlists/OtherListsFileFixture.h"

#include "editors/otherlists/EmailAccountViewForm.h"
#include "persistence/views/FindTypes.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/Field.h"
#include "platform/grid/GridBand.h"
#include "platform/grid/GridBandedColumn.h"
#include "platform/grid/GridBandedTableView.h"
#include "platform/grid/GridItem.h"
#include "platform/grid/GridTableView.h"
#include "platform/verticalgrid/VerticalGrid.h"
#include "platform/verticalgrid/VerticalGridRow.h"
#include "records/secrets/EmailAccount.h"
#include "records/secrets/FTPAccount.h"
#include "records/secrets/FavoriteURL.h"
#include "records/notes/Note.h"
#include "records/secrets/Password.h"
#include "records/secrets/SoftRegCode.h"
#include "records/notes/StickyNote.h"
#include "shell/infoview/InfoAllFieldsFrame.h"
#include "shell/InfoClassOf.h"
#include "tests/support/TestText.h"

#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

namespace OtherListPagesTest {

using OtherListsFixture::OtherListsFileTest;

// A record class, the class of its list page and the captions of the
// columns after the icon, attachment and priority columns.
struct TPageCase
{
    const char *Name;
    const TInfoObjectClass *(*InfoClass)();
    const char *PageClass;
    QStringList Captions;
};

const QString CT = QStringLiteral("Creation Time");
const QString MT = QStringLiteral("Last Modification Time");

class OtherListPages : public OtherListsFileTest, public ::testing::WithParamInterface<TPageCase>
{
};

// Each page is registered for its record class, starts with the icon,
// attachment and priority columns, lists the type's columns, and every
// column shows a field of the list (a misspelt field stays empty for ever);
// its details pane is the type's all-fields pane.
TEST_P(OtherListPages, RegisteredWithColumnsOnTheListsFields)
{
    const TPageCase &c = GetParam();
    const TInfoObjectClass &infoClass = *c.InfoClass();
    const TWorkPageClass *pageClass = TInfoViewBaseForm::GetInfoViewForm(infoClass);
    ASSERT_TRUE(pageClass);
    EXPECT_EQ(pageClass->ClassName(), QLatin1String(c.PageClass));
    TInfoViewBaseForm *page = ShowPage(infoClass);
    ASSERT_TRUE(page && page->InfoViewDataSet());
    TDataSet *data = page->InfoViewDataSet()->DataSet();
    TcxGridTableView *view = page->grdListMainView;
    QStringList fields;
    QStringList captions;
    for (int i = 0; i < view->ColumnCount(); ++i) {
        TcxCustomGridTableItem *column = view->Items(i);
        fields.append(column->FieldName());
        if (i >= 3)
            captions.append(column->Caption());
        EXPECT_TRUE(data->FindField(column->FieldName())) << column->FieldName().toStdString();
    }
    EXPECT_EQ(fields.mid(0, 3), (QStringList{S("C_ID"), S("C_AttachmentFlag"), S("C_Priority")}));
    EXPECT_EQ(captions, c.Captions);
    EXPECT_TRUE(qobject_cast<TInfoAllFieldsFrame *>(page->InfoDetailsFrame()));
}

INSTANTIATE_TEST_SUITE_P(
    RecordTypes, OtherListPages,
    ::testing::Values(
        TPageCase{"Note", &InfoClassOf<TNote>, "TNoteViewForm", {"Title", "Content Brief", "Categories", CT, MT}},
        TPageCase{"Password",
                  &InfoClassOf<TPassword>,
                  "TPasswordViewForm",
                  {"Title", "User Name", "Account ID", "Password", "Location", "Categories"}},
        TPageCase{"SoftRegCode",
                  &InfoClassOf<TSoftRegCode>,
                  "TSoftRegCodeViewForm",
                  {"Software Name", "Version", "User Name", "Registration Code", "Software URL", "Categories"}},
        TPageCase{"EmailAccount",
                  &InfoClassOf<TEmailAccount>,
                  "TEmailAccountViewForm",
                  {"E-mail Address", "Webmail URL", "Categories", "Host", "Port", "User Name", "Password", "Use SPA",
                   "Require SSL", "Host", "Port", "Authentication Type", "Use Same Settings as The Incoming Server",
                   "User Name", "Password", "Use SPA", "Require SSL"}},
        TPageCase{"FTPAccount",
                  &InfoClassOf<TFTPAccount>,
                  "TFTPAccountViewForm",
                  {"Name", "Host", "Port", "User Name", "Password", "Categories"}},
        TPageCase{"FavoriteURL",
                  &InfoClassOf<TFavoriteURL>,
                  "TFavoriteURLViewForm",
                  {"Title", "URL", "User Name", "Password", "Categories"}},
        TPageCase{"StickyNote",
                  &InfoClassOf<TStickyNote>,
                  "TStickyNoteViewForm",
                  {"Show on Desktop", "Content", "Categories", CT, MT}}),
    CaseName);

class OtherListPageTest : public OtherListsFileTest
{
protected:
    // The list's cell of a field may be edited in place.
    static bool CellEditable(TInfoViewBaseForm *APage, const QString &AField)
    {
        QAbstractItemModel *model = APage->grdListMainView->Site()->model();
        TcxGridTableView *view = APage->grdListMainView;
        for (int i = 0; i < model->columnCount(); ++i)
            if (view->Items(i)->FieldName() == AField)
                return model->flags(model->index(0, i)).testFlag(Qt::ItemIsEditable);
        ADD_FAILURE() << "no column of " << AField.toStdString();
        return false;
    }
    static QString Cell(TInfoViewBaseForm *APage, const QString &AField, int ARow = 0)
    {
        TcxGridTableView *view = APage->grdListMainView;
        for (int i = 0; i < view->ColumnCount(); ++i)
            if (view->Items(i)->FieldName() == AField)
                return view->RecordDisplayText(ARow, view->Items(i));
        ADD_FAILURE() << "no column of " << AField.toStdString();
        return QString();
    }
    // The text the details pane shows in the row of a field.
    static QString PaneRow(TInfoViewBaseForm *APage, const QString &AField)
    {
        auto *pane = qobject_cast<TInfoAllFieldsFrame *>(APage->InfoDetailsFrame());
        if (!pane)
            return QStringLiteral("<no pane>");
        for (int i = 0; i < pane->grdAllFields->RowCount(); ++i)
            if (auto *row = qobject_cast<TcxEditorRow *>(pane->grdAllFields->Rows(i)); row && row->FieldName() == AField)
                return pane->grdAllFields->RowDisplayText(row);
        return QStringLiteral("<no row>");
    }
};

// Clearing the setting (announced as okHidePassword) shows the passwords of
// every open password, FTP, web-address and e-mail list and of their details
// panes at once; setting it again masks them again.
TEST_F(OtherListPageTest, OpenListsAndPanesFollowTheHideSetting)
{
    {
        auto password = TDomainObject::New<TPassword>();
        password->SetTitle(S("Bank"));
        password->SetPassword(S("pässword"));
        password->Save();
        auto ftp = TDomainObject::New<TFTPAccount>();
        ftp->SetHost(S("ftp.example.org"));
        ftp->SetPassword(S("pässword"));
        ftp->Save();
        auto url = TDomainObject::New<TFavoriteURL>();
        url->SetTitle(S("Shop"));
        url->SetPassword(S("pässword"));
        url->Save();
        auto mail = TDomainObject::New<TEmailAccount>();
        mail->SetEmailAddress(S("ann@example.org"));
        mail->SetIncomingPassword(S("pässword"));
        mail->SetOutgoingPassword(S("pässword"));
        mail->Save();
    }
    const std::vector<std::pair<TInfoViewBaseForm *, QString>> cells{
        {ShowPage(*InfoClassOf<TPassword>()), S("C_Password")},
        {ShowPage(*InfoClassOf<TFTPAccount>()), S("C_Password")},
        {ShowPage(*InfoClassOf<TFavoriteURL>()), S("C_Password")},
        {ShowPage(*InfoClassOf<TEmailAccount>()), S("C_IncomingPassword")},
        {FPages.back().get(), S("C_OutgoingPassword")}};
    for (const auto &[page, field] : cells) {
        SCOPED_TRACE(page->objectName().toStdString() + " " + field.toStdString());
        EXPECT_EQ(Cell(page, field), S("********"));
        EXPECT_EQ(PaneRow(page, field), S("********"));
        // An in-place editor would show the secret.
        EXPECT_FALSE(CellEditable(page, field));
    }
    SetHidePasswordInView(false);
    for (const auto &[page, field] : cells) {
        SCOPED_TRACE(page->objectName().toStdString() + " " + field.toStdString());
        EXPECT_EQ(Cell(page, field), S("pässword"));
        EXPECT_EQ(PaneRow(page, field), S("pässword"));
        EXPECT_TRUE(CellEditable(page, field));
    }
    SetHidePasswordInView(true);
    for (const auto &[page, field] : cells)
        EXPECT_EQ(Cell(page, field), S("********")) << page->objectName().toStdString();
}

// A text typed into a cell of a list that its column cannot hold is
// refused with the field named, before anything is written; the record
// keeps its stored text.
TEST_F(OtherListPageTest, ACellLongerThanItsColumnIsRefusedNamingTheField)
{
    auto note = TDomainObject::New<TNote>();
    note->SetTitle(S("Shopping"));
    note->Save();
    const int key = note->GetKey();
    TInfoViewBaseForm *page = ShowPage(*InfoClassOf<TNote>());
    ASSERT_TRUE(CellEditable(page, S("C_Title")));
    TcxGridTableView *view = page->grdListMainView;
    QAbstractItemModel *model = view->Site()->model();
    int column = -1;
    for (int i = 0; i < model->columnCount(); ++i)
        if (view->Items(i)->FieldName() == S("C_Title"))
            column = i;
    ASSERT_GE(column, 0);

    QStringList messages;
    TDialogScript script;
    script.Steps = [&messages](QDialog *ADialog) {
        if (auto *label = ADialog->findChild<QLabel *>(S("Message")))
            messages << label->text();
    };
    ASSERT_TRUE(model->setData(model->index(0, column), QString(10000, u't'), Qt::EditRole));
    // The cell is posted as when the user leaves the row; the refusal ends
    // in the silent abort that the event loop swallows.
    EXPECT_THROW(page->SaveData(), EAbort);
    QApplication::processEvents();
    messages << script.Messages;
    ASSERT_EQ(messages.size(), 1) << messages.join(u'|').toStdString();
    EXPECT_EQ(messages.first(), S("Title cannot be more than 256 characters in size!"));
    EXPECT_EQ(TDomainObject::New<TNote>(key)->Title(), S("Shopping"));
}

TEST_F(OtherListPageTest, RegistrationCodesAlwaysShow)
{
    auto code = TDomainObject::New<TSoftRegCode>();
    code->SetSoftwareName(S("Editor"));
    code->SetRegCode(S("ABCD-1234"));
    code->Save();
    TInfoViewBaseForm *page = ShowPage(*InfoClassOf<TSoftRegCode>());
    EXPECT_EQ(Cell(page, S("C_RegCode")), S("ABCD-1234"));
    EXPECT_EQ(PaneRow(page, S("C_RegCode")), S("ABCD-1234"));
}

// Dragging another band before the first one puts the first one back at
// the front; other moves stay.
TEST_F(OtherListPageTest, EmailListKeepsItsFirstBandFirst)
{
    auto *page = qobject_cast<TEmailAccountViewForm *>(ShowPage(*InfoClassOf<TEmailAccount>()));
    ASSERT_TRUE(page);
    TcxGridBandedTableView *view = page->grdListMainBandedView;
    ASSERT_EQ(view->BandCount(), 4);
    TcxGridBand *lead = view->Bands(0);
    TcxGridBand *general = view->Bands(1);
    TcxGridBand *incoming = view->Bands(2);
    EXPECT_TRUE(lead->Caption().isEmpty());
    EXPECT_FALSE(lead->Moving());
    EXPECT_FALSE(lead->Sizing());
    view->MoveBand(general, 0);
    EXPECT_EQ(view->Bands(0), lead);
    view->MoveBand(incoming, 1);
    EXPECT_EQ(view->Bands(0), lead);
    EXPECT_EQ(view->Bands(1), incoming);
    EXPECT_EQ(view->Bands(2), general);
    EXPECT_EQ(page->grdListMainView, static_cast<TcxGridTableView *>(view));
}

// Notes are found by a word inside their content through the plain-text
// column, which the search panel offers as "Note Content".
TEST_F(OtherListPageTest, NoteFoundByAWordOfItsContent)
{
    auto note = TDomainObject::New<TNote>();
    note->SetTitle(S("Shopping"));
    note->SetContentPlainText(S("milk, apricots and bread"));
    note->Save();
    auto other = TDomainObject::New<TNote>();
    other->SetTitle(S("Ideas"));
    other->SetContentPlainText(S("a garden"));
    other->Save();
    TInfoViewBaseForm *page = ShowPage(*InfoClassOf<TNote>());
    const TFindFieldInfoDynArray fields = page->GetFindFieldInfos(fdkText);
    const auto content = std::find_if(fields.cbegin(), fields.cend(), [](const TFindFieldInfo &AInfo) {
        return AInfo.FieldNames.contains(S("C_ContentPlainText"));
    });
    ASSERT_NE(content, fields.cend());
    EXPECT_EQ(content->DisplayName, S("Note Content"));
    EXPECT_EQ(page->FindInfos(S("C_ContentPlainText CONTAINING 'apricot'")), 1);
    EXPECT_EQ(Titles(page->InfoViewDataSet()->DataSet()), QStringList{S("Shopping")});

    // Exported and imported by the same plain text, twice as wide as the
    // brief.
    TExportableFieldInfoDynArray exported;
    page->GetExportableFieldInfos(nullptr, exported);
    ASSERT_FALSE(exported.isEmpty());
    EXPECT_EQ(exported.last().FieldName, S("C_ContentPlainText"));
    EXPECT_EQ(exported.last().DisplayName, S("Content"));
    EXPECT_EQ(exported.last().Width, 2 * 320);
    TFieldNameDisplayNamePairDynArray pairs;
    page->GetFieldNameDisplayNamePairs(pairs);
    ASSERT_FALSE(pairs.isEmpty());
    EXPECT_EQ(pairs.last().FieldName, S("C_ContentPlainText"));
}

} // namespace OtherListPagesTest
