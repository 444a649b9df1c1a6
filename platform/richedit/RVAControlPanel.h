#pragma once

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <functional>

class TRichViewEdit;

// What all rich-text editors share: the language of the editing commands'
// dialogs, the control that commands act on when none is given, and the
// spell checker the "Spell Check" command runs. One exists for the whole
// program.
class TRVAControlPanel
{
public:
    static TRVAControlPanel &Instance();

    QString Language() const { return FLanguage; }
    void SetLanguage(const QString &ALanguage) { FLanguage = ALanguage; }

    TRichViewEdit *DefaultControl() const;
    void SetDefaultControl(TRichViewEdit *AControl);

    // Starts a spelling check of the control; none until the spell checker
    // registers itself.
    using TSpellCheck = std::function<void(QWidget *AControl)>;
    void SetSpellCheck(TSpellCheck ASpellCheck) { FSpellCheck = std::move(ASpellCheck); }
    bool HasSpellCheck() const { return static_cast<bool>(FSpellCheck); }
    void RunSpellCheck(QWidget *AControl) const;

private:
    TRVAControlPanel() = default;

    QString FLanguage = QStringLiteral("English (US)");
    QPointer<QWidget> FDefaultControl;
    TSpellCheck FSpellCheck;
};
