#include "calendar/CalendarLayer.h"
#include "datafile/DataFileLayer.h"
#include "datafile/StoreDataFileOptions.h"
#include "foundation/Options.h"
#include "records/RecordsLayer.h"
#include "records/StoreContactOptions.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Quelmarin Address Book"));
    TOptions::StartUp();
    RegisterDataFileLayer();
    TStoreDataFileOptions::Register();
    RegisterRecordsLayer();
    TStoreContactOptions::Register();
    RegisterCalendarLayer();
    QTextStream(stdout) << "Quelmarin Address Book: the libraries are built; "
                           "there is no main window yet.\n";
    UnregisterCalendarLayer();
    TStoreContactOptions::Unregister();
    UnregisterRecordsLayer();
    TStoreDataFileOptions::Unregister();
    TOptions::ShutDown();
    return 0;
}
