#pragma once

#include "tests/editors/EditorsTestSupport.h"

#include "foundation/options/Options.h"
#include "platform/ini/IniFile.h"
#include "ui/KwCreateForm.h"
#include "ui/dialogs/KwFontDialog.h"

#include <QtGui/QFont>

#include <memory>
#include <optional>

// Answers the font dialog as a user: picks Answer in it and accepts, or with
// no answer accepts it as it opened (AcceptAsOpened) or cancels it; keeps
// the font each run started with.
class TFontDialogAnswer : public IkwDialogPresenter
{
public:
    TFontDialogAnswer() { TkwDialogPresenter::Install(this); }
    ~TFontDialogAnswer() override { TkwDialogPresenter::Install(nullptr); }
    TFontDialogAnswer(const TFontDialogAnswer &) = delete;
    TFontDialogAnswer &operator=(const TFontDialogAnswer &) = delete;

    int Exec(QDialog *ADialog) override
    {
        auto *dialog = qobject_cast<TkwFontDialog *>(ADialog);
        if (!dialog)
            return QDialog::Rejected;
        StartFonts.append(dialog->currentFont());
        if (!Answer && !AcceptAsOpened) {
            dialog->reject();
            return QDialog::Rejected;
        }
        if (Answer)
            dialog->SetStartFont(*Answer);
        dialog->accept();
        return QDialog::Accepted;
    }

    std::optional<QFont> Answer;
    bool AcceptAsOpened = false;
    QList<QFont> StartFonts;
};

// The data file open and the options file as the pages find it: no fonts,
// sticky-note defaults, confirmations or recent-files count stored.
class OptionsPageStoreTest : public EditorsFileTest
{
protected:
    void SetUp() override
    {
        EditorsFileTest::SetUp();
        TCustomIniFile &ini = TOptions::Sole()->IniFile();
        for (const char *section : {"Font", "StickyNote", "Dialog"})
            ini.EraseSection(QLatin1String(section));
        ini.DeleteKey(QStringLiteral("General"), QStringLiteral("RecentFilesMaxCount"));
    }

    // A key as another program reads it from the options file ("" when the
    // file lacks it).
    static QString StoredValue(const QString &ASection, const QString &AKey)
    {
        TIniFile ini(TOptions::Sole()->FileName());
        return ini.ReadString(ASection, AKey, QString());
    }
    static QStringList StoredKeys(const QString &ASection)
    {
        TIniFile ini(TOptions::Sole()->FileName());
        return ini.ReadSection(ASection);
    }

    // A page as the dialog makes it, loaded.
    template <class TPage>
    static std::unique_ptr<TPage> NewPage()
    {
        std::unique_ptr<TPage> page(CreateForm<TPage>(nullptr));
        page->Initialize();
        return page;
    }
};
