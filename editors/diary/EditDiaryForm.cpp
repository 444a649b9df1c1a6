/*
 * The diary entry editor: a TEditDiaryFrame serves as the editor widget of the generic info
 * editor, and five diary actions are placed into the menus and main toolbar that the base form
 * already provides. FDiary follows the bound record: RefreshAllFieldsFrame sets it and passes it
 * to the frame, and ReleaseInfoObject clears both. The commands create an entry for today or for a
 * chosen date, open a date's entry or create one, move an entry to another day and run the spell
 * check. ApplyUserRights shows or hides the actions and makes the frame read-only, based on user
 * rights.
 */
#include "editors/diary/EditDiaryForm.h"

#include "editors/diary/EditDiaryFrame.h"
#include "foundation/dates/DateUtils.h"
#include "foundation/options/Options.h"
#include "platform/bars/BarAction.h"
#include "platform/bars/BarActionList.h"
#include "platform/core/DateTime.h"
#include "platform/core/NullValues.h"
#include "platform/graphics/Font.h"
#include "records/notes/Diary.h"
#include "records/notes/DiaryGateway.h"
#include "records/users/UserRights.h"
#include "ui/dates/InputDateForm.h"
#include "ui/richedit/KwDBRichViewEdit.h"

#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QToolBar>

namespace {

// The action behind AAfter in the widget's actions (nullptr: it is the last
// or not there).
QAction *ActionBehind(QWidget *AWidget, QAction *AAfter)
{
    const QList<QAction *> actions = AWidget->actions();
    const qsizetype at = actions.indexOf(AAfter);
    // For actions [a, b, c], AAfter b gives c. AAfter c, or an action that is not there, gives
    // nullptr, and Qt's insertAction and insertSeparator then append at the end.
    return at >= 0 && at + 1 < actions.size() ? actions[at + 1] : nullptr;
}

} // namespace

TEditDiaryForm::TEditDiaryForm(QWidget *AOwner)
    : TEditInfoBaseForm(AOwner)
{
    setObjectName(QStringLiteral("EditDiaryForm"));
    setWindowTitle(QStringLiteral("Diary"));
    fraEditDiary = new TEditDiaryFrame(this);
    fraEditDiary->setObjectName(QStringLiteral("fraEditDiary"));
    fraEditDiary->AfterConstruction();
    SetEditorWidget(fraEditDiary);
    // Menus and the toolbar are found by object name, so they must already exist. A menu or
    // toolbar that is not found is skipped.
    CreateDiaryActions();
    resize(640, 560);
}

TEditDiaryForm::~TEditDiaryForm() = default;

const TInfoObjectClass &TEditDiaryForm::InfoClass()
{
    return static_cast<const TInfoObjectClass &>(TDiary::ClassType());
}

void TEditDiaryForm::Register()
{
    RegisterEditInfoForm<TEditDiaryForm>();
}

void TEditDiaryForm::UnRegister()
{
    UnRegisterEditInfoForm(InfoClass());
}

void TEditDiaryForm::CreateDiaryActions()
{
    auto newAction = [this](const char *AName, const char *ACaption, void (TEditDiaryForm::*AHandler)()) {
        // Each action is owned by alMain() and is also added to the form, so its shortcut works
        // while the form is active. The handler is called through the member pointer.
        auto *action = new TBarAction(alMain(), QString::fromLatin1(AName));
        action->setText(QString::fromUtf8(ACaption));
        addAction(action);
        connect(action, &QAction::triggered, this, [this, AHandler] { (this->*AHandler)(); });
        return action;
    };
    TBarAction *fileNew = newAction("actFileNew", "New &Diary Entry", &TEditDiaryForm::actFileNewExecute);
    fileNew->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    TBarAction *fileNewBypast = newAction("actFileNewBypast", "New Diary Entry for a &Previous Day...",
                                          &TEditDiaryForm::actFileNewBypastExecute);
    TBarAction *gotoDate = newAction("actViewGotoDate", "Go to...", &TEditDiaryForm::actViewGotoDateExecute);
    TBarAction *moveTo =
        newAction("actEditChangeDateOfDiary", "&Move To...", &TEditDiaryForm::actEditChangeDateOfDiaryExecute);
    TBarAction *spellCheck =
        newAction("actToolsSpellCheck", "&Spell Check...", &TEditDiaryForm::actToolsSpellCheckExecute);
    spellCheck->setShortcut(QKeySequence(Qt::Key_F7));

    QMenuBar *bar = menuBar();
    // File: a group of its own after Save and New.
    if (auto *file = bar->findChild<QMenu *>(QStringLiteral("siFile"))) {
        // The separator and both New actions go in front of whatever follows Save and New. When
        // Save and New is last or absent, they are appended.
        QAction *before = ActionBehind(file, Act("actFileSaveAndNew"));
        file->insertSeparator(before);
        file->insertAction(before, fileNew);
        file->insertAction(before, fileNewBypast);
    }
    // Edit: last, in a group of its own.
    if (auto *edit = bar->findChild<QMenu *>(QStringLiteral("siEdit"))) {
        edit->addSeparator();
        edit->addAction(moveTo);
    }
    // View: after the record navigation, in a group of its own.
    if (auto *view = bar->findChild<QMenu *>(QStringLiteral("siView"))) {
        view->addSeparator();
        view->addAction(gotoDate);
    }
    // Tools: first.
    if (auto *tools = bar->findChild<QMenu *>(QStringLiteral("siTools"))) {
        QAction *first = tools->actions().isEmpty() ? nullptr : tools->actions().first();
        // Spell Check goes before the first existing item, with a separator between them. In an
        // empty menu it is appended with no separator.
        tools->insertAction(first, spellCheck);
        if (first)
            tools->insertSeparator(first);
    }
    // Toolbar: New after Save and Close, Move To after the record navigation.
    if (auto *toolBar = findChild<QToolBar *>(QStringLiteral("tbMain"))) {
        toolBar->insertAction(ActionBehind(toolBar, Act("actFileSaveAndClose")), fileNew);
        // Move To goes in front of the action after Last Record. When Last Record is last or
        // absent, it is appended.
        QAction *afterNavigation = ActionBehind(toolBar, Act("actViewLastRecord"));
        toolBar->insertAction(afterNavigation, moveTo);
    }
}

// --- binding ------------------------------------------------------------------------

QWidget *TEditDiaryForm::GetFirstFocusControl() const
{
    return fraEditDiary->edtContent;
}

QList<TkwDBRichViewEdit *> TEditDiaryForm::GetRichViewEdits() const
{
    return {fraEditDiary->edtContent};
}

void TEditDiaryForm::RefreshAllFieldsFrame()
{
    TEditInfoBaseForm::RefreshAllFieldsFrame();
    // FDiary is null when the bound object is not a TDiary. The frame and the rights checks then
    // see no record.
    FDiary = dynamic_cast<TDiary *>(InfoObject());
    fraEditDiary->SetDiary(FDiary);
}

void TEditDiaryForm::ReleaseInfoObject()
{
    TEditInfoBaseForm::ReleaseInfoObject();
    FDiary = nullptr;
    fraEditDiary->SetDiary(nullptr);
}

void TEditDiaryForm::CloseRichViewDialogs()
{
    TEditInfoBaseForm::CloseRichViewDialogs();
    fraEditDiary->CloseRichViewDialogs();
}

void TEditDiaryForm::ApplyDefaultCommentFont()
{
    TOptions *options = TOptions::Sole(false);
    // Without options, the editor keeps its current default font.
    if (!options)
        return;
    TFont font;
    options->GetDefaultDiaryFont(font);
    fraEditDiary->edtContent->SetDefaultFont(font.ToQFont(), font.ToQColor());
}

void TEditDiaryForm::ApplyUserRights()
{
    TEditInfoBaseForm::ApplyUserRights();
    const bool canEditData = TUserRights::CanEditData();
    const bool canEdit = FDiary && TUserRights::CanEditInfoObject(FDiary, false);
    // Save and New is always hidden. The two New actions follow the general data right. Move To,
    // Spell Check and editing in the frame need edit rights on the bound record, so with no record
    // the frame is read-only.
    Act("actFileSaveAndNew")->setVisible(false);
    Act("actFileNew")->setVisible(canEditData);
    Act("actFileNewBypast")->setVisible(canEditData);
    Act("actEditChangeDateOfDiary")->setVisible(canEdit);
    Act("actToolsSpellCheck")->setVisible(canEdit);
    fraEditDiary->SetReadOnly(!canEdit);
}

// --- commands -----------------------------------------------------------------------

void TEditDiaryForm::NewDiaryOfDate(int AFolderID, TDateTime ADate)
{
    // The date is kept in a member because the callback reads FNewDiaryDate only when it runs, not
    // when it is created.
    FNewDiaryDate = ADate;
    NewInfo(AFolderID, [this](TInfoObject *AInfoObject) {
        if (auto *diary = dynamic_cast<TDiary *>(AInfoObject)) {
            // The record keeps year and month in step with the date; set
            // them all the same, as a new entry's fields.
            diary->SetDate(FNewDiaryDate);
            int year = 0, month = 0, day = 0;
            TDateTimeConv::DecodeDate(FNewDiaryDate, year, month, day);
            diary->SetYear(year);
            diary->SetMonth(month);
        }
    });
}

void TEditDiaryForm::actFileNewExecute()
{
    if (!CanLeaveInfo())
        return;
    // No date is set here, so the new entry keeps whatever date NewInfo gives it.
    NewInfo(FolderID(), nullptr);
}

void TEditDiaryForm::actFileNewBypastExecute()
{
    if (!CanLeaveInfo())
        return;
    TDateTime date = 0;
    // The prompt starts at today. If the prompt is cancelled, no entry is created. CanLeaveInfo is
    // asked before the date here, but after the date in Go To.
    if (!TInputDateForm::Execute(TDateTimeConv::Date(), date, this))
        return;
    NewDiaryOfDate(FolderID(), date);
}

void TEditDiaryForm::actViewGotoDateExecute()
{
    TDateTime date = 0;
    if (!TInputDateForm::Execute(TDateTimeConv::Date(), date, this))
        return;
    if (!CanLeaveInfo())
        return;
    // When several entries share the date, the first ID returned is opened.
    const QList<int> ids = TDiaryGateway::GetDiaryIDsOfDate(date);
    if (ids.isEmpty()) {
        // The null folder: the diary's default folder.
        NewDiaryOfDate(NullID, date);
        return;
    }
    NavigateTo(ids.first());
}

void TEditDiaryForm::actEditChangeDateOfDiaryExecute()
{
    if (!FDiary || !TUserRights::CanEditInfoObject(FDiary, false))
        return;
    TDateTime date = 0;
    if (!TInputDateForm::Execute(FDiary->Date(), date, this))
        return;
    // SameDate compares days only, so choosing the current day changes nothing. The new date is
    // only set on the record in memory and is not saved here.
    if (TDateUtils::SameDate(date, FDiary->Date()))
        return;
    FDiary->SetDate(date);
}

void TEditDiaryForm::actToolsSpellCheckExecute()
{
    // The spell check runs only on a bound diary the user may edit, the same rule that decides
    // whether the action is visible.
    if (FDiary && TUserRights::CanEditInfoObject(FDiary, false))
        fraEditDiary->edtContent->SpellCheck();
}
