/*
 * Adapts the tool forms to the service interfaces that lower layers look up. Each adapter is a
 * function-local static that forwards its calls to a form's static Execute, or creates a panel or
 * print system. RegisterToolsLayer hands these objects to TService and registers a callback that
 * supplies the search grid's default layout. UnregisterToolsLayer registers nullptr, or an empty
 * callback, in each place. One TReportServices object serves as both the report builder and the
 * print system factory.
 */
#include "tools/ToolsLayer.h"

#include "datafile/services/GlobalSearchServices.h"
#include "shell/Service.h"
#include "shell/ToolsServices.h"
#include "tools/AdvancedFindForm.h"
#include "tools/GlobalSearchResultForm.h"
#include "tools/export/ExportForm.h"
#include "tools/export/ExportInfoHelpers.h"
#include "tools/export/HtmlPrintSystem.h"
#include "tools/export/ReportBuilderForm.h"
#include "tools/import/ImportForm.h"
#include "tools/import/ImportInfoHelpers.h"
#include "tools/options/OptionsForm.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QComboBox>

namespace {

class TAdvancedFindForms : public IAdvancedFindForms
{
public:
    QWidget *CreateAdvancedFindForm(QWidget *APage, const TInfoObjectClass *AInfoClass,
                                    IFindFieldInfoProvider *AFindFieldInfoProvider, IFindExecutor *AFindExecutor,
                                    const QString &ADefaultTextCondition) override
    {
        // AfterConstruction runs before the panel is placed and before Initialize gives it its
        // record class, field provider, executor and default text.
        auto *panel = new TAdvancedFindForm(APage);
        panel->AfterConstruction();
        // When the page has no box layout, or there is no page, the panel is not placed in any
        // layout.
        if (auto *box = APage ? qobject_cast<QBoxLayout *>(APage->layout()) : nullptr) {
            // Directly below the page's caption strip, the first item.
            box->insertWidget(1, panel);
        }
        panel->Initialize(AInfoClass, AFindFieldInfoProvider, AFindExecutor, ADefaultTextCondition);
        panel->show();
        return panel;
    }

    void FocusAdvancedFindForm(QWidget *AAdvancedFindForm) override
    {
        // qobject_cast yields nullptr for a null pointer or for any other kind of widget, so
        // nothing is focused in those cases.
        if (auto *panel = qobject_cast<TAdvancedFindForm *>(AAdvancedFindForm))
            panel->edtTextConditionValue->setFocus();
    }

    const TWorkPageClass &GlobalSearchResultFormClass() override { return TGlobalSearchResultForm::PageClass(); }
};

class TImportFormService : public IImportForm
{
public:
    bool Execute(int &AInfoTypeID, int AFolderID, QWidget *AOwner) override
    {
        return TImportForm::Execute(AInfoTypeID, AFolderID, AOwner);
    }
};

class TExportFormService : public IExportForm
{
public:
    void Execute(int AInfoTypeID, const QString &ATitle, QWidget *AOwner, const QList<int> &ASelectedKeys,
                 TGridViewSetting *AGridViewSetting, TDataSource *ADataSource, int AFolderID) override
    {
        // TExportForm::Execute takes its arguments in a different order from the interface, with
        // the folder id coming before the data source. Keep this mapping in step if either
        // signature changes.
        TExportForm::Execute(AInfoTypeID, ATitle, AFolderID, ADataSource, AGridViewSetting, ASelectedKeys, AOwner);
    }
};

TExportFormService &ToolsLayerExportForm()
{
    // A function-local static is made on first use and lives until the program exits, so the
    // pointer handed to TService stays valid.
    static TExportFormService form;
    return form;
}

class TReportServices : public IReportBuilderForm, public IHtmlPrintSystemFactory
{
public:
    QString Execute(IHtmlPrintSystem *APrintSystem, int AInfoTypeID, QWidget *AOwner, const QList<int> &ASelectedKeys,
                    TGridViewSetting *AGridViewSetting, TDataSource *ADataSource, int AFolderID,
                    const QString &ATitle) override
    {
        // The title moves forward and the owner goes last, matching the order
        // TReportBuilderForm::Execute expects.
        return TReportBuilderForm::Execute(APrintSystem, AInfoTypeID, ATitle, AFolderID, ADataSource,
                                           AGridViewSetting, ASelectedKeys, AOwner);
    }

    std::unique_ptr<IHtmlPrintSystem> Create(QWidget *AOwner) override
    {
        // Each call makes a new print system, owned by the caller through the unique_ptr.
        return std::make_unique<THtmlPrintSystem>(AOwner);
    }
};

TReportServices &ToolsLayerReportServices()
{
    static TReportServices services;
    return services;
}

TImportFormService &ToolsLayerImportForm()
{
    static TImportFormService form;
    return form;
}

class TOptionsFormService : public IOptionsForm
{
public:
    bool Execute(TOptionsSubType ADefaultSubType, QWidget *AOwner) override
    {
        return TOptionsForm::Execute(ADefaultSubType, AOwner);
    }
    bool Execute(TWorkPageKind AWorkPageKind, int AInfoTypeID, QWidget *AOwner) override
    {
        return TOptionsForm::Execute(AWorkPageKind, AInfoTypeID, AOwner);
    }
};

TOptionsFormService &ToolsLayerOptionsForm()
{
    static TOptionsFormService form;
    return form;
}

TAdvancedFindForms &ToolsLayerAdvancedFindForms()
{
    static TAdvancedFindForms forms;
    return forms;
}

} // namespace

void RegisterToolsLayer()
{
    TService<IAdvancedFindForms>::Register(&ToolsLayerAdvancedFindForms());
    TService<IImportForm>::Register(&ToolsLayerImportForm());
    TService<IExportForm>::Register(&ToolsLayerExportForm());
    TService<IReportBuilderForm>::Register(&ToolsLayerReportServices());
    // The same object is registered under a second interface.
    TService<IHtmlPrintSystemFactory>::Register(&ToolsLayerReportServices());
    TService<IOptionsForm>::Register(&ToolsLayerOptionsForm());
    // The lambda defers the work, so each request for the default layout builds and discards a
    // temporary page.
    TGlobalSearchGridDefaults::RegisterDefaultGridViewSettingProvider(
        [] { return TGlobalSearchResultForm::GetDefaultGridViewSetting(); });
    RegisterImportInfoHelpers();
    RegisterExportInfoHelpers();
}

void UnregisterToolsLayer()
{
    TService<IAdvancedFindForms>::Register(nullptr);
    TService<IImportForm>::Register(nullptr);
    TService<IExportForm>::Register(nullptr);
    TService<IReportBuilderForm>::Register(nullptr);
    TService<IHtmlPrintSystemFactory>::Register(nullptr);
    TService<IOptionsForm>::Register(nullptr);
    // An empty callback clears the provider registered above.
    TGlobalSearchGridDefaults::RegisterDefaultGridViewSettingProvider({});
    UnregisterImportInfoHelpers();
    TExportInfoHelper::UnRegisterAllExportInfoHelpers();
}
