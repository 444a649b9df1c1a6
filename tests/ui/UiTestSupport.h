#pragma once

#include "foundation/dialogs/DialogPresenter.h"
#include "foundation/i18n/KwLanguageIniFile.h"
#include "foundation/i18n/KwMultiLang.h"
#include "platform/core/Exception.h"
#include "ui/KwUiLayer.h"

#include <QtCore/QHash>
#include <QtCore/QTimer>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>
#include <QtWidgets/QDialog>

#include <functional>
#include <memory>

// Answers every modal dialog with a function of the test for as long as it
// lives, then puts the previous presenter back.
class TTestPresenter : public IkwDialogPresenter
{
public:
    using TAnswer = std::function<int(QDialog *ADialog)>;

    explicit TTestPresenter(TAnswer AAnswer)
        : FAnswer(std::move(AAnswer))
    {
        TkwDialogPresenter::Install(this);
    }
    ~TTestPresenter() override { TkwDialogPresenter::Install(nullptr); }

    int Exec(QDialog *ADialog) override
    {
        ++ExecCount;
        return FAnswer(ADialog);
    }

    int ExecCount = 0;

private:
    TAnswer FAnswer;
};

// Runs the dialog's real modal loop; AInside runs once the loop is up and
// returns the result that ends it (nothing ends it when it returns -1: the
// dialog closes itself).
inline int ExecAndAnswer(QDialog *ADialog, const std::function<int(QDialog *)> &AInside)
{
    QTimer::singleShot(0, ADialog, [ADialog, AInside] {
        const int result = AInside(ADialog);
        if (result >= 0)
            ADialog->done(result);
    });
    return ADialog->exec();
}

// A presenter that runs the real modal loop and answers from inside it.
class TExecPresenter : public TTestPresenter
{
public:
    explicit TExecPresenter(std::function<int(QDialog *)> AInside)
        : TTestPresenter([AInside](QDialog *ADialog) { return ExecAndAnswer(ADialog, AInside); })
    {
    }
};

// Turns the mouse wheel one notch down over the point of AWidget; the event
// goes to AWidget itself (Qt passes only the window system's own wheel events
// on to the parents).
inline void TurnWheelOver(QWidget *AWidget, const QPoint &ALocal)
{
    QWheelEvent event(QPointF(ALocal), QPointF(AWidget->mapToGlobal(ALocal)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(AWidget, &event);
    QCoreApplication::processEvents();
}

// The window layer's services registered for one test.
class TScopedUiLayer
{
public:
    TScopedUiLayer() { TkwUiLayer::Start(); }
    ~TScopedUiLayer() { TkwUiLayer::Stop(); }
};

// A language file in memory for one test (sections and keys ignore case);
// ReadString raises when the file was made to fail. Back to built-in English
// afterwards.
class TTestLanguageFile : public TkwLanguageIniFile
{
public:
    struct TFile
    {
        QHash<QString, QString> Values; // "section/key" in lower case
        bool Fail = false;
    };

    static std::shared_ptr<TFile> Install(const QString &AFileName = QStringLiteral("German.lng"))
    {
        auto file = std::make_shared<TFile>();
        TkwMultiLang::Sole()->SetLanguageFile(AFileName, std::make_unique<TTestLanguageFile>(file));
        return file;
    }
    static void Uninstall() { TkwMultiLang::Sole()->SetLanguageFile(QString(), nullptr); }
    static QString KeyOf(const QString &ASection, const QString &AName)
    {
        return (ASection + QLatin1Char('/') + AName).toLower();
    }

    explicit TTestLanguageFile(std::shared_ptr<TFile> AFile)
        : FFile(std::move(AFile))
    {
    }

    bool ReadString(const QString &ASection, const QString &AName, QString &AValue) const override
    {
        if (FFile->Fail)
            throw Exception(QStringLiteral("language file unreadable"));
        const auto it = FFile->Values.constFind(KeyOf(ASection, AName));
        if (it == FFile->Values.constEnd())
            return false;
        AValue = *it;
        return true;
    }

private:
    std::shared_ptr<TFile> FFile;
};

class TScopedLanguageFile
{
public:
    TScopedLanguageFile()
        : File(TTestLanguageFile::Install())
    {
    }
    ~TScopedLanguageFile() { TTestLanguageFile::Uninstall(); }
    void Set(const QString &ASection, const QString &AName, const QString &AValue)
    {
        File->Values.insert(TTestLanguageFile::KeyOf(ASection, AName), AValue);
    }

    std::shared_ptr<TTestLanguageFile::TFile> File;
};
