/*
 * Paints a card by walking the row places the card view computes, drawing each row inside the
 * card's frame: a caption row as a bold strip, any other row as its wrapped caption lines in the
 * label column followed by its elided value, with an icon when the row's properties give one. Card
 * size, line heights and label width all come from the view, so painting, editor placement and the
 * view's hit testing share one layout. Editors are placed over the value rectangle the view
 * computes for the edited index.
 */
#include "platform/grid/GridCardDelegate.h"

#include "platform/grid/EditProperties.h"
#include "platform/grid/GridCardView.h"
#include "platform/grid/GridCardViewRow.h"

#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <algorithm>

TcxGridCardDelegate::TcxGridCardDelegate(TcxGridCardView *AView) : TcxGridCellDelegate(AView), FView(AView) {}

QSize TcxGridCardDelegate::sizeHint(const QStyleOptionViewItem &AOption, const QModelIndex &AIndex) const
{
    (void)AOption;
    (void)AIndex;
    // Every card gets the view's single card size whatever the index, matching the uniform item
    // sizes the site is set to.
    return FView->CardSize();
}

void TcxGridCardDelegate::updateEditorGeometry(QWidget *AEditor, const QStyleOptionViewItem &AOption,
                                               const QModelIndex &AIndex) const
{
    (void)AOption;
    // A text box that grows as the text does (Qt's for text) grows no
    // further than the card.
    const QRect value = FView->ValueRect(AIndex);
    // A card narrower than its label column leaves a negative value width, which is clamped to
    // zero.
    AEditor->setMaximumWidth(std::max(value.width(), 0));
    AEditor->setGeometry(value);
}

void TcxGridCardDelegate::paint(QPainter *APainter, const QStyleOptionViewItem &AOption,
                                const QModelIndex &AIndex) const
{
    const QPalette &palette = AOption.palette;
    const bool selected = AOption.state.testFlag(QStyle::State_Selected);
    // One pixel off the right and bottom so drawRect's one-pixel outline, drawn a pixel wider and
    // taller than the rectangle, stays inside the item.
    const QRect card = AOption.rect.adjusted(0, 0, -1, -1);
    const int line = FView->LineHeight();
    const int record = AIndex.row();
    APainter->save();
    APainter->fillRect(card, palette.base());
    APainter->setPen(palette.color(QPalette::Mid));
    APainter->drawRect(card);

    // A copy (shared, not copied): a custom-draw hook may lay the rows out anew.
    const QList<TcxCardRowPlace> places = FView->RowPlaces();
    const int labelWidth = FView->LabelWidth();
    const int textLine = FView->TextLineHeight();
    for (const TcxCardRowPlace &place : places) {
        TcxGridCardViewRow *row = place.Row;
        const QRect rowRect = FView->RowRect(AOption.rect, place);
        // The first line of the row: the value, and a caption's first line.
        const QRect lineRect(rowRect.topLeft(), QSize(rowRect.width(), line));
        QStyleOptionViewItem option = AOption;
        option.rect = rowRect;
        // A hook returning true has painted the row itself in option.rect, so the default painting
        // of that row is skipped.
        if (FView->OnCustomDrawCell && FView->OnCustomDrawCell(FView, APainter, option, record, row))
            continue;
        const QString value = FView->RecordDisplayText(record, row);
        if (row->Kind() == TcxCardViewRowKind::rkCaption) {
            // Only the row's first line gets the strip; a selected card uses the highlight colours
            // instead of the button colours.
            APainter->fillRect(lineRect, selected ? palette.highlight() : palette.button());
            APainter->setPen(selected ? palette.color(QPalette::HighlightedText) : palette.color(QPalette::ButtonText));
            QFont bold = AOption.font;
            bold.setBold(true);
            APainter->setFont(bold);
            // Inset 4 pixels each side, hence the elide width 8 less than the line.
            APainter->drawText(lineRect.adjusted(4, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter,
                               AOption.fontMetrics.elidedText(value, Qt::ElideRight, lineRect.width() - 8));
            APainter->setFont(AOption.font);
            continue;
        }
        const QIcon icon = row->Properties() ? row->Properties()->DisplayIcon(FView->RecordValue(record, row))
                                             : QIcon();
        // The caption whole, a line under the other where it wraps.
        APainter->setPen(palette.color(QPalette::PlaceholderText));
        // The label starts 4 pixels in and is labelWidth - 8 wide; each further caption line moves
        // down one text line, the same amount RowPlaces added to the row's height. Example: 3
        // lines with a text line of 16 sit at the top, +16 and +32.
        QRect label(lineRect.left() + 4, lineRect.top(), labelWidth - 8, line);
        for (const QString &captionLine : place.CaptionLines) {
            APainter->drawText(label, Qt::AlignLeft | Qt::AlignVCenter, captionLine);
            label.translate(0, textLine);
        }
        QRect valueRect = lineRect.adjusted(labelWidth + 4, 0, -4, 0);
        if (!icon.isNull()) {
            // At most 16 pixels and no taller than the line less 2, centred vertically; the value
            // text starts 3 pixels past it. Example: a 20-pixel line gives a 16-pixel icon 2
            // pixels down.
            const int size = std::min(16, line - 2);
            icon.paint(APainter, QRect(valueRect.left(), valueRect.top() + (line - size) / 2, size, size));
            valueRect.setLeft(valueRect.left() + size + 3);
        }
        APainter->setPen(palette.color(QPalette::Text));
        APainter->drawText(valueRect, Qt::AlignLeft | Qt::AlignVCenter,
                           AOption.fontMetrics.elidedText(value, Qt::ElideRight, valueRect.width()));
    }
    // ShownRows puts caption rows first, so a card with a caption row is marked by its highlighted
    // strip; only a card without one gets this 2-pixel selection frame.
    if (selected && !places.isEmpty() && places.front().Row->Kind() != TcxCardViewRowKind::rkCaption) {
        APainter->setPen(QPen(palette.color(QPalette::Highlight), 2));
        APainter->drawRect(card.adjusted(1, 1, -1, -1));
    }
    APainter->restore();
}
