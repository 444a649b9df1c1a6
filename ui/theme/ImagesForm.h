#pragma once

#include "ui/forms/KwBaseForm.h"

class TImageList;

// The shared picture lists of the program (never shown): the small pictures
// that trees, menus, toolbars and lists use by the fixed indexes of
// TImagesStore, the large and small pictures of the navigation groups (one
// per navigation panel, in TNavBarPanelKind order) and the calendar's flags
// (TSchedulerImagesStore). Made once while the program starts; Current
// answers it until it is freed.
class TImagesForm : public TkwBaseForm
{
    Q_OBJECT

public:
    explicit TImagesForm(QWidget *AOwner = nullptr);
    ~TImagesForm() override;

    static TImagesForm *Current();

    TImageList *ilSmallMain = nullptr;
    TImageList *ilNavBarImages = nullptr;
    TImageList *ilNavBarSmallImages = nullptr;
    TImageList *ilScheduler = nullptr;
};
