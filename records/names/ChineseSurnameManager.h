#pragma once

#include "records/names/SurnameManager.h"

#include <QtCore/QHash>

#include <memory>

class TStringList;

// One entry of the Chinese surname table: the surname and its initials, the
// initials of each reading separated by ';'.
struct TChineseSurnameEntry
{
    const char16_t *Surname;
    const char *Initials;
};

// The Chinese surname table in the order of the classic list of family names:
// 407 one-character surnames, then 30 compound ones. A surname's 1-based
// position is its place here.
extern const TChineseSurnameEntry ChineseSurnameTable[437];

// The surname manager of Chinese names.
class TChineseSurnameManager : public TSurnameManager
{
public:
    static const QUuid GUID; // {053E96C7-6E09-4EF3-A722-CD818A949C7E}

    TChineseSurnameManager();
    ~TChineseSurnameManager() override;

    QUuid GetSurnameManagerGUID() const override;
    int MaxSurnameWideStrLen() const override; // 2
    bool IsSurname(const QString &AStr) const override;
    QStringList GetSurnameAbbr(const QString &ASurname) const override;

    // The 1-based table position of the surname; 0 when it is not in the table.
    // A surname that stands twice answers its first position.
    int SurnamePosition(const QString &ASurname) const;

private:
    // Every surname of the table in table order, with its 1-based position
    // kept as the item's object (a plain integer, the list owns nothing).
    std::unique_ptr<TStringList> FSurnameAbbrs;
    // Hashed look-up: case-folded surname -> index into FSurnameAbbrs.
    QHash<QString, int> FIndex;
};
