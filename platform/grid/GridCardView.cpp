/*
 * Shows table items as cards in a wrapping list site and computes the card layout that the card
 * delegate and the site rely on. RowPlaces stacks the shown rows (caption rows first, then visible
 * rows) from top to bottom, wrapping each caption into a label column, and caches the result until
 * the card width, the site's font or the row list changes, or SyncSite drops it. CardSize,
 * RowRect, ValueRect, ValueIndexAt, ItemAt and EditableIndexes all derive from these places, so
 * painting, editor placement and hit testing agree. SyncSite pushes flow and spacing to the site
 * and makes it measure the cards again.
 */
#include "platform/grid/GridCardView.h"

#include "platform/grid/Grid.h"
#include "platform/grid/GridCardDelegate.h"
#include "platform/grid/GridCardSite.h"
#include "platform/grid/GridCardViewRow.h"
#include "platform/grid/GridDataModel.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QTextLayout>
#include <QtGui/QTextOption>
#include <QtWidgets/QListView>

#include <algorithm>

namespace {

// Room left of a caption and right of it (the value keeps as much again
// from its column's edge).
constexpr int CardLabelPadding = 4;

// AText broken into the lines that fit AWidth: at the spaces where it can,
// inside a word only where the word alone is wider.
QStringList CardWrappedLines(const QString &AText, const QFont &AFont, int AWidth)
{
    QTextLayout layout(AText, AFont);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // At least 1, so a zero or negative room still lays the text out, one piece per line.
        line.setLineWidth(std::max(1, AWidth));
        lines << AText.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    // No line at all still gives one empty line, so every data row keeps at least one caption
    // line.
    if (lines.isEmpty())
        lines << QString();
    return lines;
}

} // namespace

TcxGridCardView::TcxGridCardView(TcxGrid *AGrid, const QString &AName) : TcxCustomGridTableView(AGrid, AName)
{
    // The site is parented to the grid, not to this view; the destructor deletes it.
    FSite = new TcxGridCardSite(this, AGrid);
    FSite->setObjectName(AName + QStringLiteral("Site"));
    FSite->setViewMode(QListView::ListMode);
    FSite->setMovement(QListView::Static);
    FSite->setWrapping(true);
    FSite->setResizeMode(QListView::Adjust);
    // Every card has one size: the view never measures the cards it does not show.
    FSite->setUniformItemSizes(true);
    FSite->setLayoutMode(QListView::Batched);
    FSite->setItemDelegate(new TcxGridCardDelegate(this));
    FSite->setModelColumn(0);
    InitSite(FSite);
    SyncSite();
    if (AGrid)
        AGrid->ShowActiveView();
}

TcxGridCardView::~TcxGridCardView()
{
    delete FSite.data();
}

QAbstractItemView *TcxGridCardView::Site() const
{
    return FSite;
}

TcxGridCardViewRow *TcxGridCardView::CreateRow(const QString &AName)
{
    return static_cast<TcxGridCardViewRow *>(CreateItem(AName));
}

TcxGridCardViewRow *TcxGridCardView::Rows(int AIndex) const
{
    return static_cast<TcxGridCardViewRow *>(Items(AIndex));
}

void TcxGridCardView::SetCardWidth(int AValue)
{
    // Cards are at least 40 pixels wide; the indent below is never negative.
    FCardWidth = std::max(AValue, 40);
    LayoutChanged();
}

void TcxGridCardView::SetCardIndent(int AValue)
{
    FCardIndent = std::max(AValue, 0);
    LayoutChanged();
}

void TcxGridCardView::SetLayoutDirection(TcxCardLayoutDirection AValue)
{
    FLayoutDirection = AValue;
    LayoutChanged();
}

QList<TcxGridCardViewRow *> TcxGridCardView::ShownRows() const
{
    QList<TcxGridCardViewRow *> result;
    // Caption rows are prepended whatever their Visible, so they lead with the last one found on
    // top; other rows keep item order and appear only when visible. Example: D1, C1, D2 hidden, C2
    // gives C2, C1, D1.
    for (int i = 0; i < RowCount(); ++i)
        if (Rows(i)->Kind() == TcxCardViewRowKind::rkCaption)
            result.prepend(Rows(i));
        else if (Rows(i)->Visible())
            result.append(Rows(i));
    return result;
}

int TcxGridCardView::LineHeight() const
{
    return TextLineHeight() + 4;
}

int TcxGridCardView::TextLineHeight() const
{
    return FSite ? FSite->fontMetrics().height() : 16;
}

int TcxGridCardView::LabelWidth() const
{
    // Called for its side effect: it refreshes the cached label width if the layout is stale.
    RowPlaces();
    return FPlacedLabelWidth;
}

const QList<TcxCardRowPlace> &TcxGridCardView::RowPlaces() const
{
    const QList<TcxGridCardViewRow *> rows = ShownRows();
    const QFont font = FSite ? FSite->font() : QFont();
    // The cache holds while the card width, the font and the same rows in the same order are
    // unchanged.
    bool same = FPlacesValid && FPlacedCardWidth == FCardWidth && FPlacedFont == font
                && FRowPlaces.size() == rows.size();
    for (qsizetype i = 0; same && i < rows.size(); ++i)
        same = FRowPlaces.at(i).Row == rows.at(i);
    if (same)
        return FRowPlaces;

    // The card's frame takes its last pixel column (see the card delegate).
    const int cardWidth = FCardWidth - 1;
    const QFontMetrics metrics(font);
    int widest = 0;
    for (TcxGridCardViewRow *row : rows)
        if (row->Kind() != TcxCardViewRowKind::rkCaption)
            widest = std::max(widest, metrics.horizontalAdvance(row->Caption() + QLatin1Char(':')));
    // Example: widest caption "Name:" 60 pixels gives 60 + 8 + 1 = 69; a 200-pixel card caps it at
    // 199 * 2 / 5 = 79, so 69, leaving 61 pixels for caption text.
    FPlacedLabelWidth = std::min(widest + 2 * CardLabelPadding + 1, cardWidth * 2 / 5);
    const int captionRoom = FPlacedLabelWidth - 2 * CardLabelPadding;
    const int line = LineHeight();
    const int textLine = TextLineHeight();
    FRowPlaces.clear();
    int top = 0;
    for (TcxGridCardViewRow *row : rows) {
        TcxCardRowPlace place;
        place.Row = row;
        place.Top = top;
        if (row->Kind() != TcxCardViewRowKind::rkCaption)
            place.CaptionLines = CardWrappedLines(row->Caption() + QLatin1Char(':'), font, captionRoom);
        place.Height = line + (std::max<int>(1, static_cast<int>(place.CaptionLines.size())) - 1) * textLine;
        top += place.Height;
        FRowPlaces.append(place);
    }
    FPlacedCardWidth = FCardWidth;
    FPlacedFont = font;
    FPlacesValid = true;
    return FRowPlaces;
}

QSize TcxGridCardView::CardSize() const
{
    const QList<TcxCardRowPlace> &places = RowPlaces();
    const int rows = places.isEmpty() ? LineHeight() : places.back().Top + places.back().Height;
    // The 6 pixels cover the 3-pixel top margin RowRect starts from and 3 pixels below the last
    // row.
    return QSize(FCardWidth, rows + 6);
}

QRect TcxGridCardView::RowRect(const QRect &ACard, const TcxCardRowPlace &APlace) const
{
    // Inside the card's frame, which takes the card's last pixel column and
    // row, below a margin of three pixels.
    return QRect(ACard.left() + 1, ACard.top() + 3 + APlace.Top, ACard.width() - 2, APlace.Height);
}

const TcxCardRowPlace *TcxGridCardView::DataRowPlace(int AColumn) const
{
    // A caption row has no value, so it has no data row place either.
    const TcxCustomGridTableItem *item = Model()->ItemOfColumn(AColumn);
    for (const TcxCardRowPlace &place : RowPlaces())
        if (place.Row == item)
            return place.Row->Kind() == TcxCardViewRowKind::rkCaption ? nullptr : &place;
    return nullptr;
}

QRect TcxGridCardView::ValueRect(const QModelIndex &AIndex) const
{
    const TcxCardRowPlace *place = AIndex.isValid() && FSite ? DataRowPlace(AIndex.column()) : nullptr;
    // An empty card rectangle gives an empty value rectangle, so callers can test validity.
    const QRect card = place ? FSite->visualRect(AIndex.siblingAtColumn(FSite->modelColumn())) : QRect();
    if (!card.isValid())
        return QRect();
    const QRect row = RowRect(card, *place);
    const int labelWidth = FPlacedLabelWidth;  // of the places just read
    // The value spans one line from the label column's right edge, however many lines the caption
    // wraps onto.
    return QRect(row.left() + labelWidth, row.top(), row.width() - labelWidth, LineHeight());
}

QModelIndex TcxGridCardView::ValueIndexAt(const QPoint &APos) const
{
    const QModelIndex card = FSite ? FSite->indexAt(APos) : QModelIndex();
    if (!card.isValid())
        return QModelIndex();
    const QRect cardRect = FSite->visualRect(card);
    for (const TcxCardRowPlace &place : RowPlaces()) {
        const QRect row = RowRect(cardRect, place);
        // The first row containing the point decides: a point in the caption row or left of the
        // label's edge gives an invalid index.
        if (row.contains(APos))
            return place.Row->Kind() != TcxCardViewRowKind::rkCaption && APos.x() >= row.left() + LabelWidth()
                       ? card.siblingAtColumn(Model()->ColumnOf(place.Row))
                       : QModelIndex();
    }
    return QModelIndex();
}

QList<QModelIndex> TcxGridCardView::EditableIndexes(const QModelIndex &ACard) const
{
    QList<QModelIndex> result;
    if (!ACard.isValid())
        return result;
    for (const TcxCardRowPlace &place : RowPlaces()) {
        if (place.Row->Kind() == TcxCardViewRowKind::rkCaption)
            continue;
        const QModelIndex index = ACard.siblingAtColumn(Model()->ColumnOf(place.Row));
        // Only indexes the model flags editable are listed, in row-place order, which is the order
        // Tab and Shift+Tab follow.
        if (index.flags().testFlag(Qt::ItemIsEditable))
            result.append(index);
    }
    return result;
}

TcxCustomGridTableItem *TcxGridCardView::NewItem()
{
    return new TcxGridCardViewRow(this);
}

void TcxGridCardView::SyncSite()
{
    // Captions, rows or the card's width may have changed.
    FPlacesValid = false;
    if (!FSite)
        return;
    FSite->setFlow(FLayoutDirection == TcxCardLayoutDirection::ldHorizontal ? QListView::TopToBottom
                                                                             : QListView::LeftToRight);
    FSite->setSpacing(FCardIndent);
    // The cards' size changed: the list measures them again.
    FSite->setUniformItemSizes(false);
    FSite->setUniformItemSizes(true);
    FSite->doItemsLayout();
    FSite->viewport()->update();
}

TcxCustomGridTableItem *TcxGridCardView::ItemAt(const QPoint &APos) const
{
    if (!FSite)
        return nullptr;
    const QModelIndex index = FSite->indexAt(APos);
    if (!index.isValid())
        return nullptr;
    // Measured from the row tops the same way RowRect places them: the card's top plus the 3-pixel
    // margin; unlike ValueIndexAt this also returns caption rows.
    const int y = APos.y() - FSite->visualRect(index).top() - 3;
    for (const TcxCardRowPlace &place : RowPlaces())
        if (y >= place.Top && y < place.Top + place.Height)
            return place.Row;
    return nullptr;
}
