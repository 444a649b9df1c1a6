#pragma once

#include "platform/graphics/Font.h"
#include "tools/options/OptionsBaseFrame.h"

#include <array>

class QLabel;
class QPushButton;
class TkwGroupLine;

// The Fonts page of the options dialog: the eight fonts of the record lists,
// details, comments, notes, diary, reminders and calendar, each shown as a
// sample ("Tahoma, 9" in that font) with a button that opens the font dialog
// (a double click on the sample does the same).
class TFontOptionsFrame : public TOptionsBaseFrame
{
    Q_OBJECT

public:
    // The fonts in page order.
    enum TPageFont {
        pfFolderFont,
        pfRecordListFont,
        pfRecordDetailsFont,
        pfDefaultCommentFont,
        pfDefaultNoteFont,
        pfDefaultDiaryFont,
        pfReminderListFont,
        pfCalendarFont
    };
    static constexpr int FontCount = pfCalendarFont + 1;

    explicit TFontOptionsFrame(QWidget *AOwner = nullptr);
    ~TFontOptionsFrame() override;

    QString GetTitle() const override;
    void Initialize() override;
    // Stores each font whose text form (with colour, letter case ignored)
    // differs from the stored one; okFont when any was stored.
    TOptionsKinds SaveData() override;

    // The font the page shows (its own copy until saved).
    const TFont &PageFont(TPageFont AFont) const { return FFonts[AFont]; }

    // The font dialog for the font whose name the sender's name contains.
    void btnChangeFolderFontClick(QObject *ASender);

    std::array<TkwGroupLine *, FontCount> GroupLines{};
    std::array<QLabel *, FontCount> SampleLabels{};
    std::array<QPushButton *, FontCount> ModifyButtons{};

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    void RefreshSamples();

    std::array<TFont, FontCount> FFonts;
};
