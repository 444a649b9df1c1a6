/*
 * Adds each data module to the screen's list when it is constructed, and translates it once
 * CreateForm calls AfterConstruction.
 */
#include "ui/forms/KwBaseDataModule.h"

#include "foundation/i18n/KwMultiLang.h"
#include "foundation/i18n/KwScreen.h"

TkwBaseDataModule::TkwBaseDataModule(QObject *AOwner)
    : QObject(AOwner)
{
    TkwScreen::AddDataModule(this);
}

TkwBaseDataModule::~TkwBaseDataModule() = default;

void TkwBaseDataModule::AfterConstruction()
{
    TkwMultiLang::Sole()->Localize(static_cast<QObject *>(this), false);
}
