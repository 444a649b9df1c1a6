/*
 * Draws and drives the colour picker. The cells are the fixed table of forty standard colours
 * followed by the short list of further colours, indexed row by row. CellRect turns an index into
 * a rectangle, and painting, hit testing, tooltips and keyboard moves all go through it. Every
 * user choice goes through Choose, which calls SetSelectedColor and then emits Changed; code that
 * calls SetSelectedColor directly raises no signal. The More Colors button sits in a layout whose
 * top margin pushes it below the grid.
 */
#include "ui/colorpicker/KwColorPicker.h"

#include "foundation/strings/VxRSStore.h"
#include "ui/dialogs/KwColorDialog.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolTip>
#include <QtWidgets/QVBoxLayout>

#include <array>

namespace {

// The pitch is 2 pixels larger than a cell, which leaves a 2-pixel gap between neighbouring cells.
constexpr int PickerMargin = 4;
constexpr int PickerCellSize = 18;
constexpr int PickerCellPitch = 20;
// The gap between the standard grid and the row of further colours.
constexpr int PickerRowGap = 6;

// Eight columns by five rows, row by row. The first entry (black) is the picker's initial
// selection.
constexpr std::array<TColor, TkwColorPicker::StandardColumnCount * TkwColorPicker::StandardRowCount>
    PickerStandardColors = {
        TColorText::RGB(0, 0, 0),       TColorText::RGB(153, 51, 0),    TColorText::RGB(51, 51, 0),
        TColorText::RGB(0, 51, 0),      TColorText::RGB(0, 51, 102),    TColorText::RGB(0, 0, 128),
        TColorText::RGB(51, 51, 153),   TColorText::RGB(51, 51, 51),

        TColorText::RGB(128, 0, 0),     TColorText::RGB(255, 102, 0),   TColorText::RGB(128, 128, 0),
        TColorText::RGB(0, 128, 0),     TColorText::RGB(0, 128, 128),   TColorText::RGB(0, 0, 255),
        TColorText::RGB(102, 102, 153), TColorText::RGB(128, 128, 128),

        TColorText::RGB(255, 0, 0),     TColorText::RGB(255, 153, 0),   TColorText::RGB(153, 204, 0),
        TColorText::RGB(51, 153, 102),  TColorText::RGB(51, 204, 204),  TColorText::RGB(51, 102, 255),
        TColorText::RGB(128, 0, 128),   TColorText::RGB(153, 153, 153),

        TColorText::RGB(255, 0, 255),   TColorText::RGB(255, 204, 0),   TColorText::RGB(255, 255, 0),
        TColorText::RGB(0, 255, 0),     TColorText::RGB(0, 255, 255),   TColorText::RGB(0, 204, 255),
        TColorText::RGB(153, 51, 102),  TColorText::RGB(192, 192, 192),

        TColorText::RGB(255, 153, 204), TColorText::RGB(255, 204, 153), TColorText::RGB(255, 255, 153),
        TColorText::RGB(204, 255, 204), TColorText::RGB(204, 255, 255), TColorText::RGB(153, 204, 255),
        TColorText::RGB(204, 153, 255), TColorText::RGB(255, 255, 255),
};

constexpr int PickerStandardCount = int(PickerStandardColors.size());

// Removes the gap after the last column: 8 + 8 * 20 - 2 = 166 pixels.
int PickerGridWidth()
{
    return 2 * PickerMargin + TkwColorPicker::StandardColumnCount * PickerCellPitch
         - (PickerCellPitch - PickerCellSize);
}

// The top of the button: below the row of further colours.
int PickerGridHeight()
{
    // Five standard rows plus the further row: 8 + 6 * 20 + 6 - 2 = 132 pixels.
    return 2 * PickerMargin + (TkwColorPicker::StandardRowCount + 1) * PickerCellPitch + PickerRowGap
         - (PickerCellPitch - PickerCellSize);
}

// What a cell's tip names: the colour as "#RRGGBB", a system colour by its
// constant's name.
QString PickerColorHint(TColor AColor)
{
    QString ident;
    // A colour gets a name only when all the SystemColor bits are set and ColorToIdent knows it;
    // every other colour falls back to the upper-case hex name.
    if ((AColor & TColors::SystemColor) == TColors::SystemColor && TColorText::ColorToIdent(AColor, ident))
        return ident;
    return TColorText::ToQColor(AColor).name().toUpper();
}

} // namespace

TkwColorPicker::TkwColorPicker(QWidget *AParent)
    : QWidget(AParent)
    , FSelectedColor(PickerStandardColors[0])
    , btnMoreColors(new QPushButton(this))
{
    // Strong focus lets the arrow keys reach keyPressEvent. Mouse tracking makes mouseMoveEvent
    // fire without a pressed button, which keeps the hot cell up to date.
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
    // Unnamed: its caption comes from the catalogue, wherever the picker is.
    btnMoreColors->setAutoDefault(false);
    auto *layout = new QVBoxLayout(this);
    // The top margin is 132 - 4 = 128, so the button starts at the bottom edge of the further row
    // (110 + 18).
    layout->setContentsMargins(PickerMargin, PickerGridHeight() - PickerMargin, PickerMargin, PickerMargin);
    layout->addWidget(btnMoreColors);
    SetTexts();
    connect(btnMoreColors, &QPushButton::clicked, this, &TkwColorPicker::MoreColors);
    // The keyboard starts on the first cell, not on -1.
    FCurrentIndex = 0;
}

TkwColorPicker::~TkwColorPicker() = default;

void TkwColorPicker::SetTexts()
{
    // Called again on every show, so the button picks up a caption that changed after
    // construction.
    btnMoreColors->setText(TVxRSStore::Sole()->MoreColors());
}

QList<TColor> TkwColorPicker::Colors() const
{
    // Further colours follow the standard ones, so further colour n has index 40 + n.
    QList<TColor> colors(PickerStandardColors.begin(), PickerStandardColors.end());
    colors.append(FFurtherColors);
    return colors;
}

int TkwColorPicker::CellCount() const
{
    return PickerStandardCount + int(FFurtherColors.size());
}

int TkwColorPicker::IndexOfColor(TColor AColor) const
{
    // indexOf returns the first match. Because standard cells come first, a colour that is in the
    // grid always answers with its grid index.
    return int(Colors().indexOf(AColor));
}

void TkwColorPicker::SetSelectedColor(TColor AColor)
{
    // Only a colour that no cell holds is added. It goes in front, and the oldest entries drop off
    // until the row holds at most 8.
    if (IndexOfColor(AColor) < 0) {
        FFurtherColors.prepend(AColor);
        while (FFurtherColors.size() > FurtherColorCount)
            FFurtherColors.removeLast();
    }
    FSelectedColor = AColor;
    // Looked up again after the prepend, which moves the colour to index 40.
    FCurrentIndex = IndexOfColor(AColor);
    update();
}

QRect TkwColorPicker::CellRect(int AIndex) const
{
    // Accepts all 48 positions, including empty further cells, so paintEvent can outline them.
    // Anything else gives an empty rectangle.
    if (AIndex < 0 || AIndex >= PickerStandardCount + FurtherColorCount)
        return QRect();
    // For example, index 42 is row 5, column 2: top = 4 + 100 + 6 = 110 and left = 4 + 40 = 44.
    const int row = AIndex / StandardColumnCount;
    const int column = AIndex % StandardColumnCount;
    const int top = PickerMargin + row * PickerCellPitch + (row >= StandardRowCount ? PickerRowGap : 0);
    return QRect(PickerMargin + column * PickerCellPitch, top, PickerCellSize, PickerCellSize);
}

int TkwColorPicker::CellAt(const QPoint &APoint) const
{
    // Only filled cells are tested, so empty outlines never count as hits.
    for (int i = 0; i < CellCount(); ++i)
        if (CellRect(i).contains(APoint))
            return i;
    return -1;
}

QSize TkwColorPicker::sizeHint() const
{
    return QSize(PickerGridWidth(), PickerGridHeight() + btnMoreColors->sizeHint().height() + PickerMargin);
}

void TkwColorPicker::paintEvent(QPaintEvent *AEvent)
{
    Q_UNUSED(AEvent);
    QPainter painter(this);
    const QPalette &colors = palette();
    // The further row's empty cells show as outlines.
    for (int i = CellCount(); i < PickerStandardCount + FurtherColorCount; ++i) {
        painter.setPen(QPen(colors.color(QPalette::Mid), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(CellRect(i).adjusted(0, 0, -1, -1));
    }
    const QList<TColor> cells = Colors();
    // The selection is found by colour, not by FCurrentIndex, so the mouse and keyboard positions
    // can differ from it.
    const int selected = cells.indexOf(FSelectedColor);
    for (int i = 0; i < cells.size(); ++i) {
        const QRect cell = CellRect(i);
        // A 2-pixel frame drawn just outside the cell: Highlight for the selected cell, Dark for
        // the hovered one. If a cell is both, Highlight wins.
        if (i == selected || i == FHotIndex) {
            painter.setPen(QPen(colors.color(i == selected ? QPalette::Highlight : QPalette::Dark), 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(cell.adjusted(-1, -1, 0, 0));
        }
        painter.setPen(colors.color(QPalette::Shadow));
        painter.setBrush(TColorText::ToQColor(cells[i]));
        // The swatch itself is inset 2 pixels inside the cell rectangle.
        painter.drawRect(cell.adjusted(2, 2, -3, -3));
        // The dotted focus mark surrounds the keyboard cell, and only while the picker has focus.
        if (i == FCurrentIndex && hasFocus()) {
            painter.setPen(QPen(colors.color(QPalette::WindowText), 1, Qt::DotLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(cell.adjusted(-2, -2, 1, 1));
        }
    }
}

void TkwColorPicker::mouseMoveEvent(QMouseEvent *AEvent)
{
    // Repaints only when the pointer enters a different cell (or leaves all cells).
    const int hot = CellAt(AEvent->position().toPoint());
    if (hot != FHotIndex) {
        FHotIndex = hot;
        update();
    }
    QWidget::mouseMoveEvent(AEvent);
}

void TkwColorPicker::mouseReleaseEvent(QMouseEvent *AEvent)
{
    // Only a left-button release over a filled cell chooses a colour; any other release goes to
    // the base class.
    const int cell = AEvent->button() == Qt::LeftButton ? CellAt(AEvent->position().toPoint()) : -1;
    if (cell < 0) {
        QWidget::mouseReleaseEvent(AEvent);
        return;
    }
    FCurrentIndex = cell;
    // Choosing the colour that is already selected still emits Changed.
    Choose(Colors().at(cell));
}

void TkwColorPicker::leaveEvent(QEvent *AEvent)
{
    FHotIndex = -1;
    update();
    QWidget::leaveEvent(AEvent);
}

void TkwColorPicker::keyPressEvent(QKeyEvent *AEvent)
{
    const int count = CellCount();
    // A keyboard position of -1 is treated as the first cell.
    int current = FCurrentIndex < 0 ? 0 : FCurrentIndex;
    switch (AEvent->key()) {
    case Qt::Key_Left:
        // Left and Right move through the cells in index order, so Right from column 7 goes on to
        // the next row. Both stop at the first and the last filled cell.
        current = std::max(0, current - 1);
        break;
    case Qt::Key_Right:
        current = std::min(count - 1, current + 1);
        break;
    case Qt::Key_Up:
        if (current >= StandardColumnCount)
            current -= StandardColumnCount;
        break;
    case Qt::Key_Down:
        // Down moves only when the cell below holds a colour. For example, from 37 it reaches 45
        // only when there are at least six further colours.
        if (current + StandardColumnCount < count)
            current += StandardColumnCount;
        break;
    case Qt::Key_Home:
        current = 0;
        break;
    case Qt::Key_End:
        current = count - 1;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Enter, Return or Space chooses the cell the keyboard is on.
        FCurrentIndex = current;
        Choose(Colors().at(current));
        return;
    default:
        QWidget::keyPressEvent(AEvent);
        return;
    }
    FCurrentIndex = current;
    update();
}

bool TkwColorPicker::event(QEvent *AEvent)
{
    if (AEvent->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(AEvent);
        const int cell = CellAt(help->pos());
        // Passing the cell rectangle makes the tip go away once the pointer leaves that cell.
        // Tooltip events are always consumed.
        if (cell >= 0)
            QToolTip::showText(help->globalPos(), PickerColorHint(Colors().at(cell)), this, CellRect(cell));
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(AEvent);
}

void TkwColorPicker::showEvent(QShowEvent *AEvent)
{
    SetTexts();
    QWidget::showEvent(AEvent);
}

void TkwColorPicker::Choose(TColor AColor)
{
    SetSelectedColor(AColor);
    Q_EMIT Changed();
}

void TkwColorPicker::CloseHostingPopup()
{
    QWidget *host = window();
    // Closes the window only when the picker is embedded in a popup, not when the picker is itself
    // the window.
    if (host != this && host->windowType() == Qt::Popup)
        host->close();
}

void TkwColorPicker::MoreColors()
{
    // The dialog belongs to the window the picker (or its drop-down) serves.
    QWidget *owner = window();
    // A popup is closed before the dialog runs, so the dialog is parented to the window the popup
    // belongs to, not to the popup.
    if (owner->windowType() == Qt::Popup && owner->parentWidget())
        owner = owner->parentWidget()->window();
    CloseHostingPopup();
    // A picker that is its own window gives the dialog no parent.
    TkwColorDialog dialog(owner == this ? nullptr : owner);
    dialog.setCurrentColor(TColorText::ToQColor(FSelectedColor));
    if (!dialog.Execute())
        return;
    const QColor chosen = dialog.selectedColor();
    // A cancelled dialog or an invalid colour leaves the selection and emits nothing.
    if (chosen.isValid())
        Choose(TColorText::FromQColor(chosen));
}
