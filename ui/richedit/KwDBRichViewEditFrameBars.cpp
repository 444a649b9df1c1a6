// The rich-text editor panel's tool bars (font name and size, the colour
// menus, the emoticon picker and the buttons), its edit and read-only pop-up
// menus, and the face picture the Emotions button inserts.
#include "ui/richedit/KwDBRichViewEditFrame.h"

#include "platform/graphics/ImageList.h"
#include "ui/richedit/DBRichViewEditDx.h"
#include "ui/controls/KwImagePicker.h"
#include "ui/theme/KwImagesForm.h"

#include <QtGui/QAction>
#include <QtGui/QIcon>
#include <QtGui/QTextCharFormat>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFontComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QWidgetAction>

#include <initializer_list>

namespace {

// The face picture the Emotions button shows first.
const int RichViewFirstFace = 13;

const int RichViewFontSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

} // namespace

QMenu *TkwDBRichViewEditFrame::NewColorMenu(const char *AName, const QString &AAutoCaption, bool ABackground)
{
    // The menu gets this frame as its parent, so Qt deletes it with the frame. The caller only
    // keeps the pointer.
    auto *menu = new QMenu(this);
    menu->setObjectName(QLatin1String(AName));
    // The shared action from Action() gets this menu's caption here. It is made checkable so the
    // aboutToShow handler below can tick it when the text has no colour of its own.
    QAction *autoAction = Action(ABackground ? QStringLiteral("actFmtTransparentBackColor")
                                             : QStringLiteral("actFmtAutoFontColor"));
    autoAction->setText(AAutoCaption);
    autoAction->setCheckable(true);
    menu->addAction(autoAction);
    auto *grid = new QWidget(menu);
    grid->setObjectName(ABackground ? QStringLiteral("cpFontBackColor") : QStringLiteral("cpFontColor"));
    auto *layout = new QGridLayout(grid);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(2);
    // Each entry becomes one swatch button in the grid. The tool tip and style sheet of each
    // swatch use color.name(), which is the #rrggbb form of the entry.
    static const QRgb colors[] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0x808080,
                                  0xC0C0C0, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    // The index sets each swatch's place, eight to a row: row i / 8, column i % 8. For example, i
    // = 9 lands in row 1, column 1, so the sixteen entries fill two rows.
    for (int i = 0; i < int(sizeof(colors) / sizeof(colors[0])); ++i) {
        auto *swatch = new QToolButton(grid);
        const QColor color(colors[i]);
        swatch->setObjectName(QStringLiteral("swatch%1").arg(i));
        swatch->setFixedSize(18, 18);
        swatch->setToolTip(color.name());
        swatch->setStyleSheet(QStringLiteral("QToolButton { background: %1; border: 1px solid gray; }").arg(color.name()));
        layout->addWidget(swatch, i / 8, i % 8);
        // The colour is stored in the field before ChooseColor runs, because ChooseColor reads
        // that field. With AMore false, ChooseColor applies the colour at once and opens no
        // dialog.
        connect(swatch, &QToolButton::clicked, this, [this, menu, color, ABackground] {
            menu->close();
            (ABackground ? FFontBackColor : FFontColor) = color;
            ChooseColor(ABackground, false);
        });
    }
    // A QWidgetAction is what lets a plain widget, here the swatch grid, sit in a QMenu between
    // ordinary actions.
    auto *gridAction = new QWidgetAction(menu);
    gridAction->setDefaultWidget(grid);
    menu->addAction(gridAction);
    menu->addAction(Action(ABackground ? QStringLiteral("actFmtMoreBackColor") : QStringLiteral("actFmtMoreFontColor")));
    // This runs each time the menu opens, so the tick follows the caret. "Auto" or "Transparent"
    // is ticked when the current character format sets no brush of that kind.
    connect(menu, &QMenu::aboutToShow, this, [this, autoAction, ABackground] {
        const QTextCharFormat format = rveMain->currentCharFormat();
        const int property = ABackground ? QTextFormat::BackgroundBrush : QTextFormat::ForegroundBrush;
        autoAction->setChecked(!format.hasProperty(property));
    });
    return menu;
}

// Builds the two tool bars from actions that must already exist, since each Action() result is
// used at once. The colour and face menus are attached to their actions before add() places those
// actions, because add() gives a split button only to an action that already has a menu.
void TkwDBRichViewEditFrame::BuildBars()
{
    tbMain = new QToolBar(pnlMain);
    tbMain->setObjectName(QStringLiteral("tbMain"));
    tbMain->setIconSize(QSize(16, 16));
    tbAdvance = new QToolBar(QStringLiteral("Advance"), pnlMain);
    tbAdvance->setObjectName(QStringLiteral("tbAdvance"));
    tbAdvance->setIconSize(QSize(16, 16));

    cbFontName = new QFontComboBox(tbMain);
    cbFontName->setObjectName(QStringLiteral("cbFontName"));
    cbFontName->setMaximumWidth(160);
    cbFontSize = new QComboBox(tbMain);
    cbFontSize->setObjectName(QStringLiteral("cbFontSize"));
    // The box is editable so any size can be typed. NoInsert keeps typed sizes out of the list, so
    // only the fixed choices are ever listed.
    cbFontSize->setEditable(true);
    cbFontSize->setInsertPolicy(QComboBox::NoInsert);
    for (const int size : RichViewFontSizes)
        cbFontSize->addItem(QString::number(size));
    cbFontSize->setMaximumWidth(56);
    // FIgnoreChanges is true while UpdateCaretDisplay sets these boxes to match the caret, so that
    // moving the caret does not apply a font back to the text. Focus returns to the editor only
    // while the panel is shown.
    connect(cbFontName, &QFontComboBox::currentFontChanged, this, [this](const QFont &AFont) {
        if (FIgnoreChanges)
            return;
        FFontName = AFont.family();
        ApplyCharFormat([this](QTextCharFormat &f) { f.setFontFamilies(QStringList{FFontName}); });
        if (isVisible())
            rveMain->setFocus();
    });
    // Blank text is ignored. Text that is not a number, or not above zero, gives size 10. For
    // example, "abc" gives 10, "0" gives 10 and " 14 " gives 14.
    const auto applySize = [this](const QString &AText) {
        if (FIgnoreChanges || AText.trimmed().isEmpty())
            return;
        bool ok = false;
        const int size = AText.trimmed().toInt(&ok);
        FFontSize = ok && size > 0 ? size : 10;
        ApplyCharFormat([this](QTextCharFormat &f) { f.setFontPointSize(FFontSize); });
        if (isVisible())
            rveMain->setFocus();
    };
    // Picking a listed size arrives through textActivated. A typed size arrives through
    // editingFinished on the box's line edit, when Enter is pressed or focus leaves.
    connect(cbFontSize, &QComboBox::textActivated, this, applySize);
    connect(cbFontSize->lineEdit(), &QLineEdit::editingFinished, this,
            [this, applySize] { applySize(cbFontSize->currentText()); });

    // The font colour menu gets the caption "Auto" and the back colour menu "Transparent". Each
    // menu then becomes the drop-down of its tool bar action.
    siFontColor = NewColorMenu("siFontColor", QStringLiteral("Auto"), false);
    siFontBackColor = NewColorMenu("siFontBackColor", QStringLiteral("Transparent"), true);
    Action(QStringLiteral("actFmtFontColor"))->setMenu(siFontColor);
    Action(QStringLiteral("actFmtBackColor"))->setMenu(siFontBackColor);

    // The face menu holds only the picker. Its images come from TkwImagesForm::Current() when that
    // exists; without it the picker gets no images and showFace leaves the button's icon as it is.
    pmFace = new QMenu(this);
    pmFace->setObjectName(QStringLiteral("pmFace"));
    FacePicker = new TkwImagePicker(pmFace);
    FacePicker->setObjectName(QStringLiteral("FacePicker"));
    if (TkwImagesForm *images = TkwImagesForm::Current())
        FacePicker->SetImages(images->ilFace);
    FacePicker->SetSelImageIndex(RichViewFirstFace);
    auto *faceAction = new QWidgetAction(pmFace);
    faceAction->setDefaultWidget(FacePicker);
    pmFace->addAction(faceAction);
    QAction *insFace = Action(QStringLiteral("actInsFace"));
    insFace->setMenu(pmFace);
    // Sets the Emotions button's icon to the face FaceIndex() now returns, so the button always
    // shows the face it will insert.
    const auto showFace = [this, insFace] {
        if (TkwImagesForm *images = TkwImagesForm::Current())
            insFace->setIcon(images->ilFace->Icon(FaceIndex()));
    };
    showFace();
    // On a pick, the menu closes first, then the button shows the new face, and then that face
    // goes in at the caret.
    FacePicker->OnChange = [this, showFace] {
        pmFace->close();
        showFace();
        rveMain->InsertFace(FaceIndex());
    };

    // A theme icon is used only when a name is given and the action has no icon yet. That is why
    // actInsFace passes nullptr: it keeps the face icon set above. An action with a menu gets
    // MenuButtonPopup, where the button runs the action and its arrow opens the menu.
    // widgetForAction only finds the button once addAction has created it.
    const auto add = [this](QToolBar *ABar, const char *AName, const char *AIcon) {
        QAction *action = Action(QLatin1String(AName));
        if (AIcon && action->icon().isNull())
            action->setIcon(QIcon::fromTheme(QLatin1String(AIcon)));
        ABar->addAction(action);
        if (action->menu())
            if (auto *button = qobject_cast<QToolButton *>(ABar->widgetForAction(action)))
                button->setPopupMode(QToolButton::MenuButtonPopup);
        return action;
    };
    add(tbMain, "actEditUndo", "edit-undo");
    add(tbMain, "actEditRedo", "edit-redo");
    tbMain->addSeparator();
    add(tbMain, "actEditCut", "edit-cut");
    add(tbMain, "actEditCopy", "edit-copy");
    add(tbMain, "actEditPaste", "edit-paste");
    add(tbMain, "actEditDelete", "edit-delete");
    tbMain->addSeparator();
    tbMain->addWidget(cbFontName);
    tbMain->addWidget(cbFontSize);
    tbMain->addSeparator();
    add(tbMain, "actFmtBold", "format-text-bold");
    add(tbMain, "actFmtItalic", "format-text-italic");
    add(tbMain, "actFmtUnderline", "format-text-underline");
    tbMain->addSeparator();
    add(tbMain, "actFmtFontColor", "format-text-color");
    add(tbMain, "actFmtBackColor", "format-fill-color");
    tbMain->addSeparator();
    add(tbMain, "actFmtParaAlignLeft", "format-justify-left");
    add(tbMain, "actFmtParaAlignCenter", "format-justify-center");
    add(tbMain, "actFmtParaAlignRight", "format-justify-right");
    add(tbMain, "actFmtParaAlignJustify", "format-justify-fill");
    tbMain->addSeparator();
    add(tbMain, "actInsPicture", "insert-image");
    add(tbMain, "actInsAttachment", "mail-attachment");
    add(tbMain, "actInsLinkToFile", "insert-link");
    tbMain->addSeparator();
    add(tbMain, "rvActionAddictSpell3", "tools-check-spelling");

    // The print buttons stand apart from their commands: without a printer
    // the buttons go, the menu commands stay (and tell why they cannot run).
    for (const char *name : {"rvActionPrint", "rvActionPrintPreview"}) {
        // Each print button is a separate QAction named after its command plus "Bar". It only
        // triggers that command, so the button can be taken off the bar while the command stays in
        // the menus.
        QAction *command = Action(QLatin1String(name));
        auto *button = new QAction(command->text(), tbAdvance);
        button->setObjectName(QLatin1String(name) + QStringLiteral("Bar"));
        button->setIcon(QIcon::fromTheme(QLatin1String(name) == QLatin1String("rvActionPrint")
                                             ? QStringLiteral("document-print")
                                             : QStringLiteral("document-print-preview")));
        connect(button, &QAction::triggered, command, &QAction::trigger);
        tbAdvance->addAction(button);
    }
    tbAdvance->addSeparator();
    add(tbAdvance, "rvActionFind", "edit-find");
    tbAdvance->addSeparator();
    // nullptr leaves the face picture from showFace as this button's icon.
    add(tbAdvance, "actInsFace", nullptr);
    tbAdvance->addSeparator();
    add(tbAdvance, "rvActionParaBullets", "format-list-unordered");
    add(tbAdvance, "rvActionParaNumbering", "format-list-ordered");
    tbAdvance->addSeparator();
    add(tbAdvance, "actFmtParaDecIndent", "format-indent-less");
    add(tbAdvance, "actFmtParaIncIndent", "format-indent-more");
    tbAdvance->addSeparator();
    add(tbAdvance, "actFmtSuperscript", "format-text-superscript");
    add(tbAdvance, "actFmtSubscript", "format-text-subscript");
    tbAdvance->addSeparator();
    add(tbAdvance, "actFmtGrowFontByOnePt", "zoom-in");
    add(tbAdvance, "actFmtShrinkFontByOnePt", "zoom-out");
    tbAdvance->addSeparator();
    add(tbAdvance, "actTabInsertTable", "insert-table");
    tbAdvance->addSeparator();
    // These table commands are enabled only while the caret is in a table; UpdateActions enables
    // them by name.
    add(tbAdvance, "rvActionMergeCells", "edit-table-cell-merge");
    add(tbAdvance, "rvActionSplitCells", "edit-table-cell-split");
    tbAdvance->addSeparator();
    add(tbAdvance, "rvActionInsertColLeft", "edit-table-insert-column-left");
    add(tbAdvance, "rvActionInsertColRight", "edit-table-insert-column-right");
    add(tbAdvance, "rvActionInsertRowsAbove", "edit-table-insert-row-above");
    add(tbAdvance, "rvActionInsertRowsBelow", "edit-table-insert-row-below");
    add(tbAdvance, "rvActionDeleteCols", "edit-table-delete-column");
    add(tbAdvance, "rvActionDeleteRows", "edit-table-delete-row");
    tbAdvance->addSeparator();
    add(tbAdvance, "rvActionInsertHyperlink", "insert-link");
    // Toolbar buttons show their captions as tips, without "&" and "...":
    // Qt's own tip of an action without one, which follows the caption into
    // another language.
}

void TkwDBRichViewEditFrame::BuildMenus()
{
    // In a name list, nullptr stands for a separator. The menus add the same QAction objects the
    // tool bars use, so enabled and checked states are shared.
    const auto add = [this](QMenu *AMenu, std::initializer_list<const char *> ANames) {
        for (const char *name : ANames) {
            if (!name)
                AMenu->addSeparator();
            else
                AMenu->addAction(Action(QLatin1String(name)));
        }
    };
    pmEdit = new QMenu(this);
    pmEdit->setObjectName(QStringLiteral("pmEdit"));
    add(pmEdit, {"actEditUndo", "actEditRedo", nullptr, "actEditCut", "actEditCopy", "actEditPaste",
                 "rvActionPasteSpecial", "actEditDelete", "actEditSelectAll", nullptr, "rvActionItemProperties"});
    // Each submenu hangs under pmEdit and gets an object name.
    const auto sub = [this](const char *AName, const QString &ACaption) {
        QMenu *menu = pmEdit->addMenu(ACaption);
        menu->setObjectName(QLatin1String(AName));
        return menu;
    };
    add(sub("miEdit", QStringLiteral("&Edit")), {"rvActionFind", "rvActionFindNext", "rvActionReplace"});
    add(sub("miInsert", QStringLiteral("&Insert")),
        {"actInsTextFromFile", "actInsPicture", "rvActionInsertHyperlink", nullptr, "actInsDateTime", "actInsDate",
         "actInsTime", nullptr, "actInsSeparator", nullptr, "actInsAttachment", "actInsLinkToFile"});
    add(sub("miFormat", QStringLiteral("&Format")),
        {"actFmtFont", nullptr, "actFmtBold", "actFmtItalic", "actFmtUnderline", "actFmtStrikeout", nullptr,
         "actFmtSuperscript", "actFmtSubscript", nullptr, "actFmtGrowFontByOnePt", "actFmtShrinkFontByOnePt"});
    add(sub("miParagraph", QStringLiteral("Paragrap&h")),
        {"rvActionParagraph", "rvActionParaColor", nullptr, "actFmtParaIncIndent", "actFmtParaDecIndent", nullptr,
         "actFmtParaAlignLeft", "actFmtParaAlignCenter", "actFmtParaAlignRight", "actFmtParaAlignJustify", nullptr,
         "rvActionParaBullets", "rvActionParaNumbering", "rvActionParaList"});
    // The cell-alignment submenu is added to the table menu before the table properties entry, so
    // that entry comes last, after a separator.
    QMenu *table = sub("miTable", QStringLiteral("Tab&le"));
    add(table, {"actTabInsertTable", "rvActionInsertRowsAbove", "rvActionInsertRowsBelow", "rvActionInsertColLeft",
                "rvActionInsertColRight", nullptr, "rvActionDeleteCols", "rvActionDeleteRows", nullptr,
                "rvActionSelectTable", "rvActionSelectCols", "rvActionSelectRows", "rvActionSelectCell", nullptr,
                "rvActionMergeCells", "rvActionSplitCells"});
    QMenu *cellAlign = table->addMenu(QStringLiteral("Alig&n Cell Contents"));
    cellAlign->setObjectName(QStringLiteral("miCellAlign"));
    add(cellAlign, {"rvActionTableCellVAlignTop", "rvActionTableCellVAlignMiddle", "rvActionTableCellVAlignBottom",
                    "rvActionTableCellVAlignDefault"});
    add(table, {nullptr, "rvActionTableProperties"});
    add(sub("miPrint", QStringLiteral("Pri&nt")), {"rvActionPageSetup", nullptr, "rvActionPrintPreview", "rvActionPrint"});
    // These entries come after all the submenus, at the bottom of the edit menu.
    add(pmEdit, {nullptr, "rvActionBackground", nullptr, "rvActionAddictSpell3"});

    // The read-only menu lists only commands that UpdateActions leaves enabled in a read-only
    // editor: copy, select all, find, print and page setup.
    pmReadOnly = new QMenu(this);
    pmReadOnly->setObjectName(QStringLiteral("pmReadOnly"));
    add(pmReadOnly, {"actEditCopy", "actEditSelectAll", nullptr, "rvActionFind", "rvActionFindNext", nullptr,
                     "rvActionPrint", "rvActionPrintPreview", "rvActionPageSetup"});
}

int TkwDBRichViewEditFrame::FaceIndex() const
{
    // A negative selection means the picker has none. In that case RichViewFirstFace is used, so a
    // face index is always returned.
    return FacePicker->SelImageIndex() >= 0 ? FacePicker->SelImageIndex() : RichViewFirstFace;
}
