// A text file imported from the notes page opens a new note holding the
// file's text, modified so that closing the editor asks to save it; nothing
// is stored until then.
#include "tests/editors/otherlists/FileDialogAnswers.h"
#include "tests/editors/otherlists/OtherListsFileFixture.h"

#include "editors/EditInfoBaseForm.h"
#include "editors/EditInfoFormRegistry.h"
#include "records/notes/Note.h"
#include "shell/InfoClassOf.h"
#include "tests/support/TestText.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace NoteImportTest {

using OtherListsFixture::OtherListsFileTest;
using OtherListsFixture::TFileAnswers;

class NoteImportTest : public OtherListsFileTest
{
protected:
    void SetUp() override
    {
        OtherListsFileTest::SetUp();
        // Empties the note table so the count at the end reflects only what the import stored.
        Exec(QStringLiteral("DELETE FROM T_Note"));
    }
    void TearDown() override
    {
        // The import leaves a modified editor open; clearing the flag before closing keeps the
        // close from asking to save.
        for (TEditInfoBaseForm *editor : TEditInfoFormRegistry::Sole()->Forms()) {
            if (editor->InfoObject())
                editor->InfoObject()->SetModified(false);
            editor->close();
        }
        OtherListsFileTest::TearDown();
    }
};

TEST_F(NoteImportTest, ImportedFileOpensANewModifiedNote)
{
    QTemporaryDir folder;
    // Installed for the test's length; it answers the import's file dialog with the path below.
    TFileAnswers answers;
    answers.File = folder.filePath(QStringLiteral("shopping.txt"));
    QFile file(answers.File);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The check below only looks for the text, so the CRLF line ending does not matter.
    file.write("milk and apricots\r\n");
    file.close();

    TInfoViewBaseForm *page = ShowPage(*InfoClassOf<TNote>());
    ASSERT_TRUE(page);
    page->ImportFromFile();
    // The import must open exactly one editor.
    ASSERT_EQ(TEditInfoFormRegistry::Sole()->Forms().size(), 1);
    TEditInfoBaseForm *editor = TEditInfoFormRegistry::Sole()->Forms().first();
    auto *note = dynamic_cast<TNote *>(editor->InfoObject());
    ASSERT_TRUE(note);
    EXPECT_TRUE(note->ContentPlainText().contains(S("milk and apricots")));
    EXPECT_TRUE(note->GetModified());
    // Nothing reaches the table until the editor is saved.
    EXPECT_EQ(Scalar(S("SELECT COUNT(*) FROM T_Note")).toInt(), 0);
}

} // namespace NoteImportTest
