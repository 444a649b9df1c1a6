#pragma once

#include "ui/dialogs/KwOpenDialog.h"

// The program's save dialog: the open dialog in save mode (asks before
// overwriting a file when ofOverwritePrompt is set).
class TkwSaveDialog : public TkwOpenDialog
{
    Q_OBJECT

public:
    explicit TkwSaveDialog(QWidget *AOwner = nullptr);
    ~TkwSaveDialog() override;
};
