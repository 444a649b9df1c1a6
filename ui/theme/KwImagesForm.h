#pragma once

#include "ui/forms/KwBaseForm.h"

class TImageList;

// The picture lists of the editors (never shown): ilMain, the pictures of
// the editors' commands, and ilFace, the emoticons that the rich-text
// editor inserts (picture 13 is the one its button shows first). Made once
// while the program starts; Current answers it until it is freed.
class TkwImagesForm : public TkwBaseForm
{
    Q_OBJECT

public:
    explicit TkwImagesForm(QWidget *AOwner = nullptr);
    ~TkwImagesForm() override;

    static TkwImagesForm *Current();

    TImageList *ilMain = nullptr;
    TImageList *ilFace = nullptr;
};
