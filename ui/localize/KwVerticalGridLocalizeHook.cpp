/*
 * Translates vertical-grid rows by name. It also claims the tree widget inside a vertical grid,
 * for which Localize and Generate return without doing anything.
 */
#include "ui/localize/KwVerticalGridLocalizeHook.h"

#include "foundation/i18n/KwSectionReader.h"
#include "foundation/i18n/KwSectionWriter.h"
#include "platform/verticalgrid/VerticalGrid.h"
#include "platform/verticalgrid/VerticalGridRow.h"

#include <QtWidgets/QTreeWidget>

bool TkwVerticalGridLocalizeHook::Handles(QObject *AComponent) const
{
    if (qobject_cast<TcxCustomRow *>(AComponent))
        return true;
    auto *tree = qobject_cast<QTreeWidget *>(AComponent);
    // A tree is claimed only when its parent is a vertical grid.
    return tree && qobject_cast<TcxVerticalGrid *>(tree->parent());
}

void TkwVerticalGridLocalizeHook::Localize(QObject *AComponent, const TkwSectionReader &AReader)
{
    auto *row = qobject_cast<TcxCustomRow *>(AComponent);
    if (!row)
        return;
    const QString text = AReader.Value(row->objectName());
    if (!text.isEmpty())
        row->SetCaption(text);
}

void TkwVerticalGridLocalizeHook::Generate(QObject *AComponent, TkwSectionWriter &AWriter)
{
    auto *row = qobject_cast<TcxCustomRow *>(AComponent);
    if (!row)
        return;
    // An editor row captioned with its own field name, ignoring case (field "Name", caption
    // "NAME"), writes no key.
    if (auto *editor = qobject_cast<TcxEditorRow *>(row);
        editor && !editor->FieldName().isEmpty() && editor->Caption().compare(editor->FieldName(), Qt::CaseInsensitive) == 0)
        return;
    AWriter.Write(row->objectName(), row->Caption());
}
