#pragma once

#include "tools/options/OptionsBaseFrame.h"

class QComboBox;
class QLabel;
class QListWidget;
class TkwGroupLine;

// The Privacy page of the options dialog: how many recently opened files the
// File menu lists, and clearing the recently typed texts of chosen kinds
// (only kinds that hold texts are offered; with none the group is hidden).
class TPrivacyOptionsFrame : public TOptionsBaseFrame
{
    Q_OBJECT

public:
    explicit TPrivacyOptionsFrame(QWidget *AOwner = nullptr);
    ~TPrivacyOptionsFrame() override;

    // The kinds of recently typed texts, in list order: the list keys.
    static QStringList MRUItemKinds();

    QString GetTitle() const override;
    void Initialize() override;
    // Stores a chosen number that differs from the stored one (a stored
    // number the list does not offer shows no choice and stays as it is
    // until one is chosen), then clears every ticked kind, the hidden
    // pooled editors freed first. Reports no kind.
    TOptionsKinds SaveData() override;

    TkwGroupLine *glRecentFiles = nullptr;
    QLabel *lblRecentFilesMaxCount = nullptr;
    QComboBox *cbRecentFilesMaxCount = nullptr;
    TkwGroupLine *glRecentTypedTexts = nullptr;
    QLabel *lblRecentTypedTexts = nullptr;
    // One checkable item per kind, its kind's position in MRUItemKinds as
    // its data (Qt::UserRole).
    QListWidget *clbRecentTypedTexts = nullptr;

private:
    // The number as stored; 0 for a stored text that is no number.
    static int StoredRecentFilesMaxCount();
};
