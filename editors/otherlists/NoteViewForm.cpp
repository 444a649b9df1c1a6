/*
 * Defines the note list page. The columns show the title, a read-only content brief, the
 * categories and the two times. The find, display-name and export overrides each call the base
 * first and then add the note content under C_ContentPlainText. The comment pane is the advanced
 * rich-text frame that RegisterOtherRecordViews registers, and imports use the default note font
 * from the options when the options are available.
 */
#include "editors/otherlists/NoteViewForm.h"

#include "editors/InfoAdvancedRichViewEditCommentFrame.h"
#include "editors/otherlists/InfoListColumns.h"
#include "foundation/options/Options.h"
#include "foundation/text/StrUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "persistence/views/FindUtils.h"
#include "platform/graphics/Font.h"
#include "platform/grid/GridItem.h"
#include "platform/grid/GridItemOptions.h"
#include "platform/grid/GridTableView.h"
#include "records/notes/Note.h"
#include "shell/InfoClassOf.h"
#include "shell/grid/KwCxGridUtils.h"
#include "shell/workpage/WorkPageClass.h"
#include "ui/KwCreateForm.h"

TNoteViewForm::TNoteViewForm(QWidget *AOwner) : TInfoViewBaseForm(AOwner)
{
    setObjectName(QStringLiteral("NoteViewForm"));
}

void TNoteViewForm::AfterConstruction()
{
    // The record class is set before the base setup so that the base already has it.
    SetInfoClass(GetInfoClass());
    TInfoViewBaseForm::AfterConstruction();
}

void TNoteViewForm::Register()
{
    // The page class is a static local, built once and kept after Register returns.
    static const TWorkPageClass pageClass(
        QStringLiteral("TNoteViewForm"),
        [](QWidget *AOwner) -> TWorkPageBaseForm * { return CreateForm<TNoteViewForm>(AOwner); }, InfoClassOf<TNote>());
    TInfoViewBaseForm::RegisterInfoViewForm(pageClass);
}

const TInfoObjectClass *TNoteViewForm::GetInfoClass() const
{
    return InfoClassOf<TNote>();
}

void TNoteViewForm::CreateDesignedColumns()
{
    TcxGridTableView *view = GetTableView();
    TInfoListColumns::CreateLeading(view, *GetInfoClass());
    TInfoListColumns::Create(view, {{"C_Title", nullptr, "Title", 200, true},
                                    {"C_ContentBrief", nullptr, "Content Brief", 320, true},
                                    {"C_Categories", nullptr, "Categories", 112, true},
                                    {"C_CreationTime", nullptr, "Creation Time", 150, true},
                                    {"C_LastModificationTime", nullptr, "Last Modification Time", 150, true}});
    // Unlike the title, the brief cannot be edited in the list.
    if (TcxCustomGridTableItem *brief = TInfoListColumns::Column(view, QStringLiteral("C_ContentBrief")))
        brief->Options()->SetEditing(false);
}

QString TNoteViewForm::GetInfoCommentFrameClass()
{
    // This name must match the one RegisterOtherRecordViews registers the comment frame factory
    // under; otherwise no factory is found for it.
    return TInfoAdvancedRichViewEditCommentFrame::ClassName();
}

void TNoteViewForm::GetFindFieldInfos(TFieldDataKind AFieldDataKind, TFindFieldInfoDynArray &AFindFieldInfos)
{
    TInfoViewBaseForm::GetFindFieldInfos(AFieldDataKind, AFindFieldInfos);
    // Only text searches gain the content; other kinds of search get just the base's fields.
    if (AFieldDataKind == fdkText)
        TFindUtils::AddFindFieldInfoToArray(
            AFindFieldInfos, TStrUtils::StripHotkey(TVxRSStore::Sole()->NoteContentFieldDisplayName()),
            QStringLiteral("C_ContentPlainText"));
}

bool TNoteViewForm::IsSearchableColumn(TcxCustomGridTableItem *AColumn)
{
    // The brief column is searchable even when the base would refuse it.
    return TInfoListColumns::ColumnIs(AColumn, "C_ContentBrief") || TInfoViewBaseForm::IsSearchableColumn(AColumn);
}

void TNoteViewForm::GetFieldNameDisplayNamePairs(TFieldNameDisplayNamePairDynArray &APairs)
{
    TInfoViewBaseForm::GetFieldNameDisplayNamePairs(APairs);
    // C_ContentPlainText is not shown by any designed column, so it gets a display name of its own
    // here.
    AddFieldNameDisplayNamePair(APairs, QStringLiteral("C_ContentPlainText"), TVxRSStore::Sole()->Content());
}

void TNoteViewForm::GetExportableFieldInfos(TGridViewSetting *AGridViewSetting,
                                            TExportableFieldInfoDynArray &AExportableFieldInfos)
{
    TInfoViewBaseForm::GetExportableFieldInfos(AGridViewSetting, AExportableFieldInfos);
    const TcxCustomGridTableItem *brief =
        TkwCxGridUtils::GetColumnByFieldName(GetTableView(), QStringLiteral("C_ContentBrief"), false);
    // The exported content gets twice the brief column's width, for example 640 for the designed
    // 320, and 0 when the view has no brief column.
    AddExportableFieldInfo(AExportableFieldInfos, QStringLiteral("C_ContentPlainText"), TVxRSStore::Sole()->Content(),
                           QString(), brief ? brief->Width() * 2 : 0);
}

QFont TNoteViewForm::GetDefaultImportFont()
{
    TOptions *options = TOptions::Sole(false);
    // When Sole(false) gives no options object, the base's import font is used.
    if (!options)
        return TInfoViewBaseForm::GetDefaultImportFont();
    TFont font;
    // The options fill in the font, which is then converted to a QFont.
    options->GetDefaultNoteFont(font);
    return font.ToQFont();
}
