/*
 * Keeps the entry texts in FItems and the menu items showing them in FActions; every change to the
 * texts ends in Rebuild, which frees the old menu items and makes new ones right after the group's
 * separator. The separator and the items are children of the menu, held by QPointer so that ones
 * the menu has already freed are skipped.
 */
#include "platform/bars/BarMRUListItem.h"

#include <QtGui/QAction>
#include <QtWidgets/QMenu>

namespace {
// "&1 text" for the first nine entries, then the text alone; an "&" of the
// text itself is doubled so that it shows.
QString EntryCaption(int AIndex, const QString &AText)
{
    // Example: index 0 with "a&b" gives "&1 a&&b", shown as "1 a&b" with 1 as its shortcut; index
    // 9 gives "a&&b".
    QString text = AText;
    text.replace(QLatin1Char('&'), QStringLiteral("&&"));
    if (AIndex < 9)
        return QStringLiteral("&%1 %2").arg(AIndex + 1).arg(text);
    return text;
}
} // namespace

TBarMRUListItem::TBarMRUListItem(QMenu *AMenu, QAction *ABefore, const QString &AName)
    : QObject(AMenu)
    , FMenu(AMenu)
{
    setObjectName(AName);
    if (FMenu) {
        FSeparator = new QAction(FMenu);
        FSeparator->setSeparator(true);
        FSeparator->setVisible(false);
        FMenu->insertAction(ABefore, FSeparator);
    }
}

TBarMRUListItem::~TBarMRUListItem()
{
    // When the menu was freed first it has already freed these; their QPointers are then null and
    // deleting them does nothing.
    for (const QPointer<QAction> &action : std::as_const(FActions))
        delete action.data();
    delete FSeparator.data();
}

void TBarMRUListItem::SetMaxItemCount(int AValue)
{
    FMaxItemCount = AValue < 0 ? 0 : AValue;
    if (FItems.size() > FMaxItemCount) {
        FItems = FItems.mid(0, FMaxItemCount);
        Rebuild();
    }
}

QString TBarMRUListItem::Item(int AIndex) const
{
    return AIndex >= 0 && AIndex < Count() ? FItems.at(AIndex) : QString();
}

void TBarMRUListItem::SetItems(const QStringList &AItems)
{
    FItems.clear();
    // Empty texts and repeats are skipped, and only the first MaxItemCount distinct texts are
    // kept.
    for (const QString &item : AItems)
        if (!item.isEmpty() && !FItems.contains(item) && FItems.size() < FMaxItemCount)
            FItems.append(item);
    Rebuild();
}

void TBarMRUListItem::Add(const QString &AText)
{
    if (AText.isEmpty())
        return;
    FItems.removeAll(AText);
    // Example with a maximum of 4: [a, b, c, d] plus c gives [c, a, b, d]; then plus e gives [e,
    // c, a, b].
    FItems.prepend(AText);
    while (FItems.size() > FMaxItemCount)
        FItems.removeLast();
    Rebuild();
}

void TBarMRUListItem::Remove(const QString &AText)
{
    if (FItems.removeAll(AText) > 0)
        Rebuild();
}

void TBarMRUListItem::Clear()
{
    FItems.clear();
    Rebuild();
}

QList<QAction *> TBarMRUListItem::ItemActions() const
{
    QList<QAction *> result;
    for (const QPointer<QAction> &action : FActions)
        if (action)
            result.append(action);
    return result;
}

void TBarMRUListItem::Rebuild()
{
    for (const QPointer<QAction> &action : std::as_const(FActions))
        delete action.data();
    FActions.clear();
    if (!FMenu || !FSeparator)
        return;
    const int at = static_cast<int>(FMenu->actions().indexOf(FSeparator));
    // New items go before whatever followed the separator, so they sit right after it in list
    // order.
    QAction *before = at + 1 < FMenu->actions().size() ? FMenu->actions().at(at + 1) : nullptr;
    for (int i = 0; i < FItems.size(); ++i) {
        auto *action = new QAction(EntryCaption(i, FItems.at(i)), FMenu);
        const QString text = FItems.at(i);
        // Told after the menu has closed: the handler may rebuild the list,
        // which frees the item that was chosen.
        connect(action, &QAction::triggered, this, [this, text] {
            QMetaObject::invokeMethod(this, [this, text] { emit ItemClicked(text); }, Qt::QueuedConnection);
        });
        FMenu->insertAction(before, action);
        FActions.append(action);
    }
    FSeparator->setVisible(!FItems.isEmpty());
}
