/*
 * Makes the rich-text control and draws its border from a style sheet, with one colour value that
 * means the normal border.
 */
#include "ui/richedit/DBRichViewEditDx.h"

TDBRichViewEditDx::TDBRichViewEditDx(QWidget *AParent)
    : TDBRichViewEdit(AParent)
{
    // The object name is fixed, so every instance can be found under the same name.
    setObjectName(QStringLiteral("rveMain"));
}

void TDBRichViewEditDx::SetBorderColor(const QColor &AColor)
{
    FBorderColor = AColor;
    // The default value or an invalid colour clears the style sheet and restores the normal
    // border; the colour is kept either way.
    if (AColor.rgba() == DefaultBorderColor || !AColor.isValid())
        setStyleSheet(QString());
    else
        setStyleSheet(QStringLiteral("TDBRichViewEditDx { border: 1px solid %1; }").arg(AColor.name()));
}
