/*
 * Converts the priority list built by the picklist layer into grid image-combo items, copying each
 * description, value and image index in order. It then attaches the current small image list if an
 * images form exists.
 */
#include "shell/grid/PriorityGridUtils.h"

#include "datafile/picklists/ImageComboBoxProperties.h"
#include "datafile/picklists/PriorityUtils.h"
#include "platform/grid/ImageComboBoxEditProperties.h"
#include "ui/theme/ImagesForm.h"

void TPriorityGridUtils::FillPriorityList(TcxImageComboBoxProperties &AProperties)
{
    TImageComboBoxProperties priorities;
    TPriorityUtils::FillPriorityList(priorities);
    QList<TcxImageComboBoxItem> items;
    for (const TImageComboBoxItem &item : priorities.Items())
        items.append(TcxImageComboBoxItem{item.Description, item.Value, item.ImageIndex});
    AProperties.SetItems(items);
    if (TImagesForm *images = TImagesForm::Current())
        AProperties.SetImages(images->ilSmallMain);
}
