/*
 * Builds the attachment page's six commands and shows them both on a toolbar and in a context menu
 * over a TkwDBAttachmentsEdit list, which performs every command. Each action only forwards to the
 * list. UpdateActionStates asks the list which commands it can carry out, and it reruns on
 * selection and model changes, on data set changes reported by the field data link, on read-only
 * changes and just before the menu pops up. Initialize binds the list and the data link to the
 * same data source. ApplyHotKeys keeps the toolbar's access keys stripped or shown after every
 * action change and after localization.
 */
#include "calendarui/eventeditors/EventTaskAttachmentFrame.h"

#include "foundation/widgets/KwDxBarUtils.h"
#include "foundation/attachments/ViewStyle.h"
#include "platform/bars/BarItemLinks.h"
#include "platform/dataset/FieldDataLink.h"
#include "ui/attachments/KwDBAttachmentsEdit.h"
#include "ui/theme/KwIconTheme.h"

#include <QtGui/QAction>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

TEventTaskAttachmentFrame::TEventTaskAttachmentFrame(QWidget *AOwner)
    : TkwBaseFrame(AOwner)
    , FDataLink(std::make_unique<TFieldDataLink>())
{
    setObjectName(QStringLiteral("TEventTaskAttachmentFrame"));

    // Each action takes its icon from the theme and has the frame as parent, so Qt deletes the
    // actions together with the frame.
    const auto newAction = [this](const char *AName, const QString &ACaption, const char *AIcon) {
        auto *action = new QAction(TkwIconTheme::Icon(QLatin1String(AIcon)), ACaption, this);
        action->setObjectName(QLatin1String(AName));
        return action;
    };
    actAdd = newAction("actAdd", QStringLiteral("Add &Attachment"), "mail-attachment");
    actAddLink = newAction("actAddLink", QStringLiteral("Add File &Link"), "insert-link");
    actDelete = newAction("actDelete", QStringLiteral("&Delete"), "edit-delete");
    actOpen = newAction("actOpen", QStringLiteral("&Open"), "document-open");
    actMoveUp = newAction("actMoveUp", QStringLiteral("Move &Up"), "go-up");
    actMoveDown = newAction("actMoveDown", QStringLiteral("Move Do&wn"), "go-down");

    // The toolbar is fixed in place and has no context menu or show/hide toggle, so the user
    // cannot move or hide it. Its buttons show text only.
    tbAttachment = new QToolBar(QStringLiteral("Toolbar"), this);
    tbAttachment->setObjectName(QStringLiteral("tbAttachment"));
    tbAttachment->setMovable(false);
    tbAttachment->setFloatable(false);
    tbAttachment->setContextMenuPolicy(Qt::PreventContextMenu);
    tbAttachment->toggleViewAction()->setVisible(false);
    tbAttachment->setToolButtonStyle(Qt::ToolButtonTextOnly);
    tbAttachment->addActions({actAdd, actAddLink, actDelete});
    tbAttachment->addSeparator();
    tbAttachment->addAction(actOpen);
    tbAttachment->addSeparator();
    tbAttachment->addActions({actMoveUp, actMoveDown});

    aeAttachment = new TkwDBAttachmentsEdit(this);
    aeAttachment->setObjectName(QStringLiteral("aeAttachment"));
    // The page shows the list even while it is empty.
    aeAttachment->SetAutoHide(false);
    aeAttachment->setVisible(true);
    aeAttachment->SetViewStyle(vsReport);
    // A right-click on the list raises customContextMenuRequested. ShowPopupMenu then maps that
    // position from the list's viewport to global coordinates.
    aeAttachment->setContextMenuPolicy(Qt::CustomContextMenu);

    // The menu reuses the same action objects as the toolbar, so enabling or disabling one action
    // updates both places at once.
    pmAttachment = new QMenu(this);
    pmAttachment->setObjectName(QStringLiteral("pmAttachment"));
    pmAttachment->addActions({actAdd, actAddLink, actDelete});
    pmAttachment->addSeparator();
    pmAttachment->addAction(actOpen);
    pmAttachment->addSeparator();
    pmAttachment->addActions({actMoveDown, actMoveUp});

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tbAttachment);
    // Stretch factor 1 gives the list all the height that the toolbar does not take.
    layout->addWidget(aeAttachment, 1);

    // Every command goes straight to the list, which does the work. The frame keeps no attachment
    // state of its own.
    connect(actAdd, &QAction::triggered, this, [this] { aeAttachment->Add(); });
    connect(actAddLink, &QAction::triggered, this, [this] { aeAttachment->AddLink(); });
    connect(actDelete, &QAction::triggered, this, [this] { aeAttachment->Delete(); });
    connect(actOpen, &QAction::triggered, this, [this] { aeAttachment->Open(); });
    connect(actMoveUp, &QAction::triggered, this, [this] { aeAttachment->MoveUp(); });
    connect(actMoveDown, &QAction::triggered, this, [this] { aeAttachment->MoveDown(); });
    // The button texts follow a change of the actions; the access keys are
    // put back afterwards.
    for (QAction *action : {actAdd, actAddLink, actDelete, actOpen, actMoveUp, actMoveDown})
        connect(action, &QAction::changed, this, [this] { ApplyHotKeys(); });

    connect(aeAttachment, &QWidget::customContextMenuRequested, this, &TEventTaskAttachmentFrame::ShowPopupMenu);
    // The list reloads its items with its own signals held back: the
    // selection model and the item model still tell every change.
    connect(aeAttachment->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { UpdateActionStates(); });
    connect(aeAttachment->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { UpdateActionStates(); });
    connect(aeAttachment->model(), &QAbstractItemModel::rowsInserted, this, [this] { UpdateActionStates(); });
    connect(aeAttachment->model(), &QAbstractItemModel::rowsRemoved, this, [this] { UpdateActionStates(); });
    connect(aeAttachment->model(), &QAbstractItemModel::modelReset, this, [this] { UpdateActionStates(); });
    // Whether the record can be written changes with the data set's state
    // even when its attachments stay the same.
    FDataLink->SetFieldName(TkwDBAttachmentsEdit::DefaultDataField());
    FDataLink->OnDataChange = [this] { UpdateActionStates(); };

    // Sets the initial states before any data source is bound. It also sets the toolbar captions
    // with their access keys shown, because FHotKeysStripped starts false.
    UpdateActionStates();
    ApplyHotKeys();
}

TEventTaskAttachmentFrame::~TEventTaskAttachmentFrame()
{
    // The callback is cleared first, so unbinding the data source can no longer call
    // UpdateActionStates while the frame is being destroyed.
    FDataLink->OnDataChange = nullptr;
    FDataLink->SetDataSource(nullptr);
    // The list clears its models when it goes, after the actions may be gone.
    aeAttachment->model()->disconnect(this);
    aeAttachment->selectionModel()->disconnect(this);
    aeAttachment->SetDataSource(nullptr);
}

void TEventTaskAttachmentFrame::Initialize(TDataSource *ADataSource)
{
    // The list first, so that the states below see its items.
    aeAttachment->SetDataSource(ADataSource);
    FDataLink->SetDataSource(ADataSource);
    // Refreshes directly instead of waiting for either binding to report a change.
    UpdateActionStates();
}

TDataSource *TEventTaskAttachmentFrame::DataSource() const
{
    return aeAttachment->DataSource();
}

bool TEventTaskAttachmentFrame::ReadOnly() const
{
    return aeAttachment->ReadOnly();
}

void TEventTaskAttachmentFrame::SetReadOnly(bool AValue)
{
    // The list decides what read-only disables. The frame listens to no read-only signal, so it
    // refreshes the states here itself.
    aeAttachment->SetReadOnly(AValue);
    UpdateActionStates();
}

void TEventTaskAttachmentFrame::UpdateActionStates()
{
    // Add and Add Link share one test: both are enabled exactly when the list can add.
    const bool canAdd = aeAttachment->CanAdd();
    actAdd->setEnabled(canAdd);
    actAddLink->setEnabled(canAdd);
    actDelete->setEnabled(aeAttachment->CanDelete());
    actOpen->setEnabled(aeAttachment->CanOpen());
    actMoveUp->setEnabled(aeAttachment->CanMoveUp());
    actMoveDown->setEnabled(aeAttachment->CanMoveDown());
}

void TEventTaskAttachmentFrame::StripHotKey()
{
    // The flag is kept so that later action changes and localization reapply the same form.
    FHotKeysStripped = true;
    ApplyHotKeys();
}

void TEventTaskAttachmentFrame::UnStripHotKey()
{
    FHotKeysStripped = false;
    ApplyHotKeys();
}

void TEventTaskAttachmentFrame::ApplyHotKeys()
{
    // Setting a button's caption does not change its action, but stay safe
    // against a style that answers with a change.
    if (FApplyingHotKeys)
        return;
    FApplyingHotKeys = true;
    TBarItemLinks links(tbAttachment);
    if (FHotKeysStripped)
        TkwDxBarUtils::StripHotKey(links);
    else
        TkwDxBarUtils::UnStripHotKey(links);
    FApplyingHotKeys = false;
}

void TEventTaskAttachmentFrame::EndLocalize()
{
    // Runs after the base localization, so the stripped or shown form is applied to the final
    // captions.
    TkwBaseFrame::EndLocalize();
    ApplyHotKeys();
}

void TEventTaskAttachmentFrame::ShowPopupMenu(const QPoint &APos)
{
    // The states are refreshed right before the menu shows, so it matches the list at the moment
    // of the click, for example after the selection has just changed.
    UpdateActionStates();
    pmAttachment->popup(aeAttachment->viewport()->mapToGlobal(APos));
}
