#pragma once

#include <QtWidgets/QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The spelling dialog: the word not found, suggestions, the word to put in
// its place, and what to do. Its result is one of TAnswer.
class TSpellCheckDialog : public QDialog
{
    Q_OBJECT

public:
    enum TAnswer { saCancel = 0, saIgnore = 100, saIgnoreAll, saAdd, saChange, saChangeAll };

    explicit TSpellCheckDialog(QWidget *AParent = nullptr);

    void SetWord(const QString &AWord, const QStringList &ASuggestions);
    QString ChangeTo() const;

    QLabel *lblNotFound = nullptr;
    QLineEdit *edtChangeTo = nullptr;
    QListWidget *lstSuggestions = nullptr;
    QPushButton *btnIgnore = nullptr;
    QPushButton *btnIgnoreAll = nullptr;
    QPushButton *btnAdd = nullptr;
    QPushButton *btnChange = nullptr;
    QPushButton *btnChangeAll = nullptr;
    QPushButton *btnCancel = nullptr;
};
