/*
 * Base for data modules: once the object is fully built, the sole multi-language service
 * translates it.
 */
#include "ui/KwBaseDataModule.h"

#include "foundation/KwMultiLang.h"

TkwBaseDataModule::TkwBaseDataModule(QObject *AOwner)
    : QObject(AOwner)
{
}

TkwBaseDataModule::~TkwBaseDataModule() = default;

void TkwBaseDataModule::AfterConstruction()
{
    // This runs from AfterConstruction, not the constructor, so a derived module's members already
    // exist when it is translated.
    TkwMultiLang::Sole()->Localize(static_cast<QObject *>(this), false);
}
