// The component printer over a record list's grid: what reaches the paper
// (read back from the PDF the printer seam writes), the link kept per grid
// and the record-list font of each run.
#include "foundation/options/Options.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/graphics/Font.h"
#include "platform/grid/Grid.h"
#include "platform/grid/GridCardView.h"
#include "platform/grid/GridCardViewRow.h"
#include "platform/grid/GridColumn.h"
#include "platform/grid/GridLevel.h"
#include "platform/grid/GridTableView.h"
#include "shell/printing/ReportTablePainter.h"
#include "shell/printing/VxDxPS.h"
#include "tests/shell/printing/PrintTestSupport.h"

#include <QtGui/QPageLayout>
#include <QtPrintSupport/QPageSetupDialog>
#include <QtPrintSupport/QPrintPreviewDialog>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>
#include <QtPrintSupport/QPrinterInfo>
#include <QtWidgets/QMessageBox>
#include <QtCore/QRegularExpression>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace VxDxPSTest {

// A contact list: a table view with the columns Name, City (hidden) and
// E-mail, and a card view with a caption row and the same rows, over
// ARows contacts "Name 001" ... with the city "Hiddenville".
struct TPrintGrid
{
    // The values of row I (1 based): name, city, e-mail.
    using TRowMaker = std::function<QList<Variant>(int I)>;

    explicit TPrintGrid(int ARows, const TRowMaker &ARow = nullptr)
    {
        // C_ID is the integer key that both views name as their key field.
        Data->FieldDefs().Add(QStringLiteral("C_ID"), TFieldType::ftInteger, 0, true);
        for (const char *field : {"C_Name", "C_City", "C_Email"})
            Data->FieldDefs().Add(QLatin1String(field), TFieldType::ftString, 2000);
        Data->Open();
        // All rows are loaded between BeginLoad and EndLoad, before any view is attached.
        Data->BeginLoad();
        for (int i = 1; i <= ARows; ++i) {
            if (ARow)
                Data->LoadRow(QList<Variant>{i} + ARow(i));
            else
                Data->LoadRow({i, QStringLiteral("Name %1").arg(i, 3, 10, QLatin1Char('0')),
                               QStringLiteral("Hiddenville"), QStringLiteral("n%1@example.org").arg(i)});
        }
        Data->EndLoad();
        // The table view is the level's view by default; the card tests switch the level to the
        // card view themselves.
        Level->SetGridView(Table);
        Table->SetKeyFieldNames(QStringLiteral("C_ID"));
        Card->SetKeyFieldNames(QStringLiteral("C_ID"));
        // Each field gets a table column and a card row. The caption is the field name without its
        // "C_" prefix ("C_City" gives "City"), except that "C_Email" gives "E-mail". Headers end
        // in "Head" and card labels in "Label", so the tests can tell a header ("NameHead") from a
        // cell value ("Name 001").
        for (const char *field : {"C_Name", "C_City", "C_Email"}) {
            const QString caption = QLatin1String(field) == QLatin1String("C_Email") ? QStringLiteral("E-mail")
                                                                                      : QLatin1String(field).mid(2);
            // Items are named after their view plus the field, e.g. "grdListMainViewC_City". That
            // is the name FindItemByName looks up below.
            TcxGridColumn *column = Table->CreateColumn(QStringLiteral("grdListMainView") + QLatin1String(field));
            column->SetFieldName(QLatin1String(field));
            column->SetCaption(caption + QStringLiteral("Head"));
            column->SetWidth(150);
            TcxGridCardViewRow *row = Card->CreateRow(QStringLiteral("grdListCardView") + QLatin1String(field));
            row->SetFieldName(QLatin1String(field));
            row->SetCaption(caption + QStringLiteral("Label"));
            // The name is the card's caption row, so a printed card shows the name without
            // "NameLabel".
            if (QLatin1String(field) == QLatin1String("C_Name"))
                row->SetKind(TcxCardViewRowKind::rkCaption);
        }
        // City is hidden in both views, so neither "CityHead" nor the value "Hiddenville" may
        // appear on paper.
        Table->FindItemByName(QStringLiteral("grdListMainViewC_City"))->SetVisible(false);
        Card->FindItemByName(QStringLiteral("grdListCardViewC_City"))->SetVisible(false);
        Table->SetDataSource(&Source);
        Card->SetDataSource(&Source);
        Grid->resize(600, 300);
    }
    // Detaches both views from Source before the members are destroyed. The test that frees a grid
    // early does the same before resetting it.
    ~TPrintGrid()
    {
        Table->SetDataSource(nullptr);
        Card->SetDataSource(nullptr);
    }

    // Declaration order matters: Source is built from Data, and the views and the level are built
    // from Grid. Members are destroyed in reverse, so Grid, which parents the views, goes before
    // Source and Data.
    std::unique_ptr<TDataSet> Data = std::make_unique<TDataSet>();
    TDataSource Source{Data.get()};
    std::unique_ptr<TcxGrid> Grid = std::make_unique<TcxGrid>();
    // The views are created with the grid as parent and are only held by raw pointer here.
    TcxGridTableView *Table = new TcxGridTableView(Grid.get(), QStringLiteral("grdListMainView"));
    TcxGridCardView *Card = new TcxGridCardView(Grid.get(), QStringLiteral("grdListCardView"));
    TcxGridLevel *Level = Grid->CreateLevel(QStringLiteral("grdListMainLevel"));
};

// Sets the record-list font in the options singleton. The printer reads it on each run, as the
// link-reuse test checks with 9 and then 24 points.
void SetRecordListFont(int ASize)
{
    TFont font;
    font.SetName(QStringLiteral("DejaVu Sans"));
    font.SetSize(ASize);
    TOptions::Sole()->SetRecordListFont(font);
}

class VxDxPSTest : public ::testing::Test
{
protected:
    // Every test starts at 9 points. TearDown frees all TVxDxPS links, so each test starts with
    // LinkCount() at 0.
    void SetUp() override { SetRecordListFont(9); }
    void TearDown() override { TVxDxPS::Free(); }
};

} // namespace VxDxPSTest

using namespace VxDxPSTest;

// With 150 rows, rows 001 to 099 are the only texts containing "Name 0"; rows 100 to 150 start
// with "Name 1", and "NameHead" has no space. A count of exactly 99 therefore means each of those
// rows is printed once, none lost or repeated across page breaks.
TEST_F(VxDxPSTest, ATablePrintsItsVisibleColumnsWithTheHeadersOnEveryPage)
{
    TPdfPrinting printing;
    TPrintGrid grid(150);
    // With a printer pretended present, Print writes straight to the PDF file without any dialog.
    TVxDxPS::Print(grid.Grid.get());

    // Printed at once: no dialog.
    EXPECT_TRUE(printing.Dialogs.isEmpty());
    const QStringList pages = printing.Pages();
    ASSERT_GE(pages.size(), 2) << "150 rows fill more than one page";
    QString all;
    for (const QString &page : pages) {
        EXPECT_TRUE(page.contains(QStringLiteral("NameHead"))) << page.left(200).toStdString();
        EXPECT_TRUE(page.contains(QStringLiteral("E-mailHead")));
        // The header stands above the rows of the page.
        EXPECT_LT(page.indexOf(QStringLiteral("NameHead")), page.indexOf(QStringLiteral("Name ")));
        all += page;
    }
    EXPECT_FALSE(all.contains(QStringLiteral("CityHead")));
    EXPECT_FALSE(all.contains(QStringLiteral("Hiddenville")));
    for (int i : {1, 75, 150})
        EXPECT_TRUE(all.contains(QStringLiteral("Name %1").arg(i, 3, 10, QLatin1Char('0')))) << i;
    EXPECT_TRUE(all.contains(QStringLiteral("n150@example.org")));
    // Every row once, in order.
    EXPECT_EQ(all.count(QStringLiteral("Name 0")), 99);
    EXPECT_LT(all.indexOf(QStringLiteral("Name 099")), all.indexOf(QStringLiteral("Name 100")));
}

// Four cards, each with its caption value and its visible E-mail row.
TEST_F(VxDxPSTest, ACardViewPrintsEachCardWithItsCaptionAndVisibleRows)
{
    TPdfPrinting printing;
    TPrintGrid grid(4);
    grid.Level->SetGridView(grid.Card);
    TVxDxPS::Print(grid.Grid.get());

    const QString text = printing.Pages().join(QString());
    for (int i = 1; i <= 4; ++i) {
        EXPECT_TRUE(text.contains(QStringLiteral("Name 00%1").arg(i))) << i;
        EXPECT_TRUE(text.contains(QStringLiteral("n%1@example.org").arg(i))) << i;
    }
    // One "E-mailLabel:" per card. The caption row prints its value without a label, which is why
    // "NameLabel" must be absent.
    EXPECT_EQ(text.count(QStringLiteral("E-mailLabel:")), 4);
    EXPECT_FALSE(text.contains(QStringLiteral("NameLabel")));
    EXPECT_FALSE(text.contains(QStringLiteral("Hiddenville")));
}

// Prints the same grid twice, at 9 and 24 points, then a second grid. The link found after the
// first run must be the same object after the second, and must carry the new font.
TEST_F(VxDxPSTest, TheSameGridReusesItsLinkAndTakesTheFontOfEachRun)
{
    TPdfPrinting printing;
    TPrintGrid grid(60);
    TPrintGrid other(1);
    TVxDxPS::Print(grid.Grid.get());
    TVxDxPSReportLink *link = TVxDxPS::FindLink(grid.Grid.get());
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->Font().pointSize(), 9);
    const qsizetype smallPages = printing.Pages().size();

    SetRecordListFont(24);
    // Reset deletes the PDF, so Pages() reads only the second run.
    printing.Reset();
    TVxDxPS::Print(grid.Grid.get());
    EXPECT_EQ(TVxDxPS::FindLink(grid.Grid.get()), link);
    EXPECT_EQ(TVxDxPS::LinkCount(), 1);
    EXPECT_EQ(link->Font().pointSize(), 24);
    // The larger font needs more pages for the same rows.
    EXPECT_GT(printing.Pages().size(), smallPages);

    // Another grid gets its own link; a freed grid takes its link along.
    TVxDxPS::Print(other.Grid.get());
    EXPECT_EQ(TVxDxPS::LinkCount(), 2);
    // Freeing the other grid must drop its link, taking LinkCount from 2 back to 1 while the first
    // grid's link stays.
    other.Table->SetDataSource(nullptr);
    other.Card->SetDataSource(nullptr);
    other.Grid.reset();
    EXPECT_EQ(TVxDxPS::LinkCount(), 1);
    EXPECT_EQ(TVxDxPS::FindLink(grid.Grid.get()), link);
}

// The page setup is kept per link. The first PageSetup has no Answer set, so Exec returns Rejected
// and the orientation stays Portrait. The second Answer turns the dialog's printer to landscape
// and accepts.
TEST_F(VxDxPSTest, ThePageSetUpStaysWithTheGridsLink)
{
    TPdfPrinting printing;
    TPrintGrid grid(3);
    TPrintGrid other(3);
    // Cancelled: the link keeps its page.
    TVxDxPS::PageSetup(grid.Grid.get());
    ASSERT_EQ(printing.Dialogs, QStringList{QStringLiteral("QPageSetupDialog")});
    EXPECT_EQ(TVxDxPS::FindLink(grid.Grid.get())->PageLayout().orientation(), QPageLayout::Portrait);

    printing.Answer = [](QDialog *ADialog) {
        auto *setup = qobject_cast<QPageSetupDialog *>(ADialog);
        if (!setup)
            return int(QDialog::Rejected);
        setup->printer()->setPageOrientation(QPageLayout::Landscape);
        return int(QDialog::Accepted);
    };
    TVxDxPS::PageSetup(grid.Grid.get());
    EXPECT_EQ(TVxDxPS::FindLink(grid.Grid.get())->PageLayout().orientation(), QPageLayout::Landscape);

    // The other grid prints on its own page, this one landscape.
    printing.Reset();
    // The other grid's link never saw the dialog, so it stays Portrait while this grid's link is
    // Landscape.
    TVxDxPS::Print(other.Grid.get());
    EXPECT_EQ(TVxDxPS::FindLink(other.Grid.get())->PageLayout().orientation(), QPageLayout::Portrait);
    printing.Reset();
    TVxDxPS::Print(grid.Grid.get());
    ASSERT_FALSE(printing.Pages().isEmpty());
    // pdfinfo reports "Page size: W x H"; a width greater than the height means the landscape
    // setup reached the printed file.
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {printing.PdfFile()});
    ASSERT_TRUE(info.waitForFinished(60000));
    const QString infoText = QString::fromUtf8(info.readAllStandardOutput());
    const QRegularExpression size(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+)"));
    const QRegularExpressionMatch match = size.match(infoText);
    ASSERT_TRUE(match.hasMatch()) << infoText.toStdString();
    EXPECT_GT(match.captured(1).toDouble(), match.captured(2).toDouble());
}

// The Answer plays the preview itself: it emits paintRequested with its own PDF printer, so the
// pages the preview would show land in preview.pdf. It then rejects, so PdfFile() must stay
// absent.
TEST_F(VxDxPSTest, ThePreviewShowsTheGridsPagesInItsModalDialog)
{
    TPdfPrinting printing;
    TPrintGrid grid(5);
    const QString previewFile = printing.Dir.filePath(QStringLiteral("preview.pdf"));
    printing.Answer = [&previewFile](QDialog *ADialog) {
        auto *preview = qobject_cast<QPrintPreviewDialog *>(ADialog);
        if (!preview)
            return int(QDialog::Rejected);
        // The pages the preview asks for, drawn into a file here.
        QPrinter pages;
        pages.setOutputFormat(QPrinter::PdfFormat);
        pages.setOutputFileName(previewFile);
        emit preview->paintRequested(&pages);
        return int(QDialog::Rejected);
    };
    TVxDxPS::PrintPreview(grid.Grid.get());
    EXPECT_EQ(printing.Dialogs, QStringList{QStringLiteral("QPrintPreviewDialog")});
    EXPECT_FALSE(printing.Printed());
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {previewFile, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(60000));
    const QString previewed = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(previewed.contains(QStringLiteral("NameHead")));
    EXPECT_TRUE(previewed.contains(QStringLiteral("Name 005")));
}

// Runs only where the system lists no printer. Every QMessageBox text is collected and must stay
// empty. RunPreview records how many pages the preview drew. The print dialog is answered through
// PrintToPdfFile, which picks its PDF entry. The expected dialogs are exactly preview, page setup
// and print dialog, in that order.
TEST_F(VxDxPSTest, WithoutAPrinterThePreviewWorksAndPrintingOffersAPdfFile)
{
    // Nothing pretended: the offscreen platform here has no print system.
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "a printer is installed on this machine";
    TPdfPrinting printing(TPdfPrinting::TSystemPrinters{});
    TPrintGrid grid(3);
    QStringList messages;
    int previewPages = -1;
    printing.Answer = [&](QDialog *ADialog) {
        if (auto *box = qobject_cast<QMessageBox *>(ADialog)) {
            messages << box->text();
            return int(QDialog::Accepted);
        }
        if (auto *preview = qobject_cast<QPrintPreviewDialog *>(ADialog))
            return TPdfPrinting::RunPreview(preview, previewPages);
        if (qobject_cast<QPrintDialog *>(ADialog))
            return int(printing.PrintToPdfFile(ADialog) ? QDialog::Accepted : QDialog::Rejected);
        return int(QDialog::Accepted);
    };
    TVxDxPS::PrintPreview(grid.Grid.get());
    TVxDxPS::PageSetup(grid.Grid.get());
    // Nothing to print on at once: the print dialog comes, with its PDF file.
    TVxDxPS::Print(grid.Grid.get());
    EXPECT_EQ(printing.Dialogs, (QStringList{QStringLiteral("QPrintPreviewDialog"), QStringLiteral("QPageSetupDialog"),
                                             QStringLiteral("QPrintDialog")}));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    EXPECT_GE(previewPages, 1);
    ASSERT_TRUE(printing.Printed());
    EXPECT_TRUE(printing.Pages().join(QString()).contains(QStringLiteral("Name 003")));

    // The print dialog cancelled: nothing is printed.
    printing.Reset();
    // With no Answer, Exec returns Rejected: the print dialog is cancelled and no file may appear.
    printing.Answer = nullptr;
    TVxDxPS::Print(grid.Grid.get());
    EXPECT_EQ(printing.Dialogs, QStringList{QStringLiteral("QPrintDialog")});
    EXPECT_FALSE(printing.Printed());
}

// A null control and a plain QObject, which no link maker knows, must show no dialog, print
// nothing and create no link.
TEST_F(VxDxPSTest, NothingToPrintAndControlsNoLinkMakerKnowsDoNothing)
{
    TPdfPrinting printing;
    QObject plain;
    TVxDxPS::Print(nullptr);
    TVxDxPS::Print(&plain);
    TVxDxPS::PrintPreview(&plain);
    TVxDxPS::PageSetup(&plain);
    EXPECT_TRUE(printing.Dialogs.isEmpty());
    EXPECT_FALSE(printing.Printed());
    EXPECT_EQ(TVxDxPS::LinkCount(), 0);
}

// Makes City visible and shrinks all three columns to 40 on screen, far narrower than the texts.
// The printout must hold every text in full and no ellipsis (U+2026).
TEST_F(VxDxPSTest, PrintedCellsAreWholeHoweverNarrowTheScreenShowsTheirColumns)
{
    TPdfPrinting printing;
    TPrintGrid grid(30, [](int I) {
        const QString n = QStringLiteral("%1").arg(I, 2, 10, QLatin1Char('0'));
        return QList<Variant>{QStringLiteral("Name %1 Fitzgerald-Montgomery").arg(n),
                              QStringLiteral("+47 555 123 %1").arg(n),
                              QStringLiteral("person.lastname.%1@subdomain.example-company.org").arg(n)};
    });
    // Every column far narrower on the screen than its texts.
    grid.Table->FindItemByName(QStringLiteral("grdListMainViewC_City"))->SetVisible(true);
    for (int i = 0; i < grid.Table->ItemCount(); ++i)
        grid.Table->Items(i)->SetWidth(40);
    TVxDxPS::Print(grid.Grid.get());

    const QString printed = printing.Pages().join(QLatin1Char('\n'));
    EXPECT_FALSE(printed.contains(QChar(0x2026))) << printed.toStdString();
    for (int i = 1; i <= 30; ++i) {
        const QString n = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        EXPECT_TRUE(printed.contains(QStringLiteral("+47 555 123 %1").arg(n))) << n.toStdString();
        EXPECT_TRUE(printed.contains(QStringLiteral("person.lastname.%1@subdomain.example-company.org").arg(n)))
            << n.toStdString();
        EXPECT_TRUE(printed.contains(QStringLiteral("Name %1 Fitzgerald-Montgomery").arg(n))) << n.toStdString();
    }
}

// Row I's e-mail holds (I % 7 + 1) * 9 words: row 6 has 63 and row 7 has 9. The varying heights
// put page breaks at different places, and at least 3 pages are required. Each word carries its
// row number and a two-digit word number, so no word is part of another.
TEST_F(VxDxPSTest, ATextWiderThanThePageWrapsAndARowIsNeverCutByAPageBreak)
{
    TPdfPrinting printing;
    // Row I's e-mail column holds a text of (I % 7 + 1) * 9 words, each
    // word naming its row: r012w01 ...
    const auto words = [](int I) {
        QStringList result;
        for (int w = 1; w <= (I % 7 + 1) * 9; ++w)
            result << QStringLiteral("r%1w%2").arg(I, 3, 10, QLatin1Char('0')).arg(w, 2, 10, QLatin1Char('0'));
        return result;
    };
    TPrintGrid grid(90, [&words](int I) {
        return QList<Variant>{QStringLiteral("Name %1").arg(I, 3, 10, QLatin1Char('0')), QStringLiteral("Hiddenville"),
                              words(I).join(QLatin1Char(' '))};
    });
    TVxDxPS::Print(grid.Grid.get());

    const QStringList pages = printing.Pages();
    ASSERT_GE(pages.size(), 3);
    // Returns the page index when the text is on exactly one page, -1 when on none and -2 when on
    // several. A row split across pages therefore fails the equality with the name's page.
    const auto pageOf = [&pages](const QString &AText) {
        int found = -1;
        for (int i = 0; i < pages.size(); ++i) {
            if (pages.at(i).contains(AText))
                found = found < 0 ? i : -2;
        }
        return found;
    };
    for (int i = 1; i <= 90; ++i) {
        const QStringList rowWords = words(i);
        const int page = pageOf(QStringLiteral("Name %1").arg(i, 3, 10, QLatin1Char('0')));
        ASSERT_GE(page, 0) << i;
        // Every word of the row on the row's page, in order.
        qsizetype at = -1;
        for (const QString &word : rowWords) {
            EXPECT_EQ(pageOf(word), page) << word.toStdString();
            const qsizetype next = pages.at(page).indexOf(word);
            EXPECT_GT(next, at) << word.toStdString();
            at = next;
        }
    }
}

// Two cards, each with the same 40 words word01 ... word40. Each word must appear exactly twice,
// once per card, and each card caption once, with no ellipsis from cut text.
TEST_F(VxDxPSTest, ACardsLongValueWrapsInTheCard)
{
    TPdfPrinting printing;
    QStringList words;
    for (int w = 1; w <= 40; ++w)
        words << QStringLiteral("word%1").arg(w, 2, 10, QLatin1Char('0'));
    TPrintGrid grid(2, [&words](int I) {
        return QList<Variant>{QStringLiteral("Card %1").arg(I), QStringLiteral("Hiddenville"), words.join(u' ')};
    });
    grid.Level->SetGridView(grid.Card);
    TVxDxPS::Print(grid.Grid.get());

    const QString printed = printing.Pages().join(QLatin1Char('\n'));
    EXPECT_FALSE(printed.contains(QChar(0x2026))) << printed.toStdString();
    // Each card holds every word, in order, below its caption.
    for (const QString &card : {QStringLiteral("Card 1"), QStringLiteral("Card 2")})
        EXPECT_EQ(printed.count(card), 1) << card.toStdString();
    for (const QString &word : words)
        EXPECT_EQ(printed.count(word), 2) << word.toStdString();
    EXPECT_LT(printed.indexOf(QStringLiteral("Card 1")), printed.indexOf(words.first()));
    EXPECT_LT(printed.indexOf(words.first()), printed.indexOf(words.last()));
}

// Case 2: the contents, 130 in all, fit into 200, and the 70 left go to the first column, the only
// one wanting more than its content: 50 + 70 = 120, and 80. Case 3: the contents, 1430, exceed
// 630; the 30 column keeps its width and the other two split 600 equally as 300 each. Case 4: 300
// split in two gives 150 each.
TEST_F(VxDxPSTest, ColumnsTakeWhatTheyWantWhenItFitsElseTheirContentElseShareTheRest)
{
    struct TCase
    {
        const char *Name;
        QList<int> Content;
        QList<int> Preferred;
        int Available;
        QList<int> Widths;
    };
    const TCase cases[] = {
        {"all they want fits", {50, 80}, {100, 120}, 300, {100, 120}},
        {"the content fits, the rest in proportion", {50, 80}, {150, 80}, 200, {120, 80}},
        {"the narrow keep theirs, the wide share alike", {30, 500, 900}, {30, 500, 900}, 630, {30, 300, 300}},
        {"all too wide: equal shares", {400, 500}, {400, 500}, 300, {150, 150}},
        {"no columns", {}, {}, 300, {}},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(TReportTablePainter::FitColumnWidths(c.Content, c.Preferred, c.Available), c.Widths) << c.Name;
}
