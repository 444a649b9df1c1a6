#pragma once

#include "tools/export/ExportFileWriter.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

// Writes a CSV file: a caption line, then one line per record, as comma
// text, every field whether its column is shown or not; UTF-8 with a
// byte-order mark and CR LF after every line.
class TCSVFileWriter final : public IExportFileWriter
{
public:
    explicit TCSVFileWriter(const QString &ACSVFile);

    bool IsForReport() const override { return false; }
    void SetGridViewSetting(TGridViewSetting *) override {}
    void WriteHeader(const TExportableFieldInfoDynArray &AExportFields) override;
    void WriteRecord(const QList<Variant> &AValues) override;
    void Save() override;

    // One line of comma text: a value holding a blank, a control character,
    // a double quote or a comma is quoted (inner quotes doubled); a line of
    // one single empty value is two double quotes.
    static QString CommaText(const QStringList &AValues);

private:
    QString FCSVFile;
    QStringList FFileLines;
};
