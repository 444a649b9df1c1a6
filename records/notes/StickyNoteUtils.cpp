/*
 * Builds the ten transparency choices, 0 to 90 in steps of ten, either as checkable menu items or
 * as lower-case list entries. It also maps between a list index and its value: index i always
 * stands for i x 10, so the menu, the list and the stored value agree. Captions come from the
 * string store, which has a separate text for 0.
 */
#include "records/notes/StickyNoteUtils.h"

#include "foundation/strings/VxRSStore.h"
#include "platform/core/Format.h"
#include "platform/core/StringList.h"

#include <QtGui/QAction>
#include <QtWidgets/QMenu>

namespace {
constexpr int Step = 10;
constexpr int Choices = 10;  // 0, 10, ... 90
} // namespace

QString TStickyNoteUtils::Caption(int ATransparency)
{
    if (ATransparency == 0)
        return TVxRSStore::Sole()->FormNotTransparent();
    return Format(TVxRSStore::Sole()->FormTransparencyFmt(), {ATransparency});
}

void TStickyNoteUtils::AddFormTransparencyMenuItems(QMenu *AParent, const TTransparencyClicked &AOnClick)
{
    if (!AParent)
        return;
    AParent->clear();
    for (int i = 0; i < Choices; ++i) {
        // Example: i = 3 gives 30, the fourth item.
        const int value = i * Step;
        QAction *action = AParent->addAction(Caption(value));
        action->setCheckable(true);
        action->setData(value);
        // Each lambda captures its own value, so clicking the fourth item calls AOnClick(30).
        // Because the menu is the connection's context object, the connection ends when the menu
        // is destroyed.
        if (AOnClick)
            QObject::connect(action, &QAction::triggered, AParent, [AOnClick, value] { AOnClick(value); });
    }
}

void TStickyNoteUtils::FillFormTransparencyList(TStringList &AStrings)
{
    AStrings.BeginUpdate();
    AStrings.Clear();
    for (int i = 0; i < Choices; ++i)
        AStrings.Add(Caption(i * Step).toLower());
    AStrings.EndUpdate();
}

int TStickyNoteUtils::GetFormTransparency(const TStringList &AStrings, int AIndex)
{
    // Example: index 4 gives 40. An index past the list's count or past the ten choices gives 0,
    // the same value as the first entry.
    return AIndex >= 0 && AIndex < AStrings.Count() && AIndex < Choices ? AIndex * Step : 0;
}

int TStickyNoteUtils::ItemIndexOfFormTransparency(const TStringList &AStrings, int AFormTransparency)
{
    // Example: 35 gives -1 because it is not a multiple of ten. 50 gives index 5 only if the list
    // has at least six entries.
    if (AFormTransparency < 0 || AFormTransparency % Step != 0)
        return -1;
    const int index = AFormTransparency / Step;
    return index < AStrings.Count() && index < Choices ? index : -1;
}
