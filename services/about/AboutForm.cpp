#include "services/about/AboutForm.h"

#include "foundation/app/AppInfo.h"
#include "foundation/i18n/KwMultiLang.h"
#include "foundation/app/KwVersionInfo.h"
#include "foundation/app/Local.h"
#include "foundation/strings/VxRSStore.h"
#include "foundation/system/ShellUtils.h"
#include "foundation/widgets/UIUtils.h"
#include "platform/core/Format.h"
#include "services/about/AgentInfo.h"
#include "shell/mainform/KwAdControl.h"
#include "ui/KwCreateForm.h"

#include <QtCore/QFileInfo>
#include <QtGui/QPixmap>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <memory>

namespace {

// A label that acts as a link: blue, red while the mouse is over it.
class TAboutLinkLabel : public QLabel
{
public:
    TAboutLinkLabel(const QString &AText, bool AIsMail, QWidget *AParent)
        : QLabel(AText, AParent)
        , FIsMail(AIsMail)
    {
        // Plain text, so an address is never read as markup and text() returns exactly what is
        // opened.
        setTextFormat(Qt::PlainText);
        setCursor(Qt::PointingHandCursor);
        SetColor(Qt::blue);
    }

protected:
    void enterEvent(QEnterEvent *AEvent) override
    {
        SetColor(Qt::red);
        QLabel::enterEvent(AEvent);
    }
    void leaveEvent(QEvent *AEvent) override
    {
        SetColor(Qt::blue);
        QLabel::leaveEvent(AEvent);
    }
    void mouseReleaseEvent(QMouseEvent *AEvent) override
    {
        // The base handler runs first. A label with blank text does nothing, and a non-mail label
        // opens its text only when TkwAdControl accepts it as an openable address.
        QLabel::mouseReleaseEvent(AEvent);
        const QString target = text().trimmed();
        if (target.isEmpty())
            return;
        if (FIsMail)
            TShellUtils::SendMailToOrTell(target, QString(), QString(), window());
        else if (TkwAdControl::IsOpenableURL(target))
            TShellUtils::OpenURLOrTell(target, window());
    }

private:
    void SetColor(const QColor &AColor)
    {
        // QLabel draws its text in the WindowText role, so changing that colour on a copy of the
        // palette recolours the text alone.
        QPalette palette = this->palette();
        palette.setColor(QPalette::WindowText, AColor);
        setPalette(palette);
    }

    bool FIsMail;
};

} // namespace

TAboutForm::TAboutForm(QWidget *AOwner)
    : TkwBaseForm(AOwner)
{
    setWindowTitle(QStringLiteral("About"));

    imgLogo = new QLabel(this);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    lblProductName = new QLabel(this);
    lblProductName->setObjectName(QStringLiteral("lblProductName"));
    lblProductVersion = new QLabel(this);
    lblProductVersion->setObjectName(QStringLiteral("lblProductVersion"));
    lblCopyright = new QLabel(this);
    lblCopyright->setObjectName(QStringLiteral("lblCopyright"));
    lblWebsiteTitle = new QLabel(QStringLiteral("Website:"), this);
    lblWebsiteTitle->setObjectName(QStringLiteral("lblWebsiteTitle"));
    // The link labels start empty; Fill puts in the addresses and hides a row whose address is
    // empty.
    lblWebsite = NewLink(QString(), false, this);
    lblWebsite->setObjectName(QStringLiteral("lblWebsite"));
    lblEmailTitle = new QLabel(QStringLiteral("E-mail:"), this);
    lblEmailTitle->setObjectName(QStringLiteral("lblEmailTitle"));
    lblEmail = NewLink(QString(), true, this);
    lblEmail->setObjectName(QStringLiteral("lblEmail"));
    slLocalization = new QFrame(this);
    slLocalization->setObjectName(QStringLiteral("slLocalization"));
    slLocalization->setFrameShape(QFrame::HLine);
    slLocalization->setFrameShadow(QFrame::Sunken);
    lblTranslatorTitle = new QLabel(QStringLiteral("English localization:"), this);
    lblTranslatorTitle->setObjectName(QStringLiteral("lblTranslatorTitle"));
    lblTranslator = new QLabel(this);
    lblTranslator->setObjectName(QStringLiteral("lblTranslator"));
    for (QLabel *label : {lblProductName, lblProductVersion, lblCopyright, lblTranslator})
        label->setTextFormat(Qt::PlainText);

    auto *buttons = new QDialogButtonBox(this);
    // The dialog's only button, accepting on click and also default, so Enter closes the box too.
    btnOK = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);

    // Values 8 pixels right of the wider title, ending 12 pixels before the edge.
    FInfoLayout = new QGridLayout;
    FInfoLayout->setHorizontalSpacing(8);
    FInfoLayout->setVerticalSpacing(4);
    FInfoLayout->addWidget(lblProductName, 0, 0, 1, 2);
    FInfoLayout->addWidget(lblProductVersion, 1, 0, 1, 2);
    FInfoLayout->addWidget(lblCopyright, 2, 0, 1, 2);
    FInfoLayout->addWidget(lblWebsiteTitle, 3, 0);
    FInfoLayout->addWidget(lblWebsite, 3, 1);
    FInfoLayout->addWidget(lblEmailTitle, 4, 0);
    FInfoLayout->addWidget(lblEmail, 4, 1);
    // Only the value column stretches, so the titles keep their natural width and the values take
    // what is left.
    FInfoLayout->setColumnStretch(1, 1);

    auto *left = new QVBoxLayout;
    left->addWidget(imgLogo);
    left->addStretch(1);
    auto *top = new QHBoxLayout;
    top->addLayout(left);
    top->addSpacing(12);
    top->addLayout(FInfoLayout, 1);

    auto *translator = new QHBoxLayout;
    translator->setSpacing(8);
    translator->addWidget(lblTranslatorTitle);
    translator->addWidget(lblTranslator, 1);

    auto *layout = new QVBoxLayout(this);
    // The right margin of 20 is wider than the others, so values end short of the edge.
    layout->setContentsMargins(12, 12, 20, 12);
    layout->addLayout(top);
    layout->addSpacing(8);
    layout->addWidget(slLocalization);
    layout->addLayout(translator);
    layout->addSpacing(8);
    layout->addWidget(buttons);
    // The dialog takes the size its layout asks for and cannot be resized, so it grows when Fill
    // hides rows or AddResellerBlock adds one.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

TAboutForm::~TAboutForm() = default;

QLabel *TAboutForm::NewLink(const QString &AText, bool AIsMail, QWidget *AParent)
{
    return new TAboutLinkLabel(AText, AIsMail, AParent);
}

void TAboutForm::AfterConstruction()
{
    TkwBaseForm::AfterConstruction();
    SetFonts();
}

void TAboutForm::Execute(QWidget *AOwner)
{
    // The form is deleted when Execute returns, after the modal loop ends; Fill must run before
    // ShowModal, since the constructor leaves every value empty.
    std::unique_ptr<TAboutForm> form(CreateForm<TAboutForm>(TUIUtils::GetOwner(AOwner, aoActiveForm)));
    form->Fill();
    form->ShowModal();
}

void TAboutForm::SetFonts()
{
    QFont name = font();
    // A largest size of zero or less keeps the form's own size; the name is bold either way.
    if (const int largest = TkwMultiLang::Sole()->GetLargestFontSize(); largest > 0)
        name.setPointSize(largest);
    name.setBold(true);
    lblProductName->setFont(name);
}

void TAboutForm::Fill()
{
    const TkwVersionInfo version;
    if (version.VersionInfoAvailable()) {
        lblProductName->setText(TAppInfo::ProductName());
        lblProductVersion->setText(Format(TVxRSStore::Sole()->ProductVersionFmt(), {version.FormattedFileVersion()}));
        lblCopyright->setText(TAppInfo::Copyright());
        const QString website = TLocal::Sole()->ProductWebsiteURL();
        lblWebsite->setText(website);
        lblWebsiteTitle->setVisible(!website.isEmpty());
        lblWebsite->setVisible(!website.isEmpty());
        const QString email = TLocal::Sole()->SupportEmail();
        lblEmail->setText(email);
        lblEmailTitle->setVisible(!email.isEmpty());
        lblEmail->setVisible(!email.isEmpty());
        const QString logo = TAppInfo::LogoFile();
        // A PNG beside the logo with the same complete base name is preferred, so
        // "/res/app.logo.ico" is tried as "/res/app.logo.png" first. If neither file loads, the
        // logo stays blank.
        const QString png = QFileInfo(logo).path() + QLatin1Char('/') + QFileInfo(logo).completeBaseName() +
                            QStringLiteral(".png");
        const QPixmap picture(QFileInfo::exists(png) ? png : logo);
        if (!picture.isNull())
            imgLogo->setPixmap(picture);
    }
    FillTranslator();
    AddResellerBlock();
}

void TAboutForm::FillTranslator()
{
    TkwMultiLang *languages = TkwMultiLang::Sole();
    // The title is replaced only while it still holds its built-in English text, so a title set
    // otherwise is kept and a second call does not format it again.
    if (!languages->CurrIsEnglishLanguage() && lblTranslatorTitle->text() == QLatin1String("English localization:")) {
        const QString name = languages->CurrLanguageName();
        if (!name.isEmpty())
            lblTranslatorTitle->setText(Format(TVxRSStore::Sole()->LocalizationTitleFmt(), {name}));
    }
    const QString translator = languages->GetTranslatorName();
    // With no translator named, the company's name stands in the line.
    lblTranslator->setText(translator.isEmpty() ? TAppInfo::CompanyName() : translator);
}

void TAboutForm::AddResellerBlock()
{
    // Added at most once, and only when the agent details are complete.
    if (FResellerBlock || !TAgentInfo::Complete())
        return;
    FResellerBlock = new QWidget(this);
    FResellerBlock->setObjectName(QStringLiteral("pnlReseller"));
    auto *grid = new QGridLayout(FResellerBlock);
    grid->setContentsMargins(0, 8, 0, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);
    // The block's labels take the title font, and its row titles reuse the texts of the form's own
    // website and e-mail titles, so they read the same in any language.
    const QFont titleFont = lblWebsiteTitle->font();
    const auto plain = [this, &titleFont](const QString &AText, const char *AName) {
        auto *label = new QLabel(AText, FResellerBlock);
        label->setTextFormat(Qt::PlainText);
        label->setFont(titleFont);
        label->setObjectName(QString::fromLatin1(AName));
        return label;
    };
    grid->addWidget(plain(TAgentInfo::CompanyName(), "lblAgentCompanyName"), 0, 0, 1, 2);
    grid->addWidget(plain(lblWebsiteTitle->text(), "lblAgentWebsiteTitle"), 1, 0);
    QLabel *website = NewLink(TAgentInfo::Website(), false, FResellerBlock);
    website->setObjectName(QStringLiteral("lblAgentWebsite"));
    grid->addWidget(website, 1, 1);
    grid->addWidget(plain(lblEmailTitle->text(), "lblAgentEmailTitle"), 2, 0);
    QLabel *email = NewLink(TAgentInfo::Email(), true, FResellerBlock);
    email->setObjectName(QStringLiteral("lblAgentEmail"));
    grid->addWidget(email, 2, 1);
    grid->addWidget(plain(TAgentInfo::PhoneTitle(), "lblAgentPhoneTitle"), 3, 0);
    grid->addWidget(plain(TAgentInfo::Phone(), "lblAgentPhone"), 3, 1);
    grid->setColumnStretch(1, 1);
    // Under the logo, at its left edge.
    if (auto *top = qobject_cast<QHBoxLayout *>(static_cast<QVBoxLayout *>(layout())->itemAt(0)->layout())) {
        if (auto *left = qobject_cast<QVBoxLayout *>(top->itemAt(0)->layout()))
            left->insertWidget(1, FResellerBlock);
    }
}
