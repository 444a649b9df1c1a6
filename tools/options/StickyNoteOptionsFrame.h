#pragma once

#include "platform/graphics/Font.h"
#include "tools/options/OptionsBaseFrame.h"

class QLabel;
class QPushButton;
class TkwColorPickerEdit;

// The sticky-note page of the options dialog: the default font and
// background colour of new desktop notes, with a preview of both.
class TStickyNoteOptionsFrame : public TOptionsBaseFrame
{
    Q_OBJECT

public:
    explicit TStickyNoteOptionsFrame(QWidget *AOwner = nullptr);
    ~TStickyNoteOptionsFrame() override;

    // The plural name of the sticky-note record type.
    QString GetTitle() const override;
    void Initialize() override;
    // Stores the font when its text form (with colour, letter case ignored)
    // differs from the stored one, and the colour when it differs; okStickyNote
    // when either was stored.
    TOptionsKinds SaveData() override;

    // The font the page shows (its own copy until saved).
    const TFont &DefaultFont() const { return FDefaultFont; }

    void edtDefaultBackColorChange();
    // Runs the font dialog on the page's font.
    void btnDefaultFontClick();

    QLabel *lblDefaultBackColor = nullptr;
    TkwColorPickerEdit *edtDefaultBackColor = nullptr;
    QPushButton *btnDefaultFont = nullptr;
    QLabel *lblDefaultFont = nullptr;
    QLabel *lblPreviewCaption = nullptr;
    QLabel *lblPreview = nullptr;

private:
    void RefreshPreview();

    TFont FDefaultFont;
    // The preview's caption as translated; the preview shows it twice.
    QString FPreviewCaption;
};
