#pragma once

#include "datafile/schema/VxDataSchema.h"
#include "foundation/dialogs/DialogPresenter.h"
#include "persistence/connection/CurrConnection.h"
#include "persistence/schema/DataSchema.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/FieldType.h"
#include "records/core/InfoObjectLists.h"
#include "records/types/InfoTypeMgr.h"
#include "records/notes/Note.h"
#include "tests/records/RecordTypesTestFile.h"
#include "ui/KwUiLayer.h"

#include <QtCore/QTimer>

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtWidgets/QDialog>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include <functional>

// The message boxes and dialogs of one test: message boxes are answered at
// once (their texts kept), every other dialog runs its real modal loop while
// the test's steps act on it; a dialog the steps leave open is cancelled.
class TDialogScript : public IkwDialogPresenter
{
public:
    TDialogScript() { TkwDialogPresenter::Install(this); }
    ~TDialogScript() override { TkwDialogPresenter::Install(nullptr); }
    TDialogScript(const TDialogScript &) = delete;
    TDialogScript &operator=(const TDialogScript &) = delete;

    int Exec(QDialog *ADialog) override
    {
        if (auto *box = qobject_cast<QMessageBox *>(ADialog)) {
            Messages.append(box->text());
            Icons.append(box->icon());
            DefaultAnswers.append(box->defaultButton() ? box->standardButton(box->defaultButton())
                                                       : QMessageBox::NoButton);
            return BoxAnswer;
        }
        ++DialogCount;
        QTimer::singleShot(0, ADialog, [this, ADialog] {
            if (Steps)
                Steps(ADialog);
            if (ADialog->isVisible()) {
                LeftOpen = true;
                ADialog->done(QDialog::Rejected);
            }
        });
        return ADialog->exec();
    }

    std::function<void(QDialog *)> Steps;
    QMessageBox::StandardButton BoxAnswer = QMessageBox::Ok;
    QStringList Messages;
    QList<QMessageBox::Icon> Icons;
    QList<QMessageBox::StandardButton> DefaultAnswers;
    int DialogCount = 0;
    bool LeftOpen = false;
};

// One data file of the current format per test program, open as the sole
// file, with the window layer started. The note title is made a required
// field here, so that a record check can fail on it.
class RecordsFileTest : public RecordTypesFileTest
{
protected:
    static void SetUpTestSuite()
    {
        SetUpFile(QStringLiteral("uirecords"), QString());
        TkwUiLayer::Start();
        RequireNoteTitle();
    }
    static void TearDownTestSuite()
    {
        if (auto *schema = dynamic_cast<TVxDataSchema *>(TkwDataSchema::Sole(false)))
            schema->AppLanguageChanged();
        TkwUiLayer::Stop();
        RecordTypesFileTest::TearDownTestSuite();
    }

    static void RequireNoteTitle()
    {
        TkwDataSchema *schema = TkwDataSchema::Sole(true);
        TkwTableDef *note = schema->TableDefs().Find(QStringLiteral("V_Note"));
        if (!note)
            note = schema->AddTableDef(QStringLiteral("V_Note"));
        note->AddFieldDef(QStringLiteral("C_Title"), QStringLiteral("Title"), TFieldType::ftString, true, 0);
    }

    static TkwConnectionBase *Conn() { return GetCurrConnection(); }

    // What another program does: straight in the tables.
    static void Exec(const QString &ASQL)
    {
        TkwConnectionBase *conn = Conn();
        conn->BeginTrans();
        try {
            conn->ExecuteNonQuery(ASQL);
            conn->CommitTrans();
        } catch (...) {
            conn->RollbackTrans();
            throw;
        }
    }

    static QVariant Scalar(const QString &ASQL)
    {
        const IDataSetSourcePtr rows = Conn()->ExecuteQuery(ASQL, dstReader);
        return rows->Eof() ? QVariant() : rows->Fields().Field(0)->Value();
    }

    static int NoteTypeID() { return NoteClass().InfoTypeID(); }
    static const TInfoObjectClass &NoteClass()
    {
        return static_cast<const TInfoObjectClass &>(TNote::ClassType());
    }

    // A new note saved through its mapper; its key.
    static int NewNote(const QString &ATitle, const QList<int> &AFolderIDs = {})
    {
        auto note = TDomainObject::New<TNote>();
        note->SetTitle(ATitle);
        if (!AFolderIDs.isEmpty()) {
            note->Folders().Clear();
            note->Folders().Add(AFolderIDs);
        }
        note->Save();
        return note->GetKey();
    }

    static void RenameNote(int AKey, const QString &ATitle)
    {
        auto note = TDomainObject::New<TNote>(AKey);
        note->SetTitle(ATitle);
        note->Save();
    }

    // The titles of the rows a data set shows, in order.
    static QStringList Titles(TDataSet *ADataSet, const QString &AField = QStringLiteral("C_Title"))
    {
        QStringList titles;
        const int index = ADataSet->FieldByName(AField)->Index();
        for (int i = 0; i < ADataSet->RecordCount(); ++i)
            titles.append(ADataSet->RowText(i, index));
        return titles;
    }

    // Every note removed, so that each test starts with none.
    void SetUp() override { Exec(QStringLiteral("DELETE FROM T_Note")); }
};
