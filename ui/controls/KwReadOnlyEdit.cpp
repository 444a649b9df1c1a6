/*
 * Keeps a read-only line edit's text background equal to its window colour by copying Window into
 * Base for each colour group, and repeats this on each palette change.
 */
#include "ui/controls/KwReadOnlyEdit.h"

#include <QtCore/QEvent>
#include <QtGui/QPalette>

TkwReadOnlyEdit::TkwReadOnlyEdit(QWidget *AParent) : QLineEdit(AParent)
{
    setReadOnly(true);
    setCursor(Qt::ArrowCursor);
    ApplyReadOnlyLook();
}

TkwReadOnlyEdit::~TkwReadOnlyEdit() = default;

void TkwReadOnlyEdit::changeEvent(QEvent *AEvent)
{
    QLineEdit::changeEvent(AEvent);
    // A new palette (another skin) brings another window colour.
    if (AEvent->type() == QEvent::PaletteChange && !FApplyingLook)
        ApplyReadOnlyLook();
}

void TkwReadOnlyEdit::ApplyReadOnlyLook()
{
    // setPalette raises a PaletteChange of its own; this flag makes changeEvent ignore it, since
    // otherwise each call would trigger the next.
    FApplyingLook = true;
    QPalette look = palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        look.setColor(group, QPalette::Base, look.color(group, QPalette::Window));
    setPalette(look);
    FApplyingLook = false;
}
