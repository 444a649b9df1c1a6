// The diary list over a real data file: its columns and picture lists, the
// editor's frame as comment pane, the field lists of search, import and
// export, the exported content's file name, and a new entry for an earlier
// day.
#include "tests/calendarui/diary/DiaryFileFixture.h"

#include "datafile/picklists/DiaryUtils.h"
#include "editors/EditInfoBaseForm.h"
#include "editors/EditInfoFormRegistry.h"
#include "editors/EditorsLayer.h"
#include "editors/diary/EditDiaryFrame.h"
#include "foundation/widgets/ImagesStore.h"
#include "foundation/options/Options.h"
#include "platform/graphics/Font.h"
#include "persistence/views/FindTypes.h"
#include "platform/core/NullValues.h"
#include "platform/grid/GridColumn.h"
#include "platform/grid/GridTableView.h"
#include "platform/grid/ImageComboBoxEditProperties.h"
#include "shell/grid/KwCxGridUtils.h"
#include "ui/dates/InputDateForm.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QPushButton>

namespace DiaryViewFormTest {

using namespace DiaryFileFixture;

// The page with its file-name rule in reach.
class TDiaryViewFormProbe : public TDiaryViewForm
{
public:
    using TDiaryViewForm::GetExportFileName;
    using TDiaryViewForm::GetFindFieldInfos;
    using TDiaryViewForm::GetDefaultImportFont;
};

// Answers message boxes with OK and a folder browser with a folder.
class TExportAnswers : public IkwDialogPresenter
{
public:
    // The presenter is installed for exactly the lifetime of this object, so every dialog shown
    // between construction and destruction is answered here instead of waiting for a user; in the
    // export test it is declared after the temporary folder and so is removed first.
    TExportAnswers() { TkwDialogPresenter::Install(this); }
    ~TExportAnswers() override { TkwDialogPresenter::Install(nullptr); }

    // Message boxes are recorded by their text and answered with OK; folder browsers are pointed
    // at Folder and accepted; any other dialog is rejected, so an unexpected dialog cancels its
    // action rather than blocking the test.
    int Exec(QDialog *ADialog) override
    {
        if (auto *box = qobject_cast<QMessageBox *>(ADialog)) {
            Messages.append(box->text());
            return QMessageBox::Ok;
        }
        if (auto *files = qobject_cast<QFileDialog *>(ADialog)) {
            // Both the directory and the selected file are set to the same path, so the folder
            // comes back as the choice whether the dialog asks for a folder or for a file inside
            // it.
            files->setDirectory(Folder);
            files->selectFile(Folder);
            return QDialog::Accepted;
        }
        return QDialog::Rejected;
    }

    QString Folder;
    QStringList Messages;
};

// Each test gets a new probe page built after the file fixture's SetUp, and TearDown frees it
// before the base TearDown runs, so the page never outlives what the fixture tears down.
class DiaryViewFormTest : public DiaryFileTest
{
protected:
    void SetUp() override
    {
        DiaryFileTest::SetUp();
        FPage.reset(CreateForm<TDiaryViewFormProbe>());
    }
    void TearDown() override
    {
        FPage.reset();
        DiaryFileTest::TearDown();
    }

    // The column is found by the name the grid utilities derive from the field for this view;
    // callers use the result directly, so the field must be one of the grid's columns.
    TcxCustomGridTableItem *Column(const char *AField) const
    {
        TcxGridTableView *view = FPage->grdListMainView;
        return view->FindItemByName(TkwCxGridUtils::MakeColumnNameOfField(view, QLatin1String(AField)));
    }

    // Value and image of each item of a column's picture list.
    QList<QPair<int, int>> IconItems(const char *AField) const
    {
        QList<QPair<int, int>> items;
        // The cast gives null when the column's editor is not an image combo box, and the list
        // then stays empty, so the expectation comparing it fails instead of the test crashing.
        const auto *properties = qobject_cast<TcxImageComboBoxProperties *>(Column(AField)->Properties());
        if (properties)
            for (const TcxImageComboBoxItem &item : properties->Items())
                items.append({item.Value.toInt(), item.ImageIndex});
        return items;
    }

    // Focusing the first record and letting events run before DoSelectAll gives the grid a focused
    // row to select from; with two entries on the same day, GetSelectedRecordCount then reports 2.
    void SelectAll()
    {
        TcxGridTableView *view = FPage->grdListMainView;
        view->SetFocusedRecordIndex(0);
        QApplication::processEvents();
        FPage->DoSelectAll();
    }

    std::unique_ptr<TDiaryViewFormProbe> FPage;
};

// Captions are checked for the first two columns and from the fifth on; the attachment and
// priority columns in between are checked by field only.
TEST_F(DiaryViewFormTest, TheColumnsShowPicturesDateTitleAndBriefWithTheIconListsOfTheirKind)
{
    QStringList fields;
    QStringList captions;
    for (int i = 0; i < FPage->grdListMainView->ItemCount(); ++i) {
        TcxCustomGridTableItem *item = FPage->grdListMainView->Items(i);
        fields << item->FieldName();
        captions << TkwCxGridUtils::GetColumnActualCaption(item);
    }
    EXPECT_EQ(fields, (QStringList{"C_IconKind", "C_IconKind2", "C_AttachmentFlag", "C_Priority", "C_Date", "C_Title",
                                   "C_ContentBrief", "C_Categories"}));
    EXPECT_EQ(captions.mid(0, 2), (QStringList{"Weather", "Emotion"}));
    EXPECT_EQ(captions.mid(4), (QStringList{"Date", "Title", "Content Brief", "Categories"}));

    const auto image = [](TDiaryIconKind AKind) { return TImagesStore::ImageIndexOfDiaryIconKind(AKind); };
    // The general kind is listed with image index -1, meaning no picture, while every other
    // weather or emotion kind takes the image the images store assigns to that kind.
    EXPECT_EQ(IconItems("C_IconKind"),
              (QList<QPair<int, int>>{{dikGeneral, -1}, {dikCloudy, image(dikCloudy)},
                                      {dikPartlyCloudy, image(dikPartlyCloudy)}, {dikFine, image(dikFine)},
                                      {dikRain, image(dikRain)}, {dikSnow, image(dikSnow)}}));
    EXPECT_EQ(IconItems("C_IconKind2"),
              (QList<QPair<int, int>>{{dikGeneral, -1}, {dikHappy, image(dikHappy)}, {dikSad, image(dikSad)},
                                      {dikDoubt, image(dikDoubt)}, {dikSigh, image(dikSigh)}, {dikIdea, image(dikIdea)},
                                      {dikLove, image(dikLove)}}));
}

// The comment pane must be the diary editor's own frame, and after ShowAllInfos the single entry
// created is the focused one it reads.
TEST_F(DiaryViewFormTest, TheCommentPaneIsTheDiaryEditorsFrameShowingTheFocusedEntry)
{
    auto *frame = qobject_cast<TEditDiaryFrame *>(FPage->InfoCommentFrame());
    ASSERT_NE(frame, nullptr);
    NewDiary(D(2024, 3, 10), QStringLiteral("Focused"));
    FPage->ShowAllInfos();
    ASSERT_NE(FPage->FocusedInfoObject(), nullptr);
    EXPECT_EQ(dynamic_cast<TDiary *>(FPage->FocusedInfoObject())->Title(), QStringLiteral("Focused"));
    // No access keys inside the list page: they belong to the main window.
    for (const QWidget *child : frame->findChildren<QWidget *>()) {
        QString text;
        if (const auto *button = qobject_cast<const QAbstractButton *>(child))
            text = button->text();
        else if (const auto *label = qobject_cast<const QLabel *>(child))
            text = label->text();
        // Only children visible inside the frame are checked, so hidden controls may keep an
        // ampersand in their text.
        if (child->isVisibleTo(frame)) {
            EXPECT_FALSE(text.contains(QLatin1Char('&'))) << text.toStdString();
        }
    }
}

// Search, import and export each end with the plain-text content field after the usual date and
// title fields, so the content can be found, read and written beside them.
TEST_F(DiaryViewFormTest, SearchImportAndExportListsOfferTheContentBesidesDateAndTitle)
{
    FPage->ShowAllInfos();
    TFindFieldInfoDynArray find;
    FPage->GetFindFieldInfos(fdkText, find);
    QStringList findFields;
    for (const TFindFieldInfo &info : find)
        findFields << info.FieldNames.join(QLatin1Char(','));
    EXPECT_TRUE(findFields.contains(QStringLiteral("C_Title")));
    EXPECT_TRUE(findFields.contains(QStringLiteral("C_ContentBrief")));
    ASSERT_FALSE(find.isEmpty());
    EXPECT_EQ(find.last().DisplayName, QStringLiteral("Diary Entry Content"));
    EXPECT_EQ(find.last().FieldNames, QStringList{"C_ContentPlainText"});

    TFieldNameDisplayNamePairDynArray pairs;
    FPage->GetFieldNameDisplayNamePairs(pairs);
    QStringList pairFields;
    for (const TFieldNameDisplayNamePair &pair : pairs)
        pairFields << pair.FieldName;
    EXPECT_TRUE(pairFields.contains(QStringLiteral("C_Date")));
    EXPECT_TRUE(pairFields.contains(QStringLiteral("C_Title")));
    ASSERT_FALSE(pairs.isEmpty());
    EXPECT_EQ(pairs.last(), (TFieldNameDisplayNamePair{"C_ContentPlainText", "Content"}));

    TExportableFieldInfoDynArray exported;
    FPage->GetExportableFieldInfos(nullptr, exported);
    ASSERT_FALSE(exported.isEmpty());
    // The exported content takes three quarters of the brief column's width; a brief column 200
    // pixels wide gives 150.
    EXPECT_EQ(exported.last(),
              (TExportableFieldInfo{"C_ContentPlainText", "Content", QString(), Column("C_ContentBrief")->Width() * 3 / 4}));
}

// The previous default diary font is saved and put back before the expectations run, so a failing
// check cannot leave the changed global option to later tests.
TEST_F(DiaryViewFormTest, ImportedFilesStartInTheDefaultDiaryFont)
{
    TOptions *options = TOptions::Sole();
    TFont before;
    options->GetDefaultDiaryFont(before);
    TFont diaryFont;
    diaryFont.SetName(QStringLiteral("Serif"));
    diaryFont.SetSize(15);
    options->SetDefaultDiaryFont(diaryFont);
    const QFont font = FPage->GetDefaultImportFont();
    options->SetDefaultDiaryFont(before);
    EXPECT_EQ(font.family(), QStringLiteral("Serif"));
    EXPECT_EQ(font.pointSize(), 15);
}

// The name is "Diary" plus the entry date as two-digit year, month and day: 31 December 2023 gives
// "Diary231231". A second entry on the same day gets "[1]" before the extension, and the folder is
// listed by name to compare both.
TEST_F(DiaryViewFormTest, ExportedContentIsNamedAfterTheEntryDateAndMadeUnique)
{
    auto eve = TDomainObject::New<TDiary>(NewDiary(D(2023, 12, 31)));
    EXPECT_EQ(FPage->GetExportFileName(eve.get()), QStringLiteral("Diary231231"));
    EXPECT_TRUE(FPage->ShowImportExportFileAction());

    NewDiary(D(2023, 12, 31), QStringLiteral("Second"));
    FPage->ShowAllInfos();
    SelectAll();
    ASSERT_EQ(FPage->GetSelectedRecordCount(), 2);
    QTemporaryDir folder;
    TExportAnswers answers;
    answers.Folder = folder.path();
    FPage->ExportToFile();
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files, QDir::Name),
              (QStringList{"Diary231231.rtf", "Diary231231[1].rtf"}));
}

// The date dialog's step records the date it proposes (today, 10 March 2024), enters the leap day
// 29 February 2024 and accepts; the editor that opens must carry that date and the matching year
// and month.
TEST_F(DiaryViewFormTest, ANewEntryForAPreviousDayTakesTheChosenDateYearAndMonth)
{
    SetToday(D(2024, 3, 10));
    QDate proposed;
    FBoxes.Steps = [&proposed](QDialog *ADialog) {
        auto *edit = ADialog->findChild<QDateEdit *>();
        ASSERT_NE(edit, nullptr);
        proposed = edit->date();
        edit->setDate(QDate(2024, 2, 29));
        ADialog->accept();
    };
    FPage->NewBypastDiary();
    EXPECT_EQ(proposed, QDate(2024, 3, 10));
    TEditInfoBaseForm *editor = nullptr;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *form = qobject_cast<TEditInfoBaseForm *>(window); form && form->isVisible())
            editor = form;
    ASSERT_NE(editor, nullptr);
    auto *diary = dynamic_cast<TDiary *>(editor->InfoObject());
    ASSERT_NE(diary, nullptr);
    EXPECT_EQ(diary->Date(), D(2024, 2, 29));
    EXPECT_EQ(diary->Year(), 2024);
    EXPECT_EQ(diary->Month(), 2);
    // Closing every editor here keeps this one from being counted as the visible editor in the
    // cancelled case below.
    TEditInfoFormRegistry::Sole()->CloseAll();

    // Cancelled, nothing opens.
    FBoxes.Steps = [](QDialog *ADialog) { ADialog->reject(); };
    // A cancelled date dialog adds exactly one dialog to the count, and no editor window may be
    // visible afterwards.
    const int before = FBoxes.DialogCount;
    FPage->NewBypastDiary();
    EXPECT_EQ(FBoxes.DialogCount, before + 1);
    for (QWidget *window : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<TEditInfoBaseForm *>(window) && window->isVisible());
}

} // namespace DiaryViewFormTest
