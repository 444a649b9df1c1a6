#pragma once

#include "foundation/collections/MethodList.h"
#include "shell/ToolsServices.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <memory>

class QPrinter;
class QTextDocument;
class QWidget;

// Loads an HTML page into a hidden document and prints it, previews it or
// opens the page-setup dialog, with one printer kept for its whole life (so
// the page chosen stays). Loading is finished in the event loop: the progress
// (0 and 100 of 100) and the load-complete notice are posted after the page is
// read, so a command asked for meanwhile waits for the page.
class THtmlPrintSystem : public QObject, public IHtmlPrintSystem
{
    Q_OBJECT

public:
    // The browser commands a page waits for.
    enum { cmdNone = 0, cmdPrint = 6, cmdPrintPreview = 7, cmdPageSetup = 8 };

    // AParent owns the hidden panel and is the owner of the dialogs; the
    // application's main window when none is given.
    explicit THtmlPrintSystem(QWidget *AParent = nullptr);
    ~THtmlPrintSystem() override;

    void Navigate(const QString &AURL) override;
    void Print() override;
    void PrintPreview() override;
    void Print(const QString &AURL) override;
    void PrintPreview(const QString &AURL) override;
    void PageSetup() override;
    QPageLayout PageLayout() const override;
    void SetPageLayout(const QPageLayout &AValue) override;
    void AddOnReadyListener(const THtmlPrintSystemReadyEvent &AOnReady) override;
    void RemoveOnReadyListener(const THtmlPrintSystemReadyEvent &AOnReady) override;
    void AddOnProgressChangeListener(const THtmlPrintSystemProgressChange &AOnProgressChange) override;
    void RemoveOnProgressChangeListener(const THtmlPrintSystemProgressChange &AOnProgressChange) override;

    QString URL() const { return FURL; }
    bool Ready() const { return FReady; }
    int TodoCmd() const { return FTodoCmd; }
    // The page loaded (empty for the blank page).
    QTextDocument *Document() const { return FDocument.get(); }
    QPrinter *Printer() const;

private:
    static bool IsBlank(const QString &AURL);
    void LoadPage();
    void DoProgressChange(int AProgress, int AProgressMax);
    void DoDocumentComplete();
    void RunCommand(int ACmd);
    void ExecCommand(int ACmd);
    // Posts AProc for the current page; dropped when another page is asked for.
    void PostForPage(void (THtmlPrintSystem::*AProc)());
    void PostProgress(int AProgress);

    QPointer<QWidget> FPanel;
    std::unique_ptr<QTextDocument> FDocument;
    mutable std::unique_ptr<QPrinter> FPrinter;
    QString FURL;
    bool FReady = false;
    int FTodoCmd = cmdNone;
    quint64 FPageSerial = 0;
    TMethodList FOnReadyListeners;
    TMethodList FOnProgressChangeListeners;
};
