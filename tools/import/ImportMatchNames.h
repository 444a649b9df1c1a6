#pragma once

#include "shell/infoview/ImportableFieldInfoProvider.h"

#include <QtCore/QString>

// How the import's matching rules compare names.
class TImportMatchNames
{
public:
    TImportMatchNames() = delete;

    // The name without blanks and control characters at both ends.
    static QString Trim(const QString &AName);
    // Equal without regard to letter case.
    static bool Same(const QString &AName1, const QString &AName2);
    // The name under which rule files speak of the field: the caption of
    // the fields whose captions the user can rename (the IM and custom
    // fields), else the field name without its column prefix
    // ("C_HomePhone" -> "HomePhone").
    static QString RuleKey(const TFieldNameDisplayNamePair &ATargetFieldInfo);
};
