// Asks both occurrence-or-series questions in a program without the widget
// application, as a tool without windows runs, and prints the answers:
// "<delete answered> <delete kind> <edit answered> <edit kind>".
#include "calendarui/eventeditors/QueryDeleteEventKindForm.h"
#include "calendarui/eventeditors/QueryEditEventKindForm.h"

#include <QtCore/QCoreApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    TDeleteEventKind deleteKind = dekEventItem;
    TEditEventKind editKind = eekEventItem;
    const bool deleteAnswered = TQueryDeleteEventKindForm::Execute(QStringLiteral("Weekly review"), deleteKind);
    const bool editAnswered = TQueryEditEventKindForm::Execute(QStringLiteral("Weekly review"), editKind);
    std::printf("%d %d %d %d\n", int(deleteAnswered), int(deleteKind), int(editAnswered), int(editKind));
    return 0;
}
