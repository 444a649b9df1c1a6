/*
 * A font dialog run through the common dialog runner, with a start font adjusted so the dialog
 * finds its family and style.
 */
#include "ui/dialogs/KwFontDialog.h"

#include "ui/dialogs/KwCommonDialogRunner.h"

#include <QtGui/QFontDatabase>

TkwFontDialog::TkwFontDialog(QWidget *AOwner)
    : QFontDialog(AOwner)
{
}

TkwFontDialog::~TkwFontDialog() = default;

bool TkwFontDialog::Execute()
{
    return TkwCommonDialogRunner::Execute(this);
}

void TkwFontDialog::SetStartFont(const QFont &AFont)
{
    QFont font = AFont;
    // The dialog's family list matches letter case exactly.
    for (const QString &family : QFontDatabase::families())
        if (family.compare(font.family(), Qt::CaseInsensitive) == 0) {
            // The first family equal when case is ignored wins, so a name typed in lower case
            // takes the database's spelling; with no match the family stays as given.
            font.setFamily(family);
            break;
        }
    if (font.styleName().isEmpty()) {
        QString match;
        // Among styles of equal weight and slant the shortest name wins, and the first found on a
        // tie; with none the style name stays empty.
        for (const QString &style : QFontDatabase::styles(font.family()))
            if (QFontDatabase::weight(font.family(), style) == font.weight()
                && QFontDatabase::italic(font.family(), style) == font.italic()
                && (match.isEmpty() || style.size() < match.size()))
                match = style;
        if (!match.isEmpty())
            font.setStyleName(match);
    }
    setCurrentFont(font);
}
