#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

class IkwLocalizeHook;
class QAction;
class QObject;
class TkwSectionReader;
class TkwSectionWriter;

// How the translation engine finds and translates the components of a form,
// frame or data module, on Qt:
// - the components a window owns are its descendants (children() order, each
//   before its own children), except what belongs to another owner: a frame
//   (a base frame, translated from its own section), a form (a window of its
//   own), and the children of an IkwComponentOwner (translated from that
//   control's class section);
// - a component's name is its objectName; unnamed components and Qt's
//   internal ones ("qt_..." and "_q_...") are not translated;
// - an action is a QAction (text; its hint is its status tip, or a tool tip
//   set apart from its text); a control linked to an action (a tool button
//   with a default action) is skipped, its action translated instead;
// - captions are the texts of buttons, check boxes, radio buttons, labels,
//   group boxes, menus, dock windows, tab pages and tool-box pages, and a
//   control's hint is its tool tip; a control whose class name contains
//   "Edit", "Memo" or "Combo" keeps its text (its hint is translated);
// - a list view is a QTreeWidget with a visible header (key: the column
//   captions, one per line; key ".Items": each top-level item's text
//   followed by its other columns' texts); a tree view is a QTreeWidget whose
//   header is hidden (node texts, all nodes in order);
// - a combo box's items are set with its signals blocked and its current
//   index restored;
// - grid, vertical-grid, toolbar, navigation-bar and banded-view components
//   are translated by the hooks their stand-ins register.
class TkwComponentLocalizer
{
public:
    TkwComponentLocalizer() = delete;

    // Hooks are asked in the order of registration; not owned.
    static void RegisterHook(IkwLocalizeHook *AHook);
    static void UnRegisterHook(IkwLocalizeHook *AHook);

    // The section name of a component: its Qt class name.
    static QString ClassNameOf(const QObject *AComponent);
    // The components AOwner owns (see above), in order.
    static QList<QObject *> OwnedComponents(QObject *AOwner);
    // A base frame: a widget with the localize hooks that is not a form.
    static bool IsFrame(const QObject *AComponent);
    // A control marked IkwComponentOwner.
    static bool IsComponentOwner(const QObject *AComponent);
    // A control that rebuilds its own texts when its owner is translated (it
    // implements IAppLanguageChangedListener and is no frame or form).
    static bool IsSelfTranslating(const QObject *AComponent);

    // Translates one owned component that is no frame and does not translate
    // itself, from its window's section.
    static void Localize(QObject *AComponent, const TkwSectionReader &AReader);
    // Writes the current texts of one such component into a template.
    static void Generate(QObject *AComponent, TkwSectionWriter &AWriter);

    // The hint of an action (see above) and setting it (status and tool tip).
    static QString ActionHint(const QAction *AAction);
    static void SetActionHint(QAction *AAction, const QString &AHint);
};
