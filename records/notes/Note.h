#pragma once

#include "records/core/InfoObject.h"

// The record type of TNote: its class-level answers.
class TNoteClass : public TInfoObjectClass
{
public:
    using TInfoObjectClass::TInfoObjectClass;

    QString GetNameFieldName() const override { return QStringLiteral("C_Title"); }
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
    QString NewInfoShortCut() const override { return QStringLiteral("Shift+Ctrl+N"); }
};

// A note: rich text with a title.
// Record type 5 of every data file.
class TNote : public TInfoObject
{
    QAB_DOMAIN_OBJECT(TNote)
public:
    // Size of the brief column.
    static constexpr int ContentBriefSize = 256;

    // The title is also the name.
    QString Title() const { return GetTextField(QStringLiteral("C_Title")); }
    void SetTitle(const QString &AValue) { SetTextField(QStringLiteral("C_Title"), AValue); }
    QString ContentBrief() const { return GetTextField(QStringLiteral("C_ContentBrief")); }
    void SetContentBrief(const QString &AValue) { SetTextField(QStringLiteral("C_ContentBrief"), AValue); }
    QString ContentPlainText() const { return GetTextField(QStringLiteral("C_ContentPlainText")); }
    void SetContentPlainText(const QString &AValue) { SetTextField(QStringLiteral("C_ContentPlainText"), AValue); }

    // The brief is cut to its column.
    void DoBeforeWrite() override;

protected:
    void RegisterFieldOnChanges() override;

private:
    void ContentChanged();
};
