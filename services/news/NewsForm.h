#pragma once

#include "foundation/i18n/AppLanguageChangedListener.h"
#include "services/news/KwNewsEntry.h"
#include "ui/forms/KwBaseForm.h"

class QLabel;
class QPlainTextEdit;

// The news window: one item's title as the caption, its message as plain
// text and its link under it. One at a time, not modal; it frees itself when
// closed. Showing an item forgets it (its section and file go), so an item is
// shown once.
class TNewsForm : public TkwBaseForm, public IAppLanguageChangedListener
{
    Q_OBJECT

public:
    // Shows the item in the open window (brought to the front), or in a new
    // one owned by AOwner, else by the main window; answers the window.
    static TNewsForm *Execute(const IkwNewsEntryPtr &ANewsEntry, QWidget *AOwner = nullptr);
    // The window while it is open, else nullptr.
    static TNewsForm *Current();

    explicit TNewsForm(QWidget *AOwner);
    ~TNewsForm() override;

    void SetNews(const IkwNewsEntryPtr &ANewsEntry);
    void AppLanguageChanged() override;

    QPlainTextEdit *Content() const { return mmContent; }
    QLabel *Link() const { return lblURL; }
    // Opens the link (only an http or https address) and closes the window.
    void OpenLink();

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    void ApplyFonts();
    void SetLinkHot(bool AHot);

    QPlainTextEdit *mmContent = nullptr;
    QLabel *lblURL = nullptr;
    IkwNewsEntryPtr FNews;
};
