#pragma once

#include "datafile/options/OptionsKind.h"
#include "shell/infoview/InfoViewBaseForm.h"

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>

// The record list of contacts: the list page with the contacts' own
// columns, the messenger and custom-field captions of the data file's shared
// settings and the gender names. Registered as the contacts' list page.
class TContactViewForm : public TInfoViewBaseForm
{
    Q_OBJECT

public:
    explicit TContactViewForm(QWidget *AOwner = nullptr);
    ~TContactViewForm() override;

    // Builds the columns for contacts, translates the page, then fills the
    // gender lists and sets the captions from the shared settings.
    void AfterConstruction() override;

    // Registers the page class for the contact record class.
    static void Register();

    const TInfoObjectClass *GetInfoClass() const override;
    // Inherited, then the gender names again.
    void AppLanguageChanged() override;

    // The fields the page offers beside its columns to the field-name and
    // export lists, in order, with their display names: the birthday and
    // anniversary reminder switches, and, while the user interface is
    // Chinese, the two lunar-calendar flags.
    static QList<QPair<QString, QString>> GetExtraFieldNameDisplayNamePairs();
    // The page's fields (inherited), then the extra fields.
    void GetFieldNameDisplayNamePairs(TFieldNameDisplayNamePairDynArray &APairs) override;
    // The exported columns (inherited), then the extra fields, without a
    // column and with width 0 (so reports leave them out).
    void GetExportableFieldInfos(TGridViewSetting *AGridViewSetting,
                                 TExportableFieldInfoDynArray &AExportableFieldInfos) override;

    // The messenger and custom-field columns take their captions from the
    // shared settings of the open file.
    void SetIMCaptions();
    void SetCustomFieldCaptions();
    // The gender lists of the table view and, when it has rows, of the card view.
    void FillGenderLists();

protected:
    void CreateDesignedColumns() override;

private:
    void ContactOptionsModified(TOptionsKinds AModifiedOptionsKinds);
    void SetColumnCaption(const QString &AColumnKey, const QString &ACaption);
};
