#include "platform/grid/GridCardDelegate.h"

#include "platform/grid/EditProperties.h"
#include "platform/grid/GridCardView.h"
#include "platform/grid/GridCardViewRow.h"
#include "platform/grid/GridEditorFactory.h"

#include <QtGui/QPainter>
#include <QtWidgets/QApplication>

TcxGridCardDelegate::TcxGridCardDelegate(TcxGridCardView *AView) : QStyledItemDelegate(AView), FView(AView)
{
    setItemEditorFactory(TcxGridEditorFactory::Sole());
}

QSize TcxGridCardDelegate::sizeHint(const QStyleOptionViewItem &AOption, const QModelIndex &AIndex) const
{
    (void)AOption;
    (void)AIndex;
    return FView->CardSize();
}

void TcxGridCardDelegate::paint(QPainter *APainter, const QStyleOptionViewItem &AOption,
                                const QModelIndex &AIndex) const
{
    const QPalette &palette = AOption.palette;
    const bool selected = AOption.state.testFlag(QStyle::State_Selected);
    const QRect card = AOption.rect.adjusted(0, 0, -1, -1);
    const int line = FView->LineHeight();
    const int record = AIndex.row();
    APainter->save();
    APainter->fillRect(card, palette.base());
    APainter->setPen(palette.color(QPalette::Mid));
    APainter->drawRect(card);

    const QList<TcxGridCardViewRow *> rows = FView->ShownRows();
    const int labelWidth = card.width() * 2 / 5;
    int top = card.top() + 3;
    for (TcxGridCardViewRow *row : rows) {
        const QRect lineRect(card.left() + 1, top, card.width() - 1, line);
        top += line;
        QStyleOptionViewItem option = AOption;
        option.rect = lineRect;
        if (FView->OnCustomDrawCell && FView->OnCustomDrawCell(FView, APainter, option, record, row))
            continue;
        const QString value = FView->RecordDisplayText(record, row);
        const QIcon icon = row->Properties() ? row->Properties()->DisplayIcon(FView->RecordValue(record, row))
                                             : QIcon();
        if (row->Kind() == TcxCardViewRowKind::rkCaption) {
            APainter->fillRect(lineRect, selected ? palette.highlight() : palette.button());
            APainter->setPen(selected ? palette.color(QPalette::HighlightedText) : palette.color(QPalette::ButtonText));
            QFont bold = AOption.font;
            bold.setBold(true);
            APainter->setFont(bold);
            APainter->drawText(lineRect.adjusted(4, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter,
                               AOption.fontMetrics.elidedText(value, Qt::ElideRight, lineRect.width() - 8));
            APainter->setFont(AOption.font);
            continue;
        }
        APainter->setPen(palette.color(QPalette::PlaceholderText));
        const QRect label = lineRect.adjusted(4, 0, -(lineRect.width() - labelWidth), 0);
        APainter->drawText(label, Qt::AlignLeft | Qt::AlignVCenter,
                           AOption.fontMetrics.elidedText(row->Caption() + QLatin1Char(':'), Qt::ElideRight,
                                                          label.width()));
        QRect valueRect = lineRect.adjusted(labelWidth + 4, 0, -4, 0);
        if (!icon.isNull()) {
            const int size = std::min(16, line - 2);
            icon.paint(APainter, QRect(valueRect.left(), valueRect.top() + (line - size) / 2, size, size));
            valueRect.setLeft(valueRect.left() + size + 3);
        }
        APainter->setPen(palette.color(QPalette::Text));
        APainter->drawText(valueRect, Qt::AlignLeft | Qt::AlignVCenter,
                           AOption.fontMetrics.elidedText(value, Qt::ElideRight, valueRect.width()));
    }
    if (selected && !rows.isEmpty() && rows.front()->Kind() != TcxCardViewRowKind::rkCaption) {
        APainter->setPen(QPen(palette.color(QPalette::Highlight), 2));
        APainter->drawRect(card.adjusted(1, 1, -1, -1));
    }
    APainter->restore();
}
