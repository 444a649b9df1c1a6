#pragma once

#include <QtCore/QtGlobal>

// The rights of one user of a shared data file: one 32-bit value (column
// C_Rights of T_User), one bit per right. Bit 0 is the basic bit: a value
// without it is no valid rights value (a NULL or 0 column, or one from
// before rights existed), and the user then gets the default of his role.
// Bits 13 to 31 carry no right.
class TUserRightsRecord
{
public:
    // Every bit: the administrator account.
    static constexpr quint32 DefaultSYSDBARights = 0xFFFFFFFFu;
    // Every right except emptying the recycle bin.
    static constexpr quint32 DefaultSuperUserRights = 0x17FFu;
    // Basic, edit data, edit public data, edit groups, import, edit categories.
    static constexpr quint32 DefaultCommonUserRights = 0x1127u;
    static constexpr quint32 BasicRightsValue = 1u;

    // The default rights of a role: the administrator's, a super user's or
    // a standard user's.
    static constexpr quint32 DefaultRights(bool ASYSDBA, bool ASuper)
    {
        return ASYSDBA ? DefaultSYSDBARights : ASuper ? DefaultSuperUserRights : DefaultCommonUserRights;
    }

    explicit TUserRightsRecord(quint32 AValue = 0) : FValue(AValue) {}

    // Bit 0 is set.
    static bool IsValidUserRightsValue(quint32 AValue) { return (AValue & BasicRightsValue) != 0; }

    quint32 Value() const { return FValue; }
    void SetValue(quint32 AValue) { FValue = AValue; }

    bool CanEditData() const { return Bit(1); }
    void SetCanEditData(bool AValue) { SetBit(1, AValue); }
    bool CanEditPublicData() const { return Bit(2); }
    void SetCanEditPublicData(bool AValue) { SetBit(2, AValue); }
    bool CanEditOtherUsersData() const { return Bit(3); }
    void SetCanEditOtherUsersData(bool AValue) { SetBit(3, AValue); }
    bool CanAssignTaskToOtherUsers() const { return Bit(4); }
    void SetCanAssignTaskToOtherUsers(bool AValue) { SetBit(4, AValue); }
    bool CanEditGroup() const { return Bit(5); }
    void SetCanEditGroup(bool AValue) { SetBit(5, AValue); }
    bool CanEditEventLabel() const { return Bit(6); }
    void SetCanEditEventLabel(bool AValue) { SetBit(6, AValue); }
    bool CanEditTaskLabel() const { return Bit(7); }
    void SetCanEditTaskLabel(bool AValue) { SetBit(7, AValue); }
    bool CanImportData() const { return Bit(8); }
    void SetCanImportData(bool AValue) { SetBit(8, AValue); }
    bool CanExportData() const { return Bit(9); }
    void SetCanExportData(bool AValue) { SetBit(9, AValue); }
    bool CanPrintData() const { return Bit(10); }
    void SetCanPrintData(bool AValue) { SetBit(10, AValue); }
    bool CanDeleteRecycleBinData() const { return Bit(11); }
    void SetCanDeleteRecycleBinData(bool AValue) { SetBit(11, AValue); }
    bool CanEditCategory() const { return Bit(12); }
    void SetCanEditCategory(bool AValue) { SetBit(12, AValue); }

private:
    bool Bit(int AIndex) const { return (FValue & (quint32(1) << AIndex)) != 0; }
    void SetBit(int AIndex, bool AValue)
    {
        if (AValue)
            FValue |= quint32(1) << AIndex;
        else
            FValue &= ~(quint32(1) << AIndex);
    }

    quint32 FValue;
};
