/*
 * Builds and drives the sticky-note editor. Content, attachments and "Show on desktop" are bound
 * to record fields through dsInfo(), so the base form loads and saves them. Autosize, always on
 * top, gradient, transparency, font and back colour are copied by hand between the note's settings
 * and plain controls. DoAfterInfoObjectRefreshed fills those controls from the note while
 * FShowingSettings is set, and PostEditorValues writes them back for an editable note before the
 * base form posts. FAutoSizeModified tracks user toggles of Autosize: IsOwnDataModified reports it
 * and DoAfterSaveData clears it.
 */
#include "editors/other/EditStickyNoteForm.h"

#include "editors/EditInfoAssociatedInfosFrame.h"
#include "editors/KwDBCheckBox.h"
#include "editors/KwDBMemo.h"
#include "editors/stickynotes/DesktopWindowSystem.h"
#include "platform/bars/BarAction.h"
#include "platform/bars/BarActionList.h"
#include "platform/core/StringList.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "records/notes/StickyNote.h"
#include "records/notes/StickyNoteSettings.h"
#include "records/notes/StickyNoteUtils.h"
#include "records/users/UserRights.h"
#include "ui/richedit/KwAddictSpell.h"
#include "ui/attachments/KwDBAttachmentsEdit.h"
#include "ui/dialogs/KwFontDialog.h"
#include "ui/colorpicker/KwColorPicker.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidgetAction>

namespace {

// The action behind AAfter among the widget's actions (nullptr: it is the
// last or not there).
QAction *StickyNoteActionBehind(QWidget *AWidget, QAction *AAfter)
{
    const QList<QAction *> actions = AWidget->actions();
    const qsizetype at = actions.indexOf(AAfter);
    // indexOf gives -1 for an absent action, which at >= 0 rules out, and at + 1 < size rules out
    // the last one. Example: with actions [A, sep, B], AAfter = A gives sep, and AAfter = B gives
    // nullptr.
    return at >= 0 && at + 1 < actions.size() ? actions[at + 1] : nullptr;
}

} // namespace

TEditStickyNoteForm::TEditStickyNoteForm(QWidget *AOwner)
    : TEditInfoBaseForm(AOwner)
{
    setObjectName(QStringLiteral("EditStickyNoteForm"));
    setWindowTitle(QStringLiteral("Desktop Note"));
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnlMain"));
    auto *layout = new QVBoxLayout(panel);

    auto *contentRow = new QHBoxLayout();
    mmContent = new TkwDBMemo(panel);
    mmContent->setObjectName(QStringLiteral("mmContent"));
    // Bound to C_Content, so the base form's data source loads and saves the text without code in
    // this form.
    mmContent->SetDataField(QStringLiteral("C_Content"));
    mmContent->SetDataSource(dsInfo());
    mmContent->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    aeAttachments = new TkwDBAttachmentsEdit(panel);
    aeAttachments->setObjectName(QStringLiteral("aeAttachments"));
    aeAttachments->SetDataField(QStringLiteral("C_Attachments"));
    aeAttachments->SetDataSource(dsInfo());
    // Stretch factor 1 gives the memo all spare width; the attachments editor keeps its own size.
    contentRow->addWidget(mmContent, 1);
    contentRow->addWidget(aeAttachments);
    layout->addLayout(contentRow, 1);

    auto *settings = new QHBoxLayout();
    cbShowOnDesktop = new TkwDBCheckBox(QStringLiteral("S&how on desktop"), panel);
    cbShowOnDesktop->setObjectName(QStringLiteral("cbShowOnDesktop"));
    cbShowOnDesktop->SetDataField(QStringLiteral("C_ShowOnDesktop"));
    cbShowOnDesktop->SetDataSource(dsInfo());
    // Autosize, always on top and gradient are plain check boxes with no data binding:
    // DoAfterInfoObjectRefreshed sets them and PostEditorValues reads them back.
    cbAutoSize = new QCheckBox(QStringLiteral("&Autosize"), panel);
    cbAutoSize->setObjectName(QStringLiteral("cbAutoSize"));
    cbAlwaysOnTop = new QCheckBox(QStringLiteral("Always &on top"), panel);
    cbAlwaysOnTop->setObjectName(QStringLiteral("cbAlwaysOnTop"));
    cbUseGradientBackground = new QCheckBox(QStringLiteral("&Use gradient background"), panel);
    cbUseGradientBackground->setObjectName(QStringLiteral("cbUseGradientBackground"));
    for (QWidget *box : {static_cast<QWidget *>(cbShowOnDesktop), static_cast<QWidget *>(cbAutoSize),
                         static_cast<QWidget *>(cbAlwaysOnTop), static_cast<QWidget *>(cbUseGradientBackground)})
        settings->addWidget(box);
    settings->addStretch(1);
    lblTransparency = new QLabel(QStringLiteral("T&ransparency:"), panel);
    lblTransparency->setObjectName(QStringLiteral("lblTransparency"));
    cbTransparency = new QComboBox(panel);
    cbTransparency->setObjectName(QStringLiteral("cbTransparency"));
    // As wide as its longest item in the language shown.
    cbTransparency->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Makes the label's "&r" mnemonic move focus to the combo.
    lblTransparency->setBuddy(cbTransparency);
    settings->addWidget(lblTransparency);
    settings->addWidget(cbTransparency);
    layout->addLayout(settings);

    fraContactsCategories = new TEditInfoAssociatedInfosFrame(panel);
    fraContactsCategories->setObjectName(QStringLiteral("fraContactsCategories"));
    layout->addWidget(fraContactsCategories);
    SetEditorWidget(panel);

    // DoAfterInfoObjectRefreshed calls setChecked with FShowingSettings true, so only a toggle by
    // the user marks Autosize as modified.
    connect(cbAutoSize, &QCheckBox::toggled, this, [this] {
        if (!FShowingSettings)
            FAutoSizeModified = true;
    });
    // The actions are attached to menus and a toolbar found by name; any that is not found is
    // skipped.
    CreateStickyNoteActions();
    resize(800, 460);
}

TEditStickyNoteForm::~TEditStickyNoteForm()
{
    // A check of the content must not outlive it.
    if (TkwAddictSpell *spell = TkwAddictSpell::Sole(false); spell && spell->GetCheckingControl() == mmContent)
        spell->CancelCheck();
}

const TInfoObjectClass &TEditStickyNoteForm::InfoClass()
{
    return static_cast<const TInfoObjectClass &>(TStickyNote::ClassType());
}

void TEditStickyNoteForm::Register()
{
    RegisterEditInfoForm<TEditStickyNoteForm>();
}

void TEditStickyNoteForm::UnRegister()
{
    UnRegisterEditInfoForm(InfoClass());
}

TStickyNote *TEditStickyNoteForm::StickyNote() const
{
    // nullptr when no record is loaded or it is not a sticky note; every caller below returns
    // early on that.
    return dynamic_cast<TStickyNote *>(InfoObject());
}

void TEditStickyNoteForm::CreateStickyNoteActions()
{
    // Each action is created in alMain() under the given name and added to the form so its
    // shortcut works in this window. The member-function pointer is captured and called on this
    // form when the action triggers.
    auto newAction = [this](const char *AName, const QString &ACaption, void (TEditStickyNoteForm::*AHandler)()) {
        auto *action = new TBarAction(alMain(), QString::fromLatin1(AName));
        action->setText(ACaption);
        addAction(action);
        connect(action, &QAction::triggered, this, [this, AHandler] { (this->*AHandler)(); });
        return action;
    };
    TBarAction *font = newAction("actActionFont", QStringLiteral("F&ont..."), &TEditStickyNoteForm::actActionFontExecute);
    TBarAction *spellCheck =
        newAction("actToolsSpellCheck", QStringLiteral("&Spell Check..."), &TEditStickyNoteForm::actToolsSpellCheckExecute);
    spellCheck->setShortcut(QKeySequence(Qt::Key_F7));

    siBackColor = new QMenu(QStringLiteral("&Back Color"), this);
    siBackColor->setObjectName(QStringLiteral("siBackColor"));
    siBackColor->menuAction()->setObjectName(QStringLiteral("siBackColorItem"));
    // The colour picker sits inside the Back Color menu as a widget action. setDefaultWidget gives
    // the action ownership of the parentless picker.
    ciBackColor = new QWidgetAction(siBackColor);
    ciBackColor->setObjectName(QStringLiteral("ciBackColor"));
    FColorPicker = new TkwColorPicker;
    FColorPicker->setObjectName(QStringLiteral("ColorPicker"));
    ciBackColor->setDefaultWidget(FColorPicker);
    siBackColor->addAction(ciBackColor);
    // A pick runs ColorPickerChange, which closes the menu and stores the colour in the note.
    connect(FColorPicker, &TkwColorPicker::Changed, this, [this] { ColorPickerChange(); });

    // Edit: font and back colour in a group of their own at the end.
    if (auto *edit = menuBar()->findChild<QMenu *>(QStringLiteral("siEdit"))) {
        edit->addSeparator();
        edit->addAction(font);
        edit->addMenu(siBackColor);
    }
    // Tools: first.
    if (auto *tools = menuBar()->findChild<QMenu *>(QStringLiteral("siTools"))) {
        // With an empty Tools menu, insertAction(nullptr, ...) appends Spell Check and no
        // separator is added. Otherwise Spell Check goes before the old first item with a
        // separator between them.
        QAction *first = tools->actions().isEmpty() ? nullptr : tools->actions().first();
        tools->insertAction(first, spellCheck);
        if (first)
            tools->insertSeparator(first);
    }
    // Toolbar: font and back colour in a group of their own after Add Attachment.
    if (auto *toolBar = findChild<QToolBar *>(QStringLiteral("tbMain"))) {
        // The action after Add Attachment is taken as its separator, and the group goes before the
        // action after that. If either lookup finds nothing, before is nullptr and the group with
        // its separator is appended at the end.
        QAction *separator = StickyNoteActionBehind(toolBar, Act("actEditAttachFile"));
        QAction *before = separator ? StickyNoteActionBehind(toolBar, separator) : nullptr;
        toolBar->insertAction(before, font);
        toolBar->insertAction(before, siBackColor->menuAction());
        toolBar->insertSeparator(before);
        // InstantPopup opens the colour menu on a click of the button itself.
        if (auto *button = qobject_cast<QToolButton *>(toolBar->widgetForAction(siBackColor->menuAction())))
            button->setPopupMode(QToolButton::InstantPopup);
    }
}

// --- binding ------------------------------------------------------------------------

QWidget *TEditStickyNoteForm::GetFirstFocusControl() const
{
    return mmContent;
}

void TEditStickyNoteForm::RefreshAllFieldsFrame()
{
    TEditInfoBaseForm::RefreshAllFieldsFrame();
    // The hand-copied settings are re-applied after the base form has refreshed the bound fields.
    DoAfterInfoObjectRefreshed();
}

void TEditStickyNoteForm::ConfigActions()
{
    TEditInfoBaseForm::ConfigActions();
    FillTransparencyList();
    // Filled first, so the drop-down shows every choice without scrolling.
    cbTransparency->setMaxVisibleItems(cbTransparency->count());
    // What the desktop cannot do is not offered; the stored values stay.
    const bool transparency = TDesktopWindowSystem::OffersTransparency();
    lblTransparency->setVisible(transparency);
    cbTransparency->setVisible(transparency);
    cbAlwaysOnTop->setVisible(TDesktopWindowSystem::OffersStayOnTop());
}

void TEditStickyNoteForm::RefreshCaptionAndActions()
{
    TEditInfoBaseForm::RefreshCaptionAndActions();
    FillTransparencyList();
}

void TEditStickyNoteForm::FillTransparencyList()
{
    // The index is saved before clear() and restored after the refill; a saved -1, or one past the
    // new count, leaves nothing selected. The blocker stops clear() and the refill from emitting
    // index-change signals, and updates stay off so the combo repaints once. Example: index 3 with
    // ten items refilled in a new language selects 3 again.
    const int index = cbTransparency->currentIndex();
    const QSignalBlocker blocker(cbTransparency);
    cbTransparency->setUpdatesEnabled(false);
    TStringList captions;
    TStickyNoteUtils::FillFormTransparencyList(captions);
    cbTransparency->clear();
    for (int i = 0; i < captions.Count(); ++i)
        cbTransparency->addItem(captions.Get(i), TStickyNoteUtils::GetFormTransparency(captions, i));
    cbTransparency->setCurrentIndex(index < cbTransparency->count() ? index : -1);
    cbTransparency->setUpdatesEnabled(true);
}

void TEditStickyNoteForm::ShowBackColor()
{
    TStickyNote *note = StickyNote();
    if (!note)
        return;
    TFont font;
    note->FontAssignTo(font);
    // Back colour from the note's settings and text colour from its font are both set through the
    // memo's palette.
    QPalette palette = mmContent->palette();
    palette.setColor(QPalette::Base, TColorText::ToQColor(note->SettingsObj()->BackColor()));
    palette.setColor(QPalette::Text, font.ToQColor());
    mmContent->setPalette(palette);
}

void TEditStickyNoteForm::DoAfterInfoObjectRefreshed()
{
    TStickyNote *note = StickyNote();
    if (!note)
        return;
    // Set so that the setChecked on cbAutoSize below does not count as a user change.
    FShowingSettings = true;
    TStickyNoteSettings *settings = note->SettingsObj();
    FColorPicker->SetSelectedColor(settings->BackColor());
    TFont font;
    note->FontAssignTo(font);
    mmContent->setFont(font.ToQFont());
    ShowBackColor();
    cbAutoSize->setChecked(note->AutoSize());
    // Cleared after setChecked, so a freshly shown record starts unmodified.
    FAutoSizeModified = false;
    cbAlwaysOnTop->setChecked(settings->AlwaysOnTop());
    cbUseGradientBackground->setChecked(settings->FormUseGradientBackground());
    // findData returns -1 when the stored value matches no item. Nothing is selected then, and
    // PostEditorValues leaves the stored value as it is.
    cbTransparency->setCurrentIndex(cbTransparency->findData(settings->FormTransparency()));
    FShowingSettings = false;
}

void TEditStickyNoteForm::PostEditorValues()
{
    // Settings are copied only for a loaded note the user may edit; the base post runs in every
    // case.
    if (TStickyNote *note = StickyNote(); note && CanEditNote()) {
        // Ticked: sized to the content; cleared: the window's size stays
        // until the window is resized.
        if (FAutoSizeModified && cbAutoSize->isChecked())
            note->SetAutoSize(true);
        TStickyNoteSettings *settings = note->SettingsObj();
        settings->SetAlwaysOnTop(cbAlwaysOnTop->isChecked());
        settings->SetFormUseGradientBackground(cbUseGradientBackground->isChecked());
        // With no selection (-1), the note's stored transparency is kept.
        if (cbTransparency->currentIndex() >= 0)
            settings->SetFormTransparency(cbTransparency->currentData().toInt());
    }
    TEditInfoBaseForm::PostEditorValues();
}

bool TEditStickyNoteForm::IsOwnDataModified() const
{
    // Only the user's Autosize toggle counts as this form's own change.
    return FAutoSizeModified;
}

void TEditStickyNoteForm::DoAfterSaveData()
{
    TEditInfoBaseForm::DoAfterSaveData();
    // Cleared after the base form has saved, so the next check starts unmodified.
    FAutoSizeModified = false;
}

bool TEditStickyNoteForm::CanEditNote() const
{
    // With no record loaded, editing is refused without asking the user rights.
    return InfoObject() && TUserRights::CanEditInfoObject(InfoObject(), false);
}

void TEditStickyNoteForm::ApplyUserRights()
{
    TEditInfoBaseForm::ApplyUserRights();
    const bool canEdit = CanEditNote();
    // Without edit rights, the note's commands are hidden, its settings controls are disabled and
    // the memo is asked to be read-only.
    Act("actToolsSpellCheck")->setVisible(canEdit);
    Act("actActionFont")->setVisible(canEdit);
    siBackColor->menuAction()->setVisible(canEdit);
    for (QWidget *control : {static_cast<QWidget *>(cbShowOnDesktop), static_cast<QWidget *>(cbAutoSize),
                             static_cast<QWidget *>(cbAlwaysOnTop), static_cast<QWidget *>(cbUseGradientBackground),
                             static_cast<QWidget *>(cbTransparency)})
        control->setEnabled(canEdit);
    mmContent->SetReadOnlyWanted(!canEdit);
}

// --- commands -----------------------------------------------------------------------

void TEditStickyNoteForm::ColorPickerChange()
{
    // The menu is closed first, so it closes even when the colour is not stored.
    siBackColor->close();
    TStickyNote *note = StickyNote();
    if (!note || !CanEditNote())
        return;
    note->SettingsObj()->SetBackColor(FColorPicker->SelectedColor());
    ShowBackColor();
}

void TEditStickyNoteForm::actActionFontExecute()
{
    TStickyNote *note = StickyNote();
    if (!note || !CanEditNote())
        return;
    TFont font;
    note->FontAssignTo(font);
    // The dialog starts from the note's font; on cancel nothing changes. On OK the font goes into
    // the note and onto the memo.
    TkwFontDialog dialog(this);
    dialog.SetStartFont(font.ToQFont());
    if (!dialog.Execute())
        return;
    font.AssignQFont(dialog.selectedFont());
    note->SetFont(font);
    mmContent->setFont(font.ToQFont());
}

void TEditStickyNoteForm::actToolsSpellCheckExecute()
{
    // The check runs on the content memo; the destructor cancels it if the form closes first.
    if (CanEditNote())
        TkwAddictSpell::Sole()->StartCheck(mmContent, TSpellCheckRun::ctSmart);
}
