/*
 * Merges the six families' command rows into one table, built on the first call and reused after
 * that. Create walks that table in order and makes one TBarAction in the given list for each row,
 * so actions come in File, Edit, View, Tools, Action and Help order. CreateAction copies the row's
 * fields onto the action and skips any field left at its default.
 */
#include "shell/mainform/MainFormCommandInfo.h"

#include "platform/bars/BarAction.h"
#include "platform/bars/BarActionList.h"

#include <QtGui/QKeySequence>

const std::vector<TMainFormCommandInfo> &TMainFormCommands::Infos()
{
    // The lambda runs once, on the first call, so the family spans are read only then and every
    // later call returns the same vector.
    static const std::vector<TMainFormCommandInfo> infos = [] {
        std::vector<TMainFormCommandInfo> all;
        for (const std::span<const TMainFormCommandInfo> family :
             {MainFormFileCommandInfos(), MainFormEditCommandInfos(), MainFormViewCommandInfos(),
              MainFormToolsCommandInfos(), MainFormActionCommandInfos(), MainFormHelpCommandInfos()})
            all.insert(all.end(), family.begin(), family.end());
        return all;
    }();
    return infos;
}

TBarAction *TMainFormCommands::CreateAction(TBarActionList &AList, const TMainFormCommandInfo &AInfo)
{
    auto *action = new TBarAction(&AList, QString::fromLatin1(AInfo.Name));
    action->SetCategory(QString::fromLatin1(AInfo.Category));
    action->setText(QString::fromUtf8(AInfo.Caption));
    // A null shortcut and an empty one both leave the action without a key, and the text is parsed
    // as portable text.
    if (AInfo.ShortCut && *AInfo.ShortCut)
        action->setShortcut(QKeySequence(QString::fromLatin1(AInfo.ShortCut), QKeySequence::PortableText));
    if (AInfo.GroupIndex > 0)
        action->SetGroupIndex(AInfo.GroupIndex);
    // Either check flag makes the action checkable, and nothing here treats the two differently.
    if (AInfo.Flags & (TMainFormCommandInfo::cfAutoCheck | TMainFormCommandInfo::cfCheckable))
        action->setCheckable(true);
    if (AInfo.ImageIndex >= 0)
        action->SetImageIndex(AInfo.ImageIndex);
    if (AInfo.Flags & TMainFormCommandInfo::cfHidden)
        action->setVisible(false);
    return action;
}

void TMainFormCommands::Create(TBarActionList &AList)
{
    for (const TMainFormCommandInfo &info : Infos())
        CreateAction(AList, info);
}
