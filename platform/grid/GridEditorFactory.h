#pragma once

#include <QtCore/QByteArray>
#include <QtWidgets/QItemEditorFactory>

class QWidget;

// The in-place editors of the cells of grids and tree lists: Qt's, except
// that a date or time editor works in UTC. Date-time values of fields are
// wall-clock times given in UTC; a local editor would move them by the zone's
// offset when it shows them and when it writes them back.
class TcxGridEditorFactory : public QItemEditorFactory
{
public:
    static TcxGridEditorFactory *Sole();

    QWidget *createEditor(int AUserType, QWidget *AParent) const override;
    QByteArray valuePropertyName(int AUserType) const override;
};
