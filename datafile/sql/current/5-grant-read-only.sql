-- The rights of a user who may change no record (his rights without "edit
-- data", "Read only" in the user editor), of either role, in place of section
-- 3 or 4. He reads what a standard user reads, records only through the views
-- that hide the private records of other users (a super user sees every
-- record through them). He writes nothing but his own rows: his options, view
-- settings and reminders, and his sticky-note desktop state, through the views
-- that refuse another user's rows.

GRANT SELECT ON T_Common TO %USER_NAME%;
GRANT SELECT ON T_User TO %USER_NAME%;
GRANT SELECT ON T_GlobalFileOptions TO %USER_NAME%;
GRANT SELECT ON T_InfoType TO %USER_NAME%;
GRANT SELECT ON T_Calendar TO %USER_NAME%;
GRANT SELECT ON T_SyncInfo TO %USER_NAME%;
GRANT SELECT ON T_DeleteLog TO %USER_NAME%;
GRANT SELECT ON T_Folder TO %USER_NAME%;
GRANT SELECT ON T_Sound TO %USER_NAME%;
GRANT SELECT ON T_EventLabel TO %USER_NAME%;
GRANT SELECT ON T_TaskLabel TO %USER_NAME%;
GRANT SELECT ON V_Contact TO %USER_NAME%;
GRANT SELECT ON V_Event TO %USER_NAME%;
GRANT SELECT ON V_Task TO %USER_NAME%;
GRANT SELECT ON V_Task_All TO %USER_NAME%;
GRANT SELECT ON V_Diary TO %USER_NAME%;
GRANT SELECT ON V_StickyNote TO %USER_NAME%;
GRANT SELECT ON V_Note TO %USER_NAME%;
GRANT SELECT ON V_Password TO %USER_NAME%;
GRANT SELECT ON V_SoftRegCode TO %USER_NAME%;
GRANT SELECT ON V_EmailAccount TO %USER_NAME%;
GRANT SELECT ON V_FTPAccount TO %USER_NAME%;
GRANT SELECT ON V_FavoriteURL TO %USER_NAME%;
GRANT SELECT ON V_InfoFolder TO %USER_NAME%;
GRANT SELECT ON V_Attachment TO %USER_NAME%;
GRANT SELECT ON V_ContactPhoto TO %USER_NAME%;
GRANT SELECT ON V_InfoContact TO %USER_NAME%;
GRANT SELECT ON V_ContactEvent TO %USER_NAME%;
GRANT SELECT ON V_EventItem TO %USER_NAME%;
GRANT SELECT ON V_Reminder_All TO %USER_NAME%;
GRANT ALL ON V_FileOptions TO %USER_NAME%;
GRANT ALL ON V_ViewSetting TO %USER_NAME%;
GRANT ALL ON V_Reminder TO %USER_NAME%;
GRANT ALL ON V_UserStickyNote TO %USER_NAME%;
GRANT EXECUTE ON PROCEDURE P_StickyNote TO %USER_NAME%;
GRANT EXECUTE ON PROCEDURE P_PostEvent TO %USER_NAME%;
GRANT USAGE ON GENERATOR G_FileOptions_ID TO %USER_NAME%;
GRANT USAGE ON GENERATOR G_ViewSetting_ID TO %USER_NAME%;
