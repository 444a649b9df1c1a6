/*
 * Translates Qt objects by their object names and writes out the texts to be translated. Localize
 * reads values from a section reader, and Generate writes the same keys from the current texts, so
 * the two must stay branch for branch alike. The keys are the name, "<name>.Hint" and
 * "<name>.Items". Both methods check actions first, then registered hooks, then tree widgets,
 * combo boxes and captioned controls. OwnedComponents gives the objects to walk: it skips forms
 * with everything under them and lists frames and component owners without their children. The
 * static hook list is the only shared state.
 */
#include "foundation/i18n/KwComponentLocalizer.h"

#include "foundation/i18n/AppLanguageChangedListener.h"
#include "foundation/i18n/KwComponentOwner.h"
#include "foundation/i18n/KwLocalizable.h"
#include "foundation/i18n/KwLocalizeHook.h"
#include "foundation/i18n/KwScreen.h"
#include "foundation/i18n/KwSectionReader.h"
#include "foundation/i18n/KwSectionWriter.h"

#include <QtCore/QSignalBlocker>
#include <QtGui/QAction>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolBox>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>

namespace {
// A function-local static exists on first use, whatever the order of static initialization. Its
// order of registration decides which hook HookFor returns.
QList<IkwLocalizeHook *> &Hooks()
{
    static QList<IkwLocalizeHook *> hooks;
    return hooks;
}

// The first registered hook that claims the component wins. With none, the built-in handling
// applies.
IkwLocalizeHook *HookFor(QObject *AComponent)
{
    for (IkwLocalizeHook *hook : Hooks()) {
        if (hook->Handles(AComponent))
            return hook;
    }
    return nullptr;
}

// Only named objects can have a key. Names beginning "qt_" or "_q_" are those Qt gives its own
// internal objects, so those objects are neither read nor written.
bool IsTranslatable(const QObject *AComponent)
{
    const QString name = AComponent->objectName();
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_")) && !name.startsWith(QLatin1String("_q_"));
}

// ---- Captions of controls ----------------------------------------------------------

// The page widget's tab widget or tool box and its index there.
template <typename TContainer>
TContainer *PageContainer(QWidget *APage, int &AIndex)
{
    // Only ancestors inside the page's own window are searched. The first container of the type
    // decides: a label inside a tab page finds the tab widget, but indexOf gives -1 for it (only
    // pages count), so the result is null and no further search is made.
    for (QWidget *parent = APage->parentWidget(); parent; parent = parent->parentWidget()) {
        if (auto *container = qobject_cast<TContainer *>(parent)) {
            AIndex = container->indexOf(APage);
            return AIndex >= 0 ? container : nullptr;
        }
        if (parent->isWindow())
            break;
    }
    return nullptr;
}

// A tool button that shows an action takes its text from that action, which is localized under its
// own name, so the button is skipped and gets no second key.
bool LinkedToAction(const QWidget *AControl)
{
    const auto *button = qobject_cast<const QToolButton *>(AControl);
    return button && button->defaultAction();
}

// The order matters. A button, label, group box, menu or dock is asked for its own text before the
// page test, so a group box that is a tab page gives its title, not its tab text. Returns false
// for any other widget.
bool CaptionOf(QWidget *AControl, QString &ACaption)
{
    int index = -1;
    if (auto *button = qobject_cast<QAbstractButton *>(AControl))
        ACaption = button->text();
    else if (auto *label = qobject_cast<QLabel *>(AControl))
        ACaption = label->text();
    else if (auto *group = qobject_cast<QGroupBox *>(AControl))
        ACaption = group->title();
    else if (auto *menu = qobject_cast<QMenu *>(AControl))
        ACaption = menu->title();
    else if (auto *dock = qobject_cast<QDockWidget *>(AControl))
        ACaption = dock->windowTitle();
    else if (auto *tabs = PageContainer<QTabWidget>(AControl, index))
        ACaption = tabs->tabText(index);
    else if (auto *toolBox = PageContainer<QToolBox>(AControl, index))
        ACaption = toolBox->itemText(index);
    else
        return false;
    return true;
}

// Mirrors CaptionOf case for case, so a translated value lands where its text was read from.
void SetCaptionOf(QWidget *AControl, const QString &ACaption)
{
    int index = -1;
    if (auto *button = qobject_cast<QAbstractButton *>(AControl))
        button->setText(ACaption);
    else if (auto *label = qobject_cast<QLabel *>(AControl))
        label->setText(ACaption);
    else if (auto *group = qobject_cast<QGroupBox *>(AControl))
        group->setTitle(ACaption);
    else if (auto *menu = qobject_cast<QMenu *>(AControl))
        menu->setTitle(ACaption);
    else if (auto *dock = qobject_cast<QDockWidget *>(AControl))
        dock->setWindowTitle(ACaption);
    else if (auto *tabs = PageContainer<QTabWidget>(AControl, index))
        tabs->setTabText(index, ACaption);
    else if (auto *toolBox = PageContainer<QToolBox>(AControl, index))
        toolBox->setItemText(index, ACaption);
}

// Edit boxes, memos and combo boxes hold the user's text, not a caption.
bool KeepsItsText(const QObject *AControl)
{
    // Matches on the class name, ignoring case, so any class whose name contains one of these
    // words is skipped too, whether or not it is an edit box.
    const QString className = TkwComponentLocalizer::ClassNameOf(AControl);
    return className.contains(QLatin1String("Edit"), Qt::CaseInsensitive)
        || className.contains(QLatin1String("Memo"), Qt::CaseInsensitive)
        || className.contains(QLatin1String("Combo"), Qt::CaseInsensitive);
}

// ---- Tree widgets ------------------------------------------------------------------------

bool IsTreeView(const QTreeWidget *ATree)
{
    // A hidden header means a plain tree: every node, column 0 only. A visible header means a
    // list: column captions plus top-level items.
    return ATree->isHeaderHidden();
}

// A node comes before its children, so the lines follow a depth-first reading of the tree.
void CollectNodes(QTreeWidgetItem *AItem, QList<QTreeWidgetItem *> &ANodes)
{
    ANodes.append(AItem);
    for (int i = 0; i < AItem->childCount(); ++i)
        CollectNodes(AItem->child(i), ANodes);
}

QList<QTreeWidgetItem *> AllNodes(QTreeWidget *ATree)
{
    QList<QTreeWidgetItem *> nodes;
    for (int i = 0; i < ATree->topLevelItemCount(); ++i)
        CollectNodes(ATree->topLevelItem(i), nodes);
    return nodes;
}

QStringList ColumnCaptions(QTreeWidget *AList)
{
    QStringList captions;
    if (QTreeWidgetItem *header = AList->headerItem()) {
        for (int i = 0; i < AList->columnCount(); ++i)
            captions.append(header->text(i));
    }
    return captions;
}

QStringList ItemTexts(QTreeWidget *AList)
{
    QStringList texts;
    for (int i = 0; i < AList->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = AList->topLevelItem(i);
        // Every item gives at least one text even if it reports no columns, which matches how
        // LocalizeTreeWidget consumes the lines.
        for (int column = 0; column < qMax(1, item->columnCount()); ++column)
            texts.append(item->text(column));
    }
    return texts;
}

void LocalizeTreeWidget(QTreeWidget *ATree, const TkwSectionReader &AReader, const QString &AName)
{
    const QStringList lines = AReader.Lines(AName);
    if (IsTreeView(ATree)) {
        const QList<QTreeWidgetItem *> nodes = AllNodes(ATree);
        // Lines pair with nodes by position, and surplus lines or nodes are ignored. Adding a node
        // therefore shifts every later translation.
        for (int i = 0; i < qMin(lines.size(), nodes.size()); ++i)
            nodes[i]->setText(0, lines[i]);
        return;
    }
    if (QTreeWidgetItem *header = ATree->headerItem()) {
        for (int i = 0; i < qMin(lines.size(), ATree->columnCount()); ++i)
            header->setText(i, lines[i]);
    }
    // Items: each item's caption, then one line per sub-item, until the
    // lines run out.
    const QStringList items = AReader.Lines(AName + QStringLiteral(".Items"));
    // Example: items A and B with two columns each and lines [a1, a2, b1]. A gets a1 and a2, B
    // gets b1 in column 0, and B's column 1 keeps its text.
    qsizetype line = 0;
    for (int i = 0; i < ATree->topLevelItemCount() && line < items.size(); ++i) {
        QTreeWidgetItem *item = ATree->topLevelItem(i);
        for (int column = 0; column < qMax(1, item->columnCount()) && line < items.size(); ++column)
            item->setText(column, items[line++]);
    }
}

void GenerateTreeWidget(QTreeWidget *ATree, TkwSectionWriter &AWriter, const QString &AName)
{
    if (IsTreeView(ATree)) {
        QStringList texts;
        for (const QTreeWidgetItem *node : AllNodes(ATree))
            texts.append(node->text(0));
        AWriter.WriteLines(AName, texts);
        return;
    }
    AWriter.WriteLines(AName, ColumnCaptions(ATree));
    AWriter.WriteLines(AName + QStringLiteral(".Items"), ItemTexts(ATree));
}

// ---- Combo boxes ----------------------------------------------------------------------------

void LocalizeComboBox(QComboBox *ACombo, const QStringList &ALines)
{
    // An empty list leaves every item text as it is.
    if (ALines.isEmpty())
        return;
    // Its change handlers do not run, and its choice stays.
    const QSignalBlocker blocker(ACombo);
    // The selected index is saved and set again after the texts change, so the choice stays.
    const int index = ACombo->currentIndex();
    for (int i = 0; i < qMin(int(ALines.size()), ACombo->count()); ++i)
        ACombo->setItemText(i, ALines[i]);
    ACombo->setCurrentIndex(index);
}

QStringList ComboItems(const QComboBox *ACombo)
{
    QStringList items;
    for (int i = 0; i < ACombo->count(); ++i)
        items.append(ACombo->itemText(i));
    return items;
}

// Qt's own tool tip of an action without one: its text without "&" and "...".
QString AutomaticToolTip(const QAction *AAction)
{
    QString text = AAction->text();
    text.remove(QStringLiteral("..."));
    // Each "&" is removed and the loop then skips the character after it, so "&&" leaves one "&":
    // "&&x" becomes "&x".
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&'))
            text.remove(i, 1);
    }
    return text.trimmed();
}
} // namespace

void TkwComponentLocalizer::RegisterHook(IkwLocalizeHook *AHook)
{
    // Null and duplicate pointers are ignored, so each hook appears in the list at most once.
    if (AHook && !Hooks().contains(AHook))
        Hooks().append(AHook);
}

void TkwComponentLocalizer::UnRegisterHook(IkwLocalizeHook *AHook)
{
    // The list holds raw pointers that HookFor calls, so a hook must be unregistered before it is
    // destroyed.
    Hooks().removeAll(AHook);
}

QString TkwComponentLocalizer::ClassNameOf(const QObject *AComponent)
{
    return QString::fromLatin1(AComponent->metaObject()->className());
}

bool TkwComponentLocalizer::IsFrame(const QObject *AComponent)
{
    // A frame here is a widget that implements IkwLocalizable and is not a form.
    return AComponent->isWidgetType() && dynamic_cast<const IkwLocalizable *>(AComponent)
        && !TkwScreen::IsForm(AComponent);
}

bool TkwComponentLocalizer::IsComponentOwner(const QObject *AComponent)
{
    return dynamic_cast<const IkwComponentOwner *>(AComponent) != nullptr;
}

bool TkwComponentLocalizer::IsSelfTranslating(const QObject *AComponent)
{
    // Listeners that are frames, forms or data modules are excluded; only the remaining ones count
    // as translating themselves.
    return dynamic_cast<const IAppLanguageChangedListener *>(AComponent) && !IsFrame(AComponent)
        && !TkwScreen::IsForm(AComponent) && !TkwScreen::DataModules().contains(AComponent);
}

QList<QObject *> TkwComponentLocalizer::OwnedComponents(QObject *AOwner)
{
    QList<QObject *> result;
    QList<QObject *> pending = AOwner->children();
    // Depth first, each component before its own children.
    std::reverse(pending.begin(), pending.end());
    while (!pending.isEmpty()) {
        QObject *component = pending.takeLast();
        // A form is skipped with everything under it.
        if (TkwScreen::IsForm(component))
            continue;
        result.append(component);
        // Frames and component owners are listed, but their children are not walked.
        if (IsFrame(component) || IsComponentOwner(component))
            continue;
        const QList<QObject *> children = component->children();
        for (auto it = children.crbegin(); it != children.crend(); ++it)
            pending.append(*it);
    }
    return result;
}

void TkwComponentLocalizer::Localize(QObject *AComponent, const TkwSectionReader &AReader)
{
    if (!IsTranslatable(AComponent))
        return;
    const QString name = AComponent->objectName();
    if (auto *action = qobject_cast<QAction *>(AComponent)) {
        const QString text = AReader.Value(name);
        if (!text.isEmpty())
            action->setText(text);
        // The hint is replaced only when the action already has one, so an action without a hint
        // never gains one.
        if (!ActionHint(action).isEmpty()) {
            const QString hint = AReader.Value(name + QStringLiteral(".Hint"));
            if (!hint.isEmpty())
                SetActionHint(action, hint);
        }
        return;
    }
    // Hooks come after actions, so a hook never takes over an action.
    if (IkwLocalizeHook *hook = HookFor(AComponent)) {
        hook->Localize(AComponent, AReader);
        return;
    }
    if (auto *tree = qobject_cast<QTreeWidget *>(AComponent)) {
        LocalizeTreeWidget(tree, AReader, name);
        return;
    }
    if (auto *combo = qobject_cast<QComboBox *>(AComponent)) {
        LocalizeComboBox(combo, AReader.Lines(name));
        return;
    }
    auto *control = qobject_cast<QWidget *>(AComponent);
    if (!control || LinkedToAction(control))
        return;
    QString caption;
    // Only a non-empty caption is replaced, and an empty value from the reader keeps the current
    // text.
    if (!KeepsItsText(control) && CaptionOf(control, caption) && !caption.isEmpty()) {
        const QString text = AReader.Value(name);
        if (!text.isEmpty())
            SetCaptionOf(control, text);
    }
    // The same rule holds for the tool tip: no hint is added where there was none.
    if (!control->toolTip().isEmpty()) {
        const QString hint = AReader.Value(name + QStringLiteral(".Hint"));
        if (!hint.isEmpty())
            control->setToolTip(hint);
    }
}

void TkwComponentLocalizer::Generate(QObject *AComponent, TkwSectionWriter &AWriter)
{
    if (!IsTranslatable(AComponent))
        return;
    const QString name = AComponent->objectName();
    if (auto *action = qobject_cast<QAction *>(AComponent)) {
        AWriter.Write(name, action->text());
        AWriter.Write(name + QStringLiteral(".Hint"), ActionHint(action));
        return;
    }
    if (IkwLocalizeHook *hook = HookFor(AComponent)) {
        hook->Generate(AComponent, AWriter);
        return;
    }
    if (auto *tree = qobject_cast<QTreeWidget *>(AComponent)) {
        GenerateTreeWidget(tree, AWriter, name);
        return;
    }
    if (auto *combo = qobject_cast<QComboBox *>(AComponent)) {
        AWriter.WriteLines(name, ComboItems(combo));
        return;
    }
    auto *control = qobject_cast<QWidget *>(AComponent);
    if (!control || LinkedToAction(control))
        return;
    QString caption;
    // A caption equal to the object name, ignoring case, is not written. For example, a button
    // named "OK" with the caption "Ok" gets no caption key.
    if (!KeepsItsText(control) && CaptionOf(control, caption) && caption.compare(name, Qt::CaseInsensitive) != 0)
        AWriter.Write(name, caption);
    AWriter.Write(name + QStringLiteral(".Hint"), control->toolTip());
}

QString TkwComponentLocalizer::ActionHint(const QAction *AAction)
{
    // The status tip comes first. A tool tip counts only when it differs from Qt's automatic one:
    // text "&Open..." with tool tip "Open" gives an empty hint.
    if (!AAction->statusTip().isEmpty())
        return AAction->statusTip();
    const QString toolTip = AAction->toolTip();
    return toolTip == AutomaticToolTip(AAction) ? QString() : toolTip;
}

void TkwComponentLocalizer::SetActionHint(QAction *AAction, const QString &AHint)
{
    // Both tips are set, so ActionHint reads the hint back from the status tip.
    AAction->setStatusTip(AHint);
    AAction->setToolTip(AHint);
}
