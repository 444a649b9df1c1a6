#pragma once

#include "platform/editors/CxPopupEdit.h"
#include "platform/graphics/Color.h"

class QAction;
class TkwColorPicker;

// A colour box: shows a colour as a swatch and its "#RRGGBB" text, and drops
// down a colour picker (TkwColorPicker) holding that colour. Choosing a
// colour there (or through its "More Colors...") closes the drop-down, takes
// the colour and emits Changed; Escape closes it without a change.
class TkwColorPickerEdit : public TcxPopupEdit
{
    Q_OBJECT

public:
    explicit TkwColorPickerEdit(QWidget *AParent = nullptr);
    ~TkwColorPickerEdit() override;

    TColor Color() const { return FColor; }
    // Shows the colour; emits nothing.
    void SetColor(TColor AColor);

    TkwColorPicker *Picker() const { return FPicker; }

Q_SIGNALS:
    void Changed();

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    void PickerChanged();
    void ShowColor();

    TColor FColor = TColors::clWhite;
    TkwColorPicker *FPicker;
    QAction *FSwatch;
};
