#include "tools/export/ExportInfoHelper.h"

#include "foundation/collections/KwHashStrObjMap.h"
#include "foundation/widgets/RichViewUtils.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/Field.h"
#include "records/core/InfoObject.h"

namespace {

// The helper classes by the class name of their record class, letter case
// ignored; the map owns the descriptors.
IkwStrObjMap &ExportInfoHelperClasses()
{
    static const std::shared_ptr<IkwStrObjMap> map = TkwHashStrObjMap::Create(true, false);
    return *map;
}

} // namespace

TExportInfoHelper::TExportInfoHelper(bool AExportForReport) : FExportForReport(AExportForReport) {}

TExportInfoHelper::~TExportInfoHelper() = default;

std::unique_ptr<TExportInfoHelper> TExportInfoHelper::CreateExportInfoHelper(const TInfoObjectClass &AInfoClass,
                                                                             bool AExportForReport)
{
    if (const TExportInfoHelperClass *helperClass = FindExportInfoHelperClass(AInfoClass))
        return helperClass->Create(AExportForReport);
    return std::make_unique<TExportInfoHelper>(AExportForReport);
}

void TExportInfoHelper::RegisterExportInfoHelper(std::unique_ptr<TExportInfoHelperClass> AHelperClass)
{
    if (!AHelperClass)
        return;
    const QString name = AHelperClass->GetInfoClass().ClassName();
    ExportInfoHelperClasses().Put(name, AHelperClass.release());
}

void TExportInfoHelper::UnRegisterAllExportInfoHelpers()
{
    ExportInfoHelperClasses().Clear();
}

const TExportInfoHelperClass *TExportInfoHelper::FindExportInfoHelperClass(const TInfoObjectClass &AInfoClass)
{
    return static_cast<const TExportInfoHelperClass *>(ExportInfoHelperClasses().Get(AInfoClass.ClassName()));
}

QString TExportInfoHelper::GetActualFieldName(const QString &AFieldName) const
{
    return AFieldName;
}

QString TExportInfoHelper::GetActualDisplayName(const QString &AFieldName, const QString &ADisplayName) const
{
    (void)AFieldName;
    return ADisplayName;
}

Variant TExportInfoHelper::GetFieldValue(const QString &AFieldName, TField *AField) const
{
    if (AFieldName.compare(QLatin1String("C_Comment"), Qt::CaseInsensitive) == 0) {
        if (AField->IsNull())
            return QString();
        // The row keeps the comment's plain text beside the document (made
        // whenever the comment is stored): reading it spares loading a
        // document per record. A row without it has the text made here.
        if (const TField *plainText = AField->DataSet()->FindField(u"C_CommentPlainText");
            plainText && !plainText->IsNull())
            return plainText->AsString();
        return TRichViewUtils::GetPlainText(AField->DataSet(), AField->FieldName(), false);
    }
    return AField->Value();
}
