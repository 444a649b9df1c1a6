/*
 * Builds the details pane of a software registration code. The constructor fills the vertical grid
 * with eight rows, each a field name paired with its caption, in the order shown. Register records
 * a factory for the registration code class that creates the frame through CreateForm.
 * GetInfoClass reports the same class.
 */
#include "editors/otherlists/SoftRegCodeAllFieldsFrame.h"

#include "editors/otherlists/AllFieldsRows.h"
#include "records/secrets/SoftRegCode.h"
#include "ui/KwCreateForm.h"

TSoftRegCodeAllFieldsFrame::TSoftRegCodeAllFieldsFrame(QWidget *AOwner) : TInfoAllFieldsFrame(AOwner)
{
    setObjectName(QStringLiteral("SoftRegCodeAllFieldsFrame"));
    TAllFieldsRows::Create(grdAllFields, {
                                  {"C_RegUserName", "User Name"},
                                  {"C_RegCode", "Registration Code"},
                                  {"C_SoftwareName", "Software Name"},
                                  {"C_SoftwareVersion", "Version"},
                                  {"C_CreationTime", "Creation Time"},
                                  {"C_LastModificationTime", "Last Modification Time"},
                                  {"C_SoftwareURL", "Software URL"},
                                  {"C_Priority", "Importance"}});
}

void TSoftRegCodeAllFieldsFrame::Register()
{
    TInfoAllFieldsFrame::RegisterInfoAllFieldsFrame(TSoftRegCode::ClassType(), [](QWidget *AOwner) {
        // The cast gives the factory the base frame pointer type that the registration takes.
        return static_cast<TInfoAllFieldsFrame *>(CreateForm<TSoftRegCodeAllFieldsFrame>(AOwner));
    });
}

const TDomainClass &TSoftRegCodeAllFieldsFrame::GetInfoClass() const
{
    return TSoftRegCode::ClassType();
}
