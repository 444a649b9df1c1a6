// The rich-text editor panel's settings from its owner: the style, the
// default font, the bars and advanced editing, read-only mode, the data
// source and fields of the text and the attachments, and the defaults a new
// empty document takes.
#include "ui/richedit/KwDBRichViewEditFrame.h"
#include "ui/richedit/KwDBRichViewEditFramePrivate.h"

#include "foundation/options/KwRichViewEditOptions.h"

#include "ui/richedit/DBRichViewEditDx.h"
#include "ui/richedit/KwRichViewAttachmentStrip.h"

#include <QtCore/QSignalBlocker>
#include <QtGui/QAction>
#include <QtGui/QFont>
#include <QtGui/QImage>
#include <QtGui/QPalette>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtGui/QTextFormat>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolBar>

using KwDBRichViewEditFramePrivate::RichViewIsNoneColor;

namespace {

// A stored colour (0x00BBGGRR: red in the low byte) as a Qt colour.
QColor RichViewColorOf(int AValue)
{
    // Masks one byte per channel. For 0x00336699 the result is red 0x99, green 0x66 and blue 0x33;
    // bits above the low 24 are dropped, so the colour is always opaque.
    return QColor(AValue & 0xFF, (AValue >> 8) & 0xFF, (AValue >> 16) & 0xFF);
}

} // namespace

// Only refreshes the caret display here. SetDataSource calls it after binding the editor to new
// data.
void TkwDBRichViewEditFrame::InitStyle()
{
    UpdateCaretDisplay();
}

// An empty name keeps the current family, a size of zero or less keeps the current size, and an
// invalid or "none" colour leaves the palette's text colour as it was. The caret display is
// refreshed last, after the font and palette are in place.
void TkwDBRichViewEditFrame::SetDefaultFont(const QString &AName, int ACharset, const QColor &AColor, int ASize)
{
    (void)ACharset; // Qt fonts carry every script.
    QFont font = rveMain->document()->defaultFont();
    if (!AName.isEmpty())
        font.setFamily(AName);
    if (ASize > 0)
        font.setPointSize(ASize);
    rveMain->document()->setDefaultFont(font);
    if (AColor.isValid() && !RichViewIsNoneColor(AColor)) {
        QPalette p = rveMain->palette();
        p.setColor(QPalette::Text, AColor);
        rveMain->setPalette(p);
    }
    UpdateCaretDisplay();
}

void TkwDBRichViewEditFrame::SetToolbarVisibleAndAdvancedEdit(bool AToolbarVisible, bool AAdvancedEdit)
{
    FAdvancedEdit = AAdvancedEdit;
    // Both bars show only for an editable, advanced editor that wants them.
    const bool advanceVisible = AToolbarVisible && AAdvancedEdit;
    tbAdvance->setVisible(advanceVisible);
    tbMain->setVisible(advanceVisible);
    // A submenu that is not found by its object name is skipped. The two actions after the loop
    // are used directly, so Action must find them.
    for (const char *name : {"miEdit", "miInsert", "miFormat", "miParagraph", "miTable", "miPrint"})
        if (QMenu *menu = pmEdit->findChild<QMenu *>(QLatin1String(name)))
            menu->menuAction()->setVisible(AAdvancedEdit);
    Action(QStringLiteral("rvActionItemProperties"))->setVisible(AAdvancedEdit);
    Action(QStringLiteral("rvActionBackground"))->setVisible(AAdvancedEdit);
}

void TkwDBRichViewEditFrame::SetReadOnly(bool AReadOnly)
{
    // Both the field and the editor take the new mode before UpdateActions runs, so the actions
    // are re-evaluated against it.
    FReadOnly = AReadOnly;
    rveMain->SetReadOnly(AReadOnly);
    UpdateActions();
}

void TkwDBRichViewEditFrame::SetAllowEditAttachment(bool AValue, TDataSource *ASource)
{
    FAllowEditAttachment = AValue;
    // The insert commands show only when editing is allowed and a strip exists. With no registered
    // maker FAttachments stays null, so both commands stay hidden.
    const bool strip = AValue && FAttachments;
    Action(QStringLiteral("actInsAttachment"))->setVisible(strip);
    Action(QStringLiteral("actInsLinkToFile"))->setVisible(strip);
    if (FAttachments) {
        // When editing is not allowed the strip is unbound from the data as well as hidden.
        FAttachments->SetDataSource(AValue ? ASource : nullptr);
        FAttachments->SetAutoHide(AValue);
        FAttachments->Widget()->setVisible(AValue);
    }
}

void TkwDBRichViewEditFrame::SetDataSource(TDataSource *ASource, bool AAllowEditAttachment)
{
    rveMain->SetDataSource(ASource);
    InitStyle();
    // Unlike SetAllowEditAttachment, this changes only the strip's binding, not its visibility or
    // auto-hide.
    if (FAttachments)
        FAttachments->SetDataSource(AAllowEditAttachment ? ASource : nullptr);
}

void TkwDBRichViewEditFrame::SetDataField(const QString &AName)
{
    rveMain->SetDataField(AName);
}

void TkwDBRichViewEditFrame::SetAttachmentsDataField(const QString &AName)
{
    if (FAttachments)
        FAttachments->SetDataField(AName);
}

// Works on the whole document through a select-all cursor. The modified flag is saved and
// restored, and document signals are blocked, so applying defaults does not count as an edit.
void TkwDBRichViewEditFrame::ApplyDefaultsToEmptyDocument()
{
    const TkwRichViewEditOptions *options = TkwRichViewEditOptions::Sole();
    QTextBlockFormat block;
    static const Qt::Alignment aligns[] = {Qt::AlignLeft | Qt::AlignAbsolute, Qt::AlignRight | Qt::AlignAbsolute,
                                           Qt::AlignHCenter, Qt::AlignJustify};
    // The option is clamped to 0..3: 0 left, 1 right, 2 centre, 3 justify, so an out-of-range 7
    // becomes justify. The first two are absolute, so right-to-left text does not swap them.
    block.setAlignment(aligns[qBound(0, options->GetDefaultParaAlignment(), 3)]);
    block.setTextIndent(options->GetDefaultParaFirstIndent());
    block.setLeftMargin(options->GetDefaultParaLeftIndent());
    block.setRightMargin(options->GetDefaultParaRightIndent());
    block.setTopMargin(options->GetDefaultParaSpaceBefore());
    block.setBottomMargin(options->GetDefaultParaSpaceAfter());
    static const QTextBlockFormat::LineHeightTypes types[] = {
        QTextBlockFormat::ProportionalHeight, QTextBlockFormat::LineDistanceHeight, QTextBlockFormat::MinimumHeight,
        QTextBlockFormat::FixedHeight};
    const int type = qBound(0, options->GetDefaultParaLineSpacingType(), 3);
    const int spacing = options->GetDefaultParaLineSpacing();
    // Type 0 with 100 is proportional 100 per cent, which is single spacing, so no line height is
    // set. Type 1 with 12, for example, gives a line distance of 12.
    if (!(type == 0 && spacing == 100))
        block.setLineHeight(spacing, types[type]);
    QTextCursor cursor(rveMain->document());
    cursor.select(QTextCursor::Document);
    const bool modified = rveMain->document()->isModified();
    // The blocker lives until the function returns, so it also covers the layout change below.
    const QSignalBlocker blocker(rveMain->document());
    cursor.setBlockFormat(block);

    TRichViewLayout layout = rveMain->Layout();
    const int color = options->GetDefaultBackgroundColor();
    // NoneColor keeps the layout's current background colour. The background style, by contrast,
    // is always overwritten.
    if (color != TkwRichViewEditOptions::NoneColor)
        layout.BackgroundColor = RichViewColorOf(color);
    layout.BackgroundStyle = options->GetDefaultBackgroundStyle();
    const QString picture = options->GetDefaultBackgroundBitmap();
    if (!picture.isEmpty()) {
        const QImage image(picture);
        // A path that does not load as an image keeps the current background picture.
        if (!image.isNull())
            layout.BackgroundImage = image;
    }
    const int margins[] = {options->GetDefaultLeftMargin(), options->GetDefaultTopMargin(),
                           options->GetDefaultRightMargin(), options->GetDefaultBottomMargin()};
    int *targets[] = {&layout.LeftMargin, &layout.TopMargin, &layout.RightMargin, &layout.BottomMargin};
    // A negative option keeps the current margin. For example, {10, -1, 10, -1} changes only the
    // left and right margins.
    for (int i = 0; i < 4; ++i)
        if (margins[i] >= 0)
            *targets[i] = margins[i];
    rveMain->SetLayout(layout);
    rveMain->document()->setModified(modified);
}
