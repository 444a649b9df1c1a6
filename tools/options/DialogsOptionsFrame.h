#pragma once

#include "tools/options/OptionsBaseFrame.h"

class QCheckBox;
class QFrame;

// The Action Confirmation page of the options dialog: whether deleting and
// cutting records and encrypting a file on closing ask first, and bringing
// back every confirmation and prompt that the user switched off.
//
// The delete box stands for five confirmations and the cut box for two: each
// shows checked when all of its confirmations are on, greyed when some are
// and unchecked when none is. Only a box the user clicked is written, so a
// greyed box left alone keeps its confirmations as they are; a clicked one
// never goes back to grey.
class TDialogsOptionsFrame : public TOptionsBaseFrame
{
    Q_OBJECT

public:
    explicit TDialogsOptionsFrame(QWidget *AOwner = nullptr);
    ~TDialogsOptionsFrame() override;

    QString GetTitle() const override;
    void Initialize() override;
    // Writes what was clicked (see above), brings every confirmation back
    // when asked to, then the encryption confirmation; reports no kind.
    TOptionsKinds SaveData() override;

    void cbQueryDeleteClick();
    void cbQueryCutClick();
    void cbRecoverConfirmationClick();

    QCheckBox *cbQueryDelete = nullptr;
    QCheckBox *cbQueryCut = nullptr;
    QFrame *bvlEncryptFile = nullptr;
    QCheckBox *cbQueryEncryptFile = nullptr;
    QCheckBox *cbRecoverConfirmation = nullptr;

private:
    bool FQueryDeleteClicked = false;
    bool FQueryCutClicked = false;
};
