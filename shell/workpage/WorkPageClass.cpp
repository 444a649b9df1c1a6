/*
 * Describes a page class: Create only passes AOwner on to the stored maker, and the blank page's
 * descriptor is built once and then kept.
 */
#include "shell/workpage/WorkPageClass.h"

#include "shell/workpage/WorkPageBaseForm.h"
#include "ui/KwCreateForm.h"

TWorkPageClass::TWorkPageClass(const QString &AClassName, TCreator ACreator, const TInfoObjectClass *AInfoClass)
    : FClassName(AClassName)
    , FCreator(std::move(ACreator))
    , FInfoClass(AInfoClass)
{
}

TWorkPageBaseForm *TWorkPageClass::Create(QWidget *AOwner) const
{
    return FCreator(AOwner);
}

const TWorkPageClass &WorkPageBaseFormClass()
{
    // This is a function-local static, so it is built on the first call, with no record class.
    static const TWorkPageClass pageClass(QStringLiteral("TWorkPageBaseForm"), [](QWidget *AOwner) {
        return CreateForm<TWorkPageBaseForm>(AOwner);
    });
    return pageClass;
}
