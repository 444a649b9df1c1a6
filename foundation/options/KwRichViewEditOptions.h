#pragma once

#include "platform/core/Sole.h"
#include "platform/core/TObject.h"

#include <QtCore/QString>

class IkwIniFile;

// The options of the rich-text editor, kept in the section "RichViewEdit" of
// the options file: the paragraph and background settings that new (empty)
// documents start with. The options store hands over its INI file at
// start-up; until then every property reads its default and writes nothing.
// Each property reads its key on every get and writes it on every set.
// Lengths are pixels; the enumerations are written as their numbers.
class TkwRichViewEditOptions : public TObject
{
public:
    // The one options object; created on the first call that passes true,
    // nullptr when it does not exist and ACreate is false.
    static TkwRichViewEditOptions *Sole(bool ACreate = true);

    ~TkwRichViewEditOptions() override;
    TkwRichViewEditOptions(const TkwRichViewEditOptions &) = delete;
    TkwRichViewEditOptions &operator=(const TkwRichViewEditOptions &) = delete;

    // The INI file the options are read from and written to (not owned).
    IkwIniFile *IniFile() const { return FIniFile; }
    void SetIniFile(IkwIniFile *AIniFile) { FIniFile = AIniFile; }

    // The colour value that means "keep the editor's colour".
    static constexpr int NoneColor = 0x1FFFFFFF;

    // 0 left, 1 right, 2 centre, 3 justify.
    int GetDefaultParaAlignment() const;
    void SetDefaultParaAlignment(int AValue);
    // Negative: a hanging first line.
    int GetDefaultParaFirstIndent() const;
    void SetDefaultParaFirstIndent(int AValue);
    int GetDefaultParaLeftIndent() const;
    void SetDefaultParaLeftIndent(int AValue);
    int GetDefaultParaRightIndent() const;
    void SetDefaultParaRightIndent(int AValue);
    int GetDefaultParaSpaceBefore() const;
    void SetDefaultParaSpaceBefore(int AValue);
    int GetDefaultParaSpaceAfter() const;
    void SetDefaultParaSpaceAfter(int AValue);
    // Percent for type 0, else a length; 130 by default with a Chinese
    // language file, else 100.
    int GetDefaultParaLineSpacing() const;
    void SetDefaultParaLineSpacing(int AValue);
    // 0 percent, 1 space between lines, 2 line height at least, 3 exact.
    int GetDefaultParaLineSpacingType() const;
    void SetDefaultParaLineSpacingType(int AValue);
    int GetDefaultBackgroundColor() const;
    void SetDefaultBackgroundColor(int AValue);
    // 0 no picture, 1 stretched, 2 tiled, 3 tiled and scrolled, 4 centred,
    // 5 top left, 6 top right, 7 bottom left, 8 bottom right.
    int GetDefaultBackgroundStyle() const;
    void SetDefaultBackgroundStyle(int AValue);
    // Written as the bare file name; read as that name in the folder of the
    // options file, empty unless the file exists there.
    QString GetDefaultBackgroundBitmap() const;
    void SetDefaultBackgroundBitmap(const QString &AValue);
    // -1: keep the editor's margin.
    int GetDefaultLeftMargin() const;
    void SetDefaultLeftMargin(int AValue);
    int GetDefaultTopMargin() const;
    void SetDefaultTopMargin(int AValue);
    int GetDefaultRightMargin() const;
    void SetDefaultRightMargin(int AValue);
    int GetDefaultBottomMargin() const;
    void SetDefaultBottomMargin(int AValue);

    // The folder of the options file, where the background picture lies.
    static QString OptionsFolder();

private:
    int ReadInteger(const char *AKey, int ADefault) const;
    void WriteInteger(const char *AKey, int AValue);
    // The three enumerations keep to their stored range.
    void WriteOrdinal(const char *AKey, int AValue);

    friend class TSole<TkwRichViewEditOptions>;
    TkwRichViewEditOptions();

    IkwIniFile *FIniFile = nullptr;
};
