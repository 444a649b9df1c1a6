#pragma once

#include "platform/core/Sole.h"
#include "platform/core/TObject.h"

class IkwIniFile;

// The options of the rich-text editor, kept in the section "RichViewEdit" of
// the options file. The options store hands over its INI file at start-up;
// until then there is none.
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

private:
    friend class TSole<TkwRichViewEditOptions>;
    TkwRichViewEditOptions();

    IkwIniFile *FIniFile = nullptr;
};
