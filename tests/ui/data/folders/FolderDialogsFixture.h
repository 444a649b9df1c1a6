/*
 * Builds a test fixture over a records file in which the note type keeps only its default folder
 * and its folder display options are reset, and adds helpers for the folder tests. SetUp first
 * runs the base SetUp and then removes the note folders and their links through SQL. NewFolder
 * saves folders through the domain object, and TreeTexts turns any filled tree widget into
 * comparable text. FBoxes drives the dialogs the tests open.
 */
#pragma once

#include "tests/ui/data/RecordsFileFixture.h"

#include "platform/core/NullValues.h"
#include "records/users/FileOptions.h"
#include "records/types/Folder.h"
#include "records/users/GeneralFileOptions.h"

#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QTreeWidgetItemIterator>

// The note type's folders start with the default folder alone; the file's
// folder options at their defaults (sorted by name, hidden folders hidden).
class FolderRecordsFileTest : public RecordsFileTest
{
protected:
    void SetUp() override
    {
        RecordsFileTest::SetUp();
        // The note-to-folder links go before the folders, so no link is left naming a folder
        // removed on the next line.
        Exec(QStringLiteral("DELETE FROM T_InfoFolder WHERE C_InfoTypeID = %1").arg(NoteTypeID()));
        // Every note folder except the default one goes; the highest IDs are deleted first, so
        // folders created later, such as sub-folders made after their parent, go before the
        // folders they hang under.
        Exec(QStringLiteral("DELETE FROM T_Folder WHERE C_InfoTypeID = %1 AND C_ID <> %2 ORDER BY C_ID DESC")
                 .arg(NoteTypeID())
                 .arg(DefaultFolderID()));
        TGeneralFileOptions *options = TFileOptions::Sole()->GeneralFileOptionsObj();
        options->SetInfoFolderShowHidden(NoteClass(), false);
        options->SetInfoFolderSortKind(NoteClass(), ifskByName);
    }

    static int DefaultFolderID() { return TInfoTypeMgr::Sole()->GetDefaultFolderID(NoteTypeID()); }

    // Saves a folder of the note type and returns its new key; the default NullID parent makes it
    // a top-level folder, and AVisible false makes it a hidden one.
    static int NewFolder(const QString &AName, int AParentID = NullID, bool AVisible = true)
    {
        auto folder = TDomainObject::New<TFolder>();
        folder->SetInfoTypeID(NoteTypeID());
        folder->SetName(AName);
        folder->SetParentID(AParentID);
        folder->SetVisible(AVisible);
        folder->Save();
        return folder->GetKey();
    }

    // The node texts in tree order, sub-folders indented by two blanks.
    static QStringList TreeTexts(const QTreeWidget *ATree)
    {
        QStringList texts;
        // QTreeWidgetItemIterator needs a non-const tree, hence the cast; it visits items in
        // pre-order, so each parent comes just before its children.
        for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(ATree)); *it; ++it) {
            int depth = 0;
            // Depth is the number of ancestors: a child of a top-level item has depth 1 and gets
            // two leading blanks, as in "  Gamma".
            for (QTreeWidgetItem *p = (*it)->parent(); p; p = p->parent())
                ++depth;
            texts << QString(depth * 2, u' ') + (*it)->text(0);
        }
        return texts;
    }

    static QString DefaultFolderName() { return TInfoTypeMgr::Sole()->GetDefaultFolderName(NoteTypeID()); }

    // As the tests use it, Steps runs against each dialog shown, Messages collects message texts
    // and DialogCount counts the dialogs.
    TDialogScript FBoxes;
};
