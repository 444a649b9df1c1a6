#pragma once

#include <QtCore/QStringList>
#include <QtWidgets/QWidgetAction>

class QComboBox;

// A drop-down list on a toolbar (or in a menu): a list of texts, one of
// which is chosen. Every toolbar that shows the item gets its own combo box;
// all of them show the same items and the same choice.
class TBarCombo : public QWidgetAction
{
    Q_OBJECT

public:
    explicit TBarCombo(QObject *AOwner, const QString &AName = QString());
    ~TBarCombo() override;

    const QStringList &Items() const { return FItems; }
    // Keeps the chosen index when it is still inside the new list, else
    // chooses nothing (-1).
    void SetItems(const QStringList &AItems);
    int ItemIndex() const { return FItemIndex; }
    // -1 chooses nothing; other values outside the list are ignored.
    void SetItemIndex(int AIndex);
    // The chosen text; empty when nothing is chosen.
    QString Text() const;

    // The width of the combo boxes in pixels (0: their own size).
    int Width() const { return FWidth; }
    void SetWidth(int AWidth);

signals:
    // The user or the program chose another item.
    void Changed(int AItemIndex);

protected:
    QWidget *createWidget(QWidget *AParent) override;

private:
    void Sync(QComboBox *ACombo) const;
    void SyncAll();

    QStringList FItems;
    int FItemIndex = -1;
    int FWidth = 0;
};
