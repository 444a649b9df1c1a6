/*
 * Lays out and paints a check box with wrapping text. Decoration measures what the style adds
 * around empty text, TextSize wraps the text in the remaining width, and heightForWidth passes
 * that text size back through the style. paintEvent draws the indicator level with the first text
 * line rather than the block's middle, then the wrapped text, then a focus frame around the text
 * block.
 */
#include "ui/controls/KwWordWrapCheckBox.h"

#include <QtGui/QPainter>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionButton>

#include <algorithm>
#include <climits>

namespace {
constexpr int CTextFlags = Qt::TextWordWrap | Qt::TextShowMnemonic;
} // namespace

TkwWordWrapCheckBox::TkwWordWrapCheckBox(const QString &AText, QWidget *AParent)
    : QCheckBox(AText, AParent)
{
    QSizePolicy policy = sizePolicy();
    // Lets layouts ask heightForWidth, so a narrow box grows tall enough for its wrapped lines.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QSize TkwWordWrapCheckBox::Decoration() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    return style()->sizeFromContents(QStyle::CT_CheckBox, &option, QSize(0, 0), this);
}

QSize TkwWordWrapCheckBox::TextSize(int AWidth) const
{
    // At least one pixel of room, so a width below the decoration still gives a rectangle to wrap
    // in instead of an empty one.
    const int room = std::max(AWidth - Decoration().width(), 1);
    // INT_MAX / 4 gives a height that no text reaches, so only the width limits the layout.
    return fontMetrics().boundingRect(QRect(0, 0, room, INT_MAX / 4), CTextFlags, text()).size();
}

int TkwWordWrapCheckBox::heightForWidth(int AWidth) const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_CheckBox, &option, TextSize(AWidth), this).height();
}

QSize TkwWordWrapCheckBox::minimumSizeHint() const
{
    int widest = 0;
    QString plain = text();
    // Ampersands are removed before measuring, so a mnemonic marker does not widen a word.
    plain.remove(QLatin1Char('&'));
    for (const QString &word : plain.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        widest = std::max(widest, fontMetrics().horizontalAdvance(word));
    const int width = Decoration().width() + widest;
    return {width, heightForWidth(width)};
}

bool TkwWordWrapCheckBox::IsWrapped() const
{
    // A text block taller than one line height means the text wraps at the current width.
    return TextSize(width()).height() > fontMetrics().height();
}

void TkwWordWrapCheckBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    const QRect textRect = style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this);
    int flags = CTextFlags | Qt::AlignLeft | Qt::AlignVCenter;
    if (!style()->styleHint(QStyle::SH_UnderlineShortcut, &option, this))
        flags |= Qt::TextHideMnemonic;
    const QRect textBlock = painter.boundingRect(textRect, flags, caption);

    // The indicator as the style draws it, beside the first line.
    QStyleOptionButton indicator = option;
    indicator.text.clear();
    indicator.rect = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
    // The middle of the first text line; the indicator is centred on it, but never placed above
    // the top of the box.
    const int firstLine = textBlock.top() + fontMetrics().height() / 2;
    indicator.rect.moveTop(std::max(firstLine - indicator.rect.height() / 2, 0));
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &indicator, &painter, this);

    style()->drawItemText(&painter, textRect, flags, option.palette, isEnabled(), caption, QPalette::WindowText);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        // Intersecting with rect() keeps the focus frame inside the widget.
        focus.rect = textBlock.adjusted(-1, 0, 1, 0) & rect();
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

bool TkwWordWrapCheckBox::hitButton(const QPoint &APos) const
{
    // Any point in the box counts, including points on the second and later lines.
    return rect().contains(APos);
}
