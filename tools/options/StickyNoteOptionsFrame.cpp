/*
 * Builds the sticky-note options page and keeps its own copy of the default font, which only the
 * font button changes. Any change to the font or the background colour repaints the font label and
 * the preview with both values. Initialize loads the stored font and colour and must run before
 * the page is shown, because the preview reads FDefaultFont. SaveData compares the page's values
 * with what the sole options object holds at save time and writes back only the values that
 * differ.
 */
#include "tools/options/StickyNoteOptionsFrame.h"

#include "foundation/options/FontUtils.h"
#include "foundation/options/Options.h"
#include "records/notes/StickyNote.h"
#include "tools/options/OptionsFrameUtils.h"
#include "ui/dialogs/KwFontDialog.h"
#include "ui/colorpicker/KwColorPickerEdit.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

TStickyNoteOptionsFrame::TStickyNoteOptionsFrame(QWidget *AOwner)
    : TOptionsBaseFrame(AOwner)
{
    // The "&" gives the label an Alt mnemonic; the buddy set below sends that mnemonic's focus to
    // the colour edit.
    lblDefaultBackColor = new QLabel(QStringLiteral("Default &background color:"), this);
    lblDefaultBackColor->setObjectName(QStringLiteral("lblDefaultBackColor"));
    edtDefaultBackColor = new TkwColorPickerEdit(this);
    edtDefaultBackColor->setObjectName(QStringLiteral("edtDefaultBackColor"));
    // A fixed width keeps the picker from stretching across column 1, which takes all the spare
    // width.
    edtDefaultBackColor->setFixedWidth(130);
    lblDefaultBackColor->setBuddy(edtDefaultBackColor);

    btnDefaultFont = new QPushButton(QStringLiteral("Default &Font..."), this);
    btnDefaultFont->setObjectName(QStringLiteral("btnDefaultFont"));
    btnDefaultFont->setAutoDefault(false);
    lblDefaultFont = new QLabel(this);
    lblDefaultFont->setObjectName(QStringLiteral("lblDefaultFont"));
    // A QLabel paints its palette's Window colour only with auto-fill on, so without this the
    // background colour would not show behind the font description.
    lblDefaultFont->setAutoFillBackground(true);
    lblDefaultFont->setMargin(2);

    lblPreviewCaption = new QLabel(QStringLiteral("Preview:"), this);
    lblPreviewCaption->setObjectName(QStringLiteral("lblPreviewCaption"));
    // This text is only the designed caption; Initialize captures it once and shows it on two
    // lines.
    lblPreview = new QLabel(QStringLiteral("Desktop Note"), this);
    lblPreview->setObjectName(QStringLiteral("lblPreview"));
    // Auto-fill lets RefreshPreview's Window colour paint the whole fixed box, not just the
    // glyphs.
    lblPreview->setAutoFillBackground(true);
    lblPreview->setAlignment(Qt::AlignCenter);
    lblPreview->setFrameShape(QFrame::Box);
    lblPreview->setFixedSize(220, 150);

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setHorizontalSpacing(8);
    layout->setVerticalSpacing(10);
    layout->addWidget(lblDefaultBackColor, 0, 0);
    layout->addWidget(edtDefaultBackColor, 0, 1, Qt::AlignLeft);
    layout->addWidget(btnDefaultFont, 1, 0);
    layout->addWidget(lblDefaultFont, 1, 1, Qt::AlignLeft);
    // The caption and the preview each span both columns under the two rows of controls.
    layout->addWidget(lblPreviewCaption, 2, 0, 1, 2);
    layout->addWidget(lblPreview, 3, 0, 1, 2, Qt::AlignLeft | Qt::AlignTop);
    // Column 1 takes the spare width and the empty row 4 takes the spare height, so the controls
    // stay packed at the top left.
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(4, 1);

    // Only colour changes arrive as a signal; font changes come through btnDefaultFontClick, which
    // refreshes the preview itself.
    connect(edtDefaultBackColor, &TkwColorPickerEdit::Changed, this,
            &TStickyNoteOptionsFrame::edtDefaultBackColorChange);
    connect(btnDefaultFont, &QPushButton::clicked, this, &TStickyNoteOptionsFrame::btnDefaultFontClick);
}

TStickyNoteOptionsFrame::~TStickyNoteOptionsFrame() = default;

QString TStickyNoteOptionsFrame::GetTitle() const
{
    // The title comes from the sticky-note record class's type information, so it follows that
    // class's own plural name.
    return static_cast<const TInfoObjectClass &>(TStickyNote::ClassType()).InfoTypePluralName();
}

void TStickyNoteOptionsFrame::Initialize()
{
    // The designed caption, translated by now, shows on two lines.
    if (FPreviewCaption.isEmpty())
        FPreviewCaption = lblPreview->text();
    lblPreview->setText(FPreviewCaption + QLatin1Char('\n') + FPreviewCaption);
    TOptions *options = TOptions::Sole();
    // Fills the page's own font copy from the stored default; the stored font is not changed until
    // SaveData.
    options->GetDefaultStickyNoteFont(FDefaultFont);
    edtDefaultBackColor->SetColor(options->GetDefaultStickyNoteBackColor());
    // The colour edit's Changed may already have refreshed the preview, but the font loaded above
    // reaches the labels only through this call.
    RefreshPreview();
}

void TStickyNoteOptionsFrame::RefreshPreview()
{
    // The font label describes the font in words and is also drawn in that font and its colour, so
    // it previews itself.
    lblDefaultFont->setText(TFontUtils::GetFontDescription(FDefaultFont));
    const QFont font = FDefaultFont.ToQFont();
    for (QLabel *label : {lblDefaultFont, lblPreview}) {
        QPalette colors = label->palette();
        // Both labels take the background from the colour edit and the text colour from the font,
        // so the preview matches a new note.
        colors.setColor(QPalette::Window, TColorText::ToQColor(edtDefaultBackColor->Color()));
        colors.setColor(QPalette::WindowText, FDefaultFont.ToQColor());
        label->setPalette(colors);
        label->setFont(font);
    }
}

void TStickyNoteOptionsFrame::edtDefaultBackColorChange()
{
    RefreshPreview();
}

void TStickyNoteOptionsFrame::btnDefaultFontClick()
{
    TkwFontDialog dialog(this);
    dialog.SetStartFont(FDefaultFont.ToQFont());
    // A cancelled dialog leaves FDefaultFont and the preview as they were.
    if (!dialog.Execute())
        return;
    FDefaultFont.AssignQFont(dialog.selectedFont());
    RefreshPreview();
}

TOptionsKinds TStickyNoteOptionsFrame::SaveData()
{
    TOptions *options = TOptions::Sole();
    bool changed = false;
    TFont stored;
    options->GetDefaultStickyNoteFont(stored);
    // The two fonts are compared through their text forms, including colour, with letter case
    // ignored. Two fonts whose descriptions differ only in case therefore count as the same, and
    // nothing is written.
    if (!TOptionsFrameUtils::SameTextIgnoringCase(TFontUtils::FontToString(FDefaultFont, true),
                                                  TFontUtils::FontToString(stored, true))) {
        options->SetDefaultStickyNoteFont(FDefaultFont);
        changed = true;
    }
    // The colour is compared as stored, with no case folding or text form involved.
    if (edtDefaultBackColor->Color() != options->GetDefaultStickyNoteBackColor()) {
        options->SetDefaultStickyNoteBackColor(edtDefaultBackColor->Color());
        changed = true;
    }
    // An empty kind set tells the caller nothing on this page was stored.
    return changed ? TOptionsKinds{okStickyNote} : TOptionsKinds{};
}
