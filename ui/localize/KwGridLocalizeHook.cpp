/*
 * Serves two kinds of grid object: table items, whose caption is one value under the item's name,
 * and banded table views, whose band captions form a list under the view's name plus ".Bands".
 * Localize and Generate test for an item first and otherwise treat the component as a banded view,
 * which relies on Handles having accepted it.
 */
#include "ui/localize/KwGridLocalizeHook.h"

#include "foundation/i18n/KwSectionReader.h"
#include "foundation/i18n/KwSectionWriter.h"
#include "platform/grid/GridBand.h"
#include "platform/grid/GridBandedTableView.h"
#include "platform/grid/GridItem.h"

bool TkwGridLocalizeHook::Handles(QObject *AComponent) const
{
    return qobject_cast<TcxCustomGridTableItem *>(AComponent) || qobject_cast<TcxGridBandedTableView *>(AComponent);
}

void TkwGridLocalizeHook::Localize(QObject *AComponent, const TkwSectionReader &AReader)
{
    if (auto *item = qobject_cast<TcxCustomGridTableItem *>(AComponent)) {
        const QString text = AReader.Value(item->objectName());
        if (!text.isEmpty())
            item->SetCaption(text);
        return;
    }
    auto *view = static_cast<TcxGridBandedTableView *>(AComponent);
    const QStringList lines = AReader.Lines(view->objectName() + QStringLiteral(".Bands"));
    // Lines beyond the band count are ignored and empty lines keep their band's caption: three
    // lines for two bands set only the first two.
    for (int i = 0; i < lines.size() && i < view->BandCount(); ++i)
        if (!lines.at(i).isEmpty())
            view->Bands(i)->SetCaption(lines.at(i));
}

void TkwGridLocalizeHook::Generate(QObject *AComponent, TkwSectionWriter &AWriter)
{
    if (auto *item = qobject_cast<TcxCustomGridTableItem *>(AComponent)) {
        AWriter.Write(item->objectName(), item->Caption());
        return;
    }
    auto *view = static_cast<TcxGridBandedTableView *>(AComponent);
    QStringList captions;
    for (int i = 0; i < view->BandCount(); ++i)
        captions << view->Bands(i)->Caption();
    // Every band writes a line, empty captions included, so line i stays matched to band i.
    AWriter.WriteLines(view->objectName() + QStringLiteral(".Bands"), captions);
}
