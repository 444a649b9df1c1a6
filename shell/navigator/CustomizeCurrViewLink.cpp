/*
 * Creates the navigator's "Customize Current View..." link as a flat button styled like a
 * hyperlink, parented to APanel and appended to its layout when it has one.
 */
#include "shell/navigator/CustomizeCurrViewLink.h"

#include <QtWidgets/QLayout>
#include <QtWidgets/QPushButton>

QPushButton *NewCustomizeCurrViewLink(QWidget *APanel)
{
    auto *link = new QPushButton(QStringLiteral("C&ustomize Current View..."), APanel);
    link->setObjectName(QStringLiteral("lblCustomizeCurrView"));
    link->setFlat(true);
    link->setCursor(Qt::PointingHandCursor);
    link->setStyleSheet(QStringLiteral("QPushButton { color: blue; border: none; text-align: left; padding: 0px; }"
                                       "QPushButton:hover { text-decoration: underline; }"));
    if (APanel->layout())
        APanel->layout()->addWidget(link);
    return link;
}
