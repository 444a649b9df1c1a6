/*
 * Wraps Qt's default item editor factory in one shared instance that hands out Qt's editors,
 * switching any date-time editor to UTC.
 */
#include "platform/grid/GridEditorFactory.h"

#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QWidget>

TcxGridEditorFactory *TcxGridEditorFactory::Sole()
{
    // Built on the first call and shared by every caller.
    static TcxGridEditorFactory factory;
    return &factory;
}

QWidget *TcxGridEditorFactory::createEditor(int AUserType, QWidget *AParent) const
{
    QWidget *editor = QItemEditorFactory::defaultFactory()->createEditor(AUserType, AParent);
    // QDateEdit and QTimeEdit derive from QDateTimeEdit, so this covers date-only and time-only
    // editors too.
    if (auto *dateTimeEdit = qobject_cast<QDateTimeEdit *>(editor))
        dateTimeEdit->setTimeSpec(Qt::UTC);
    return editor;
}

QByteArray TcxGridEditorFactory::valuePropertyName(int AUserType) const
{
    return QItemEditorFactory::defaultFactory()->valuePropertyName(AUserType);
}
