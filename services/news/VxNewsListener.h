#pragma once

#include "services/news/KwNewsListener.h"

// The program's answers to the news centre: the addresses of the language's
// local settings and "Links.ini", the due dates and switches of the options,
// the modal-window monitor, the per-user news folder and the news window.
class TVxNewsListener : public TkwNewsListener
{
public:
    bool CanShowNewsNow() override;
    void SetCheckForUpdatesNextDate(TDateTime AValue) override;
    void SetCheckForNewsNextDate(TDateTime AValue) override;
    void MarkInstStatSuccess() override;
    void ShowNews(const IkwNewsEntryPtr &ANews) override;

    QString GetNewsInfoURL() override;
    QString GetLatestVerInfoFileURL() override;
    bool CheckForUpdatesAtStartup() override;
    bool CheckForNewsAtStartup() override;
    QString GetInstStatURL() override;
    QString GetInstStatURLFileName() override;
    QString GetNewsFolder() override;
    std::function<void()> GetNewVersionPrompt(const QString &AURL, const TFetchBreak *ABreak) override;

    // Portable: the program folder's "News/"; otherwise "News/" in the
    // product's folder of the application-data folder; created.
    static QString NewsFolder();
};
