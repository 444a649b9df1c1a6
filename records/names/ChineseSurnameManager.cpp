/*
 * Answers which Chinese surnames are known and what their pinyin initials are, from the fixed
 * ChineseSurnameTable. The constructor copies every table surname into FSurnameAbbrs in table
 * order, tagging each item with its 1-based position, and builds FIndex from the case-folded
 * surname to the item's index. SurnamePosition looks a surname up through FIndex and reads the tag
 * back. IsSurname and GetSurnameAbbr both rest on it, the latter splitting the row's initials at
 * ';' into one text per reading.
 */
#include "records/names/ChineseSurnameManager.h"

#include "platform/core/StringList.h"

#include <cstdint>

// clang-format off
const TChineseSurnameEntry ChineseSurnameTable[437] = {
    {u"赵", "z"}, {u"钱", "q"}, {u"孙", "s"}, {u"李", "l"}, {u"周", "z"}, {u"吴", "w"}, {u"郑", "z"}, {u"王", "w"},
    {u"冯", "f"}, {u"陈", "c"}, {u"褚", "c;z"}, {u"卫", "w"}, {u"蒋", "j"}, {u"沈", "s"}, {u"韩", "h"}, {u"杨", "y"},
    {u"朱", "z"}, {u"秦", "q"}, {u"尤", "y"}, {u"许", "x"}, {u"何", "h"}, {u"吕", "l"}, {u"施", "s"}, {u"张", "z"},
    {u"孔", "k"}, {u"曹", "c"}, {u"严", "y"}, {u"华", "h"}, {u"金", "j"}, {u"魏", "w"}, {u"陶", "t"}, {u"姜", "j"},
    {u"戚", "q"}, {u"谢", "x"}, {u"邹", "z"}, {u"喻", "y"}, {u"柏", "b"}, {u"水", "s"}, {u"窦", "d"}, {u"章", "z"},
    {u"云", "y"}, {u"苏", "s"}, {u"潘", "p"}, {u"葛", "g"}, {u"奚", "x"}, {u"范", "f"}, {u"彭", "p"}, {u"郎", "l"},
    {u"鲁", "l"}, {u"韦", "w"}, {u"昌", "c"}, {u"马", "m"}, {u"苗", "m"}, {u"凤", "f"}, {u"花", "h"}, {u"方", "f"},
    {u"俞", "y"}, {u"任", "r"}, {u"袁", "y"}, {u"柳", "l"}, {u"酆", "f"}, {u"鲍", "b"}, {u"史", "s"}, {u"唐", "t"},
    {u"费", "f"}, {u"廉", "l"}, {u"岑", "c"}, {u"薛", "x"}, {u"雷", "l"}, {u"贺", "h"}, {u"倪", "n"}, {u"汤", "t"},
    {u"滕", "t"}, {u"殷", "y"}, {u"罗", "l"}, {u"毕", "b"}, {u"郝", "h"}, {u"邬", "w"}, {u"安", "a"}, {u"常", "c"},
    {u"乐", "l;y"}, {u"于", "y"}, {u"时", "s"}, {u"傅", "f"}, {u"皮", "p"}, {u"卞", "b"}, {u"齐", "q"}, {u"康", "k"},
    {u"伍", "w"}, {u"余", "y"}, {u"元", "y"}, {u"卜", "b"}, {u"顾", "g"}, {u"孟", "m"}, {u"平", "p"}, {u"黄", "h"},
    {u"和", "h"}, {u"穆", "m"}, {u"萧", "x"}, {u"尹", "y"}, {u"姚", "y"}, {u"邵", "s"}, {u"湛", "z"}, {u"汪", "w"},
    {u"祁", "q"}, {u"毛", "m"}, {u"禹", "y"}, {u"狄", "d"}, {u"米", "m"}, {u"贝", "b"}, {u"明", "m"}, {u"臧", "z"},
    {u"计", "j"}, {u"伏", "f"}, {u"成", "c"}, {u"戴", "d"}, {u"谈", "t"}, {u"宋", "s"}, {u"茅", "m"}, {u"庞", "p"},
    {u"熊", "x"}, {u"纪", "j"}, {u"舒", "s"}, {u"屈", "q"}, {u"项", "x"}, {u"祝", "z"}, {u"董", "d"}, {u"梁", "l"},
    {u"杜", "d"}, {u"阮", "r"}, {u"蓝", "l"}, {u"闵", "m"}, {u"席", "x"}, {u"季", "j"}, {u"麻", "m"}, {u"强", "q"},
    {u"贾", "j"}, {u"路", "l"}, {u"娄", "l"}, {u"危", "w"}, {u"江", "j"}, {u"童", "t"}, {u"颜", "y"}, {u"郭", "g"},
    {u"梅", "m"}, {u"盛", "c;s"}, {u"林", "l"}, {u"刁", "d"}, {u"钟", "z"}, {u"徐", "x"}, {u"邱", "q"}, {u"骆", "l"},
    {u"高", "g"}, {u"夏", "x"}, {u"蔡", "c"}, {u"田", "t"}, {u"樊", "f"}, {u"胡", "h"}, {u"凌", "l"}, {u"霍", "h"},
    {u"虞", "y"}, {u"万", "w"}, {u"支", "z"}, {u"柯", "k"}, {u"昝", "z"}, {u"管", "g"}, {u"卢", "l"}, {u"莫", "m"},
    {u"柯", "k"}, {u"房", "f;p"}, {u"裘", "q"}, {u"缪", "m"}, {u"干", "g"}, {u"解", "j;x"}, {u"应", "y"}, {u"宗", "z"},
    {u"丁", "d"}, {u"宣", "x"}, {u"贲", "b"}, {u"邓", "d"}, {u"郁", "y"}, {u"单", "d;s"}, {u"杭", "h"}, {u"洪", "h"},
    {u"包", "b"}, {u"诸", "z"}, {u"左", "z"}, {u"石", "s"}, {u"崔", "c"}, {u"吉", "j"}, {u"钮", "n"}, {u"龚", "g"},
    {u"程", "c"}, {u"嵇", "j"}, {u"邢", "x"}, {u"滑", "h"}, {u"裴", "p"}, {u"陆", "l"}, {u"荣", "r"}, {u"翁", "w"},
    {u"荀", "x"}, {u"羊", "y"}, {u"于", "y"}, {u"惠", "h"}, {u"甄", "z"}, {u"曲", "q"}, {u"家", "j"}, {u"封", "f"},
    {u"芮", "r"}, {u"羿", "y"}, {u"储", "c"}, {u"靳", "j"}, {u"汲", "j"}, {u"邴", "b"}, {u"糜", "m"}, {u"松", "s"},
    {u"井", "j"}, {u"段", "d"}, {u"富", "f"}, {u"巫", "w"}, {u"乌", "w"}, {u"焦", "j"}, {u"巴", "b"}, {u"弓", "g"},
    {u"牧", "m"}, {u"隗", "k"}, {u"山", "s"}, {u"谷", "g"}, {u"车", "c"}, {u"侯", "h"}, {u"宓", "m"}, {u"蓬", "p"},
    {u"全", "q"}, {u"郗", "x"}, {u"班", "b"}, {u"仰", "y"}, {u"秋", "q"}, {u"仲", "z"}, {u"伊", "y"}, {u"宫", "g"},
    {u"宁", "n"}, {u"仇", "c;q"}, {u"栾", "l"}, {u"暴", "b"}, {u"甘", "g"}, {u"钭", "d"}, {u"历", "l"}, {u"戎", "r"},
    {u"祖", "z"}, {u"武", "w"}, {u"符", "f"}, {u"刘", "l"}, {u"景", "j"}, {u"詹", "z"}, {u"束", "s"}, {u"龙", "l"},
    {u"叶", "y"}, {u"幸", "x"}, {u"司", "s"}, {u"韶", "s"}, {u"郜", "g"}, {u"黎", "l"}, {u"蓟", "j"}, {u"溥", "p"},
    {u"印", "y"}, {u"宿", "s"}, {u"白", "b"}, {u"怀", "h"}, {u"蒲", "p"}, {u"邰", "t"}, {u"从", "c"}, {u"鄂", "e"},
    {u"索", "s"}, {u"咸", "x"}, {u"籍", "j"}, {u"赖", "l"}, {u"卓", "z"}, {u"蔺", "l"}, {u"屠", "t"}, {u"蒙", "m"},
    {u"池", "c"}, {u"乔", "q"}, {u"阳", "y"}, {u"郁", "y"}, {u"胥", "x"}, {u"能", "n"}, {u"苍", "c"}, {u"双", "s"},
    {u"闻", "w"}, {u"莘", "s"}, {u"党", "d"}, {u"翟", "d;z"}, {u"谭", "t"}, {u"贡", "g"}, {u"劳", "l"}, {u"逄", "f"},
    {u"姬", "j"}, {u"申", "s"}, {u"扶", "f"}, {u"堵", "d"}, {u"冉", "r"}, {u"宰", "z"}, {u"郦", "l"}, {u"雍", "y"},
    {u"却", "q"}, {u"璩", "q"}, {u"桑", "s"}, {u"桂", "g"}, {u"濮", "p"}, {u"牛", "n"}, {u"寿", "s"}, {u"通", "t"},
    {u"边", "b"}, {u"扈", "h"}, {u"燕", "y"}, {u"冀", "j"}, {u"浦", "p"}, {u"尚", "s"}, {u"农", "n"}, {u"温", "w"},
    {u"别", "b"}, {u"庄", "z"}, {u"晏", "y"}, {u"柴", "c"}, {u"瞿", "q"}, {u"阎", "y"}, {u"充", "c"}, {u"慕", "m"},
    {u"连", "l"}, {u"茹", "r"}, {u"习", "x"}, {u"宦", "h"}, {u"艾", "a"}, {u"鱼", "y"}, {u"容", "r"}, {u"向", "x"},
    {u"古", "g"}, {u"易", "y"}, {u"慎", "s"}, {u"戈", "g"}, {u"廖", "l"}, {u"庾", "y"}, {u"终", "z"}, {u"暨", "j"},
    {u"居", "j"}, {u"衡", "h"}, {u"步", "b"}, {u"都", "d"}, {u"耿", "g"}, {u"满", "m"}, {u"弘", "h"}, {u"匡", "k"},
    {u"国", "g"}, {u"文", "w"}, {u"寇", "k"}, {u"广", "g"}, {u"禄", "l"}, {u"阙", "j"}, {u"东", "d"}, {u"欧", "o"},
    {u"殳", "s"}, {u"沃", "w"}, {u"利", "l"}, {u"蔚", "w"}, {u"越", "y"}, {u"夔", "k"}, {u"隆", "l"}, {u"师", "s"},
    {u"巩", "g"}, {u"厍", "s"}, {u"聂", "n"}, {u"晁", "c"}, {u"勾", "g"}, {u"敖", "a"}, {u"融", "r"}, {u"冷", "l"},
    {u"訾", "z"}, {u"辛", "x"}, {u"阚", "k"}, {u"那", "n"}, {u"简", "j"}, {u"饶", "r"}, {u"空", "k"}, {u"曾", "z"},
    {u"毋", "w"}, {u"沙", "s"}, {u"乜", "m"}, {u"养", "y"}, {u"鞠", "j"}, {u"须", "x"}, {u"丰", "f"}, {u"巢", "c"},
    {u"关", "g"}, {u"蒯", "k"}, {u"相", "x"}, {u"查", "c;z"}, {u"后", "h"}, {u"荆", "j"}, {u"红", "h"}, {u"游", "y"},
    {u"竺", "z"}, {u"权", "q"}, {u"逮", "d"}, {u"盍", "h"}, {u"益", "y"}, {u"桓", "h"}, {u"公", "g"}, {u"万俟", "wq"},
    {u"司马", "sm"}, {u"上官", "sg"}, {u"欧阳", "oy"}, {u"夏侯", "xh"}, {u"诸葛", "zg"}, {u"闻人", "wr"}, {u"东方", "df"}, {u"赫连", "hl"},
    {u"皇甫", "hp"}, {u"尉迟", "yc"}, {u"公羊", "gy"}, {u"澹台", "dt;tt"}, {u"公冶", "gy"}, {u"宗政", "zz"}, {u"濮阳", "py"}, {u"淳于", "cy"},
    {u"单于", "dy;cy"}, {u"太叔", "ts"}, {u"申屠", "st"}, {u"公孙", "gs"}, {u"仲孙", "zs"}, {u"轩辕", "xy"}, {u"令狐", "lh"}, {u"徐离", "xl"},
    {u"宇文", "yw"}, {u"长孙", "cs;zs"}, {u"慕容", "mr"}, {u"司徒", "st"}, {u"司空", "sk"},
};
// clang-format on

const QUuid TChineseSurnameManager::GUID(QStringLiteral("{053E96C7-6E09-4EF3-A722-CD818A949C7E}"));

namespace {

// The same key is used to fill FIndex and to look surnames up, so the two always agree. Case
// folding makes Latin text match in any case and leaves Chinese characters unchanged.
QString HashKey(const QString &S)
{
    return S.toCaseFolded();
}

} // namespace

// FSurnameAbbrs is made before the body runs because every table row is appended to it there.
TChineseSurnameManager::TChineseSurnameManager()
    : FSurnameAbbrs(std::make_unique<TStringList>(false))
{
    // The count is taken from the array's own size (437), so the loop covers every row.
    constexpr int count = int(std::size(ChineseSurnameTable));
    FIndex.reserve(count);
    for (int i = 0; i < count; ++i) {
        // Surname is UTF-16 text, so it converts without any code page.
        const QString surname = QString::fromUtf16(ChineseSurnameTable[i].Surname);
        // The object slot holds i + 1 cast to a pointer, not a real object. Row 0 is stored as 1,
        // so a stored position is never 0, the value SurnamePosition returns for "not found".
        // AddObject's result is the item's index, which is what FIndex keeps.
        const int index = FSurnameAbbrs->AddObject(
            surname, reinterpret_cast<TObject *>(static_cast<std::intptr_t>(i + 1)));
        // A surname that stands twice keeps its first entry (both have the same initials).
        const QString key = HashKey(surname);
        // The table has repeated surnames, such as 柯, 于 and 郁. For each, only the first insert
        // wins, so the later rows stay in FSurnameAbbrs but are never reached by a lookup.
        if (!FIndex.contains(key))
            FIndex.insert(key, index);
    }
}

// Defaulted here, where TStringList is complete, because the header only forward-declares it for
// the unique_ptr member.
TChineseSurnameManager::~TChineseSurnameManager() = default;

QUuid TChineseSurnameManager::GetSurnameManagerGUID() const
{
    return GUID;
}

// Every compound surname in the table has two characters. SplitBySurname tries candidates from
// this length down to one.
int TChineseSurnameManager::MaxSurnameWideStrLen() const
{
    return 2;
}

// Empty input answers 0 at once without a lookup.
int TChineseSurnameManager::SurnamePosition(const QString &ASurname) const
{
    if (ASurname.isEmpty())
        return 0;
    // The folded key gives a list index, and that item's tag is the position. For example, 钱, the
    // second row, answers 2.
    const auto found = FIndex.constFind(HashKey(ASurname));
    if (found == FIndex.constEnd())
        return 0;
    return int(reinterpret_cast<std::intptr_t>(FSurnameAbbrs->GetObject(*found)));
}

// True for a single or compound surname from the table. A longer text that only starts with a
// surname does not match.
bool TChineseSurnameManager::IsSurname(const QString &AStr) const
{
    return SurnamePosition(AStr) > 0;
}

QStringList TChineseSurnameManager::GetSurnameAbbr(const QString &ASurname) const
{
    const int position = SurnamePosition(ASurname);
    if (position <= 0)
        return {};
    // position - 1 turns the 1-based position back into a row index. For example, 单, stored as
    // "d;s", gives {"d", "s"}, and 赵 gives {"z"}.
    return QString::fromLatin1(ChineseSurnameTable[position - 1].Initials)
        .split(QLatin1Char(';'), Qt::KeepEmptyParts);
}
