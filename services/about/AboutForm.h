#pragma once

#include "ui/forms/KwBaseForm.h"

class QGridLayout;
class QLabel;
class QPushButton;
class QFrame;

// "About": the product's name, version, copyright, web site and support
// address, the logo, the translator of the current language and, when
// "Agent.ini" beside the program sets all five of its values, the
// reseller's contact block. Web addresses open in the browser only when
// they are http or https; an empty web site is left out.
class TAboutForm : public TkwBaseForm
{
    Q_OBJECT

public:
    explicit TAboutForm(QWidget *AOwner);
    ~TAboutForm() override;

    // Shows the box modally, owned by AOwner or else the active form.
    static void Execute(QWidget *AOwner);

    void AfterConstruction() override;
    // Fills in the product's values, the translator line and the reseller
    // block (Execute does it before showing; the texts to translate stay
    // free of values until then).
    void Fill();
    // Whether the reseller's block was added.
    bool HasResellerBlock() const { return FResellerBlock != nullptr; }

private:
    void FillTranslator();
    void AddResellerBlock();
    void SetFonts();
    QLabel *NewLink(const QString &AText, bool AIsMail, QWidget *AParent);

    QLabel *imgLogo = nullptr;
    QLabel *lblProductName = nullptr;
    QLabel *lblProductVersion = nullptr;
    QLabel *lblCopyright = nullptr;
    QLabel *lblWebsiteTitle = nullptr;
    QLabel *lblWebsite = nullptr;
    QLabel *lblEmailTitle = nullptr;
    QLabel *lblEmail = nullptr;
    QFrame *slLocalization = nullptr;
    QLabel *lblTranslatorTitle = nullptr;
    QLabel *lblTranslator = nullptr;
    QPushButton *btnOK = nullptr;
    QGridLayout *FInfoLayout = nullptr;
    QWidget *FResellerBlock = nullptr;
};
