/*
 * Turns every current-page change into a two-step change that OnPageChanging can refuse.
 * CurrentIndexChanged puts the old page back, asks the handler, then either moves on or stays.
 * FReverting mutes the signals raised by its own setCurrentIndex calls, and FLastIndex remembers
 * the page last accepted.
 */
#include "ui/controls/KwPageControl.h"

#include <QTabBar>

TkwPageControl::TkwPageControl(QWidget *AParent)
    : QTabWidget(AParent)
{
    connect(this, &QTabWidget::currentChanged, this, &TkwPageControl::CurrentIndexChanged);
}

bool TkwPageControl::SetActivePage(int APage)
{
    if (APage < 0 || APage >= count())
        return false;
    setCurrentIndex(APage);
    // A refused change leaves the old page current, so this answers false.
    return currentIndex() == APage;
}

bool TkwPageControl::SetActivePage(QWidget *APage)
{
    return SetActivePage(indexOf(APage));
}

void TkwPageControl::SetPageVisible(QWidget *APage, bool AVisible)
{
    const int index = indexOf(APage);
    if (index < 0)
        return;
    // Hiding the current page first moves to another visible page, and that move goes through
    // OnPageChanging; when no other page is visible, nothing is moved.
    if (!AVisible && index == currentIndex()) {
        for (int i = 0; i < count(); ++i) {
            if (i != index && isTabVisible(i)) {
                SetActivePage(i);
                break;
            }
        }
    }
    setTabVisible(index, AVisible);
}

bool TkwPageControl::IsPageVisible(QWidget *APage) const
{
    const int index = indexOf(APage);
    return index >= 0 && isTabVisible(index);
}

void TkwPageControl::CurrentIndexChanged(int AIndex)
{
    if (FReverting)
        return;
    const int from = FLastIndex;
    // The first page added, or the old page removed: nothing to ask.
    if (from < 0 || from >= count() || from == AIndex || !OnPageChanging) {
        FLastIndex = AIndex;
        if (from != AIndex && OnChange)
            OnChange(AIndex);
        return;
    }
    // Ask with the old page current again, so the handler sees the page it
    // is leaving; nothing is painted in between.
    FReverting = true;
    // While FReverting is set, the currentChanged signal raised here returns at once, so the
    // handler is not entered twice.
    setCurrentIndex(from);
    FReverting = false;

    bool allow = true;
    OnPageChanging(from, AIndex, allow);
    // A handler that removes pages can leave AIndex out of range; in that case the old page stays.
    if (!allow || AIndex < 0 || AIndex >= count())
        return;

    FReverting = true;
    setCurrentIndex(AIndex);
    FReverting = false;
    // Read back from the widget rather than taken from AIndex, so FLastIndex matches the page that
    // is actually current.
    FLastIndex = currentIndex();
    if (OnChange)
        OnChange(FLastIndex);
}
