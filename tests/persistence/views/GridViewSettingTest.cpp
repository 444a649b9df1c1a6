#include "persistence/views/GridViewSetting.h"
#include "platform/core/Exception.h"

#include <gtest/gtest.h>

namespace {

QStringList ColumnNames(const TGridViewSetting &ASetting)
{
    QStringList names;
    for (int i = 0; i < ASetting.ColumnCount(); ++i)
        names.append(ASetting.GetColumns(i)->ColumnName());
    return names;
}

TEST(GridViewSettingTest, AnEmptyStoredTextGivesTheDefaults)
{
    TGridViewSetting setting(QStringLiteral("C_Subject"), QString());
    EXPECT_EQ(setting.ColumnCount(), 0);
    EXPECT_EQ(setting.GridViewType(), gvtAuto);
    EXPECT_EQ(setting.CardLayoutDirection(), cldHorizontal);
    EXPECT_EQ(setting.CardWidth(), 200);
    EXPECT_EQ(setting.StretchColumnName(), QStringLiteral("C_Subject"));
    EXPECT_EQ(setting.SortInfo()->FieldCount(), 0);
    EXPECT_TRUE(setting.FilterInfo().isEmpty());
}

TEST(GridViewSettingTest, TheStoredTextReadsBackEqual)
{
    TGridViewSetting setting(QStringLiteral("C_Name"));
    setting.AddColumn(QStringLiteral("C_Name"), 180, true, true);
    setting.AddColumn(QStringLiteral("C_Email1"), 120, false, false);
    setting.AddColumn(QStringLiteral("C_Company \"HQ\" & <Co>"), 0, true, false);
    setting.SortInfo()->AddField(QStringLiteral("C_Name"), sdAscending);
    setting.SortInfo()->AddField(QStringLiteral("C_Email1"), sdDescending);
    setting.SetFilterInfo(QStringLiteral("C_Private = 0 AND C_Name LIKE 'A%'"));
    setting.SetGridViewType(gvtCard);
    setting.SetCardLayoutDirection(cldVertical);
    setting.SetCardWidth(260);
    const QString text = setting.AsString();
    EXPECT_TRUE(text.startsWith(QStringLiteral("<TGridViewSetting"))) << text.toStdString();

    // Read into a setting that holds other columns and another sort: both are replaced.
    TGridViewSetting copy(QStringLiteral("Other"));
    copy.AddColumn(QStringLiteral("Stale"), 1, true, true);
    copy.SortInfo()->AddField(QStringLiteral("Stale"), sdAscending);
    copy.SetAsString(text);
    ASSERT_EQ(ColumnNames(copy), ColumnNames(setting));
    for (int i = 0; i < setting.ColumnCount(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(copy.GetColumns(i)->Width(), setting.GetColumns(i)->Width());
        EXPECT_EQ(copy.GetColumns(i)->Visible(), setting.GetColumns(i)->Visible());
        EXPECT_EQ(copy.GetColumns(i)->Fixed(), setting.GetColumns(i)->Fixed());
    }
    ASSERT_EQ(copy.SortInfo()->FieldCount(), 2);
    EXPECT_EQ(copy.SortInfo()->GetFieldName(1), QStringLiteral("C_Email1"));
    EXPECT_EQ(copy.SortInfo()->GetSortDirection(1), sdDescending);
    EXPECT_EQ(copy.FilterInfo(), setting.FilterInfo());
    EXPECT_EQ(copy.StretchColumnName(), QStringLiteral("C_Name"));
    EXPECT_EQ(copy.GridViewType(), gvtCard);
    EXPECT_EQ(copy.CardLayoutDirection(), cldVertical);
    EXPECT_EQ(copy.CardWidth(), 260);
    EXPECT_EQ(copy.AsString(), text);
}

TEST(GridViewSettingTest, UnreadableOrOutOfRangeTextsKeepWhatIsThere)
{
    TGridViewSetting setting(QStringLiteral("C_Name"));
    setting.AddColumn(QStringLiteral("C_Name"), 100, true, false);
    setting.SetGridViewType(gvtTree);
    setting.SetAsString(QStringLiteral("<TGridViewSetting GridViewType=\"1\""));   // cut off
    EXPECT_EQ(ColumnNames(setting), QStringList{QStringLiteral("C_Name")});
    EXPECT_EQ(setting.GridViewType(), gvtTree);

    // A value outside its kind is not taken; the rest of the text is.
    setting.SetAsString(QStringLiteral("<TGridViewSetting GridViewType=\"9\" CardLayoutDirection=\"-1\" "
                                       "CardWidth=\"150\"/>"));
    EXPECT_EQ(setting.GridViewType(), gvtTree);
    EXPECT_EQ(setting.CardLayoutDirection(), cldHorizontal);
    EXPECT_EQ(setting.CardWidth(), 150);
    EXPECT_EQ(setting.ColumnCount(), 0);   // the text lists no columns
}

TEST(GridViewSettingTest, ColumnsAreFoundWithoutRegardToCaseAndMoved)
{
    TGridViewSetting setting;
    for (const char *name : {"C_A", "C_B", "C_C", "C_D"})
        setting.AddColumn(QString::fromLatin1(name), 50, true, false);
    int index = -1;
    EXPECT_EQ(setting.FindColumn(QStringLiteral("c_c"), index), setting.GetColumns(2));
    EXPECT_EQ(index, 2);
    EXPECT_EQ(setting.FindColumn(QStringLiteral("C_X"), index), nullptr);
    EXPECT_EQ(index, -1);
    EXPECT_THROW(setting.GetColumns(4), EArgumentOutOfRangeException);

    TGridColumnInfo *d = setting.GetColumns(3);
    setting.SetColumnIndex(QStringLiteral("c_d"), 0);
    EXPECT_EQ(ColumnNames(setting), (QStringList{"C_D", "C_A", "C_B", "C_C"}));
    EXPECT_EQ(setting.GetColumns(0), d);   // the same entry, moved
    setting.SetColumnIndex(d, 99);
    EXPECT_EQ(ColumnNames(setting), (QStringList{"C_A", "C_B", "C_C", "C_D"}));
    setting.SetColumnIndex(QStringLiteral("C_X"), 0);
    EXPECT_EQ(ColumnNames(setting), (QStringList{"C_A", "C_B", "C_C", "C_D"}));

    const QStringList order{"C_C", "C_A", "C_D", "C_B"};
    setting.SortColumn([&order](const QString &A, const QString &B) { return order.indexOf(A) - order.indexOf(B); });
    EXPECT_EQ(ColumnNames(setting), order);
}

TEST(GridViewSettingTest, SetAsDefaultKeepsSortFilterAndStretchColumn)
{
    TGridViewSetting setting(QStringLiteral("C_Name"));
    setting.AddColumn(QStringLiteral("C_Name"), 100, true, false);
    setting.SortInfo()->AddField(QStringLiteral("C_Name"), sdDescending);
    setting.SetFilterInfo(QStringLiteral("C_DeletedFlag = 0"));
    setting.SetGridViewType(gvtTable);
    setting.SetCardWidth(300);
    setting.SetAsDefault();
    EXPECT_EQ(setting.ColumnCount(), 0);
    EXPECT_EQ(setting.GridViewType(), gvtAuto);
    EXPECT_EQ(setting.CardWidth(), 200);
    EXPECT_EQ(setting.SortInfo()->FieldCount(), 1);
    EXPECT_EQ(setting.FilterInfo(), QStringLiteral("C_DeletedFlag = 0"));
    EXPECT_EQ(setting.StretchColumnName(), QStringLiteral("C_Name"));
}

} // namespace
