#pragma once

#include <QtWidgets/QFontDialog>

// The program's font dialog: registers with the modal-window monitor while it
// runs.
class TkwFontDialog : public QFontDialog
{
    Q_OBJECT

public:
    explicit TkwFontDialog(QWidget *AOwner = nullptr);
    ~TkwFontDialog() override;

    // Shows the dialog; true when the user chose a font (selectedFont()).
    bool Execute();
    // Opens the dialog on AFont, its family as the font database spells it.
    // The dialog finds a font's style by its name,
    // and a family whose plain style is not called "Normal" or "Regular"
    // (DejaVu's "Book") would open on its first style (an italic one); so a
    // font without a style name gets the name of the family's style of the
    // same weight and slant (the shortest such name).
    void SetStartFont(const QFont &AFont);
};
