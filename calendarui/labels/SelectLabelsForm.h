#pragma once

#include "ui/forms/KwBaseForm.h"

#include <QtCore/QList>

class QListWidget;
class TDomainClass;

// The label picker: the labels of one label class (the None label too) in
// their order, any number of them selected; answers the IDs chosen.
class TSelectLabelsForm : public TkwBaseForm
{
    Q_OBJECT

public:
    TSelectLabelsForm(const TDomainClass &ALabelClass, const QList<int> &ASelectedLabelIDs,
                      QWidget *AOwner = nullptr);
    ~TSelectLabelsForm() override;

    // Shows the picker with the labels of ASelectedLabelIDs selected. On OK
    // ASelectedLabelIDs becomes SelectedLabelIDs and the answer is true; on
    // Cancel it stays as it was.
    static bool Execute(const TDomainClass &ALabelClass, QList<int> &ASelectedLabelIDs, QWidget *AOwner = nullptr);

    // The IDs of the selected labels, in list order.
    QList<int> SelectedLabelIDs() const;
    QListWidget *LabelList() const { return FLabels; }

private:
    QListWidget *FLabels;
};
