#include "editors/EditInfoFormsCreatorThread.h"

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
    // A zero timer fires once the event loop has nothing else to do.
    QTimer::singleShot(0, app, [this, owner, hadOwner = mainForm != nullptr, generation] {
        if (generation != FGeneration || QCoreApplication::closingDown())
            return;
        if (hadOwner && !owner)
            return;
        if (!FFormCreator)
            return;
        if (TEditInfoBaseForm *form = FFormCreator(owner))
            form->ReleaseInfoObject();
    });
}
