/*
 * Paints a panel in one of three ways: the skin's navigation-pane header (caption style, when the
 * skin has one), a vertical gradient, or the frame's own background; border lines and the caption
 * go on top. The two Office styles set the gradient colours in ApplyStyle and the text colour in
 * ApplyFontColor, which also writes that colour into the palettes of the direct child widgets. A
 * skin change event reruns ApplyStyle, and a font change reruns ApplyFontColor. While a style is
 * on, the gradient setters do nothing, so the style's colours stay.
 */
#include "ui/controls/KwPanel.h"

#include "foundation/widgets/KwOfficeColors.h"
#include "ui/theme/KwSkinChangedEvent.h"
#include "ui/theme/KwSkinController.h"

#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

namespace {
// Example: a 100x20 panel with no top or left border gets a header rectangle from (-5,-5) to its
// bottom-right corner.
constexpr int CHeaderOverhang = 5;  // pixels past a side without border
constexpr int CCaptionMargin = 4;
} // namespace

TKwPanel *TKwPanel::NewPaneSection(QWidget *AParent, const QString &AName, bool ASeparator)
{
    auto *panel = new TKwPanel(AParent);
    panel->setObjectName(AName);
    if (ASeparator) {
        // The section style is set before the fixed height; its ApplyStyle call gives the
        // one-pixel line the section gradient colours.
        panel->SetOffice2003SectionStyle(true);
        panel->setFixedHeight(1);
    } else {
        panel->SetNoSkin(true);
    }
    const int inset = ASeparator ? 0 : 4;
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(inset, inset, inset, inset);
    layout->setSpacing(0);
    return panel;
}

TKwPanel::TKwPanel(QWidget *AParent)
    : QFrame(AParent)
{
    setFrameShape(QFrame::NoFrame);
    // Without a style, the caption is painted in the palette's text colour at paint time; this
    // value is only what FontColor reports until a style sets it.
    FFontColor = palette().color(QPalette::WindowText);
}

TKwPanel::~TKwPanel() = default;

void TKwPanel::SetCaption(const QString &AValue)
{
    if (FCaption == AValue)
        return;
    FCaption = AValue;
    update();
}

void TKwPanel::SetCaptionAlignment(Qt::Alignment AValue)
{
    FCaptionAlignment = AValue;
    update();
}

void TKwPanel::SetOffice2003CaptionStyle(bool AValue)
{
    FCaptionStyle = AValue;
    // Turning one style on turns the other off, so at most one is set; turning a style off keeps
    // the gradient fill and colours it set.
    if (AValue)
        FSectionStyle = false;
    ApplyStyle();
}

void TKwPanel::SetOffice2003SectionStyle(bool AValue)
{
    FSectionStyle = AValue;
    if (AValue)
        FCaptionStyle = false;
    ApplyStyle();
}

void TKwPanel::SetNoSkin(bool AValue)
{
    FNoSkin = AValue;
    update();
}

void TKwPanel::SetShowTopBorder(bool AValue)
{
    FShowTop = AValue;
    update();
}

void TKwPanel::SetShowBottomBorder(bool AValue)
{
    FShowBottom = AValue;
    update();
}

void TKwPanel::SetShowLeftBorder(bool AValue)
{
    FShowLeft = AValue;
    update();
}

void TKwPanel::SetShowRigthBorder(bool AValue)
{
    FShowRight = AValue;
    update();
}

void TKwPanel::SetBorderLines(bool AValue)
{
    FBorderLines = AValue;
    update();
}

void TKwPanel::SetGradientFill(bool AValue)
{
    if (FCaptionStyle || FSectionStyle)
        return;  // the style decides
    FGradientFill = AValue;
    update();
}

void TKwPanel::SetGradientColorStart(const QColor &AValue)
{
    if (FCaptionStyle || FSectionStyle)
        return;
    FGradientStart = AValue;
    update();
}

void TKwPanel::SetGradientColorStop(const QColor &AValue)
{
    if (FCaptionStyle || FSectionStyle)
        return;
    FGradientStop = AValue;
    update();
}

QRect TKwPanel::HeaderRect() const
{
    // Negative left/top and positive right/bottom adjustments grow the rectangle outward on each
    // side whose border is off.
    return rect().adjusted(FShowLeft ? 0 : -CHeaderOverhang, FShowTop ? 0 : -CHeaderOverhang,
                           FShowRight ? 0 : CHeaderOverhang, FShowBottom ? 0 : CHeaderOverhang);
}

QRect TKwPanel::CaptionRect() const
{
    if (!FCaptionStyle || !HasNavPaneHeader())
        return rect();
    QRect result = HeaderRect();
    // One of top and bottom open: the other edge moves out as well, so the
    // caption stays in the middle.
    if (FShowTop != FShowBottom) {
        if (FShowTop)
            result.setTop(result.top() - CHeaderOverhang);
        else
            result.setBottom(result.bottom() + CHeaderOverhang);
    }
    return result;
}

void TKwPanel::ApplyStyle()
{
    // Colours are read from the theme on each call, so a later call picks up a changed theme.
    const TkwOfficeColorsRecord colors = TkwOfficeColors::GetColors();
    // With neither style on, the gradient fields stay as they are, but the font colour pass and
    // the repaint still happen.
    if (FCaptionStyle) {
        FGradientFill = true;
        FGradientStart = colors.CaptionColor;
        FGradientStop = colors.CaptionColorTo;
    } else if (FSectionStyle) {
        FGradientFill = true;
        FGradientStart = colors.SectionColor;
        FGradientStop = colors.SectionColorTo;
    }
    ApplyFontColor();
    update();
}

bool TKwPanel::HasNavPaneHeader() const
{
    // A null controller or skin means there is no header.
    const TkwSkinController *controller = TkwSkinController::Sole(false);
    const TkwSkinFile *skin = controller ? controller->Skin() : nullptr;
    return skin && skin->HasNavPaneHeader();
}

void TKwPanel::ApplyFontColor()
{
    // FApplyingFont stops a nested call from running while the colour is being handed out.
    if (FApplyingFont)
        return;
    FApplyingFont = true;
    if (FSectionStyle) {
        const TkwSkinController *controller = TkwSkinController::Sole(false);
        FFontColor = controller ? controller->CurrentSkinInfo().FormContentTextColor
                                : palette().color(QPalette::WindowText);
    } else if (FCaptionStyle) {
        const TkwSkinController *controller = TkwSkinController::Sole(false);
        const TkwSkinFile *skin = controller ? controller->Skin() : nullptr;
        FFontColor = skin && skin->HasNavPaneHeader() ? skin->NavPaneHeaderTextColor()
                                                      : TkwOfficeColors::GetCaptionFontColor();
    }
    // Without a style, the children keep their palettes and FFontColor is left unchanged.
    if (FCaptionStyle || FSectionStyle) {
        const QObjectList children = this->children();
        for (QObject *child : children) {
            auto *control = qobject_cast<QWidget *>(child);
            // Top-level windows parented to the panel are skipped; only embedded widgets take the
            // colour.
            if (!control || control->isWindow())
                continue;
            QPalette palette = control->palette();
            palette.setColor(QPalette::WindowText, FFontColor);
            palette.setColor(QPalette::Text, FFontColor);
            palette.setColor(QPalette::ButtonText, FFontColor);
            control->setPalette(palette);
        }
    }
    FApplyingFont = false;
}

bool TKwPanel::event(QEvent *AEvent)
{
    if (AEvent->type() == TkwSkinChangedEvent::EventType) {
        ApplyStyle();
        // The skin event is consumed here; QFrame never sees it.
        return true;
    }
    return QFrame::event(AEvent);
}

void TKwPanel::changeEvent(QEvent *AEvent)
{
    QFrame::changeEvent(AEvent);
    // Each font change hands the text colour out again, which also reaches children added after
    // the style was set.
    if (AEvent->type() == QEvent::FontChange)
        ApplyFontColor();
}

void TKwPanel::PaintGradient(QPainter &APainter, const QRect &ARect, const QColor &AFrom, const QColor &ATo) const
{
    // The gradient runs from the top edge to the bottom edge, so it is uniform across the width.
    QLinearGradient gradient(ARect.topLeft(), ARect.bottomLeft());
    gradient.setColorAt(0, AFrom);
    gradient.setColorAt(1, ATo);
    APainter.fillRect(ARect, gradient);
}

void TKwPanel::paintEvent(QPaintEvent *AEvent)
{
    QPainter painter(this);
    const bool header = FCaptionStyle && HasNavPaneHeader();
    if (header) {
        // header is true only when HasNavPaneHeader found both a controller and a skin, so neither
        // is null here.
        const TkwSkinFile *skin = TkwSkinController::Sole(false)->Skin();
        PaintGradient(painter, HeaderRect(), skin->NavPaneHeaderColor(), skin->NavPaneHeaderColorTo());
    } else if (FGradientFill && FGradientStart.isValid()) {
        // Without a stop colour, the fill is flat in the start colour.
        PaintGradient(painter, rect(), FGradientStart, FGradientStop.isValid() ? FGradientStop : FGradientStart);
    } else if (FNoSkin) {
        painter.fillRect(rect(), palette().color(QPalette::Window));
    } else {
        // The painter is closed around QFrame::paintEvent, which opens its own painter on this
        // widget (two painters cannot be active on one device at once); it is reopened for the
        // borders and the caption.
        painter.end();
        QFrame::paintEvent(AEvent);
        painter.begin(this);
    }
    // The navigation-pane header replaces the border lines.
    if (FBorderLines && !header) {
        painter.setPen(TkwOfficeColors::GetBorderColor());
        // Shrunk by one, so the right and bottom lines fall on the last pixel column and row
        // inside the widget.
        const QRect r = rect().adjusted(0, 0, -1, -1);
        if (FShowTop)
            painter.drawLine(r.topLeft(), r.topRight());
        if (FShowBottom)
            painter.drawLine(r.bottomLeft(), r.bottomRight());
        if (FShowLeft)
            painter.drawLine(r.topLeft(), r.bottomLeft());
        if (FShowRight)
            painter.drawLine(r.topRight(), r.bottomRight());
    }
    if (!FCaption.isEmpty()) {
        // Without a style, the caption uses the palette's text colour rather than FFontColor.
        painter.setPen(FCaptionStyle || FSectionStyle ? FFontColor : palette().color(QPalette::WindowText));
        painter.setFont(font());
        const QRect textRect = CaptionRect().adjusted(CCaptionMargin, 0, -CCaptionMargin, 0);
        // AlignVCenter is always added; the text stays on one line, with & drawn as a mnemonic
        // underline.
        painter.drawText(textRect, int(FCaptionAlignment | Qt::AlignVCenter) | Qt::TextShowMnemonic | Qt::TextSingleLine,
                         FCaption);
    }
}
