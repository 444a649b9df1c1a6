/*
 * Supplies a minimal note editor, a scripted answerer for the program's dialogs, a fixed-key
 * record navigator and a gtest fixture for driving record editors on a data file. The fixture
 * registers the note editor once per suite, resets confirmations and the navigator override before
 * each test, and after each test closes every editor and flushes deferred deletes before the base
 * fixture tears the file down. Tests open editors through OpenNew or OpenEdit, change them with
 * TypeTitle, answer dialogs from a TMessageScript queue, and check results by querying the file
 * through Scalar.
 */
#pragma once

#include "editors/EditInfoAssociatedInfosFrame.h"
#include "editors/EditInfoBaseForm.h"
#include "editors/EditInfoFormRegistry.h"
#include "editors/KwDBEdit.h"
#include "foundation/options/Options.h"
#include "records/notes/Note.h"
#include "shell/infoview/InfoRecordNavigator.h"
#include "tests/ui/data/RecordsFileFixture.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <deque>

// The smallest record editor: a note's title in one line.
class TTestNoteEditForm : public TEditInfoBaseForm
{
public:
    // Builds one page holding the title edit, bound to C_Title through the editor's dsInfo(), a
    // label whose buddy gives the "&Title" mnemonic, and an associated-infos frame; the page
    // becomes the editor's content through SetEditorWidget.
    explicit TTestNoteEditForm(QWidget *AOwner)
        : TEditInfoBaseForm(AOwner)
    {
        auto *page = new QWidget(this);
        auto *layout = new QVBoxLayout(page);
        edtTitle = new TkwDBEdit(page);
        edtTitle->setObjectName(QStringLiteral("edtTitle"));
        edtTitle->SetDataField(QStringLiteral("C_Title"));
        edtTitle->SetDataSource(dsInfo());
        auto *label = new QLabel(QStringLiteral("&Title:"), page);
        label->setBuddy(edtTitle);
        layout->addWidget(label);
        layout->addWidget(edtTitle);
        layout->addStretch();
        fraContactsCategories = new TEditInfoAssociatedInfosFrame(page);
        layout->addWidget(fraContactsCategories);
        SetEditorWidget(page);
    }

    static const TInfoObjectClass &InfoClass() { return static_cast<const TInfoObjectClass &>(TNote::ClassType()); }
    const TInfoObjectClass &GetInfoClass() const override { return InfoClass(); }
    QWidget *GetFirstFocusControl() const override { return edtTitle; }

    // Types a title as the user does (the edit posts it when left).
    void TypeTitle(const QString &ATitle)
    {
        // Marks the text as modified and then has the data link update the record, as leaving the
        // edit would, so the change reaches the dataset without moving focus.
        edtTitle->setText(ATitle);
        edtTitle->setModified(true);
        edtTitle->GetDataLink()->UpdateRecord();
    }

    TkwDBEdit *edtTitle = nullptr;
    TEditInfoAssociatedInfosFrame *fraContactsCategories = nullptr;
};

// Answers the program's message forms from a queue ("Yes", "No", "Cancel",
// "OK"; a leading "+" ticks "Don't show this dialog again" first) and keeps
// their texts; an empty queue answers "Cancel".
class TMessageScript : public IkwDialogPresenter
{
public:
    // Installs itself as the dialog presenter for its whole lifetime; the destructor installs
    // nullptr again.
    TMessageScript() { TkwDialogPresenter::Install(this); }
    ~TMessageScript() override { TkwDialogPresenter::Install(nullptr); }
    TMessageScript(const TMessageScript &) = delete;
    TMessageScript &operator=(const TMessageScript &) = delete;

    // Message boxes go to AnswerBox; any other dialog has the text of its "Message" label
    // recorded, takes the next answer and records its buttons' object names.
    int Exec(QDialog *ADialog) override
    {
        if (auto *box = qobject_cast<QMessageBox *>(ADialog))
            return AnswerBox(box);
        if (auto *label = ADialog->findChild<QLabel *>(QStringLiteral("Message")))
            Messages.append(label->text());
        QString answer = QStringLiteral("Cancel");
        if (!Answers.empty()) {
            answer = Answers.front();
            Answers.pop_front();
        }
        Buttons.append(QStringList());
        for (QPushButton *button : ADialog->findChildren<QPushButton *>())
            Buttons.last().append(button->objectName());
        // The click is queued because exec() blocks; the zero timer fires inside the dialog's own
        // loop. For "+No", the "DontShowAgain" box is ticked and the button named "No" is clicked;
        // a name with no matching button rejects the dialog.
        QTimer::singleShot(0, ADialog, [ADialog, answer] {
            QString name = answer;
            if (name.startsWith(QLatin1Char('+'))) {
                name.remove(0, 1);
                if (auto *box = ADialog->findChild<QCheckBox *>(QStringLiteral("DontShowAgain")))
                    box->setChecked(true);
            }
            if (auto *button = ADialog->findChild<QPushButton *>(name))
                button->click();
            else
                ADialog->reject();
        });
        return ADialog->exec();
    }

    // Each shown dialog consumes one answer from the front.
    std::deque<QString> Answers;
    // A plain message box: its standard button of the answer's name.
    int AnswerBox(QMessageBox *ABox)
    {
        Messages.append(ABox->text());
        QString answer = QStringLiteral("Cancel");
        if (!Answers.empty()) {
            answer = Answers.front();
            Answers.pop_front();
        }
        QStringList names;
        for (QAbstractButton *button : ABox->buttons())
            names.append(button->text());
        Buttons.append(names);
        // Only "Yes", "No" and "OK" select their standard buttons; any other answer, including
        // "+Yes", maps to Cancel.
        const QMessageBox::StandardButton standard = answer == QLatin1String("Yes")  ? QMessageBox::Yes
                                                     : answer == QLatin1String("No") ? QMessageBox::No
                                                     : answer == QLatin1String("OK") ? QMessageBox::Ok
                                                                                     : QMessageBox::Cancel;
        // If the box lacks the chosen standard button, it is rejected instead.
        QTimer::singleShot(0, ABox, [ABox, standard] {
            if (QAbstractButton *button = ABox->button(standard))
                button->click();
            else
                ABox->reject();
        });
        return ABox->exec();
    }
    QStringList Messages;
    // One entry per dialog, in order: object names for custom dialogs, button texts for message
    // boxes.
    QList<QStringList> Buttons;
};

// A record list of fixed keys, standing in for the main window's current page.
class TTestRecordNavigator : public IInfoRecordNavigator
{
public:
    int GetInfoTypeID() override { return InfoTypeID; }
    // With Keys {5, 7, 9}: true for 7, false for 5; a key not in the list also gives true.
    bool CanGoToFirstRecord(int AKey) override { return !Keys.isEmpty() && Keys.first() != AKey; }
    // indexOf gives -1 for an unknown key, so this is false for it and for the first key.
    bool CanGoToPriorRecord(int AKey) override { return Keys.indexOf(AKey) > 0; }
    bool CanGoToNextRecord(int AKey) override
    {
        const int index = Keys.indexOf(AKey);
        // With Keys {5, 7, 9}, 9 has index 2, which is not below 2, so false.
        return index >= 0 && index < Keys.size() - 1;
    }
    bool CanGoToLastRecord(int AKey) override { return !Keys.isEmpty() && Keys.last() != AKey; }
    int GoToFirstRecord() override { return Keys.isEmpty() ? NullID : Keys.first(); }
    int GoToPriorRecord(int AKey) override
    {
        const int index = Keys.indexOf(AKey);
        // The first key and unknown keys both yield NullID.
        return index > 0 ? Keys[index - 1] : NullID;
    }
    int GoToNextRecord(int AKey) override
    {
        const int index = Keys.indexOf(AKey);
        return index >= 0 && index < Keys.size() - 1 ? Keys[index + 1] : NullID;
    }
    int GoToLastRecord() override { return Keys.isEmpty() ? NullID : Keys.last(); }
    void AddInfoRecordOnChangedListener(const TInfoRecordOnChangedEvent &AListener) override
    {
        Listeners.append(AListener);
    }
    void RemoveInfoRecordOnChangedListener(const TInfoRecordOnChangedEvent &AListener) override
    {
        // Only the first listener whose Method matches is removed.
        for (int i = 0; i < Listeners.size(); ++i)
            if (Listeners[i].Method() == AListener.Method()) {
                Listeners.removeAt(i);
                return;
            }
    }

    int InfoTypeID = NullID;
    QList<int> Keys;
    QList<TInfoRecordOnChangedEvent> Listeners;
};

// The data file with the note editor registered; every test starts without
// editors and with every confirmation switched on.
class EditorsFileTest : public RecordsFileTest
{
protected:
    static void SetUpTestSuite()
    {
        RecordsFileTest::SetUpTestSuite();
        // Registered after the base suite setup, and unregistered before the registry is freed at
        // suite teardown.
        TEditInfoBaseForm::RegisterEditInfoForm<TTestNoteEditForm>();
    }
    static void TearDownTestSuite()
    {
        TEditInfoBaseForm::UnRegisterEditInfoForm(TTestNoteEditForm::InfoClass());
        TEditInfoFormRegistry::FreeSole();
        RecordsFileTest::TearDownTestSuite();
    }

    void SetUp() override
    {
        RecordsFileTest::SetUp();
        // Confirmations turned off by a previous test's "+" answers are switched back on here.
        TOptions::Sole()->RecoverAllActionConfirmation();
        TEditInfoBaseForm::SetRecordNavigatorOverride(nullptr, true);
    }
    void TearDown() override
    {
        // Editors close without asking, and their deferred deletes run here so that no form
        // outlives the data file closed by the base teardown.
        TEditInfoFormRegistry::Sole()->CloseAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TEditInfoBaseForm::SetRecordNavigatorOverride(nullptr, false);
        RecordsFileTest::TearDown();
    }

    static TTestNoteEditForm *OpenNew(int AFolderID = NullID, const TInitNewInfoObjectProc &AInit = nullptr)
    {
        return static_cast<TTestNoteEditForm *>(
            TEditInfoBaseForm::ExecuteForNew(nullptr, TTestNoteEditForm::InfoClass(), AFolderID, AInit));
    }
    static TTestNoteEditForm *OpenEdit(int AKey, const QVariant &AExtData = QVariant())
    {
        return static_cast<TTestNoteEditForm *>(
            TEditInfoBaseForm::ExecuteForEdit(nullptr, TTestNoteEditForm::InfoClass(), AKey, NullID, AExtData));
    }
    static QString StoredTitle(int AKey)
    {
        return Scalar(QStringLiteral("SELECT C_Title FROM T_Note WHERE C_ID = %1").arg(AKey)).toString();
    }
    // Notes not in the recycle bin.
    static int NoteCount()
    {
        // COALESCE counts a null deleted flag as not deleted.
        return Scalar(QStringLiteral("SELECT COUNT(*) FROM T_Note WHERE COALESCE(C_DeletedFlag, 0) = 0")).toInt();
    }
    static int Editors() { return TEditInfoFormRegistry::Sole()->Forms().size(); }
    // The pool is counted per concrete editor class, using typeid.
    static int Pooled() { return TEditInfoFormRegistry::Sole()->GetFormCountInPool(typeid(TTestNoteEditForm)); }
    // Lets deferred deletes and queued steps run.
    static void Settle()
    {
        // processEvents runs queued timers and steps, but deferred deletes need the explicit
        // sendPostedEvents that follows.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};
