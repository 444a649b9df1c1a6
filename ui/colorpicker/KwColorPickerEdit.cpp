/*
 * Builds the colour box: the picker is its drop-down control, and a leading action on the line
 * editor shows the swatch. The InitPopup hook loads FColor into the picker on every drop-down,
 * adding it to the further row when no cell holds it. The picker's Changed closes the drop-down
 * and copies the colour back.
 */
#include "ui/colorpicker/KwColorPickerEdit.h"

#include "ui/colorpicker/KwColorPicker.h"

#include <QtGui/QAction>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QLineEdit>

TkwColorPickerEdit::TkwColorPickerEdit(QWidget *AParent)
    : TcxPopupEdit(AParent)
    , FPicker(new TkwColorPicker(this))
    , FSwatch(new QAction(this))
{
    Editor()->addAction(FSwatch, QLineEdit::LeadingPosition);
    SetPopupControl(FPicker);
    // The filter catches Escape in the picker before the picker's own key handling sees it.
    FPicker->installEventFilter(this);
    connect(this, &TcxPopupEdit::InitPopup, this, [this] { FPicker->SetSelectedColor(FColor); });
    connect(FPicker, &TkwColorPicker::Changed, this, &TkwColorPickerEdit::PickerChanged);
    ShowColor();
}

TkwColorPickerEdit::~TkwColorPickerEdit() = default;

void TkwColorPickerEdit::SetColor(TColor AColor)
{
    FColor = AColor;
    ShowColor();
}

void TkwColorPickerEdit::ShowColor()
{
    QPixmap swatch(16, 16);
    swatch.fill(Qt::transparent);
    {
        QPainter painter(&swatch);
        painter.setPen(palette().color(QPalette::Shadow));
        painter.setBrush(TColorText::ToQColor(FColor));
        // The pen makes the frame cover pixels 1 to 14 of the 16-pixel square.
        painter.drawRect(1, 1, 13, 13);
    }
    FSwatch->setIcon(QIcon(swatch));
    SetText(TColorText::ToQColor(FColor).name().toUpper());
}

void TkwColorPickerEdit::PickerChanged()
{
    // Closes the drop-down first, then copies and shows the colour and emits Changed.
    CloseUp();
    FColor = FPicker->SelectedColor();
    ShowColor();
    Q_EMIT Changed();
}

bool TkwColorPickerEdit::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (AWatched == FPicker && AEvent->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(AEvent)->key() == Qt::Key_Escape) {
        CloseUp();
        Editor()->setFocus();
        return true;
    }
    return TcxPopupEdit::eventFilter(AWatched, AEvent);
}
