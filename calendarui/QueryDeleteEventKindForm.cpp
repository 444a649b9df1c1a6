/*
 * Asks, with a stock question box, whether to delete one occurrence of a recurring event or its
 * whole series, taking each text from the language file's section with the table's English as
 * fallback. Execute builds the box, relabels its Yes, No and Cancel buttons, tells the UI services
 * which window owns the showing box for as long as it runs, and maps the chosen button to a
 * TDeleteEventKind.
 */
#include "calendarui/QueryDeleteEventKindForm.h"

#include "foundation/KwMultiLang.h"
#include "foundation/MsgBoxSupport.h"
#include "foundation/UIUtils.h"
#include "foundation/UiServices.h"

#include <QtCore/QScopeGuard>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>

namespace {

const char *const QueryDeleteEventKindSection = "TQueryDeleteEventKindForm";

// The texts of the question: language-file key and English text.
const struct
{
    const char *Key;
    const char *English;
} QueryDeleteEventKindTexts[] = {
    {"QueryDeleteEventKindForm", "Confirm Delete"},
    {"lblPrompt", "is a recurring event. Do you want to delete all occurrences of the recurring event, or just this "
                  "one?"},
    {"rbDeleteEventItem", "Delete this &occurrence"},
    {"rbDeleteEvent", "Delete the &series"},
    {"btnCancel", "Cancel"},
};

// The text of AKey in the current language.
QString QueryDeleteEventKindText(const char *AKey)
{
    // An unknown key leaves the English empty, so a key missing from the language file too gives
    // an empty text.
    QString english;
    for (const auto &text : QueryDeleteEventKindTexts)
        if (qstrcmp(text.Key, AKey) == 0)
            english = QString::fromUtf8(text.English);
    // Without a language object the English text is used.
    if (TkwMultiLang *lang = TkwMultiLang::Sole(false))
        return lang->GetSectionValue(QString::fromLatin1(QueryDeleteEventKindSection), QString::fromLatin1(AKey),
                                     english);
    return english;
}

} // namespace

QList<QPair<QString, QString>> TQueryDeleteEventKindForm::LanguageTexts()
{
    // Keys and English texts in table order, whatever the current language.
    QList<QPair<QString, QString>> texts;
    for (const auto &text : QueryDeleteEventKindTexts)
        texts.append({QString::fromLatin1(text.Key), QString::fromUtf8(text.English)});
    return texts;
}

bool TQueryDeleteEventKindForm::Execute(const QString &AEventName, TDeleteEventKind &ADeleteKind, QWidget *AOwner)
{
    // No box can be shown: reported like Cancel, with ADeleteKind untouched.
    if (!TkwMsgBoxSupport::CanShowBoxes())
        return false;
    // The active window, then the main form; owner can still be null, and the box is then
    // application-modal.
    QWidget *owner = AOwner ? AOwner : QApplication::activeWindow();
    if (!owner)
        owner = TUIUtils::MainForm();
    const QString prompt = AEventName + QLatin1Char(' ') + QueryDeleteEventKindText("lblPrompt");
    // Yes stands for the occurrence, No for the series.
    const TGuardedDialog<QMessageBox> box =
        TkwMsgBoxSupport::Create(owner, prompt, QMessageBox::Question, {mbYes, mbNo, mbCancel});
    box->setWindowTitle(QueryDeleteEventKindText("QueryDeleteEventKindForm"));
    box->setWindowModality(owner ? Qt::WindowModal : Qt::ApplicationModal);
    QAbstractButton *occurrence = TkwMsgBoxSupport::Button(*box, mbYes);
    QAbstractButton *series = TkwMsgBoxSupport::Button(*box, mbNo);
    occurrence->setText(QueryDeleteEventKindText("rbDeleteEventItem"));
    series->setText(QueryDeleteEventKindText("rbDeleteEvent"));
    TkwMsgBoxSupport::Button(*box, mbCancel)->setText(QueryDeleteEventKindText("btnCancel"));
    // The default only when the occurrence button is a push button.
    if (auto *button = qobject_cast<QPushButton *>(occurrence))
        box->setDefaultButton(button);
    box->setEscapeButton(TkwMsgBoxSupport::Button(*box, mbCancel));

    IkwUiServices *services = TkwUiServices::Get();
    // Set for the time the box runs; the scope guard clears it on every way out of the function,
    // an exception from Exec included.
    if (services)
        services->SetOwnerOfShowingMessageBox(owner ? owner : box.Get());
    const auto shown = qScopeGuard([services] {
        if (services)
            services->SetOwnerOfShowingMessageBox(nullptr);
    });
    const TModalResult result = TkwMsgBoxSupport::Exec(box, mrCancel);
    // Any other result, Cancel or Escape, returns false with ADeleteKind left as it was.
    if (result == mrYes)
        ADeleteKind = dekEventItem;
    else if (result == mrNo)
        ADeleteKind = dekEvent;
    else
        return false;
    return true;
}
