/*
 * Translates toolbar captions. Localize sets the window title from the value under the toolbar's
 * name, and Generate writes the current title back under that name.
 */
#include "ui/localize/KwBarsLocalizeHook.h"

#include "foundation/i18n/KwSectionReader.h"
#include "foundation/i18n/KwSectionWriter.h"

#include <QtWidgets/QToolBar>

bool TkwBarsLocalizeHook::Handles(QObject *AComponent) const
{
    return qobject_cast<QToolBar *>(AComponent) != nullptr;
}

void TkwBarsLocalizeHook::Localize(QObject *AComponent, const TkwSectionReader &AReader)
{
    // Assumes Handles accepted the component; an empty or missing value keeps the current caption.
    auto *bar = static_cast<QToolBar *>(AComponent);
    const QString text = AReader.Value(bar->objectName());
    if (!text.isEmpty())
        bar->setWindowTitle(text);
}

void TkwBarsLocalizeHook::Generate(QObject *AComponent, TkwSectionWriter &AWriter)
{
    auto *bar = static_cast<QToolBar *>(AComponent);
    AWriter.Write(bar->objectName(), bar->windowTitle());
}
