/*
 * Implements the shared recurring-event question: the event name in the menu font, a prompt, two
 * radio buttons and OK/Cancel. All texts are looked up by key in a (key, English text) list that
 * the subclass supplies. Callers first check NobodyCanAnswer. Run then sets the name, shows the
 * dialog modally and reads which button was chosen. Double-clicking either radio button checks it
 * and accepts the dialog at once.
 */
#include "calendarui/eventeditors/QueryEventKindForm.h"

#include "foundation/i18n/KwMenuFont.h"
#include "foundation/dialogs/MsgBoxSupport.h"

#include <QtCore/QEvent>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// The first pair with a matching key wins. A missing key gives an empty string, so the widget
// shows no text rather than failing.
QString QueryEventKindEnglish(const QList<QPair<QString, QString>> &ATexts, const QString &AKey)
{
    for (const auto &text : ATexts)
        if (text.first == AKey)
            return text.second;
    return QString();
}

} // namespace

TQueryEventKindForm::TQueryEventKindForm(QWidget *AOwner, const QString &AFormName, const QString &AEventItemName,
                                         const QString &AEventName, const QList<QPair<QString, QString>> &ATexts,
                                         bool AEventItemChecked)
    : TkwBaseForm(AOwner)
{
    setObjectName(AFormName);
    setWindowTitle(QueryEventKindEnglish(ATexts, AFormName));

    lblEventName = new QLabel(this);
    lblEventName->setObjectName(QStringLiteral("lblEventName"));
    lblEventName->setFont(TkwMenuFont::Font());
    // Plain text, so an event name with markup-like characters is shown as written.
    lblEventName->setTextFormat(Qt::PlainText);
    lblEventName->setWordWrap(true);
    lblPrompt = new QLabel(QueryEventKindEnglish(ATexts, QStringLiteral("lblPrompt")), this);
    lblPrompt->setObjectName(QStringLiteral("lblPrompt"));
    lblPrompt->setTextFormat(Qt::PlainText);
    lblPrompt->setWordWrap(true);
    FEventItemButton = new QRadioButton(QueryEventKindEnglish(ATexts, AEventItemName), this);
    FEventItemButton->setObjectName(AEventItemName);
    FEventButton = new QRadioButton(QueryEventKindEnglish(ATexts, AEventName), this);
    FEventButton->setObjectName(AEventName);
    (AEventItemChecked ? FEventItemButton : FEventButton)->setChecked(true);
    // The form filters both buttons' events so it can catch double-clicks.
    FEventItemButton->installEventFilter(this);
    FEventButton->installEventFilter(this);

    auto *buttons = new QDialogButtonBox(this);
    btnOk = buttons->addButton(QueryEventKindEnglish(ATexts, QStringLiteral("btnOk")), QDialogButtonBox::AcceptRole);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnOk->setAutoDefault(true);
    btnCancel = buttons->addButton(QueryEventKindEnglish(ATexts, QStringLiteral("btnCancel")),
                                   QDialogButtonBox::RejectRole);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // Run counts only QDialog::Accepted as an answer.
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblEventName);
    layout->addWidget(lblPrompt);
    layout->addSpacing(6);
    layout->addWidget(FEventItemButton);
    layout->addWidget(FEventButton);
    layout->addSpacing(6);
    layout->addWidget(buttons);
    // A fixed dialog: wide enough for the prompt to wrap on two or three
    // lines, as high as its content.
    lblPrompt->setMinimumWidth(320);
    lblEventName->setMinimumWidth(320);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    (AEventItemChecked ? FEventItemButton : FEventButton)->setFocus();
}

void TQueryEventKindForm::SetEventName(const QString &AEventName)
{
    lblEventName->setText(AEventName);
}

bool TQueryEventKindForm::EventItemChosen() const
{
    return FEventItemButton->isChecked();
}

bool TQueryEventKindForm::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    // A double-click on either choice checks it and accepts in one step. The event is consumed, so
    // the button does not handle it as well. All other events go to the base filter.
    if (AEvent->type() == QEvent::MouseButtonDblClick
        && (AWatched == FEventItemButton || AWatched == FEventButton)) {
        static_cast<QRadioButton *>(AWatched)->setChecked(true);
        accept();
        return true;
    }
    return TkwBaseForm::eventFilter(AWatched, AEvent);
}

bool TQueryEventKindForm::Run(TQueryEventKindForm *AForm, const QString &AEventName, bool &AEventItem)
{
    AForm->SetEventName(AEventName);
    // On any result other than Accepted, AEventItem keeps the value the caller set.
    if (AForm->ShowModal() != QDialog::Accepted)
        return false;
    AEventItem = AForm->EventItemChosen();
    return true;
}

bool TQueryEventKindForm::NobodyCanAnswer(const QString &AEventName, const QList<QPair<QString, QString>> &ATexts)
{
    // Returns false as soon as boxes can be shown. Otherwise the name and prompt go to NotShown
    // joined by a space, for example "Standup is a recurring event. Do you want…", and true tells
    // Execute to give up.
    if (TkwMsgBoxSupport::CanShowBoxes())
        return false;
    TkwMsgBoxSupport::NotShown(AEventName + QLatin1Char(' ')
                               + QueryEventKindEnglish(ATexts, QStringLiteral("lblPrompt")));
    return true;
}
