// The rich-text editor panel's commands that ask through a dialog: text
// from a file, a picture, a table, a hyperlink, the font and the colours.
#include "ui/richedit/KwDBRichViewEditFrame.h"
#include "ui/richedit/KwDBRichViewEditFramePrivate.h"

#include "foundation/strings/KwRSStore.h"
#include "foundation/dialogs/MsgBoxUtils.h"
#include "foundation/widgets/UIUtils.h"
#include "platform/core/Format.h"
#include "platform/richedit/RichHtmlNesting.h"

#include "ui/richedit/DBRichViewEditDx.h"
#include "ui/dialogs/DialogFactory.h"
#include "ui/dialogs/KwColorDialog.h"
#include "ui/KwCreateForm.h"
#include "ui/dialogs/KwFontDialog.h"
#include "ui/dialogs/KwOpenDialog.h"
#include "ui/dialogs/KwOpenPictureDialog.h"
#include "ui/richedit/KwTableSizeForm.h"

#include <QtGui/QTextCursor>
#include <QtGui/QTextFormat>
#include <QtWidgets/QInputDialog>

#include <memory>

using KwDBRichViewEditFramePrivate::RichViewAsk;
using KwDBRichViewEditFramePrivate::RichViewIsNoneColor;

// selectedFiles().value(0) gives an empty string if no file comes back. The ok flag is set inside
// the DoBusy callback and read after DoBusy returns. Insertion failure is reported to the user as
// a file format warning.
void TkwDBRichViewEditFrame::InsertTextFromFile()
{
    std::unique_ptr<TkwOpenDialog> dialog = TDialogFactory::CreateOpenRichViewSupportedFileDialog(this, QString());
    if (!dialog->Execute())
        return;
    bool ok = false;
    const QString file = dialog->selectedFiles().value(0);
    TUIUtils::DoBusy([this, &ok, file] { ok = rveMain->InsertFile(file); });
    if (!ok)
        TMsgBoxUtils::ShowWarning(TkwRSStore::Sole()->ErrorFileFormat(), this);
}

void TkwDBRichViewEditFrame::InsertPicture()
{
    std::unique_ptr<TkwOpenPictureDialog> dialog = TDialogFactory::CreateOpenPictureDialog(this, QString());
    if (!dialog->Execute())
        return;
    rveMain->setFocus();
    // The editor takes focus before the picture goes in. A false result from InsertPictureFile
    // shows the image format warning.
    if (!rveMain->InsertPictureFile(dialog->selectedFiles().value(0)))
        TMsgBoxUtils::ShowWarning(TkwRSStore::Sole()->ErrorImageFormat(), this);
}

// The nesting check comes before the size form, so the user is not asked for a size that cannot be
// used. The warning text is filled with TRichHtmlNesting::MaxTables.
void TkwDBRichViewEditFrame::InsertTable()
{
    // In tables nested as deeply as tables may be, no table goes in: the
    // user is told so before choosing its size.
    if (!rveMain->CanInsertTable()) {
        TMsgBoxUtils::ShowWarning(Format(TkwRSStore::Sole()->TablesNestTooDeepFmt(), {TRichHtmlNesting::MaxTables}),
                                  this);
        return;
    }
    std::unique_ptr<TkwTableSizeForm> form(CreateForm<TkwTableSizeForm>(window()));
    if (form->ShowModal() != QDialog::Accepted)
        return;
    // A size with zero rows or zero columns inserts nothing. InsertTable takes rows first, then
    // columns.
    if (form->GetColCount() > 0 && form->GetRowCount() > 0)
        rveMain->InsertTable(form->GetRowCount(), form->GetColCount());
}

// The dialog starts with the link under the caret, or empty text when there is none. Cancel or
// blank input leaves the text unchanged, so an existing link is not removed this way.
void TkwDBRichViewEditFrame::InsertHyperlink()
{
    QTextCursor cursor = rveMain->textCursor();
    QInputDialog dialog(this);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextValue(cursor.charFormat().anchorHref());
    if (!RichViewAsk(dialog, TkwRSStore::Sole()->HypertextLinkCaption(), TkwRSStore::Sole()->HypertextLinkTarget()))
        return;
    const QString target = dialog.textValue().trimmed();
    if (target.isEmpty())
        return;
    QTextCharFormat format;
    format.setAnchor(true);
    format.setAnchorHref(target);
    format.setFontUnderline(true);
    format.setForeground(QColor(Qt::darkGreen));
    // With a selection, the selected text becomes the link. Without one, the target itself is
    // inserted as link text; the current format is then reset so text typed next is plain. For
    // example, typing "x" right after inserting a link does not extend that link.
    if (cursor.hasSelection()) {
        cursor.mergeCharFormat(format);
    } else {
        cursor.insertText(target, format);
        rveMain->setCurrentCharFormat(QTextCharFormat());
    }
}

void TkwDBRichViewEditFrame::FontDialog()
{
    TkwFontDialog dialog(this);
    // The dialog starts from the caret's font. The chosen font is merged through ApplyCharFormat,
    // so it goes to both the selection and the typing format.
    dialog.SetStartFont(rveMain->currentCharFormat().font());
    if (!dialog.Execute())
        return;
    const QFont font = dialog.selectedFont();
    ApplyCharFormat([font](QTextCharFormat &f) { f.setFont(font); });
}

void TkwDBRichViewEditFrame::ChooseColor(bool ABackground, bool AMore)
{
    // The reference lets the dialog's choice be stored in the field for this kind of colour. The
    // field keeps that choice even when the editor is read-only, because the read-only check comes
    // after.
    QColor &color = ABackground ? FFontBackColor : FFontColor;
    if (AMore) {
        TkwColorDialog dialog(this);
        // An automatic or transparent colour is not passed to the dialog, so the dialog keeps its
        // own starting colour.
        if (!RichViewIsNoneColor(color))
            dialog.setCurrentColor(color);
        if (!dialog.Execute())
            return;
        color = dialog.currentColor();
    }
    const QColor chosen = color;
    if (rveMain->isReadOnly())
        return;
    QTextCursor cursor = rveMain->textCursor();
    QTextCharFormat format = cursor.charFormat();
    // Merging a format can only add properties, so it cannot take a colour away. For an automatic
    // or transparent colour, the brush is cleared from the selection's format and from the typing
    // format instead of going through ApplyCharFormat.
    if (RichViewIsNoneColor(chosen)) {
        // Automatic colour (or transparent): the property goes.
        QTextCursor each = cursor;
        if (ABackground)
            format.clearBackground();
        else
            format.clearForeground();
        if (each.hasSelection())
            each.setCharFormat(format);
        QTextCharFormat current = rveMain->currentCharFormat();
        if (ABackground)
            current.clearBackground();
        else
            current.clearForeground();
        rveMain->setCurrentCharFormat(current);
        return;
    }
    ApplyCharFormat([chosen, ABackground](QTextCharFormat &f) {
        if (ABackground)
            f.setBackground(chosen);
        else
            f.setForeground(chosen);
    });
}
