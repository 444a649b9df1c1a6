/*
 * Supplies quick actions from lists of record values. Each record type's GetValues lists its
 * values with category, kind, shortcut and optional caption text. TValueInfoActions keeps the
 * non-empty ones per category in GetActionCount and turns one of them into a command in
 * CreateAction. Factories pairs each type's record class name with a maker, the entries the
 * registry starts with.
 */
#include "shell/actions/InfoActionsOfTypes.h"

#include "foundation/strings/VxRSStore.h"
#include "platform/core/Format.h"
#include "records/contacts/Contact.h"
#include "records/secrets/EmailAccount.h"
#include "records/secrets/FavoriteURL.h"
#include "records/secrets/Password.h"
#include "records/secrets/SoftRegCode.h"
#include "shell/actions/InfoActionsCommands.h"

namespace {

// An empty shortcut means none, and an empty caption value means the caption shows the value
// itself.
TInfoActionValue InfoActionValue(int ACategory, TInfoActionValue::TKind AKind, const QString &AValue,
                                 const QKeySequence &AShortCut = QKeySequence(),
                                 const QString &ACaptionValue = QString())
{
    TInfoActionValue result;
    result.Category = ACategory;
    result.Kind = AKind;
    result.Value = AValue;
    result.CaptionValue = ACaptionValue;
    result.ShortCut = AShortCut;
    return result;
}

// The catalogue's caption with what it shows of the value ("&" kept as it
// is); empty when the catalogue text is empty.
QString InfoActionCaption(const QString &AFormat, const QString &AShown)
{
    QString shown = AShown;
    // The shown text is escaped before it is put into the format, so "a&b" appears as "a&b" rather
    // than marking a hot key.
    return Format(AFormat, {shown.replace(u'&', QLatin1String("&&"))});
}

QKeySequence InfoActionCtrl(Qt::Key AKey)
{
    // Ctrl plus the key, for example Ctrl+U for a user name.
    return QKeySequence(Qt::CTRL | AKey);
}

} // namespace

// --- TValueInfoActions ------------------------------------------------------

int TValueInfoActions::GetActionCount(int ACategoryIndex)
{
    // A category out of range returns 0 without touching FPresent.
    if (ACategoryIndex < 0 || ACategoryIndex >= GetActionCategoryCount())
        return 0;
    // FPresent gets one slot per category on the first call, so every category keeps its own list.
    if (FPresent.size() != GetActionCategoryCount())
        FPresent.resize(GetActionCategoryCount());
    QList<TInfoActionValue> &present = FPresent[ACategoryIndex];
    // Each call rebuilds the list from the record's current values, and CreateAction reads the
    // list this call leaves.
    present.clear();
    for (const TInfoActionValue &value : GetValues()) {
        // Example: a contact with Email and Email3 set and Email2 empty gives category 0 the list
        // [Email, Email3] and a count of 2; action index 1 is then Email3.
        if (value.Category == ACategoryIndex && !value.Value.isEmpty())
            present.append(value);
    }
    return static_cast<int>(present.size());
}

TBarAction *TValueInfoActions::CreateAction(int ACategoryIndex, int AActionIndex, QObject *AOwner)
{
    // Before any GetActionCount, FPresent is empty and every call returns nullptr.
    if (ACategoryIndex < 0 || ACategoryIndex >= FPresent.size())
        return nullptr;
    const QList<TInfoActionValue> &present = FPresent.at(ACategoryIndex);
    if (AActionIndex < 0 || AActionIndex >= present.size())
        return nullptr;
    const TInfoActionValue &value = present.at(AActionIndex);
    // A secret's caption shows its field name, while the action still carries the real value.
    const QString shown = value.CaptionValue.isEmpty() ? value.Value : value.CaptionValue;
    const TVxRSStore *strings = TVxRSStore::Sole();
    TBarAction *action = nullptr;
    switch (value.Kind) {
    case TInfoActionValue::ivkSendEmail:
        action = new TSendEmailAction(AOwner, value.Value, InfoActionCaption(strings->SendEmailCaptionFmt(), shown));
        break;
    case TInfoActionValue::ivkVisitWebpage:
        action = new TVisitWebpageAction(AOwner, value.Value,
                                         InfoActionCaption(strings->VisitWebpageCaptionFmt(), shown));
        break;
    case TInfoActionValue::ivkCopy: {
        QString caption = InfoActionCaption(strings->CopyToClipboardFmt(), shown);
        // When the catalogue's copy format is empty, the plain "%s" format makes the caption just
        // the shown text.
        if (caption.isEmpty())
            caption = InfoActionCaption(QStringLiteral("%s"), shown);
        action = new TCopyToClipboardAction(AOwner, value.Value, caption);
        break;
    }
    }
    // An empty key sequence leaves the action without a shortcut, as for all contact and e-mail
    // account values.
    action->setShortcut(value.ShortCut);
    return action;
}

// --- the record types ---------------------------------------------------------

const TDomainClass *TContactActions::InfoClass()
{
    return &TContact::ClassType();
}

QList<TInfoActionValue> TContactActions::GetValues() const
{
    // A record of another type gives no values, so every count is 0.
    const auto *contact = dynamic_cast<const TContact *>(InfoObject());
    if (!contact)
        return {};
    using V = TInfoActionValue;
    // Category 0 sends e-mail and category 1 visits pages, matching the category count of 2.
    return {InfoActionValue(0, V::ivkSendEmail, contact->GetEmail()),
            InfoActionValue(0, V::ivkSendEmail, contact->GetEmail2()),
            InfoActionValue(0, V::ivkSendEmail, contact->GetEmail3()),
            InfoActionValue(0, V::ivkSendEmail, contact->GetEmail4()),
            InfoActionValue(1, V::ivkVisitWebpage, contact->GetPersonalWebPage()),
            InfoActionValue(1, V::ivkVisitWebpage, contact->GetBusinessWebPage())};
}

const TDomainClass *TPasswordActions::InfoClass()
{
    return &TPassword::ClassType();
}

QList<TInfoActionValue> TPasswordActions::GetValues() const
{
    const auto *password = dynamic_cast<const TPassword *>(InfoObject());
    if (!password)
        return {};
    using V = TInfoActionValue;
    // All four values are in category 0, in this order. The password's caption shows the
    // catalogue's field name, not the password.
    return {InfoActionValue(0, V::ivkCopy, password->UserName(), InfoActionCtrl(Qt::Key_U)),
            InfoActionValue(0, V::ivkCopy, password->AccountID(), InfoActionCtrl(Qt::Key_I)),
            InfoActionValue(0, V::ivkCopy, password->Password(), InfoActionCtrl(Qt::Key_W),
                            TVxRSStore::Sole()->PasswordFieldDisplayName()),
            InfoActionValue(0, V::ivkVisitWebpage, password->Location(), InfoActionCtrl(Qt::Key_B))};
}

const TDomainClass *TSoftRegCodeActions::InfoClass()
{
    return &TSoftRegCode::ClassType();
}

QList<TInfoActionValue> TSoftRegCodeActions::GetValues() const
{
    const auto *code = dynamic_cast<const TSoftRegCode *>(InfoObject());
    if (!code)
        return {};
    using V = TInfoActionValue;
    // The code's caption shows the field's display name rather than the code.
    return {InfoActionValue(0, V::ivkCopy, code->RegUserName(), InfoActionCtrl(Qt::Key_U)),
            InfoActionValue(0, V::ivkCopy, code->RegCode(), InfoActionCtrl(Qt::Key_R), TVxRSStore::Sole()->RegCodeFieldDisplayName()),
            InfoActionValue(0, V::ivkVisitWebpage, code->SoftwareURL(), InfoActionCtrl(Qt::Key_B))};
}

const TDomainClass *TEmailAccountActions::InfoClass()
{
    return &TEmailAccount::ClassType();
}

QList<TInfoActionValue> TEmailAccountActions::GetValues() const
{
    const auto *account = dynamic_cast<const TEmailAccount *>(InfoObject());
    if (!account)
        return {};
    using V = TInfoActionValue;
    // The address is in category 0 and the webmail page in category 1.
    return {InfoActionValue(0, V::ivkSendEmail, account->EmailAddress()),
            InfoActionValue(1, V::ivkVisitWebpage, account->WebmailURL())};
}

const TDomainClass *TFavoriteURLActions::InfoClass()
{
    return &TFavoriteURL::ClassType();
}

QList<TInfoActionValue> TFavoriteURLActions::GetValues() const
{
    const auto *favorite = dynamic_cast<const TFavoriteURL *>(InfoObject());
    if (!favorite)
        return {};
    using V = TInfoActionValue;
    // Like the password record, the password here is copied with a caption naming the field.
    return {InfoActionValue(0, V::ivkCopy, favorite->UserName(), InfoActionCtrl(Qt::Key_U)),
            InfoActionValue(0, V::ivkCopy, favorite->Password(), InfoActionCtrl(Qt::Key_W),
                            TVxRSStore::Sole()->PasswordFieldDisplayName()),
            InfoActionValue(0, V::ivkVisitWebpage, favorite->URL(), InfoActionCtrl(Qt::Key_B))};
}

namespace TInfoActionsOfTypes {

QList<std::pair<QString, TInfoActions::TFactory>> Factories()
{
    // The key is the class's own ClassName, the same name CreateInfoActions looks up.
    const auto entry = [](const TDomainClass *AClass, TInfoActions::TFactory AFactory) {
        return std::make_pair(AClass->ClassName(), std::move(AFactory));
    };
    return {entry(TContactActions::InfoClass(), [](TInfoObject *o) { return std::make_unique<TContactActions>(o); }),
            entry(TPasswordActions::InfoClass(), [](TInfoObject *o) { return std::make_unique<TPasswordActions>(o); }),
            entry(TSoftRegCodeActions::InfoClass(),
                  [](TInfoObject *o) { return std::make_unique<TSoftRegCodeActions>(o); }),
            entry(TEmailAccountActions::InfoClass(),
                  [](TInfoObject *o) { return std::make_unique<TEmailAccountActions>(o); }),
            entry(TFavoriteURLActions::InfoClass(),
                  [](TInfoObject *o) { return std::make_unique<TFavoriteURLActions>(o); })};
}

} // namespace TInfoActionsOfTypes
