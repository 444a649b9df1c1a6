/*
 * Tests the attachment list control bound to a memo field, and the chooser that adds files to an
 * attachment list. The fixture installs an in-memory options provider, builds a two-row data set
 * whose first record holds three attachment lines and a keys line, and points a data source at it.
 * Each test gets a control from NewEdit that follows that source. Dialogs are answered by a
 * TTestPresenter from UiTestSupport, and files the desktop would open are caught by a URL handler.
 * A parameterised suite checks the size limit above which adding a file asks whether to link it.
 */
#include "ui/attachments/KwDBAttachmentsEdit.h"

#include "foundation/files/FileUtils.h"
#include "foundation/attachments/KwAttachmentListEx.h"
#include "foundation/attachments/KwAttachmentOptions.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Field.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/attachments/AttachmentImageList.h"
#include "ui/attachments/InsertLargeAttachFilePromptForm.h"
#include "ui/attachments/KwAttachmentFileChooser.h"
#include "ui/dialogs/KwOpenDialog.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QDesktopServices>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

#include <memory>

#include <fcntl.h>
#include <unistd.h>

namespace KwDBAttachmentsEditTestRows {

// The attachment settings of an open data file, kept in memory: stored
// attachment n holds the text "data-n".
class TEditAttachmentOptions : public IkwAttachmentOptions
{
public:
    // Only the view style is held as state; the other settings are fixed answers, so auto-copy
    // stays off in every test.
    QString GetAttachFilePath() override { return QString(); }
    bool GetAutoCopyAttachFiles() override { return false; }
    bool GetAutoCopyAttachFilesBaseOnSize() override { return false; }
    int GetNotAutoCopyAttachFileWhenGreaterThanMB() override { return 20; }
    TViewStyle GetAttachmentViewStyle() override { return ViewStyle; }
    void SetAttachmentViewStyle(TViewStyle AValue) override { ViewStyle = AValue; }
    // Writes "data-" and the key, so the attachment with key 5 becomes a file holding "data-5",
    // which the Open and SaveAs tests compare against; if the file cannot be opened, nothing is
    // written.
    void SaveAttachmentToFile(int AKey, const QString &AFileName) override
    {
        QFile file(AFileName);
        if (file.open(QIODevice::WriteOnly))
            file.write("data-" + QByteArray::number(AKey));
    }
    // Starts at vsIcon; the icon size test reads it directly to see what the control stored.
    TViewStyle ViewStyle = vsIcon;
};

// Catches the files the desktop would open.
class TAttachmentOpenCatcher : public QObject
{
    Q_OBJECT

public:
    // Qt sends every "file" URL given to QDesktopServices::openUrl to the Open slot instead of the
    // desktop; the destructor drops the handler, so only one catcher should be alive at a time.
    TAttachmentOpenCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open"); }
    ~TAttachmentOpenCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QStringList Files;

public Q_SLOTS:
    // Keeps the local paths in the order they were opened.
    void Open(const QUrl &AUrl) { Files << AUrl.toLocalFile(); }
};

class KwDBAttachmentsEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Every control made in a test reads and writes this one Options object; TearDown installs
        // an empty provider so nothing refers to it once the fixture is gone.
        SetAttachmentOptionsProvider([this] { return &Options; });
        Data.FieldDefs().Add(QStringLiteral("C_ID"), TFieldType::ftInteger);
        Data.FieldDefs().Add(QStringLiteral("C_Attachments"), TFieldType::ftMemo);
        Data.Open();
        // The keys line pairs the three lines in order with 5, 6 and 0; the third line is a full
        // path. After First the cursor is on row 1, so each new control starts with a.txt, b.pdf
        // and c.odt.
        AddRow(1, QStringLiteral("a.txt\r\nb.pdf\r\n/home/u/c.odt\r\n?Keys=5,6,0\r\n"));
        AddRow(2, QString());
        Data.First();
        Source.SetDataSet(&Data);
    }
    void TearDown() override { SetAttachmentOptionsProvider({}); }

    void AddRow(int AID, const QString &AText)
    {
        Data.Append();
        Data.FieldByName(u"C_ID")->SetAsInteger(AID);
        // An empty text leaves the memo unset rather than writing an empty string into it.
        if (!AText.isEmpty())
            Data.FieldByName(u"C_Attachments")->SetAsString(AText);
        Data.Post();
    }
    std::unique_ptr<TkwDBAttachmentsEdit> NewEdit()
    {
        // The control belongs to the test body, so it is destroyed before the fixture's Source and
        // Data.
        auto edit = std::make_unique<TkwDBAttachmentsEdit>();
        edit->SetDataSource(&Source);
        return edit;
    }
    // Reads the current record's memo, including a working text that has not been posted.
    QString FieldText() { return Data.FieldByName(u"C_Attachments")->AsString(); }
    static QStringList Captions(const TkwDBAttachmentsEdit &AEdit)
    {
        QStringList captions;
        // Item texts in display order, from index 0 to count() - 1.
        for (int i = 0; i < AEdit.count(); ++i)
            captions << AEdit.item(i)->text();
        return captions;
    }
    QString MakeFile(const QString &AName, qint64 ASize = 4)
    {
        const QString path = Dir.filePath(AName);
        QFile file(path);
        // EXPECT rather than ASSERT, because gtest's ASSERT needs a function returning void; if
        // the open fails, the path is still returned.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // Sparse: large files cost no disk.
        file.resize(ASize);
        return path;
    }

    // Members are destroyed in reverse order, so Source goes before the Data it points at, and
    // Options outlives both.
    TEditAttachmentOptions Options;
    TDataSet Data;
    TDataSource Source;
    QTemporaryDir Dir;
};

TEST_F(KwDBAttachmentsEditTest, ShowsTheRecordsAttachmentsAndHidesWithoutAny)
{
    std::unique_ptr<TkwDBAttachmentsEdit> edit = NewEdit();
    edit->show();
    // A full path shows only its file name; the whole path appears as the tooltip.
    EXPECT_EQ(Captions(*edit), (QStringList{"a.txt", "b.pdf", "c.odt"}));
    EXPECT_TRUE(edit->isVisible());
    EXPECT_EQ(edit->DataField(), QStringLiteral("C_Attachments"));
    EXPECT_EQ(edit->item(2)->toolTip(), QStringLiteral("/home/u/c.odt"));

    // A record without attachments: hidden with AutoHide, an empty list without.
    Data.Next();
    EXPECT_EQ(edit->count(), 0);
    EXPECT_FALSE(edit->isVisible());
    edit->SetAutoHide(false);
    edit->show();
    // Moving away and back makes the control load row 2 again after AutoHide was turned off.
    Data.First();
    Data.Next();
    EXPECT_TRUE(edit->isVisible());
    EXPECT_EQ(edit->count(), 0);
}

TEST_F(KwDBAttachmentsEditTest, ChangesGoToTheFieldAsWorkingTextAndReloadingKeepsTheSelection)
{
    std::unique_ptr<TkwDBAttachmentsEdit> edit = NewEdit();
    edit->SelectIndex(1);
    // Deleting b.pdf (key 6) puts the record into edit and rewrites the memo: 5,6,0 becomes 5,0
    // and key 6 moves to a DeletedKeys line.
    edit->Delete();
    EXPECT_EQ(Data.State(), TDataSetState::dsEdit);
    EXPECT_EQ(FieldText(), QStringLiteral("a.txt\r\n/home/u/c.odt\r\n?Keys=5,0\r\n?DeletedKeys=6\r\n"));
    EXPECT_EQ(Captions(*edit), (QStringList{"a.txt", "c.odt"}));
    // The item that took the deleted one's place is selected.
    EXPECT_EQ(edit->SelectedIndexes(), QList<int>{1});

    // Adding two files selects the last one added.
    const QString first = MakeFile(QStringLiteral("first.png"));
    const QString second = MakeFile(QStringLiteral("second.png"));
    // Add attaches a copy under NewAttachmentKey, while AddLink marks its item as a link; each
    // selects the item it added.
    edit->Add(first);
    edit->AddLink(second);
    EXPECT_EQ(Captions(*edit), (QStringList{"a.txt", "c.odt", "first.png", "second.png"}));
    EXPECT_EQ(edit->SelectedIndexes(), QList<int>{3});
    EXPECT_EQ(edit->AttachmentList().GetKey(2), TkwAttachmentListEx::NewAttachmentKey);
    EXPECT_TRUE(edit->AttachmentList().GetIsLink(3));
    // The deleted key stays in the text through the later additions.
    EXPECT_TRUE(FieldText().contains(QStringLiteral("?DeletedKeys=6\r\n")));

    // Moving keeps the moved item selected.
    edit->MoveUp();
    EXPECT_EQ(Captions(*edit), (QStringList{"a.txt", "c.odt", "second.png", "first.png"}));
    EXPECT_EQ(edit->SelectedIndexes(), QList<int>{2});

    // A reload of the same lines keeps the item selected by its line and key,
    // even where the lines moved.
    Data.Cancel();
    // Cancel throws the working text away and the control reloads the three original items.
    EXPECT_EQ(Captions(*edit), (QStringList{"a.txt", "b.pdf", "c.odt"}));
    edit->SelectIndex(2);
    Data.Edit();
    // The same three lines in a new order with their keys moved along: c.odt (key 0) was selected
    // at index 2 and is found again at index 0.
    Data.FieldByName(u"C_Attachments")->SetAsString(
        QStringLiteral("/home/u/c.odt\r\na.txt\r\nb.pdf\r\n?Keys=0,5,6\r\n"));
    EXPECT_EQ(edit->SelectedIndexes(), QList<int>{0});
    Data.Cancel();
}

TEST_F(KwDBAttachmentsEditTest, ARecordToldAgainWithTheSameAttachmentsKeepsItsItems)
{
    std::unique_ptr<TkwDBAttachmentsEdit> edit = NewEdit();
    edit->SelectIndex(1);
    // A mark that only the item shown now carries.
    edit->item(1)->setData(Qt::UserRole + 100, QStringLiteral("shown"));
    // Another field written while the controls wait, as a save does: the
    // whole record is told again with the same attachments.
    Data.DisableControls();
    Data.Edit();
    Data.FieldByName(u"C_ID")->SetAsInteger(7);
    Data.Post();
    Data.EnableControls();
    EXPECT_EQ(edit->item(1)->data(Qt::UserRole + 100).toString(), QStringLiteral("shown"));
    EXPECT_EQ(edit->SelectedIndexes(), QList<int>{1});
    EXPECT_EQ(Captions(*edit), (QStringList{"a.txt", "b.pdf", "c.odt"}));

    // Other attachments are loaded anew.
    Data.Edit();
    // A different line (d.txt with key 0) makes the control drop the kept items and load the new
    // one.
    Data.FieldByName(u"C_Attachments")->SetAsString(QStringLiteral("d.txt\r\n?Keys=0\r\n"));
    Data.Post();
    EXPECT_EQ(Captions(*edit), QStringList{"d.txt"});
}

TEST_F(KwDBAttachmentsEditTest, DeletesExactlyTheSelectedItems)
{
    Data.Edit();
    Data.FieldByName(u"C_Attachments")->SetAsString(
        QStringLiteral("1.txt\r\n2.txt\r\n3.txt\r\n4.txt\r\n5.txt\r\n?Keys=1,2,3,4,5\r\n"));
    std::unique_ptr<TkwDBAttachmentsEdit> edit = NewEdit();
    // Chosen in a mixed order.
    edit->SelectIndex(3);
    edit->item(0)->setSelected(true);
    edit->item(2)->setSelected(true);
    edit->Delete();
    EXPECT_EQ(Captions(*edit), (QStringList{"2.txt", "5.txt"}));
    // A fresh list parses the written memo so its DeletedKeys line can be read back.
    TkwAttachmentListEx written;
    written.SetAsString(FieldText());
    // The keys come out in descending list order (4, 3, 1), not in the order the items were
    // selected.
    EXPECT_EQ(written.GetDeletedAttachmentKeys(), (QList<int>{4, 3, 1}));
}

TEST_F(KwDBAttachmentsEditTest, CommandsAreOfferedOnlyWhereTheyApply)
{
    std::unique_ptr<TkwDBAttachmentsEdit> edit = NewEdit();
    // With nothing selected, only adding is offered.
    EXPECT_TRUE(edit->CanAdd());
    EXPECT_FALSE(edit->CanDelete());
    EXPECT_FALSE(edit->CanOpen());

    edit->SelectIndex(0);
    EXPECT_FALSE(edit->CanMoveUp());
    EXPECT_TRUE(edit->CanMoveDown());
    EXPECT_TRUE(edit->CanSaveAs());
    edit->SelectIndex(2);
    EXPECT_TRUE(edit->CanMoveUp());
    EXPECT_FALSE(edit->CanMoveDown());
    // With items 1 and 2 both selected, SaveAs is refused, while Open and Delete act on several
    // items.
    edit->item(1)->setSelected(true);
    EXPECT_FALSE(edit->CanSaveAs());
    EXPECT_TRUE(edit->CanOpen());
    EXPECT_TRUE(edit->CanDelete());

    // The popup shows the same answers.
    Q_EMIT edit->PopupMenu()->aboutToShow();
    EXPECT_FALSE(edit->itmSaveAs->isEnabled());
    EXPECT_TRUE(edit->itmDelete->isEnabled());
    EXPECT_TRUE(edit->itmLargeIcon->isVisible());

    // Read-only, or data that cannot be modified: no adding, deleting or moving.
    edit->SetReadOnly(true);
    EXPECT_FALSE(edit->CanAdd());
    EXPECT_FALSE(edit->CanDelete());
    EXPECT_FALSE(edit->CanMoveUp());
    EXPECT_TRUE(edit->CanOpen());
    edit->SetReadOnly(false);
    Data.SetReadOnly(true);
    EXPECT_FALSE(edit->CanAdd());
    Data.SetReadOnly(false);
    // As in the delete test, this leaves the record in edit; the Cancel at the end rolls it back.
    edit->Delete();

    // An empty data set has no current record.
    TDataSet empty;
    empty.FieldDefs().Add(QStringLiteral("C_Attachments"), TFieldType::ftMemo);
    empty.Open();
    TDataSource emptySource(&empty);
    // The empty data set is open but has no record, so adding is refused, as it is with no source
    // at all.
    edit->SetDataSource(&emptySource);
    EXPECT_FALSE(edit->CanAdd());
    edit->SetDataSource(nullptr);
    EXPECT_FALSE(edit->CanAdd());
    Data.Cancel();
}

TEST_F(KwDBAttachmentsEditTest, FileTypeIconsAreSharedPerExtensionAndLinkMark)
{
    TAttachmentImageList large(TAttachmentImageList::ikLarge);
    // A negative index means the icon theme has no picture, and the test is skipped.
    const int link1 = large.GetImageIndex(QStringLiteral("/a/one.pdf"), true);
    if (link1 < 0)
        GTEST_SKIP() << "no icon theme with a picture for PDF files";
    // Neither the folder nor the case of the extension matters: TWO.PDF as a link shares one.pdf's
    // picture.
    EXPECT_EQ(large.GetImageIndex(QStringLiteral("/b/TWO.PDF"), true), link1);
    const int attached = large.GetImageIndex(QStringLiteral("three.pdf"), false);
    EXPECT_NE(attached, link1);
    // Two pictures only: a PDF as a link and a PDF attached.
    EXPECT_EQ(large.Count(), 2);
    EXPECT_EQ(large.Pixmap(link1).size(), QSize(32, 32));
    // The link arrow changes the picture.
    EXPECT_NE(large.Pixmap(link1).toImage(), large.Pixmap(attached).toImage());
    TAttachmentImageList small(TAttachmentImageList::ikSmall);
    EXPECT_EQ(small.Pixmap(small.GetImageIndex(QStringLiteral("x.pdf"), false)).size(), QSize(16, 16));
}

TEST_F(KwDBAttachmentsEditTest, TheIconSizeChosenIsKeptForTheDataFile)
{
    std::unique_ptr<TkwDBAttachmentsEdit> edit = NewEdit();
    EXPECT_EQ(edit->ViewStyle(), vsIcon);
    // The menu item changes the control and writes the style through the options.
    edit->itmSmallIcon->trigger();
    EXPECT_EQ(Options.ViewStyle, vsSmallIcon);
    EXPECT_EQ(edit->iconSize(), QSize(16, 16));
    // Every list made afterwards opens in small icons.
    std::unique_ptr<TkwDBAttachmentsEdit> other = NewEdit();
    // A new control takes its starting style from the options.
    EXPECT_EQ(other->ViewStyle(), vsSmallIcon);

    // A list style set by a form is not stored, and hides the icon items.
    other->SetViewStyle(vsReport);
    // After SetViewStyle(vsReport), the choice of vsList is not written to Options.
    other->ChooseViewStyle(vsList);
    EXPECT_EQ(Options.ViewStyle, vsSmallIcon);
    Q_EMIT other->PopupMenu()->aboutToShow();
    EXPECT_FALSE(other->itmLargeIcon->isVisible());
}

TEST_F(KwDBAttachmentsEditTest, OpenWritesStoredAttachmentsToTemporaryCopiesThatGoWithTheControl)
{
    TAttachmentOpenCatcher catcher;
    QStringList opened;
    {
        std::unique_ptr<TkwDBAttachmentsEdit> edit = NewEdit();
        // From the first selected item on, in list order.
        edit->SelectIndex(2);
        edit->item(0)->setSelected(true);
        edit->Open();
        opened = catcher.Files;
        ASSERT_EQ(opened.size(), 2);
        // a.txt (key 5) is written into the temporary attachment folder with its stored data;
        // c.odt (key 0) opens at its own full path.
        EXPECT_TRUE(opened[0].startsWith(TkwAttachmentListEx::GetTempAttachmentFolder()));
        EXPECT_TRUE(opened[0].endsWith(QStringLiteral("/a.txt")));
        QFile copy(opened[0]);
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        EXPECT_EQ(copy.readAll(), QByteArray("data-5"));
        EXPECT_EQ(opened[1], QStringLiteral("/home/u/c.odt"));
    }
    // Destroying the control at the end of the block removed the temporary copy.
    EXPECT_FALSE(QFile::exists(opened[0]));
}

TEST_F(KwDBAttachmentsEditTest, SaveAsProposesTheFileNameAndWritesTheStoredData)
{
    std::unique_ptr<TkwDBAttachmentsEdit> edit = NewEdit();
    edit->SelectIndex(1);
    const QString target = Dir.filePath(QStringLiteral("saved.pdf"));
    QString proposed;
    // Reads the name the save dialog proposes, then chooses the target and accepts; the presenter
    // is uninstalled when the test ends.
    TTestPresenter presenter([&](QDialog *ADialog) {
        auto *dialog = qobject_cast<TkwOpenDialog *>(ADialog);
        proposed = dialog->selectedFiles().value(0);
        dialog->selectFile(target);
        return int(QDialog::Accepted);
    });
    edit->SaveAs();
    EXPECT_TRUE(proposed.endsWith(QStringLiteral("b.pdf")));
    QFile saved(target);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), QByteArray("data-6"));
}

// One large-file case; the Name field also names the instantiated test.
struct TLargeFileCase
{
    const char *Name;
    qint64 Size;
    int Answer;         // -1: no prompt expected; else the modal result given
    bool ChooseAttach;  // the prompt's choice
    // The key the added entry should carry: 0 for a link, as on the fixture's linked line.
    int ExpectedKey;    // -2: nothing added
};

class KwAttachmentFileChooserTest : public KwDBAttachmentsEditTest, public ::testing::WithParamInterface<TLargeFileCase>
{
};

TEST_P(KwAttachmentFileChooserTest, LargeFilesAskWhetherToLinkThem)
{
    const TLargeFileCase &c = GetParam();
    const QString file = MakeFile(QStringLiteral("big.bin"), c.Size);
    QString info;
    QString caption;
    TTestPresenter presenter([&](QDialog *ADialog) {
        auto *prompt = qobject_cast<TInsertLargeAttachFilePromptForm *>(ADialog);
        EXPECT_NE(prompt, nullptr);
        if (!prompt)
            return int(QDialog::Rejected);
        info = prompt->lblInfo->text();
        // The prompt starts with File link checked.
        EXPECT_TRUE(prompt->rbFileLink->isChecked());
        (c.ChooseAttach ? prompt->rbAttach : prompt->rbFileLink)->setChecked(true);
        return c.Answer;
    });
    TkwAttachmentListEx list;
    const int index = TkwAttachmentFileChooser::AddFiles(list, {file});
    // The prompt runs only for the cases that expect one, that is the sizes above 10 MiB.
    EXPECT_EQ(presenter.ExecCount, c.Answer < 0 ? 0 : 1);
    if (c.ExpectedKey == -2) {
        EXPECT_EQ(index, -1);
        EXPECT_EQ(list.GetCount(), 0);
    } else {
        ASSERT_EQ(index, 0);
        EXPECT_EQ(list.GetKey(0), c.ExpectedKey);
    }
    if (c.Answer >= 0) {
        EXPECT_TRUE(info.startsWith(QStringLiteral("The size of the file 'big.bin' is over 10 MB.")));
    }
}

// 10485760 is 10 * 1024 * 1024: exactly that size is added without asking, and one byte more asks.
INSTANTIATE_TEST_SUITE_P(
    Sizes, KwAttachmentFileChooserTest,
    ::testing::Values(TLargeFileCase{"ExactlyTenMiBIsAddedWithoutAsking", 10485760, -1, false, -1},
                      TLargeFileCase{"OneByteMoreAsksAndLinks", 10485761, QDialog::Accepted, false, 0},
                      TLargeFileCase{"StillAttachAsChosen", 10485761, QDialog::Accepted, true, -1},
                      TLargeFileCase{"CancelSkipsTheFile", 10485761, QDialog::Rejected, true, -2}),
    [](const ::testing::TestParamInfo<TLargeFileCase> &AInfo) { return std::string(AInfo.param.Name); });

TEST_F(KwDBAttachmentsEditTest, AddAsksForFilesAndSkipsOnesThatCannotBeRead)
{
    const QString file = MakeFile(QStringLiteral("notes.txt"));
    const QString missing = Dir.filePath(QStringLiteral("missing.txt"));
    std::unique_ptr<TkwDBAttachmentsEdit> edit = NewEdit();
    TTestPresenter presenter([&](QDialog *ADialog) {
        auto *dialog = qobject_cast<TkwOpenDialog *>(ADialog);
        // The chooser allows several existing files to be picked in one go.
        EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFiles);
        dialog->selectFile(file);
        return int(QDialog::Accepted);
    });
    edit->Add();
    EXPECT_EQ(Captions(*edit).last(), QStringLiteral("notes.txt"));
    // notes.txt follows the record's three items at index 3 and is selected.
    EXPECT_EQ(edit->SelectedIndexes(), QList<int>{3});
    Data.Cancel();

    // A file that went away is skipped (nothing to wait for).
    TkwAttachmentListEx list;
    // missing.txt is skipped without a prompt, and the returned index 0 is that of notes.txt.
    EXPECT_EQ(TkwAttachmentFileChooser::AddFiles(list, {missing, file}), 0);
    EXPECT_EQ(list.GetCount(), 1);
}

// Every way of adding a file refuses a name the record's attachment text
// cannot keep (a line break in it, bytes that are not UTF-8) and says so,
// naming the file; the other files are added.
TEST_F(KwDBAttachmentsEditTest, NamesTheListCannotKeepAreRefusedWithAMessageNamingTheFile)
{
    const QString good = MakeFile(QStringLiteral("fine.txt"));
    const QString lineBreak = MakeFile(QStringLiteral("two\nlines.txt"));
    // The file is made with ::open on raw bytes, since Qt's file API takes a QString and could not
    // spell this name.
    const QByteArray latin1Bytes = QFile::encodeName(Dir.path()) + "/caf\xe9.txt";
    const int fd = ::open(latin1Bytes.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    ::close(fd);
    // Removed by its bytes: its decoded name no longer reaches it.
    const std::unique_ptr<const char, void (*)(const char *)> removeLatin1(latin1Bytes.constData(),
                                                                         [](const char *APath) { ::unlink(APath); });
    // The QString the dialog hands back for that file.
    const QString latin1 = QFile::decodeName(latin1Bytes);

    QStringList shown;
    QStringList chosen;
    TTestPresenter presenter([&](QDialog *ADialog) {
        if (auto *box = qobject_cast<QMessageBox *>(ADialog)) {
            shown << box->text();
            return int(QMessageBox::Ok);
        }
        if (auto *dialog = qobject_cast<TkwOpenDialog *>(ADialog)) {
            // Each name in chosen is put into the dialog before it is accepted.
            for (const QString &file : std::as_const(chosen))
                dialog->selectFile(file);
            return int(QDialog::Accepted);
        }
        return int(QDialog::Rejected);
    });
    // True only when exactly one message was shown and it names the file in quotes.
    const auto named = [&shown](const QString &AFile) {
        return shown.size() == 1 && shown.first().contains(QStringLiteral("'") + AFile + QStringLiteral("'"));
    };

    // The chooser's steps after the dialog.
    TkwAttachmentListEx list;
    // The name with a line break is refused; fine.txt is added and its index 0 returned.
    EXPECT_EQ(TkwAttachmentFileChooser::AddFiles(list, {lineBreak, good}), 0);
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_TRUE(named(lineBreak)) << shown.join(u'|').toStdString();

    // The control: files and links through the dialog, and one given file.
    std::unique_ptr<TkwDBAttachmentsEdit> edit = NewEdit();
    const QString before = FieldText();
    // Runs both dialog commands, Add and AddLink, on the unreadable name.
    for (const bool link : {false, true}) {
        shown.clear();
        chosen = {latin1};
        link ? edit->AddLink() : edit->Add();
        EXPECT_TRUE(named(latin1)) << shown.join(u'|').toStdString();
        EXPECT_EQ(FieldText(), before);
    }
    shown.clear();
    edit->Add(lineBreak);
    EXPECT_TRUE(named(lineBreak));
    shown.clear();
    edit->AddLink(latin1);
    EXPECT_TRUE(named(latin1));
    EXPECT_EQ(FieldText(), before);
    // Every refusal left the record's three items and its memo unchanged.
    EXPECT_EQ(edit->count(), 3);
    Data.Cancel();
}

} // namespace KwDBAttachmentsEditTestRows

#include "KwDBAttachmentsEditTest.moc"
