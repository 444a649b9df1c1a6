/*
 * Translates navigation-pane group captions keyed by group name. Localize assumes Handles accepted
 * the component and keeps the caption on an empty value; Generate writes every caption, even an
 * empty one.
 */
#include "ui/localize/KwNavBarLocalizeHook.h"

#include "foundation/i18n/KwSectionReader.h"
#include "foundation/i18n/KwSectionWriter.h"
#include "platform/navbar/NavBarGroup.h"

bool TkwNavBarLocalizeHook::Handles(QObject *AComponent) const
{
    return qobject_cast<TNavBarGroup *>(AComponent) != nullptr;
}

void TkwNavBarLocalizeHook::Localize(QObject *AComponent, const TkwSectionReader &AReader)
{
    auto *group = static_cast<TNavBarGroup *>(AComponent);
    const QString text = AReader.Value(group->objectName());
    if (!text.isEmpty())
        group->SetCaption(text);
}

void TkwNavBarLocalizeHook::Generate(QObject *AComponent, TkwSectionWriter &AWriter)
{
    auto *group = static_cast<TNavBarGroup *>(AComponent);
    AWriter.Write(group->objectName(), group->Caption());
}
