/*
 * Finds, for the probe pass, texts a window shows that no language file section can hold. Of first
 * gathers the texts of the window's named actions. It then visits the window and every descendant
 * with a TCollector. Visit chooses texts by control type, mostly those of unnamed controls, plus
 * every placeholder and spin box text. Add keeps a text that has a Latin word, lacks the probe
 * mark and belongs to no derived control, as a line naming the window class, the kind and the
 * text.
 */
#include "scripts/languagefile/LanguageFileLooseTexts.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtGui/QAction>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>

namespace {

bool IsTranslatedWindow(const QObject *AObject)
{
    return AObject->inherits("TkwBaseForm") || AObject->inherits("TkwBaseFrame")
        || AObject->inherits("TkwBaseDataModule");
}

// Qt's own parts of a control (the edit of a spin box, the view of a combo
// box ...), which show no text of the program.
bool IsQtPart(const QObject *AObject)
{
    const QString name = AObject->objectName();
    // Besides these name prefixes, anything inside a combo box or spin box counts as Qt's own and
    // is skipped.
    if (name.startsWith(QLatin1String("qt_")) || name.startsWith(QLatin1String("_q_")))
        return true;
    for (const QObject *object = AObject->parent(); object; object = object->parent())
        if (qobject_cast<const QComboBox *>(object) || qobject_cast<const QAbstractSpinBox *>(object))
            return true;
    return false;
}

// The class of the window whose section would hold the text.
QString WindowOf(const QObject *AObject)
{
    const QObject *top = AObject;
    // Walks up to the nearest form, frame or data module. Without one, the topmost ancestor's
    // class names the text.
    for (const QObject *object = AObject; object; object = object->parent()) {
        if (IsTranslatedWindow(object))
            return QString::fromLatin1(object->metaObject()->className());
        top = object;
    }
    return QString::fromLatin1(top->metaObject()->className());
}

// A text of the program's own words: a word of Latin letters (markup taken
// out) and no probe mark.
bool IsLoose(const QString &AText, const QString &AMark)
{
    // A marked text came from a catalogue, so it already changes with the language.
    if (AText.contains(AMark))
        return false;
    QString text = AText;
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    // For example, "<b>OK</b>" becomes "OK", which has two Latin letters and counts. "12 %" or
    // "<br>" has no such word and is ignored, as is an empty text.
    text.remove(tag);
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{2}"));
    return text.contains(word);
}

bool Unnamed(const QObject *AObject)
{
    return AObject->objectName().isEmpty();
}

// A button that a dialog-button box made for a standard button: Qt names
// and translates it.
bool IsStandardButton(const QAbstractButton *AButton)
{
    for (QObject *parent = AButton->parent(); parent; parent = parent->parent())
        if (auto *box = qobject_cast<QDialogButtonBox *>(parent))
            return box->standardButton(const_cast<QAbstractButton *>(AButton)) != QDialogButtonBox::NoButton;
    return false;
}

// Qt's own tool tip of an action without one: its text without "&" and "...".
QString AutomaticToolTip(const QAction *AAction)
{
    QString text = AAction->text();
    // For example, "&Open..." gives "Open". A tool tip equal to that was not set by the program
    // and is not reported.
    text.remove(QStringLiteral("..."));
    text.remove(QLatin1Char('&'));
    return text.trimmed();
}

class TCollector
{
public:
    TCollector(const QString &AMark, const QSet<QString> &AActionTexts, const QStringList &ADerivedTexts)
        : FMark(AMark)
        , FActionTexts(AActionTexts)
        , FDerivedTexts(ADerivedTexts)
    {
    }

    // Whether AObject is, or belongs to, a control whose texts the window
    // takes from its state ("Section/Name" of TLanguageFileWindows::DerivedTexts).
    bool Derived(const QObject *AObject) const
    {
        const QString window = WindowOf(AObject);
        // The object and each named ancestor below the window are tested. Listing a container as
        // derived therefore covers all of its children.
        for (const QObject *object = AObject; object && !IsTranslatedWindow(object); object = object->parent())
            if (!object->objectName().isEmpty() && FDerivedTexts.contains(window + u'/' + object->objectName()))
                return true;
        return false;
    }

    void Add(const QObject *AObject, const char *AKind, const QString &AText)
    {
        if (IsLoose(AText, FMark) && !Derived(AObject))
            FLines << QStringLiteral("%1: %2 \"%3\"").arg(WindowOf(AObject), QLatin1String(AKind), AText);
    }

    void Visit(QObject *AObject)
    {
        if (IsQtPart(AObject))
            return;
        if (auto *action = qobject_cast<QAction *>(AObject)) {
            // A menu's own action shows the menu's title; a toolbar's shows
            // only in the context menu of a main window.
            const auto *toolBar = qobject_cast<const QToolBar *>(action->parent());
            const auto *mainWindow = toolBar ? qobject_cast<const QMainWindow *>(toolBar->parentWidget()) : nullptr;
            // A toolbar's toggle action is never seen when the toolbar has no main window, or its
            // main window blocks the context menu. Its text is then not reported.
            const bool hiddenToggle = toolBar && toolBar->toggleViewAction() == action
                                      && (!mainWindow || mainWindow->contextMenuPolicy() == Qt::NoContextMenu
                                          || mainWindow->contextMenuPolicy() == Qt::PreventContextMenu);
            // A named action has its own key. A separator shows no text, and a menu's action shows
            // the title that is reported with the menu.
            if (Unnamed(action) && !action->isSeparator() && !action->menu() && !hiddenToggle) {
                Add(action, "action", action->text());
                // Only a tool tip set apart from the action's text is reported as a hint.
                if (action->toolTip() != AutomaticToolTip(action))
                    Add(action, "hint", action->toolTip());
            }
            return;
        }
        auto *widget = qobject_cast<QWidget *>(AObject);
        if (!widget)
            return;
        const bool unnamed = Unnamed(widget);
        const auto *linked = qobject_cast<QToolButton *>(widget);
        // A tool button with a default action shows that action's tool tip, which is reported with
        // the action.
        if (unnamed && !(linked && linked->defaultAction()))
            Add(widget, "hint", widget->toolTip());
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            if (unnamed)
                Add(label, "label", label->text());
        } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
            // A button that shows a command's text follows the command.
            if (unnamed && !(linked && linked->defaultAction()) && !IsStandardButton(button)
                && !FActionTexts.contains(button->text()))
                Add(button, "button", button->text());
        } else if (auto *group = qobject_cast<QGroupBox *>(widget)) {
            if (unnamed)
                Add(group, "group", group->title());
        } else if (auto *menu = qobject_cast<QMenu *>(widget)) {
            if (unnamed)
                Add(menu, "menu", menu->title());
        } else if (auto *tabs = qobject_cast<QTabWidget *>(widget)) {
            // A tab's text is reported under the tab widget, but only when the page widget has no
            // name.
            for (int i = 0; i < tabs->count(); ++i)
                if (Unnamed(tabs->widget(i)))
                    Add(tabs, "tab", tabs->tabText(i));
        } else if (auto *tree = qobject_cast<QTreeWidget *>(widget)) {
            // A hidden header shows no column texts, so they are not checked.
            if (unnamed && tree->headerItem() && !tree->isHeaderHidden())
                for (int i = 0; i < tree->columnCount(); ++i)
                    Add(tree, "column", tree->headerItem()->text(i));
        } else if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
            // Placeholders are checked whatever the edit's name.
            Add(edit, "placeholder", edit->placeholderText());
        } else if (auto *memo = qobject_cast<QPlainTextEdit *>(widget)) {
            Add(memo, "placeholder", memo->placeholderText());
        } else if (auto *rich = qobject_cast<QTextEdit *>(widget)) {
            Add(rich, "placeholder", rich->placeholderText());
        } else if (auto *spin = qobject_cast<QAbstractSpinBox *>(widget)) {
            // Spin box texts are checked whatever the name. Prefix and suffix are tested joined:
            // for example, an empty prefix and " days" give " days".
            Add(spin, "text", spin->specialValueText());
            if (auto *number = qobject_cast<QSpinBox *>(spin))
                Add(spin, "text", number->prefix() + number->suffix());
            else if (auto *real = qobject_cast<QDoubleSpinBox *>(spin))
                Add(spin, "text", real->prefix() + real->suffix());
        }
    }

    QStringList Lines() const { return FLines; }

private:
    QString FMark;
    QSet<QString> FActionTexts;
    QStringList FDerivedTexts;
    QStringList FLines;
};

} // namespace

QStringList TLanguageFileLooseTexts::Of(QObject *AWindow, const QString &AMark, const QStringList &ADerivedTexts)
{
    QSet<QString> actionTexts;
    // Named action texts are gathered first, so an unnamed button that shows one of them is
    // treated as following that command.
    for (const QAction *action : AWindow->findChildren<QAction *>())
        if (!Unnamed(action))
            actionTexts.insert(action->text());
    TCollector collector(AMark, actionTexts, ADerivedTexts);
    // The window itself is visited first. findChildren then yields descendants at every depth, not
    // only direct children.
    collector.Visit(AWindow);
    for (QObject *object : AWindow->findChildren<QObject *>())
        collector.Visit(object);
    return collector.Lines();
}
