/*
 * Sets up password edits, masks text, and fills and reads the outgoing-server authentication type
 * choices. Masking in an edit goes through a proxy style that answers the password-character hint
 * with an asterisk. The type texts come from the TVxRSStore catalogue, and the combo box stores
 * each type's integer value.
 */
#include "ui/dataedit/PasswordUtils.h"

#include "foundation/strings/VxRSStore.h"
#include "platform/editors/CxImageComboBox.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProxyStyle>
#include <QtWidgets/QStyleFactory>

namespace {

// The widget's style with "*" as the password character.
class TAsteriskPasswordStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint AHint, const QStyleOption *AOption, const QWidget *AWidget,
                  QStyleHintReturn *AReturnData) const override
    {
        // Every other hint is left to the wrapped base style.
        if (AHint == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(AHint, AOption, AWidget, AReturnData);
    }
};

} // namespace

void TPasswordUtils::ConfigPasswordCtrl(QLineEdit *AEditCtrl, bool AHidePassword)
{
    if (!AEditCtrl)
        return;
    if (AHidePassword) {
        // The check keeps repeated calls from stacking one proxy on another.
        if (!dynamic_cast<TAsteriskPasswordStyle *>(AEditCtrl->style())) {
            // Over the application's style, owned by the edit.
            auto *style = new TAsteriskPasswordStyle(QStyleFactory::create(QApplication::style()->name()));
            style->setParent(AEditCtrl);
            AEditCtrl->setStyle(style);
        }
        AEditCtrl->setEchoMode(QLineEdit::Password);
    } else {
        // The asterisk style stays installed; only the echo mode changes.
        AEditCtrl->setEchoMode(QLineEdit::Normal);
    }
}

QString TPasswordUtils::ConvertToPasswordString(const QString &ASource)
{
    // Size counts UTF-16 units, so "abc" gives "***".
    return QString(ASource.size(), QLatin1Char('*'));
}

void TPasswordUtils::FillEmailAccountOutgoingServerAuthenticationTypeList(TcxImageComboBox *AItems)
{
    if (!AItems)
        return;
    const QVariant value = AItems->Value();
    const bool updates = AItems->updatesEnabled();
    // The blocker lives to the end of the function, so clearing, refilling and restoring the value
    // emit no change signals.
    const QSignalBlocker blocker(AItems);
    AItems->setUpdatesEnabled(false);
    AItems->ClearItems();
    for (const TAuthenticationType type : {TAuthenticationType::atNone, TAuthenticationType::atLogin})
        AItems->AddItem(GetDescriptionOfEmailAccountOutgoingServerAuthenticationType(type), static_cast<int>(type));
    // The value saved before the clear is put back, so the choice survives the refill.
    AItems->SetValue(value);
    AItems->setUpdatesEnabled(updates);
}

QString TPasswordUtils::GetDescriptionOfEmailAccountOutgoingServerAuthenticationType(
    TAuthenticationType AAuthenticationType)
{
    switch (AAuthenticationType) {
    case TAuthenticationType::atNone:
        return TVxRSStore::Sole()->OutgoingServerAuthenticationType_None();
    case TAuthenticationType::atLogin:
        return TVxRSStore::Sole()->OutgoingServerAuthenticationType_Login();
    }
    return QString();
}

TAuthenticationType TPasswordUtils::StrToEmailAccountOutgoingServerAuthenticationType(const QString &AStr)
{
    const QString login = TVxRSStore::Sole()->OutgoingServerAuthenticationType_Login();
    // The substring test is case-sensitive: "Login (SMTP)" gives atLogin, while "login" matches
    // only if the catalogue text equals it ignoring case.
    if (AStr.compare(login, Qt::CaseInsensitive) == 0 || AStr.contains(QLatin1String("Login"), Qt::CaseSensitive))
        return TAuthenticationType::atLogin;
    return TAuthenticationType::atNone;
}
