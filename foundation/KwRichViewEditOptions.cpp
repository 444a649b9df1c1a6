/*
 * Provides the rich-text editor's single options object; only TSole can create it, because the
 * constructor is private.
 */
#include "foundation/KwRichViewEditOptions.h"

TkwRichViewEditOptions *TkwRichViewEditOptions::Sole(bool ACreate)
{
    return TSole<TkwRichViewEditOptions>::Get(ACreate);
}

TkwRichViewEditOptions::TkwRichViewEditOptions() = default;

TkwRichViewEditOptions::~TkwRichViewEditOptions() = default;
