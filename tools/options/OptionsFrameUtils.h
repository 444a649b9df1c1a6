#pragma once

#include "tools/options/OptionsBaseFrame.h"

#include <QtCore/QString>

class QBoxLayout;
class QComboBox;
class QWidget;
class TStringList;
class TkwGroupLine;

// What the option pages share: reading typed texts, the way a page reports a
// bad value, and the indent of the controls under a group line.
class TOptionsFrameUtils
{
public:
    TOptionsFrameUtils() = delete;

    // The indent of the controls under a group line.
    static constexpr int GroupIndent = 16;

    // The text without blanks and control characters at either end.
    static QString TrimText(const QString &AText);
    // The two texts are equal by the locale's comparison that ignores case.
    static bool SameTextIgnoringCase(const QString &AText1, const QString &AText2);

    // A page found a bad value in AControl: the page comes to front through
    // AShowOptionsFrameProc, the message shows, the control is focused with
    // its text selected, and EAbort ends the check silently.
    [[noreturn]] static void RaiseCheckError(TOptionsBaseFrame *AFrame,
                                             const TShowOptionsFrameProc &AShowOptionsFrameProc,
                                             const QString &AMessage, QWidget *AControl);

    // The logged-in user of the open data file is the database
    // administrator (false without an open file).
    static bool LoginUserIsAdministrator();

    // Puts the list's texts into the box, each with the number kept in its
    // object slot as item data; no item is chosen.
    static void FillComboBox(QComboBox *ABox, const TStringList &AStrings);
    // Chooses the item whose data is AValue; AFallback (an index, -1 for
    // none) when no item has it.
    static void SelectComboBoxData(QComboBox *ABox, int AValue, int AFallback);

    // A group line named AName with the caption, added to ALayout.
    static TkwGroupLine *AddGroupLine(QWidget *AParent, QBoxLayout *ALayout, const char *AName,
                                      const char *ACaption);
};
