/*
 * Gives the wizard its mapping panel and, before it leaves step 2, checks that at least one row of
 * the mapping list names a target field.
 */
#include "tools/import/ImportFieldMappingStepHelper.h"

#include "foundation/dialogs/MsgBoxUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "tools/import/ImportForm.h"

#include <QtWidgets/QTreeWidget>

QWidget *TImportFieldMappingStepHelper::GetStepPanel(TImportForm *AImportForm) const
{
    return AImportForm->pnlFieldMappingStep;
}

bool TImportFieldMappingStepHelper::CheckData(TImportForm *AImportForm) const
{
    QTreeWidget *list = AImportForm->lvFieldMapping;
    // Any row with a non-empty target caption is enough; an empty list counts as having no
    // mapping.
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (!list->topLevelItem(i)->text(TImportForm::CTargetFieldColumn).isEmpty())
            return true;
    TMsgBoxUtils::ShowInfo(TVxRSStore::Sole()->HasNoFieldMapping(), AImportForm);
    // Focus goes back to the list so the user can assign a field at once.
    list->setFocus();
    return false;
}
