#pragma once

#include "tools/export/ExportFileWriter.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

// Writes an HTML table of the shown columns into a template: %title%,
// %gridheader% and %gridcontent% of the template are replaced by the
// escaped title, the header row and the rows. Every value and caption is
// escaped; web-page, URL and location values become links when their
// scheme is a safe one.
class THtmlFileWriter final : public IExportFileWriter
{
public:
    THtmlFileWriter(const QString &AHtmlFile, const QString &AHtmlTemplateFile, const QString &ATitle,
                    bool AIncludeComment);

    bool IsForReport() const override { return true; }
    void SetGridViewSetting(TGridViewSetting *AGridViewSetting) override;
    void WriteHeader(const TExportableFieldInfoDynArray &AExportFields) override;
    void WriteRecord(const QList<Variant> &AValues) override;
    void Save() override;

    // The text of a cell: "&nbsp;" for an empty text, else the text escaped
    // with every line break as a line-break element.
    static QString CellText(const QString &AValue);
    // Whether a field's value is written as a link.
    static bool IsLinkField(const QString &AFieldName);
    // Whether a value may be a link's target: no scheme, or http, https,
    // ftp or mailto, the scheme read as a browser reads it (tabs, line
    // breaks and control characters do not hide it).
    static bool IsSafeLinkTarget(const QString &AValue);
    // The address of a link to the value: the value without the tabs and
    // line breaks a browser drops.
    static QString LinkAddress(const QString &AValue);

private:
    bool IsFieldShown(const TExportableFieldInfo &AField) const;

    QString FHtmlFile;
    QString FHtmlTemplateFile;
    QString FTitle;
    bool FIncludeComment;
    QString FGridHeader;
    QStringList FGridContent;
    TGridViewSetting *FGridViewSetting = nullptr;
    TExportableFieldInfoDynArray FFields;
};
