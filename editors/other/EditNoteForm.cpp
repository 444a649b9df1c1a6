/*
 * Builds the note editor directly on TEditInfoBaseForm rather than on the tabbed base of the other
 * editors. It is one panel with a title row, the rich-text content bound to C_Content and the
 * associated-infos frame. A spell-check action is added to the form and, when the Tools menu
 * exists, to the top of that menu. User rights gate both the action and the content:
 * ApplyUserRights hides the action and makes the content read-only, and the action's handler
 * checks the rights again before it runs.
 */
#include "editors/other/EditNoteForm.h"

#include "editors/EditInfoAssociatedInfosFrame.h"
#include "editors/KwDBEdit.h"
#include "foundation/options/Options.h"
#include "platform/bars/BarAction.h"
#include "platform/bars/BarActionList.h"
#include "platform/graphics/Font.h"
#include "records/notes/Note.h"
#include "records/users/UserRights.h"
#include "ui/richedit/KwDBRichViewEdit.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QVBoxLayout>

TEditNoteForm::TEditNoteForm(QWidget *AOwner)
    : TEditInfoBaseForm(AOwner)
{
    setObjectName(QStringLiteral("EditNoteForm"));
    setWindowTitle(QStringLiteral("Note"));
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnlMain"));
    auto *layout = new QVBoxLayout(panel);
    auto *titleRow = new QHBoxLayout();
    lblTitle = new QLabel(QStringLiteral("T&itle:"), panel);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    edtTitle = new TkwDBEdit(panel);
    edtTitle->setObjectName(QStringLiteral("edtTitle"));
    edtTitle->SetDataField(QStringLiteral("C_Title"));
    edtTitle->SetDataSource(dsInfo());
    lblTitle->setBuddy(edtTitle);
    titleRow->addWidget(lblTitle);
    titleRow->addWidget(edtTitle, 1);
    layout->addLayout(titleRow);
    edtContent = new TkwDBRichViewEdit(panel);
    edtContent->setObjectName(QStringLiteral("edtContent"));
    edtContent->SetDataField(QStringLiteral("C_Content"));
    edtContent->SetDataSource(dsInfo());
    // Stretch 1 gives the content all the height that the title row and the frame leave.
    layout->addWidget(edtContent, 1);
    fraContactsCategories = new TEditInfoAssociatedInfosFrame(panel);
    fraContactsCategories->setObjectName(QStringLiteral("fraContactsCategories"));
    layout->addWidget(fraContactsCategories);
    SetEditorWidget(panel);

    auto *spellCheck = new TBarAction(alMain(), QStringLiteral("actToolsSpellCheck"));
    spellCheck->setText(QStringLiteral("&Spell Check..."));
    spellCheck->setShortcut(QKeySequence(Qt::Key_F7));
    // The action is added to the form itself, so F7 works even when there is no Tools menu to hold
    // it.
    addAction(spellCheck);
    connect(spellCheck, &QAction::triggered, this, [this] { actToolsSpellCheckExecute(); });
    // The menu is looked up by object name; when it is missing, the action stays off the menu but
    // keeps its shortcut.
    if (auto *tools = menuBar()->findChild<QMenu *>(QStringLiteral("siTools"))) {
        // Spell check goes to the top of Tools, with a separator before the old first item. In an
        // empty menu, inserting before nullptr appends the action and no separator is added.
        QAction *first = tools->actions().isEmpty() ? nullptr : tools->actions().first();
        tools->insertAction(first, spellCheck);
        if (first)
            tools->insertSeparator(first);
    }
    resize(620, 560);
}

TEditNoteForm::~TEditNoteForm() = default;

const TInfoObjectClass &TEditNoteForm::InfoClass()
{
    return static_cast<const TInfoObjectClass &>(TNote::ClassType());
}

void TEditNoteForm::Register()
{
    RegisterEditInfoForm<TEditNoteForm>();
}

void TEditNoteForm::UnRegister()
{
    UnRegisterEditInfoForm(InfoClass());
}

QWidget *TEditNoteForm::GetFirstFocusControl() const
{
    // The cast gives null when no record is shown or the record is not a TNote, and focus then
    // falls to the title. A title of "  " trims to empty, so it also goes to the title.
    auto *note = dynamic_cast<TNote *>(InfoObject());
    if (note && !note->Title().trimmed().isEmpty())
        return edtContent;
    return edtTitle;
}

void TEditNoteForm::CloseRichViewDialogs()
{
    // The content editor is created in this form, so its dialogs are closed here after the base's.
    TEditInfoBaseForm::CloseRichViewDialogs();
    edtContent->CloseDialogs();
}

void TEditNoteForm::ApplyDefaultCommentFont()
{
    TOptions *options = TOptions::Sole(false);
    // With no options object, the content keeps its current default font.
    if (!options)
        return;
    TFont font;
    options->GetDefaultNoteFont(font);
    edtContent->SetDefaultFont(font.ToQFont(), font.ToQColor());
}

void TEditNoteForm::ApplyDefaultParaAttributes()
{
    TEditInfoBaseForm::ApplyDefaultParaAttributes();
    edtContent->SetDefaultParaAttributes();
}

bool TEditNoteForm::CanEditNote() const
{
    // With no record shown, nothing can be edited.
    return InfoObject() && TUserRights::CanEditInfoObject(InfoObject(), false);
}

void TEditNoteForm::ApplyUserRights()
{
    TEditInfoBaseForm::ApplyUserRights();
    const bool canEdit = CanEditNote();
    // Act finds the action by the name given in the constructor, so the two names must stay equal.
    Act("actToolsSpellCheck")->setVisible(canEdit);
    edtContent->SetReadOnly(!canEdit);
}

void TEditNoteForm::actToolsSpellCheckExecute()
{
    // The rights are checked again here rather than left to the action's visibility alone.
    if (CanEditNote())
        edtContent->SpellCheck();
}
