/*
 * Chooses an INI reader by the file's first bytes and wraps it into a THolidayFileInfo for the
 * given year.
 */
#include "calendar/holidays/HolidayFileParser.h"

#include "calendar/holidays/HolidayFileInfo.h"
#include "foundation/files/UTF8IniFile.h"
#include "platform/core/CodePage.h"
#include "platform/core/DateTime.h"
#include "platform/ini/MemIniFile.h"

#include <QtCore/QDate>
#include <QtCore/QFile>

IHolidayFileInfoPtr THolidayFileParser::Parse(const QString &AFileName)
{
    // The current year is taken from today's date.
    return Parse(AFileName, TDateTimeConv::ToQDate(TDateTimeConv::Date()).year());
}

IHolidayFileInfoPtr THolidayFileParser::Parse(const QString &AFileName, int AYear)
{
    QByteArray bytes;
    QFile file(AFileName);
    // A file that cannot be opened leaves the bytes empty, which leads to an empty in-memory INI
    // and an info object with no holidays.
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    std::unique_ptr<TCustomIniFile> ini;
    // The UTF-8 byte-order mark; in this case the reader opens the file again by name, and the
    // bytes read above are not used.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        ini = std::make_unique<TUTF8IniFile>(AFileName);
    } else {
        // Without the mark the file is text of the ANSI code page.
        auto memIni = std::make_unique<TMemIniFile>();
        memIni->SetText(TCodePage::FromAnsi(bytes));
        ini = std::move(memIni);
    }
    return std::make_shared<THolidayFileInfo>(std::move(ini), AYear);
}
