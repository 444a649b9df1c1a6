#include "calendar/LunarNames.h"

#include "foundation/files/FileUtils.h"
#include "platform/ini/MemIniFile.h"

#include <QtCore/QFileInfo>

namespace {
const QString CSection = QStringLiteral("LunarCalendar");

struct TNameDefault
{
    const char *Key;
    const char *Text;
};

// Every entry with its built-in (Simplified Chinese) text.
const TNameDefault CDefaults[] = {
    {"Month1", "正"}, {"Month2", "二"}, {"Month3", "三"}, {"Month4", "四"},
    {"Month5", "五"}, {"Month6", "六"}, {"Month7", "七"}, {"Month8", "八"},
    {"Month9", "九"}, {"Month10", "十"}, {"Month11", "十一"}, {"Month12", "十二"},

    {"Day1", "一"}, {"Day2", "二"}, {"Day3", "三"}, {"Day4", "四"}, {"Day5", "五"},
    {"Day6", "六"}, {"Day7", "七"}, {"Day8", "八"}, {"Day9", "九"}, {"Day10", "十"},
    {"Day20", "二十"}, {"Day30", "三十"},

    {"JieQi1", "小寒"}, {"JieQi2", "大寒"}, {"JieQi3", "立春"}, {"JieQi4", "雨水"},
    {"JieQi5", "惊蛰"}, {"JieQi6", "春分"}, {"JieQi7", "清明"}, {"JieQi8", "谷雨"},
    {"JieQi9", "立夏"}, {"JieQi10", "小满"}, {"JieQi11", "芒种"}, {"JieQi12", "夏至"},
    {"JieQi13", "小暑"}, {"JieQi14", "大暑"}, {"JieQi15", "立秋"}, {"JieQi16", "处暑"},
    {"JieQi17", "白露"}, {"JieQi18", "秋分"}, {"JieQi19", "寒露"}, {"JieQi20", "霜降"},
    {"JieQi21", "立冬"}, {"JieQi22", "小雪"}, {"JieQi23", "大雪"}, {"JieQi24", "冬至"},

    {"TianGan1", "甲"}, {"TianGan2", "乙"}, {"TianGan3", "丙"}, {"TianGan4", "丁"},
    {"TianGan5", "戊"}, {"TianGan6", "己"}, {"TianGan7", "庚"}, {"TianGan8", "辛"},
    {"TianGan9", "壬"}, {"TianGan10", "癸"},

    {"DiZhi1", "子"}, {"DiZhi2", "丑"}, {"DiZhi3", "寅"}, {"DiZhi4", "卯"},
    {"DiZhi5", "辰"}, {"DiZhi6", "巳"}, {"DiZhi7", "午"}, {"DiZhi8", "未"},
    {"DiZhi9", "申"}, {"DiZhi10", "酉"}, {"DiZhi11", "戌"}, {"DiZhi12", "亥"},

    {"ShengXiao1", "鼠"}, {"ShengXiao2", "牛"}, {"ShengXiao3", "虎"}, {"ShengXiao4", "兔"},
    {"ShengXiao5", "龙"}, {"ShengXiao6", "蛇"}, {"ShengXiao7", "马"}, {"ShengXiao8", "羊"},
    {"ShengXiao9", "猴"}, {"ShengXiao10", "鸡"}, {"ShengXiao11", "狗"}, {"ShengXiao12", "猪"},

    {"CalendarName", "农历"},
    {"MonthNameFmt", "%s月"},
    {"LeapMonthNameFmt", "闰%s"},
    {"1To10DayNameFmt", "初%s"},
    {"11To19DayNameFmt", "十%s"},
    {"21To29DayNameFmt", "廿%s"},
    {"YearNameFmt", "%s年"},
    {"MonthDayFmt", "%s%s"},
    {"YearMonthDayFmt", "%s%s%s"},
    {"TianGanDiZhiShengXiaoFmt", "%0:s%1:s年(%2:s)"},
};
} // namespace

TLunarNames *TLunarNames::Sole(bool ACreate)
{
    return TSole<TLunarNames>::Get(ACreate);
}

TLunarNames::TLunarNames()
{
    SetDefaults();
}

TLunarNames::~TLunarNames() = default;

QStringList TLunarNames::Keys()
{
    QStringList keys;
    for (const TNameDefault &entry : CDefaults)
        keys.append(QString::fromUtf8(entry.Key));
    return keys;
}

QString TLunarNames::DefaultText(const QString &AKey)
{
    for (const TNameDefault &entry : CDefaults)
        if (AKey == QLatin1String(entry.Key))
            return QString::fromUtf8(entry.Text);
    return QString();
}

QString TLunarNames::Text(const QString &AKey) const
{
    return FTexts.value(AKey);
}

QString TLunarNames::Text(const QString &APrefix, int ANumber) const
{
    return FTexts.value(APrefix + QString::number(ANumber));
}

void TLunarNames::SetDefaults()
{
    FTexts.clear();
    for (const TNameDefault &entry : CDefaults)
        FTexts.insert(QString::fromUtf8(entry.Key), QString::fromUtf8(entry.Text));
}

bool TLunarNames::LoadFromFile(const QString &AFileName)
{
    if (AFileName.isEmpty() || !QFileInfo(AFileName).isFile())
        return false;
    TMemIniFile ini;
    ini.SetText(TFileUtils::ReadUTF8File(AFileName));
    for (const TNameDefault &entry : CDefaults) {
        const QString key = QString::fromUtf8(entry.Key);
        FTexts.insert(key, ini.ReadString(CSection, key, QString()));
    }
    return true;
}
