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

// A text of the dialog's section of the language file.
QString DialogText(const char *AKey, const char *AEnglish)
{
    const QString english = QString::fromUtf8(AEnglish);
    if (TkwMultiLang *lang = TkwMultiLang::Sole(false))
        return lang->GetSectionValue(QStringLiteral("TQueryDeleteEventKindForm"), QString::fromLatin1(AKey), english);
    return english;
}

} // namespace

bool TQueryDeleteEventKindForm::Execute(const QString &AEventName, TDeleteEventKind &ADeleteKind, QWidget *AOwner)
{
    if (!TkwMsgBoxSupport::CanShowBoxes())
        return false;
    QWidget *owner = AOwner ? AOwner : QApplication::activeWindow();
    if (!owner)
        owner = TUIUtils::MainForm();
    const QString prompt =
        AEventName + QLatin1Char(' ')
        + DialogText("lblPrompt", "is a recurring event. Do you want to delete all occurrences of the recurring "
                                  "event, or just this one?");
    // Yes stands for the occurrence, No for the series.
    const TGuardedDialog<QMessageBox> box =
        TkwMsgBoxSupport::Create(owner, prompt, QMessageBox::Question, {mbYes, mbNo, mbCancel});
    box->setWindowTitle(DialogText("QueryDeleteEventKindForm", "Confirm Delete"));
    box->setWindowModality(owner ? Qt::WindowModal : Qt::ApplicationModal);
    QAbstractButton *occurrence = TkwMsgBoxSupport::Button(*box, mbYes);
    QAbstractButton *series = TkwMsgBoxSupport::Button(*box, mbNo);
    occurrence->setText(DialogText("rbDeleteEventItem", "Delete this &occurrence"));
    series->setText(DialogText("rbDeleteEvent", "Delete the &series"));
    TkwMsgBoxSupport::Button(*box, mbCancel)->setText(DialogText("btnCancel", "Cancel"));
    if (auto *button = qobject_cast<QPushButton *>(occurrence))
        box->setDefaultButton(button);
    box->setEscapeButton(TkwMsgBoxSupport::Button(*box, mbCancel));

    IkwUiServices *services = TkwUiServices::Get();
    if (services)
        services->SetOwnerOfShowingMessageBox(owner ? owner : box.Get());
    const auto shown = qScopeGuard([services] {
        if (services)
            services->SetOwnerOfShowingMessageBox(nullptr);
    });
    const TModalResult result = TkwMsgBoxSupport::Exec(box, mrCancel);
    if (result == mrYes)
        ADeleteKind = dekEventItem;
    else if (result == mrNo)
        ADeleteKind = dekEvent;
    else
        return false;
    return true;
}
