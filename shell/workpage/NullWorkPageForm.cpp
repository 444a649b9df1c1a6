/*
 * Keeps one ownerless blank work page in a file-level pointer. Sole creates it on request, Free
 * deletes it, and the destructor clears the pointer so a later Sole(true) can make it again.
 */
#include "shell/workpage/NullWorkPageForm.h"

#include "ui/KwCreateForm.h"

namespace {
TNullWorkPageForm *g_sole = nullptr;
}

TNullWorkPageForm *TNullWorkPageForm::Sole(bool ACreate)
{
    if (!g_sole && ACreate)
        g_sole = CreateForm<TNullWorkPageForm>();
    return g_sole;
}

void TNullWorkPageForm::Free()
{
    // While no page exists this deletes nullptr, which does nothing.
    delete g_sole;
}

TNullWorkPageForm::TNullWorkPageForm()
    : TWorkPageBaseForm(nullptr)
{
    setObjectName(QStringLiteral("NullWorkPageForm"));
}

TNullWorkPageForm::~TNullWorkPageForm()
{
    // The pointer is cleared only when this is the registered page.
    if (g_sole == this)
        g_sole = nullptr;
}
