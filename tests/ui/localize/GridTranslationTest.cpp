/*
 * Tests how grid captions are translated, using a form built with a banded grid and a vertical
 * grid whose object names serve as language-file keys. The first test puts entries into a scoped
 * language file under the form's class-name section before creating the form, and checks the
 * column, band, category and editor-row captions right after creation. The second test runs the
 * two localize hooks' Generate on each component into an in-memory ini file through a section
 * writer. It checks that the template holds the captions set in code, with band captions joined
 * into one value.
 */
#include "foundation/i18n/KwSectionWriter.h"
#include "platform/grid/Grid.h"
#include "platform/grid/GridBand.h"
#include "platform/grid/GridBandedColumn.h"
#include "platform/grid/GridBandedTableView.h"
#include "platform/grid/GridLevel.h"
#include "platform/ini/MemIniFile.h"
#include "platform/verticalgrid/VerticalGrid.h"
#include "platform/verticalgrid/VerticalGridRow.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/forms/KwBaseForm.h"
#include "ui/KwCreateForm.h"
#include "ui/localize/KwGridLocalizeHook.h"
#include "ui/localize/KwVerticalGridLocalizeHook.h"

#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

// A window with a banded grid and a vertical grid, as the record lists have
// (outside any namespace: its section is its class name).
class TGridTranslationForm : public TkwBaseForm
{
    Q_OBJECT

public:
    // The object names set here are the keys the language file and the generated template use;
    // band captions share one key, the view's name plus ".Bands".
    TGridTranslationForm()
    {
        auto *layout = new QVBoxLayout(this);
        Grid = new TcxGrid(this);
        Grid->setObjectName(QStringLiteral("grdList"));
        View = new TcxGridBandedTableView(Grid, QStringLiteral("grdListMainBandedView"));
        Grid->CreateLevel(QStringLiteral("grdListMainLevel"))->SetGridView(View);
        // Bands are created in this order, and the ".Bands" value lists their captions in the same
        // order, separated by {CrLf}. For example, "Allgemein{CrLf}Posteingang" gives General
        // "Allgemein" and Incoming "Posteingang".
        General = View->CreateBand(QStringLiteral("General"));
        Incoming = View->CreateBand(QStringLiteral("Incoming Server"));
        Host = View->CreateBandedColumn(Incoming, QStringLiteral("grdListMainBandedViewC_IncomingHost"));
        Host->SetCaption(QStringLiteral("Host"));
        Details = new TcxVerticalGrid(this);
        Details->setObjectName(QStringLiteral("grdAllFields"));
        Category = Details->CreateCategoryRow(QStringLiteral("catGeneral"), QStringLiteral("General"));
        Email = Details->CreateEditorRow(QStringLiteral("grdAllFieldsC_Email"), QStringLiteral("E-mail"),
                                         QStringLiteral("C_Email"), Category);
        // This row's caption equals its field name C_Code, and the first test gives it no entry,
        // so it keeps "C_Code".
        Plain = Details->CreateEditorRow(QStringLiteral("grdAllFieldsC_Code"), QStringLiteral("C_Code"),
                                         QStringLiteral("C_Code"), Category);
        layout->addWidget(Grid);
        layout->addWidget(Details);
    }

    TcxGrid *Grid;
    TcxGridBandedTableView *View;
    TcxGridBand *General;
    TcxGridBand *Incoming;
    TcxGridBandedColumn *Host;
    TcxVerticalGrid *Details;
    TcxCategoryRow *Category;
    TcxEditorRow *Email;
    TcxEditorRow *Plain;
};

TEST(GridTranslationTest, ColumnsBandsAndRowsAreTranslated)
{
    // The layer and the language file are scoped to this test. The entries are set before
    // CreateForm, because the captions are checked straight after the form is created.
    const TScopedUiLayer layer;
    TScopedLanguageFile language;
    const QString section = QStringLiteral("TGridTranslationForm");
    language.Set(section, QStringLiteral("grdListMainBandedViewC_IncomingHost"), QStringLiteral("Rechner"));
    language.Set(section, QStringLiteral("grdListMainBandedView.Bands"), QStringLiteral("Allgemein{CrLf}Posteingang"));
    language.Set(section, QStringLiteral("catGeneral"), QStringLiteral("Allgemein"));
    language.Set(section, QStringLiteral("grdAllFieldsC_Email"), QStringLiteral("E-Mail"));
    std::unique_ptr<TGridTranslationForm> form(CreateForm<TGridTranslationForm>());
    EXPECT_EQ(form->Host->Caption(), QStringLiteral("Rechner"));
    EXPECT_EQ(form->General->Caption(), QStringLiteral("Allgemein"));
    EXPECT_EQ(form->Incoming->Caption(), QStringLiteral("Posteingang"));
    EXPECT_EQ(form->Category->Caption(), QStringLiteral("Allgemein"));
    // The editor row is checked through column 0 of its tree item, the text the vertical grid
    // shows.
    EXPECT_EQ(form->Email->TreeItem()->text(0), QStringLiteral("E-Mail"));
    EXPECT_EQ(form->Plain->Caption(), QStringLiteral("C_Code"));
}

TEST(GridTranslationTest, TemplatesTakeCaptionsButNeverTheShownValues)
{
    std::unique_ptr<TGridTranslationForm> form(CreateForm<TGridTranslationForm>());
    TMemIniFile file;
    TkwSectionWriter writer(file, QStringLiteral("TGridTranslationForm"));
    TkwGridLocalizeHook grid;
    TkwVerticalGridLocalizeHook details;
    // The view yields the ".Bands" entry and the column yields its own caption entry.
    for (QObject *component : std::initializer_list<QObject *>{form->View, form->Host})
        grid.Generate(component, writer);
    for (QObject *component : std::initializer_list<QObject *>{form->Category, form->Email, form->Plain})
        details.Generate(component, writer);
    // The vertical-grid hook must claim the tree widget that the vertical grid shows.
    EXPECT_TRUE(details.Handles(form->Details->Tree()));
    const QString section = QStringLiteral("TGridTranslationForm");
    // The band captions are written in band order, joined by {CrLf}: "General{CrLf}Incoming
    // Server".
    EXPECT_EQ(file.ReadString(section, QStringLiteral("grdListMainBandedView.Bands"), QString()),
              QStringLiteral("General{CrLf}Incoming Server"));
    EXPECT_EQ(file.ReadString(section, QStringLiteral("grdListMainBandedViewC_IncomingHost"), QString()),
              QStringLiteral("Host"));
    EXPECT_EQ(file.ReadString(section, QStringLiteral("catGeneral"), QString()), QStringLiteral("General"));
    EXPECT_EQ(file.ReadString(section, QStringLiteral("grdAllFieldsC_Email"), QString()), QStringLiteral("E-mail"));
    EXPECT_FALSE(file.ValueExists(section, QStringLiteral("grdAllFieldsC_Code")));   // just the field name
}

#include "GridTranslationTest.moc"
