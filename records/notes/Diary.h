#pragma once

#include "foundation/widgets/DiaryIconKind.h"
#include "platform/core/DateTime.h"
#include "records/core/InfoObject.h"

// The record type of TDiary: its class-level answers.
class TDiaryClass : public TInfoObjectClass
{
public:
    using TInfoObjectClass::TInfoObjectClass;

    QString GetNameFieldName() const override { return QStringLiteral("C_ContentBrief"); }
    // The rich text lives in the content column; the type keeps a plain-text
    // copy of its own, so the comment has none.
    QString GetCommentFieldName() const override { return QStringLiteral("C_Content"); }
    QString GetCommentFieldDisplayName() const override;
    QString GetCommentPlainTextFieldName() const override { return QString(); }
    // Lists show the content below the details.
    TGeneralViewSettingRec DefaultGeneralViewSetting() const override;
    QUuid InfoTypeGUID() const override;
    QString InfoTypeName() const override;
    QString InfoTypePluralName() const override;
    QString TitleOfAll() const override;
    QString TitleOfDeleted() const override;
    QString TitleOfMyInfos() const override;
    int ImageIndex() const override;
    int ImageIndexOfAll() const override;
    int SelectedIndexOfAll() const override;
    QString GotoShortCut() const override { return QStringLiteral("Ctrl+1"); }
    QString NewInfoShortCut() const override { return QStringLiteral("Shift+Ctrl+D"); }
};

// A diary entry: rich text with a date, a title and two mood or weather icons.
// The rich text is the content column "C_Content" (the comment of the record
// type); a plain-text copy and its first line (the brief, also the name) follow
// every change of it. Record type 4 of every data file.
class TDiary : public TInfoObject
{
    QAB_DOMAIN_OBJECT(TDiary)
public:
    // Size of the brief column.
    static constexpr int ContentBriefSize = 256;

    // Icons: the null ID (as an ordinal) when not set.
    TDiaryIconKind IconKind() const { return static_cast<TDiaryIconKind>(GetIDField(QStringLiteral("C_IconKind"))); }
    void SetIconKind(TDiaryIconKind AValue) { SetIDField(QStringLiteral("C_IconKind"), AValue); }
    TDiaryIconKind IconKind2() const { return static_cast<TDiaryIconKind>(GetIDField(QStringLiteral("C_IconKind2"))); }
    void SetIconKind2(TDiaryIconKind AValue) { SetIDField(QStringLiteral("C_IconKind2"), AValue); }
    // The day of the entry; the time of day is dropped when reading and
    // writing. Year and month follow it.
    TDateTime Date() const;
    void SetDate(TDateTime AValue);
    int Year() const { return GetIntField(QStringLiteral("C_Year")); }
    void SetYear(int AValue) { SetIntField(QStringLiteral("C_Year"), AValue); }
    int Month() const { return GetIntField(QStringLiteral("C_Month")); }
    void SetMonth(int AValue) { SetIntField(QStringLiteral("C_Month"), AValue); }
    QString Title() const { return GetTextField(QStringLiteral("C_Title")); }
    void SetTitle(const QString &AValue) { SetTextField(QStringLiteral("C_Title"), AValue); }
    QString ContentBrief() const { return GetTextField(QStringLiteral("C_ContentBrief")); }
    void SetContentBrief(const QString &AValue) { SetTextField(QStringLiteral("C_ContentBrief"), AValue); }
    QString ContentPlainText() const { return GetTextField(QStringLiteral("C_ContentPlainText")); }
    void SetContentPlainText(const QString &AValue) { SetTextField(QStringLiteral("C_ContentPlainText"), AValue); }

    // The brief is cut to its column.
    void DoBeforeWrite() override;

protected:
    // Today, weather fine, mood happy, the title "Diary Entry".
    void InitNewObject() override;
    void RegisterFieldOnChanges() override;

private:
    void DateChanged();
    void ContentChanged();
};
