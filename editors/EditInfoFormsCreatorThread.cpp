#include "editors/EditInfoFormsCreatorThread.h"

#include "datafile/dbfile/VxDBFileBase.h"
#include "editors/EditInfoBaseForm.h"
#include "shell/workpage/WorkPageShower.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

TEditInfoFormsCreatorThread::TEditInfoFormsCreatorThread(TCreateProc AFormCreator)
    : FFormCreator(std::move(AFormCreator))
{
}

void TEditInfoFormsCreatorThread::Create()
{
    QWidget *mainForm = dynamic_cast<QWidget *>(GetWorkPageShower());
    QPointer<QWidget> owner(mainForm);
    const int generation = FGeneration;
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    // A zero timer fires once the event loop has nothing else to do: the
    // file may have closed meanwhile (a message of its close may be up), and
    // a new record then has no file to be read from.
    QTimer::singleShot(0, app, [this, owner, hadOwner = mainForm != nullptr, generation] {
        if (generation != FGeneration || QCoreApplication::closingDown())
            return;
        const TVxDBFileBase *file = TVxDBFileBase::Sole(false);
        if (!file || !file->Active())
            return;
        if (hadOwner && !owner)
            return;
        if (!FFormCreator)
            return;
        if (TEditInfoBaseForm *form = FFormCreator(owner))
            form->ReleaseInfoObject();
    });
}
