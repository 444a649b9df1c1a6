/*
 * Translates a group line's caption under the line's name; Localize keeps the caption when the
 * value is empty.
 */
#include "ui/localize/KwGroupLineLocalizeHook.h"

#include "foundation/i18n/KwSectionReader.h"
#include "foundation/i18n/KwSectionWriter.h"
#include "ui/controls/KwGroupLine.h"

bool TkwGroupLineLocalizeHook::Handles(QObject *AComponent) const
{
    return qobject_cast<TkwGroupLine *>(AComponent) != nullptr;
}

void TkwGroupLineLocalizeHook::Localize(QObject *AComponent, const TkwSectionReader &AReader)
{
    auto *line = static_cast<TkwGroupLine *>(AComponent);
    const QString text = AReader.Value(line->objectName());
    if (!text.isEmpty())
        line->SetCaption(text);
}

void TkwGroupLineLocalizeHook::Generate(QObject *AComponent, TkwSectionWriter &AWriter)
{
    auto *line = static_cast<TkwGroupLine *>(AComponent);
    // A line without a caption writes nothing, so it adds no empty key.
    if (!line->Caption().isEmpty())
        AWriter.Write(line->objectName(), line->Caption());
}
