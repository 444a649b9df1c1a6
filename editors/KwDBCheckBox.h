#pragma once

#include <QtWidgets/QCheckBox>

#include <memory>

class TDataSource;
class TField;
class TFieldDataLink;

// A check box bound to a boolean field of the row a data source shows;
// a click writes the field at once.
class TkwDBCheckBox : public QCheckBox
{
    Q_OBJECT
    Q_PROPERTY(QString dataField READ DataField WRITE SetDataField)

public:
    explicit TkwDBCheckBox(const QString &AText, QWidget *AParent = nullptr);
    ~TkwDBCheckBox() override;

    QString DataField() const;
    void SetDataField(const QString &AName);
    void SetDataSource(TDataSource *ASource);
    TField *Field() const;

private:
    void LoadFromField();
    void WriteField(bool AChecked);

    std::unique_ptr<TFieldDataLink> FDataLink;
    bool FLoading = false;
};
