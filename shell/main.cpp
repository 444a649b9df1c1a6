/*
 * Starts a console Qt application. It brings up the options, registers the data-file, records and
 * calendar layers with their option stores, localizes, prints one line, then tears down and exits
 * with 0.
 */
#include "calendar/CalendarLayer.h"
#include "datafile/DataFileLayer.h"
#include "datafile/StoreDataFileOptions.h"
#include "foundation/KwMultiLang.h"
#include "foundation/Local.h"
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
    // The language's local settings hear every switch; then the user
    // interface takes the last chosen language.
    TLocal::Sole();
    // TLocal::Sole() is called before Localize so that it hears the switch made here.
    TkwMultiLang::Sole()->Localize();
    QTextStream(stdout) << "Quelmarin Address Book: the libraries are built; "
                           "there is no main window yet.\n";
    // The layers are unregistered from the calendar down, and the options are shut down last.
    UnregisterCalendarLayer();
    TStoreContactOptions::Unregister();
    UnregisterRecordsLayer();
    TStoreDataFileOptions::Unregister();
    TOptions::ShutDown();
    return 0;
}
