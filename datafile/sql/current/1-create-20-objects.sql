-- Data file schema, part 2: views, triggers and stored procedures, and the
-- rights that the triggers and procedures need on the tables they use.
--
-- The current user is the T_User row whose upper-cased C_Name equals
-- CURRENT_USER (user names are upper case on the server). A private record
-- (C_Private = 1) is seen only by its last modifier (C_Modifier) and by super
-- users; the rows that belong to a record (links, attachments, photos, event
-- occurrences, reminders) follow the record through the views below, which
-- standard users read and write instead of the tables.

CREATE EXCEPTION E_PrivateRecord 'The record is private to another user';
CREATE EXCEPTION E_OtherUsersRow 'The row belongs to another user';

-- Views of the current user's own rows. Written through their triggers, which
-- refuse a row under another user's ID (nobody writes another user's settings,
-- reminders or sticky-note desktop state).

CREATE VIEW V_FileOptions AS
SELECT * FROM T_FileOptions
WHERE C_UserID IN (SELECT u.C_ID FROM T_User u WHERE UPPER(u.C_Name) = CURRENT_USER);

CREATE VIEW V_ViewSetting AS
SELECT * FROM T_ViewSetting
WHERE C_UserID IN (SELECT u.C_ID FROM T_User u WHERE UPPER(u.C_Name) = CURRENT_USER);

CREATE VIEW V_Reminder AS
SELECT * FROM T_Reminder
WHERE C_UserID IN (SELECT u.C_ID FROM T_User u WHERE UPPER(u.C_Name) = CURRENT_USER);

CREATE VIEW V_UserStickyNote AS
SELECT * FROM T_UserStickyNote
WHERE C_UserID IN (SELECT u.C_ID FROM T_User u WHERE UPPER(u.C_Name) = CURRENT_USER);

-- Views of records: a private record only for its last modifier and super users

CREATE VIEW V_Contact AS
SELECT * FROM T_Contact r
WHERE r.C_Private = 0
   OR EXISTS (SELECT 1 FROM T_User u
              WHERE UPPER(u.C_Name) = CURRENT_USER AND (u.C_Super = 1 OR u.C_ID = r.C_Modifier));

CREATE VIEW V_Event AS
SELECT * FROM T_Event r
WHERE r.C_Private = 0
   OR EXISTS (SELECT 1 FROM T_User u
              WHERE UPPER(u.C_Name) = CURRENT_USER AND (u.C_Super = 1 OR u.C_ID = r.C_Modifier));

CREATE VIEW V_Task AS
SELECT * FROM T_Task r
WHERE r.C_Private = 0
   OR EXISTS (SELECT 1 FROM T_User u
              WHERE UPPER(u.C_Name) = CURRENT_USER AND (u.C_Super = 1 OR u.C_ID = r.C_Modifier));

CREATE VIEW V_Task_All AS
SELECT r.C_ID, r.C_Order, r.C_DeletedFlag, r.C_ParentID FROM T_Task r
WHERE r.C_Private = 0
   OR EXISTS (SELECT 1 FROM T_User u
              WHERE UPPER(u.C_Name) = CURRENT_USER AND (u.C_Super = 1 OR u.C_ID = r.C_Modifier));

CREATE VIEW V_Diary AS
SELECT * FROM T_Diary r
WHERE r.C_Private = 0
   OR EXISTS (SELECT 1 FROM T_User u
              WHERE UPPER(u.C_Name) = CURRENT_USER AND (u.C_Super = 1 OR u.C_ID = r.C_Modifier));

CREATE VIEW V_Note AS
SELECT * FROM T_Note r
WHERE r.C_Private = 0
   OR EXISTS (SELECT 1 FROM T_User u
              WHERE UPPER(u.C_Name) = CURRENT_USER AND (u.C_Super = 1 OR u.C_ID = r.C_Modifier));

CREATE VIEW V_StickyNote AS
SELECT * FROM T_StickyNote r
WHERE r.C_Private = 0
   OR EXISTS (SELECT 1 FROM T_User u
              WHERE UPPER(u.C_Name) = CURRENT_USER AND (u.C_Super = 1 OR u.C_ID = r.C_Modifier));

CREATE VIEW V_Password AS
SELECT * FROM T_Password r
WHERE r.C_Private = 0
   OR EXISTS (SELECT 1 FROM T_User u
              WHERE UPPER(u.C_Name) = CURRENT_USER AND (u.C_Super = 1 OR u.C_ID = r.C_Modifier));

CREATE VIEW V_SoftRegCode AS
SELECT * FROM T_SoftRegCode r
WHERE r.C_Private = 0
   OR EXISTS (SELECT 1 FROM T_User u
              WHERE UPPER(u.C_Name) = CURRENT_USER AND (u.C_Super = 1 OR u.C_ID = r.C_Modifier));

CREATE VIEW V_EmailAccount AS
SELECT * FROM T_EmailAccount r
WHERE r.C_Private = 0
   OR EXISTS (SELECT 1 FROM T_User u
              WHERE UPPER(u.C_Name) = CURRENT_USER AND (u.C_Super = 1 OR u.C_ID = r.C_Modifier));

CREATE VIEW V_FTPAccount AS
SELECT * FROM T_FTPAccount r
WHERE r.C_Private = 0
   OR EXISTS (SELECT 1 FROM T_User u
              WHERE UPPER(u.C_Name) = CURRENT_USER AND (u.C_Super = 1 OR u.C_ID = r.C_Modifier));

CREATE VIEW V_FavoriteURL AS
SELECT * FROM T_FavoriteURL r
WHERE r.C_Private = 0
   OR EXISTS (SELECT 1 FROM T_User u
              WHERE UPPER(u.C_Name) = CURRENT_USER AND (u.C_Super = 1 OR u.C_ID = r.C_Modifier));

-- The records the current user may not see, by record type ID and record ID
-- (for the views of the rows that belong to records; granted to nobody).

CREATE VIEW V_HiddenRecord (C_InfoTypeID, C_InfoID) AS
SELECT 1, r.C_ID FROM T_Contact r
WHERE r.C_Private = 1
  AND NOT EXISTS (SELECT 1 FROM T_User u
                  WHERE UPPER(u.C_Name) = CURRENT_USER AND (u.C_Super = 1 OR u.C_ID = r.C_Modifier))
UNION ALL
SELECT 2, r.C_ID FROM T_Event r
WHERE r.C_Private = 1
  AND NOT EXISTS (SELECT 1 FROM T_User u
                  WHERE UPPER(u.C_Name) = CURRENT_USER AND (u.C_Super = 1 OR u.C_ID = r.C_Modifier))
UNION ALL
SELECT 3, r.C_ID FROM T_Task r
WHERE r.C_Private = 1
  AND NOT EXISTS (SELECT 1 FROM T_User u
                  WHERE UPPER(u.C_Name) = CURRENT_USER AND (u.C_Super = 1 OR u.C_ID = r.C_Modifier))
UNION ALL
SELECT 4, r.C_ID FROM T_Diary r
WHERE r.C_Private = 1
  AND NOT EXISTS (SELECT 1 FROM T_User u
                  WHERE UPPER(u.C_Name) = CURRENT_USER AND (u.C_Super = 1 OR u.C_ID = r.C_Modifier))
UNION ALL
SELECT 5, r.C_ID FROM T_Note r
WHERE r.C_Private = 1
  AND NOT EXISTS (SELECT 1 FROM T_User u
                  WHERE UPPER(u.C_Name) = CURRENT_USER AND (u.C_Super = 1 OR u.C_ID = r.C_Modifier))
UNION ALL
SELECT 6, r.C_ID FROM T_StickyNote r
WHERE r.C_Private = 1
  AND NOT EXISTS (SELECT 1 FROM T_User u
                  WHERE UPPER(u.C_Name) = CURRENT_USER AND (u.C_Super = 1 OR u.C_ID = r.C_Modifier))
UNION ALL
SELECT 7, r.C_ID FROM T_Password r
WHERE r.C_Private = 1
  AND NOT EXISTS (SELECT 1 FROM T_User u
                  WHERE UPPER(u.C_Name) = CURRENT_USER AND (u.C_Super = 1 OR u.C_ID = r.C_Modifier))
UNION ALL
SELECT 8, r.C_ID FROM T_SoftRegCode r
WHERE r.C_Private = 1
  AND NOT EXISTS (SELECT 1 FROM T_User u
                  WHERE UPPER(u.C_Name) = CURRENT_USER AND (u.C_Super = 1 OR u.C_ID = r.C_Modifier))
UNION ALL
SELECT 9, r.C_ID FROM T_EmailAccount r
WHERE r.C_Private = 1
  AND NOT EXISTS (SELECT 1 FROM T_User u
                  WHERE UPPER(u.C_Name) = CURRENT_USER AND (u.C_Super = 1 OR u.C_ID = r.C_Modifier))
UNION ALL
SELECT 10, r.C_ID FROM T_FTPAccount r
WHERE r.C_Private = 1
  AND NOT EXISTS (SELECT 1 FROM T_User u
                  WHERE UPPER(u.C_Name) = CURRENT_USER AND (u.C_Super = 1 OR u.C_ID = r.C_Modifier))
UNION ALL
SELECT 11, r.C_ID FROM T_FavoriteURL r
WHERE r.C_Private = 1
  AND NOT EXISTS (SELECT 1 FROM T_User u
                  WHERE UPPER(u.C_Name) = CURRENT_USER AND (u.C_Super = 1 OR u.C_ID = r.C_Modifier));

-- Views of the rows that belong to records: the rows of records the current
-- user may see (and rows whose record does not exist). V_Reminder_All also
-- holds the current user's own reminders. Written through their triggers,
-- which refuse a row of a record that the user may not see.

CREATE VIEW V_InfoFolder AS
SELECT * FROM T_InfoFolder x
WHERE NOT EXISTS (SELECT 1 FROM V_HiddenRecord h
           WHERE h.C_InfoTypeID = x.C_InfoTypeID AND h.C_InfoID = x.C_InfoID);

CREATE VIEW V_Attachment AS
SELECT * FROM T_Attachment x
WHERE NOT EXISTS (SELECT 1 FROM V_HiddenRecord h
           WHERE h.C_InfoTypeID = x.C_InfoTypeID AND h.C_InfoID = x.C_InfoID);

CREATE VIEW V_ContactPhoto AS
SELECT * FROM T_ContactPhoto x
WHERE NOT EXISTS (SELECT 1 FROM V_HiddenRecord h
           WHERE h.C_InfoTypeID = 1 AND h.C_InfoID = x.C_ContactID);

CREATE VIEW V_InfoContact AS
SELECT * FROM T_InfoContact x
WHERE NOT EXISTS (SELECT 1 FROM V_HiddenRecord h
           WHERE h.C_InfoTypeID = x.C_InfoTypeID AND h.C_InfoID = x.C_InfoID)
  AND NOT EXISTS (SELECT 1 FROM V_HiddenRecord h
           WHERE h.C_InfoTypeID = 1 AND h.C_InfoID = x.C_ContactID);

CREATE VIEW V_ContactEvent AS
SELECT * FROM T_ContactEvent x
WHERE NOT EXISTS (SELECT 1 FROM V_HiddenRecord h
           WHERE h.C_InfoTypeID = 1 AND h.C_InfoID = x.C_ContactID)
  AND NOT EXISTS (SELECT 1 FROM V_HiddenRecord h
           WHERE h.C_InfoTypeID = 2 AND h.C_InfoID = x.C_EventID);

CREATE VIEW V_EventItem AS
SELECT * FROM T_EventItem x
WHERE NOT EXISTS (SELECT 1 FROM V_HiddenRecord h
           WHERE h.C_InfoTypeID = 2 AND h.C_InfoID = x.C_EventID);

CREATE VIEW V_Reminder_All AS
SELECT * FROM T_Reminder x
WHERE x.C_UserID IN (SELECT u.C_ID FROM T_User u WHERE UPPER(u.C_Name) = CURRENT_USER)
   OR NOT EXISTS (SELECT 1 FROM V_HiddenRecord h
           WHERE h.C_InfoTypeID = x.C_InfoTypeID AND h.C_InfoID = x.C_InfoID);

SET TERM ^ ;

-- Triggers of the views above

CREATE TRIGGER BIO_V_FileOptions FOR V_FileOptions ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM T_User u WHERE u.C_ID = NEW.C_UserID AND UPPER(u.C_Name) = CURRENT_USER)) THEN
    EXCEPTION E_OtherUsersRow;
  INSERT INTO T_FileOptions (
    C_ID, C_UserID, C_GeneralFileOptions, C_CalendarTaskPaneGVSetting, C_GlobalSearchResultGVSetting)
  VALUES (
    NEW.C_ID, NEW.C_UserID, NEW.C_GeneralFileOptions, NEW.C_CalendarTaskPaneGVSetting,
    NEW.C_GlobalSearchResultGVSetting);
END^

CREATE TRIGGER BUO_V_FileOptions FOR V_FileOptions ACTIVE BEFORE UPDATE POSITION 0 AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM T_User u WHERE u.C_ID = NEW.C_UserID AND UPPER(u.C_Name) = CURRENT_USER)) THEN
    EXCEPTION E_OtherUsersRow;
  UPDATE T_FileOptions SET
    C_ID = NEW.C_ID, C_UserID = NEW.C_UserID, C_GeneralFileOptions = NEW.C_GeneralFileOptions,
    C_CalendarTaskPaneGVSetting = NEW.C_CalendarTaskPaneGVSetting,
    C_GlobalSearchResultGVSetting = NEW.C_GlobalSearchResultGVSetting
  WHERE C_ID = OLD.C_ID;
END^

CREATE TRIGGER BIO_V_ViewSetting FOR V_ViewSetting ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM T_User u WHERE u.C_ID = NEW.C_UserID AND UPPER(u.C_Name) = CURRENT_USER)) THEN
    EXCEPTION E_OtherUsersRow;
  INSERT INTO T_ViewSetting (
    C_ID, C_UserID, C_InfoTypeID, C_FolderID, C_ViewSettingType, C_GeneralViewSetting, C_GridViewSetting)
  VALUES (
    NEW.C_ID, NEW.C_UserID, NEW.C_InfoTypeID, NEW.C_FolderID, NEW.C_ViewSettingType, NEW.C_GeneralViewSetting,
    NEW.C_GridViewSetting);
END^

CREATE TRIGGER BUO_V_ViewSetting FOR V_ViewSetting ACTIVE BEFORE UPDATE POSITION 0 AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM T_User u WHERE u.C_ID = NEW.C_UserID AND UPPER(u.C_Name) = CURRENT_USER)) THEN
    EXCEPTION E_OtherUsersRow;
  UPDATE T_ViewSetting SET
    C_ID = NEW.C_ID, C_UserID = NEW.C_UserID, C_InfoTypeID = NEW.C_InfoTypeID, C_FolderID = NEW.C_FolderID,
    C_ViewSettingType = NEW.C_ViewSettingType, C_GeneralViewSetting = NEW.C_GeneralViewSetting,
    C_GridViewSetting = NEW.C_GridViewSetting
  WHERE C_ID = OLD.C_ID;
END^

CREATE TRIGGER BIO_V_Reminder FOR V_Reminder ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM T_User u WHERE u.C_ID = NEW.C_UserID AND UPPER(u.C_Name) = CURRENT_USER)) THEN
    EXCEPTION E_OtherUsersRow;
  INSERT INTO T_Reminder (
    C_ID, C_CreationTime, C_LastModificationTime, C_GUID, C_SyncFlag, C_UserID, C_InfoTypeID, C_InfoID,
    C_Subject, C_Location, C_AllDayFlag, C_ScheduledTime, C_DueTime, C_RemindTime, C_RemindSound,
    C_RemindActions)
  VALUES (
    NEW.C_ID, NEW.C_CreationTime, NEW.C_LastModificationTime, NEW.C_GUID, COALESCE(NEW.C_SyncFlag, 0),
    NEW.C_UserID, NEW.C_InfoTypeID, NEW.C_InfoID, NEW.C_Subject, NEW.C_Location, NEW.C_AllDayFlag,
    NEW.C_ScheduledTime, NEW.C_DueTime, NEW.C_RemindTime, NEW.C_RemindSound, NEW.C_RemindActions);
END^

CREATE TRIGGER BUO_V_Reminder FOR V_Reminder ACTIVE BEFORE UPDATE POSITION 0 AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM T_User u WHERE u.C_ID = NEW.C_UserID AND UPPER(u.C_Name) = CURRENT_USER)) THEN
    EXCEPTION E_OtherUsersRow;
  UPDATE T_Reminder SET
    C_ID = NEW.C_ID, C_CreationTime = NEW.C_CreationTime, C_LastModificationTime = NEW.C_LastModificationTime,
    C_GUID = NEW.C_GUID, C_SyncFlag = NEW.C_SyncFlag, C_UserID = NEW.C_UserID,
    C_InfoTypeID = NEW.C_InfoTypeID, C_InfoID = NEW.C_InfoID, C_Subject = NEW.C_Subject,
    C_Location = NEW.C_Location, C_AllDayFlag = NEW.C_AllDayFlag, C_ScheduledTime = NEW.C_ScheduledTime,
    C_DueTime = NEW.C_DueTime, C_RemindTime = NEW.C_RemindTime, C_RemindSound = NEW.C_RemindSound,
    C_RemindActions = NEW.C_RemindActions
  WHERE C_ID = OLD.C_ID;
END^

CREATE TRIGGER BIO_V_UserStickyNote FOR V_UserStickyNote ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM T_User u WHERE u.C_ID = NEW.C_UserID AND UPPER(u.C_Name) = CURRENT_USER)) THEN
    EXCEPTION E_OtherUsersRow;
  INSERT INTO T_UserStickyNote (
    C_StickyNoteID, C_UserID, C_ShowOnDesktop, C_Settings, C_FormBounds)
  VALUES (
    NEW.C_StickyNoteID, NEW.C_UserID, NEW.C_ShowOnDesktop, NEW.C_Settings, NEW.C_FormBounds);
END^

CREATE TRIGGER BUO_V_UserStickyNote FOR V_UserStickyNote ACTIVE BEFORE UPDATE POSITION 0 AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM T_User u WHERE u.C_ID = NEW.C_UserID AND UPPER(u.C_Name) = CURRENT_USER)) THEN
    EXCEPTION E_OtherUsersRow;
  UPDATE T_UserStickyNote SET
    C_StickyNoteID = NEW.C_StickyNoteID, C_UserID = NEW.C_UserID, C_ShowOnDesktop = NEW.C_ShowOnDesktop,
    C_Settings = NEW.C_Settings, C_FormBounds = NEW.C_FormBounds
  WHERE C_StickyNoteID = OLD.C_StickyNoteID AND C_UserID = OLD.C_UserID;
END^

CREATE TRIGGER BIO_V_InfoFolder FOR V_InfoFolder ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (EXISTS (SELECT 1 FROM V_HiddenRecord h
               WHERE h.C_InfoTypeID = NEW.C_InfoTypeID AND h.C_InfoID = NEW.C_InfoID)) THEN
    EXCEPTION E_PrivateRecord;
  INSERT INTO T_InfoFolder (
    C_InfoTypeID, C_InfoID, C_FolderID)
  VALUES (
    NEW.C_InfoTypeID, NEW.C_InfoID, NEW.C_FolderID);
END^

CREATE TRIGGER BUO_V_InfoFolder FOR V_InfoFolder ACTIVE BEFORE UPDATE POSITION 0 AS
BEGIN
  IF (EXISTS (SELECT 1 FROM V_HiddenRecord h
               WHERE h.C_InfoTypeID = NEW.C_InfoTypeID AND h.C_InfoID = NEW.C_InfoID)) THEN
    EXCEPTION E_PrivateRecord;
  UPDATE T_InfoFolder SET
    C_InfoTypeID = NEW.C_InfoTypeID, C_InfoID = NEW.C_InfoID, C_FolderID = NEW.C_FolderID
  WHERE C_InfoTypeID = OLD.C_InfoTypeID AND C_InfoID = OLD.C_InfoID AND C_FolderID = OLD.C_FolderID;
END^

CREATE TRIGGER BDO_V_InfoFolder FOR V_InfoFolder ACTIVE BEFORE DELETE POSITION 0 AS
BEGIN
  DELETE FROM T_InfoFolder WHERE C_InfoTypeID = OLD.C_InfoTypeID AND C_InfoID = OLD.C_InfoID AND C_FolderID = OLD.C_FolderID;
END^

CREATE TRIGGER BIO_V_Attachment FOR V_Attachment ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (EXISTS (SELECT 1 FROM V_HiddenRecord h
               WHERE h.C_InfoTypeID = NEW.C_InfoTypeID AND h.C_InfoID = NEW.C_InfoID)) THEN
    EXCEPTION E_PrivateRecord;
  INSERT INTO T_Attachment (
    C_ID, C_InfoTypeID, C_InfoID, C_URL,
    C_Data)
  VALUES (
    NEW.C_ID, NEW.C_InfoTypeID, NEW.C_InfoID, NEW.C_URL,
    NEW.C_Data);
END^

CREATE TRIGGER BUO_V_Attachment FOR V_Attachment ACTIVE BEFORE UPDATE POSITION 0 AS
BEGIN
  IF (EXISTS (SELECT 1 FROM V_HiddenRecord h
               WHERE h.C_InfoTypeID = NEW.C_InfoTypeID AND h.C_InfoID = NEW.C_InfoID)) THEN
    EXCEPTION E_PrivateRecord;
  UPDATE T_Attachment SET
    C_ID = NEW.C_ID, C_InfoTypeID = NEW.C_InfoTypeID, C_InfoID = NEW.C_InfoID,
    C_URL = NEW.C_URL, C_Data = NEW.C_Data
  WHERE C_ID = OLD.C_ID;
END^

CREATE TRIGGER BDO_V_Attachment FOR V_Attachment ACTIVE BEFORE DELETE POSITION 0 AS
BEGIN
  DELETE FROM T_Attachment WHERE C_ID = OLD.C_ID;
END^

CREATE TRIGGER BIO_V_ContactPhoto FOR V_ContactPhoto ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (EXISTS (SELECT 1 FROM V_HiddenRecord h
               WHERE h.C_InfoTypeID = 1 AND h.C_InfoID = NEW.C_ContactID)) THEN
    EXCEPTION E_PrivateRecord;
  INSERT INTO T_ContactPhoto (
    C_ID, C_ContactID, C_URL, C_Data,
    C_PhotoType)
  VALUES (
    NEW.C_ID, NEW.C_ContactID, NEW.C_URL, NEW.C_Data,
    NEW.C_PhotoType);
END^

CREATE TRIGGER BUO_V_ContactPhoto FOR V_ContactPhoto ACTIVE BEFORE UPDATE POSITION 0 AS
BEGIN
  IF (EXISTS (SELECT 1 FROM V_HiddenRecord h
               WHERE h.C_InfoTypeID = 1 AND h.C_InfoID = NEW.C_ContactID)) THEN
    EXCEPTION E_PrivateRecord;
  UPDATE T_ContactPhoto SET
    C_ID = NEW.C_ID, C_ContactID = NEW.C_ContactID, C_URL = NEW.C_URL,
    C_Data = NEW.C_Data, C_PhotoType = NEW.C_PhotoType
  WHERE C_ID = OLD.C_ID;
END^

CREATE TRIGGER BDO_V_ContactPhoto FOR V_ContactPhoto ACTIVE BEFORE DELETE POSITION 0 AS
BEGIN
  DELETE FROM T_ContactPhoto WHERE C_ID = OLD.C_ID;
END^

CREATE TRIGGER BIO_V_InfoContact FOR V_InfoContact ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (EXISTS (SELECT 1 FROM V_HiddenRecord h
               WHERE h.C_InfoTypeID = NEW.C_InfoTypeID AND h.C_InfoID = NEW.C_InfoID)
      OR EXISTS (SELECT 1 FROM V_HiddenRecord h
               WHERE h.C_InfoTypeID = 1 AND h.C_InfoID = NEW.C_ContactID)) THEN
    EXCEPTION E_PrivateRecord;
  INSERT INTO T_InfoContact (
    C_InfoTypeID, C_InfoID, C_ContactID)
  VALUES (
    NEW.C_InfoTypeID, NEW.C_InfoID, NEW.C_ContactID);
END^

CREATE TRIGGER BUO_V_InfoContact FOR V_InfoContact ACTIVE BEFORE UPDATE POSITION 0 AS
BEGIN
  IF (EXISTS (SELECT 1 FROM V_HiddenRecord h
               WHERE h.C_InfoTypeID = NEW.C_InfoTypeID AND h.C_InfoID = NEW.C_InfoID)
      OR EXISTS (SELECT 1 FROM V_HiddenRecord h
               WHERE h.C_InfoTypeID = 1 AND h.C_InfoID = NEW.C_ContactID)) THEN
    EXCEPTION E_PrivateRecord;
  UPDATE T_InfoContact SET
    C_InfoTypeID = NEW.C_InfoTypeID, C_InfoID = NEW.C_InfoID, C_ContactID = NEW.C_ContactID
  WHERE C_InfoTypeID = OLD.C_InfoTypeID AND C_InfoID = OLD.C_InfoID AND C_ContactID = OLD.C_ContactID;
END^

CREATE TRIGGER BDO_V_InfoContact FOR V_InfoContact ACTIVE BEFORE DELETE POSITION 0 AS
BEGIN
  DELETE FROM T_InfoContact WHERE C_InfoTypeID = OLD.C_InfoTypeID AND C_InfoID = OLD.C_InfoID AND C_ContactID = OLD.C_ContactID;
END^

CREATE TRIGGER BIO_V_ContactEvent FOR V_ContactEvent ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (EXISTS (SELECT 1 FROM V_HiddenRecord h
               WHERE h.C_InfoTypeID = 1 AND h.C_InfoID = NEW.C_ContactID)
      OR EXISTS (SELECT 1 FROM V_HiddenRecord h
               WHERE h.C_InfoTypeID = 2 AND h.C_InfoID = NEW.C_EventID)) THEN
    EXCEPTION E_PrivateRecord;
  INSERT INTO T_ContactEvent (
    C_ContactID, C_EventID, C_AnniversaryType)
  VALUES (
    NEW.C_ContactID, NEW.C_EventID, NEW.C_AnniversaryType);
END^

CREATE TRIGGER BUO_V_ContactEvent FOR V_ContactEvent ACTIVE BEFORE UPDATE POSITION 0 AS
BEGIN
  IF (EXISTS (SELECT 1 FROM V_HiddenRecord h
               WHERE h.C_InfoTypeID = 1 AND h.C_InfoID = NEW.C_ContactID)
      OR EXISTS (SELECT 1 FROM V_HiddenRecord h
               WHERE h.C_InfoTypeID = 2 AND h.C_InfoID = NEW.C_EventID)) THEN
    EXCEPTION E_PrivateRecord;
  UPDATE T_ContactEvent SET
    C_ContactID = NEW.C_ContactID, C_EventID = NEW.C_EventID, C_AnniversaryType = NEW.C_AnniversaryType
  WHERE C_ContactID = OLD.C_ContactID AND C_EventID = OLD.C_EventID AND C_AnniversaryType = OLD.C_AnniversaryType;
END^

CREATE TRIGGER BDO_V_ContactEvent FOR V_ContactEvent ACTIVE BEFORE DELETE POSITION 0 AS
BEGIN
  DELETE FROM T_ContactEvent WHERE C_ContactID = OLD.C_ContactID AND C_EventID = OLD.C_EventID AND C_AnniversaryType = OLD.C_AnniversaryType;
END^

CREATE TRIGGER BIO_V_EventItem FOR V_EventItem ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (EXISTS (SELECT 1 FROM V_HiddenRecord h
               WHERE h.C_InfoTypeID = 2 AND h.C_InfoID = NEW.C_EventID)) THEN
    EXCEPTION E_PrivateRecord;
  INSERT INTO T_EventItem (
    C_ID, C_CreationTime, C_LastModificationTime, C_GUID,
    C_SyncFlag, C_EventID, C_ScheduledTime, C_LabelID,
    C_Subject, C_Location, C_StartTime, C_EndTime,
    C_AllDayFlag, C_Priority, C_RemindType, C_RemindBeforeMinutes,
    C_RemindSpecialTime, C_RemindSound, C_RemindActions, C_CommentPlainText,
    C_Comment, C_MobileComment, C_UseOwnLabel, C_UseOwnSubject,
    C_UseOwnLocation, C_UseOwnTimeSetting, C_UseOwnPriority, C_UseOwnRemindSetting,
    C_UseOwnRemindSound, C_UseOwnRemindActions, C_UseOwnComment, C_UseOwnMobileComment)
  VALUES (
    NEW.C_ID, NEW.C_CreationTime, NEW.C_LastModificationTime, NEW.C_GUID,
    COALESCE(NEW.C_SyncFlag, 0), NEW.C_EventID, NEW.C_ScheduledTime, COALESCE(NEW.C_LabelID, 1),
    NEW.C_Subject, NEW.C_Location, NEW.C_StartTime, NEW.C_EndTime,
    NEW.C_AllDayFlag, NEW.C_Priority, NEW.C_RemindType, NEW.C_RemindBeforeMinutes,
    NEW.C_RemindSpecialTime, NEW.C_RemindSound, NEW.C_RemindActions, NEW.C_CommentPlainText,
    NEW.C_Comment, NEW.C_MobileComment, NEW.C_UseOwnLabel, NEW.C_UseOwnSubject,
    NEW.C_UseOwnLocation, NEW.C_UseOwnTimeSetting, NEW.C_UseOwnPriority, NEW.C_UseOwnRemindSetting,
    NEW.C_UseOwnRemindSound, NEW.C_UseOwnRemindActions, NEW.C_UseOwnComment, NEW.C_UseOwnMobileComment);
END^

CREATE TRIGGER BUO_V_EventItem FOR V_EventItem ACTIVE BEFORE UPDATE POSITION 0 AS
BEGIN
  IF (EXISTS (SELECT 1 FROM V_HiddenRecord h
               WHERE h.C_InfoTypeID = 2 AND h.C_InfoID = NEW.C_EventID)) THEN
    EXCEPTION E_PrivateRecord;
  UPDATE T_EventItem SET
    C_ID = NEW.C_ID, C_CreationTime = NEW.C_CreationTime, C_LastModificationTime = NEW.C_LastModificationTime,
    C_GUID = NEW.C_GUID, C_SyncFlag = NEW.C_SyncFlag, C_EventID = NEW.C_EventID,
    C_ScheduledTime = NEW.C_ScheduledTime, C_LabelID = NEW.C_LabelID, C_Subject = NEW.C_Subject,
    C_Location = NEW.C_Location, C_StartTime = NEW.C_StartTime, C_EndTime = NEW.C_EndTime,
    C_AllDayFlag = NEW.C_AllDayFlag, C_Priority = NEW.C_Priority, C_RemindType = NEW.C_RemindType,
    C_RemindBeforeMinutes = NEW.C_RemindBeforeMinutes, C_RemindSpecialTime = NEW.C_RemindSpecialTime, C_RemindSound = NEW.C_RemindSound,
    C_RemindActions = NEW.C_RemindActions, C_CommentPlainText = NEW.C_CommentPlainText, C_Comment = NEW.C_Comment,
    C_MobileComment = NEW.C_MobileComment, C_UseOwnLabel = NEW.C_UseOwnLabel, C_UseOwnSubject = NEW.C_UseOwnSubject,
    C_UseOwnLocation = NEW.C_UseOwnLocation, C_UseOwnTimeSetting = NEW.C_UseOwnTimeSetting, C_UseOwnPriority = NEW.C_UseOwnPriority,
    C_UseOwnRemindSetting = NEW.C_UseOwnRemindSetting, C_UseOwnRemindSound = NEW.C_UseOwnRemindSound, C_UseOwnRemindActions = NEW.C_UseOwnRemindActions,
    C_UseOwnComment = NEW.C_UseOwnComment, C_UseOwnMobileComment = NEW.C_UseOwnMobileComment
  WHERE C_ID = OLD.C_ID;
END^

CREATE TRIGGER BDO_V_EventItem FOR V_EventItem ACTIVE BEFORE DELETE POSITION 0 AS
BEGIN
  DELETE FROM T_EventItem WHERE C_ID = OLD.C_ID;
END^

CREATE TRIGGER BIO_V_Reminder_All FOR V_Reminder_All ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF ((EXISTS (SELECT 1 FROM V_HiddenRecord h
               WHERE h.C_InfoTypeID = NEW.C_InfoTypeID AND h.C_InfoID = NEW.C_InfoID))
      AND NOT EXISTS (SELECT 1 FROM T_User u WHERE u.C_ID = NEW.C_UserID AND UPPER(u.C_Name) = CURRENT_USER)) THEN
    EXCEPTION E_PrivateRecord;
  INSERT INTO T_Reminder (
    C_ID, C_CreationTime, C_LastModificationTime, C_GUID,
    C_SyncFlag, C_UserID, C_InfoTypeID, C_InfoID,
    C_Subject, C_Location, C_AllDayFlag, C_ScheduledTime,
    C_DueTime, C_RemindTime, C_RemindSound, C_RemindActions)
  VALUES (
    NEW.C_ID, NEW.C_CreationTime, NEW.C_LastModificationTime, NEW.C_GUID,
    COALESCE(NEW.C_SyncFlag, 0), NEW.C_UserID, NEW.C_InfoTypeID, NEW.C_InfoID,
    NEW.C_Subject, NEW.C_Location, NEW.C_AllDayFlag, NEW.C_ScheduledTime,
    NEW.C_DueTime, NEW.C_RemindTime, NEW.C_RemindSound, NEW.C_RemindActions);
END^

CREATE TRIGGER BUO_V_Reminder_All FOR V_Reminder_All ACTIVE BEFORE UPDATE POSITION 0 AS
BEGIN
  IF ((EXISTS (SELECT 1 FROM V_HiddenRecord h
               WHERE h.C_InfoTypeID = NEW.C_InfoTypeID AND h.C_InfoID = NEW.C_InfoID))
      AND NOT EXISTS (SELECT 1 FROM T_User u WHERE u.C_ID = NEW.C_UserID AND UPPER(u.C_Name) = CURRENT_USER)) THEN
    EXCEPTION E_PrivateRecord;
  UPDATE T_Reminder SET
    C_ID = NEW.C_ID, C_CreationTime = NEW.C_CreationTime, C_LastModificationTime = NEW.C_LastModificationTime,
    C_GUID = NEW.C_GUID, C_SyncFlag = NEW.C_SyncFlag, C_UserID = NEW.C_UserID,
    C_InfoTypeID = NEW.C_InfoTypeID, C_InfoID = NEW.C_InfoID, C_Subject = NEW.C_Subject,
    C_Location = NEW.C_Location, C_AllDayFlag = NEW.C_AllDayFlag, C_ScheduledTime = NEW.C_ScheduledTime,
    C_DueTime = NEW.C_DueTime, C_RemindTime = NEW.C_RemindTime, C_RemindSound = NEW.C_RemindSound,
    C_RemindActions = NEW.C_RemindActions
  WHERE C_ID = OLD.C_ID;
END^

CREATE TRIGGER BDO_V_Reminder_All FOR V_Reminder_All ACTIVE BEFORE DELETE POSITION 0 AS
BEGIN
  DELETE FROM T_Reminder WHERE C_ID = OLD.C_ID;
END^

-- Triggers of the tables

CREATE TRIGGER ADO_Folder FOR T_Folder ACTIVE AFTER DELETE POSITION 0 AS
BEGIN
  INSERT INTO T_DeleteLog (C_InfoTypeID, C_InfoGUID, C_DeletedTime)
  VALUES (-1, OLD.C_GUID, CURRENT_TIMESTAMP);
END^

CREATE TRIGGER BDO_Contact FOR T_Contact ACTIVE BEFORE DELETE POSITION 0 AS
BEGIN
  INSERT INTO T_DeleteLog (C_InfoTypeID, C_InfoGUID, C_DeletedTime)
  VALUES (1, OLD.C_GUID, CURRENT_TIMESTAMP);
  DELETE FROM T_InfoFolder WHERE C_InfoTypeID = 1 AND C_InfoID = OLD.C_ID;
  DELETE FROM T_Attachment WHERE C_InfoTypeID = 1 AND C_InfoID = OLD.C_ID;
  DELETE FROM T_InfoContact WHERE C_InfoTypeID = 1 AND C_InfoID = OLD.C_ID;
  DELETE FROM T_ContactPhoto WHERE C_ContactID = OLD.C_ID;
END^

CREATE TRIGGER BUO_EventLabel FOR T_EventLabel ACTIVE BEFORE UPDATE POSITION 0 AS
BEGIN
  IF (OLD.C_DeletedFlag = 0 AND NEW.C_DeletedFlag = 1) THEN
  BEGIN
    UPDATE T_Event SET C_LabelID = 1 WHERE C_LabelID = OLD.C_ID;
    UPDATE T_EventItem SET C_LabelID = 1 WHERE C_LabelID = OLD.C_ID;
  END
END^

CREATE TRIGGER BDO_Event FOR T_Event ACTIVE BEFORE DELETE POSITION 0 AS
BEGIN
  INSERT INTO T_DeleteLog (C_InfoTypeID, C_InfoGUID, C_DeletedTime)
  VALUES (2, OLD.C_GUID, CURRENT_TIMESTAMP);
  DELETE FROM T_InfoFolder WHERE C_InfoTypeID = 2 AND C_InfoID = OLD.C_ID;
  DELETE FROM T_Attachment WHERE C_InfoTypeID = 2 AND C_InfoID = OLD.C_ID;
  DELETE FROM T_InfoContact WHERE C_InfoTypeID = 2 AND C_InfoID = OLD.C_ID;
  DELETE FROM T_Reminder WHERE C_InfoTypeID = 2 AND C_InfoID = OLD.C_ID;
END^

CREATE TRIGGER BUO_Event FOR T_Event ACTIVE BEFORE UPDATE POSITION 0 AS
DECLARE VARIABLE LinkCount INT;
DECLARE VARIABLE ContactID INT;
DECLARE VARIABLE AnniversaryType SMALLINT;
BEGIN
  IF (OLD.C_DeletedFlag = 0 AND NEW.C_DeletedFlag = 1) THEN
  BEGIN
    SELECT COUNT(*), MIN(C_ContactID), MIN(C_AnniversaryType) FROM T_ContactEvent
    WHERE C_EventID = OLD.C_ID
    INTO :LinkCount, :ContactID, :AnniversaryType;
    IF (LinkCount = 1) THEN
    BEGIN
      IF (AnniversaryType = 1) THEN
        UPDATE T_Contact SET C_RemindBirthday = 0 WHERE C_ID = :ContactID;
      ELSE IF (AnniversaryType = 2) THEN
        UPDATE T_Contact SET C_RemindAnniversary = 0 WHERE C_ID = :ContactID;
    END
  END
END^

CREATE TRIGGER ADO_EventItem FOR T_EventItem ACTIVE AFTER DELETE POSITION 0 AS
BEGIN
  INSERT INTO T_DeleteLog (C_InfoTypeID, C_InfoGUID, C_DeletedTime)
  VALUES (-2, OLD.C_GUID, CURRENT_TIMESTAMP);
END^

CREATE TRIGGER BUO_TaskLabel FOR T_TaskLabel ACTIVE BEFORE UPDATE POSITION 0 AS
BEGIN
  IF (OLD.C_DeletedFlag = 0 AND NEW.C_DeletedFlag = 1) THEN
    UPDATE T_Task SET C_LabelID = 1 WHERE C_LabelID = OLD.C_ID;
END^

CREATE TRIGGER BDO_Task FOR T_Task ACTIVE BEFORE DELETE POSITION 0 AS
BEGIN
  INSERT INTO T_DeleteLog (C_InfoTypeID, C_InfoGUID, C_DeletedTime)
  VALUES (3, OLD.C_GUID, CURRENT_TIMESTAMP);
  DELETE FROM T_InfoFolder WHERE C_InfoTypeID = 3 AND C_InfoID = OLD.C_ID;
  DELETE FROM T_Attachment WHERE C_InfoTypeID = 3 AND C_InfoID = OLD.C_ID;
  DELETE FROM T_InfoContact WHERE C_InfoTypeID = 3 AND C_InfoID = OLD.C_ID;
  DELETE FROM T_Reminder WHERE C_InfoTypeID = 3 AND C_InfoID = OLD.C_ID;
END^

CREATE TRIGGER ADO_Reminder FOR T_Reminder ACTIVE AFTER DELETE POSITION 0 AS
DECLARE VARIABLE UserName VARCHAR(256) CHARACTER SET UTF8;
BEGIN
  INSERT INTO T_DeleteLog (C_InfoTypeID, C_InfoGUID, C_DeletedTime)
  VALUES (-3, OLD.C_GUID, CURRENT_TIMESTAMP);
  SELECT u.C_Name FROM T_User u
  WHERE u.C_ID = OLD.C_UserID AND UPPER(u.C_Name) <> CURRENT_USER
  INTO :UserName;
  IF (UserName IS NOT NULL) THEN
    POST_EVENT 'Reminder-' || UPPER(UserName);
END^

CREATE TRIGGER AIO_Reminder FOR T_Reminder ACTIVE AFTER INSERT POSITION 0 AS
DECLARE VARIABLE UserName VARCHAR(256) CHARACTER SET UTF8;
BEGIN
  SELECT u.C_Name FROM T_User u
  WHERE u.C_ID = NEW.C_UserID AND UPPER(u.C_Name) <> CURRENT_USER
  INTO :UserName;
  IF (UserName IS NOT NULL) THEN
    POST_EVENT 'Reminder-' || UPPER(UserName);
END^

CREATE TRIGGER AUO_Reminder FOR T_Reminder ACTIVE AFTER UPDATE POSITION 0 AS
DECLARE VARIABLE UserName VARCHAR(256) CHARACTER SET UTF8;
BEGIN
  SELECT u.C_Name FROM T_User u
  WHERE u.C_ID = NEW.C_UserID AND UPPER(u.C_Name) <> CURRENT_USER
  INTO :UserName;
  IF (UserName IS NOT NULL) THEN
    POST_EVENT 'Reminder-' || UPPER(UserName);
END^

CREATE TRIGGER BDO_Diary FOR T_Diary ACTIVE BEFORE DELETE POSITION 0 AS
BEGIN
  INSERT INTO T_DeleteLog (C_InfoTypeID, C_InfoGUID, C_DeletedTime)
  VALUES (4, OLD.C_GUID, CURRENT_TIMESTAMP);
  DELETE FROM T_InfoFolder WHERE C_InfoTypeID = 4 AND C_InfoID = OLD.C_ID;
  DELETE FROM T_Attachment WHERE C_InfoTypeID = 4 AND C_InfoID = OLD.C_ID;
  DELETE FROM T_InfoContact WHERE C_InfoTypeID = 4 AND C_InfoID = OLD.C_ID;
END^

CREATE TRIGGER BDO_Note FOR T_Note ACTIVE BEFORE DELETE POSITION 0 AS
BEGIN
  INSERT INTO T_DeleteLog (C_InfoTypeID, C_InfoGUID, C_DeletedTime)
  VALUES (5, OLD.C_GUID, CURRENT_TIMESTAMP);
  DELETE FROM T_InfoFolder WHERE C_InfoTypeID = 5 AND C_InfoID = OLD.C_ID;
  DELETE FROM T_Attachment WHERE C_InfoTypeID = 5 AND C_InfoID = OLD.C_ID;
  DELETE FROM T_InfoContact WHERE C_InfoTypeID = 5 AND C_InfoID = OLD.C_ID;
END^

CREATE TRIGGER BDO_StickyNote FOR T_StickyNote ACTIVE BEFORE DELETE POSITION 0 AS
BEGIN
  INSERT INTO T_DeleteLog (C_InfoTypeID, C_InfoGUID, C_DeletedTime)
  VALUES (6, OLD.C_GUID, CURRENT_TIMESTAMP);
  DELETE FROM T_InfoFolder WHERE C_InfoTypeID = 6 AND C_InfoID = OLD.C_ID;
  DELETE FROM T_Attachment WHERE C_InfoTypeID = 6 AND C_InfoID = OLD.C_ID;
  DELETE FROM T_InfoContact WHERE C_InfoTypeID = 6 AND C_InfoID = OLD.C_ID;
END^

CREATE TRIGGER BUO_StickyNote FOR T_StickyNote ACTIVE BEFORE UPDATE POSITION 0 AS
DECLARE VARIABLE UserID INT;
BEGIN
  SELECT FIRST 1 u.C_ID FROM T_User u WHERE UPPER(u.C_Name) = CURRENT_USER ORDER BY u.C_ID
  INTO :UserID;
  IF (UserID IS NOT NULL) THEN
  BEGIN
    IF (NOT EXISTS (SELECT 1 FROM V_UserStickyNote s WHERE s.C_StickyNoteID = NEW.C_ID)) THEN
      INSERT INTO T_UserStickyNote (C_StickyNoteID, C_UserID, C_ShowOnDesktop, C_Settings, C_FormBounds)
      VALUES (NEW.C_ID, :UserID, NEW.C_ShowOnDesktop, NEW.C_Settings, NEW.C_FormBounds);
    ELSE
      UPDATE T_UserStickyNote SET C_ShowOnDesktop = NEW.C_ShowOnDesktop,
        C_Settings = NEW.C_Settings, C_FormBounds = NEW.C_FormBounds
      WHERE C_StickyNoteID = NEW.C_ID AND C_UserID = :UserID;
  END
  NEW.C_ShowOnDesktop = OLD.C_ShowOnDesktop;
  NEW.C_Settings = OLD.C_Settings;
  NEW.C_FormBounds = OLD.C_FormBounds;
END^

CREATE TRIGGER ADO_StickyNote FOR T_StickyNote ACTIVE AFTER DELETE POSITION 0 AS
DECLARE VARIABLE UserID INT;
DECLARE VARIABLE UserName VARCHAR(256) CHARACTER SET UTF8;
BEGIN
  FOR SELECT u.C_ID, u.C_Name FROM T_User u
      WHERE u.C_Active = 1 AND UPPER(u.C_Name) <> CURRENT_USER
      INTO :UserID, :UserName
  DO
    IF (OLD.C_Private = 0 OR OLD.C_Modifier = UserID) THEN
      POST_EVENT 'StickyNote-' || UPPER(UserName);
END^

CREATE TRIGGER AIO_StickyNote FOR T_StickyNote ACTIVE AFTER INSERT POSITION 0 AS
DECLARE VARIABLE UserID INT;
DECLARE VARIABLE UserName VARCHAR(256);
BEGIN
  FOR SELECT u.C_ID, u.C_Name FROM T_User u
      WHERE u.C_Active = 1 AND UPPER(u.C_Name) <> CURRENT_USER
      INTO :UserID, :UserName
  DO
    IF (NEW.C_Private = 0 OR NEW.C_Modifier = UserID) THEN
      POST_EVENT 'StickyNote-' || UPPER(UserName);
END^

CREATE TRIGGER AUO_StickyNote FOR T_StickyNote ACTIVE AFTER UPDATE POSITION 0 AS
DECLARE VARIABLE UserID INT;
DECLARE VARIABLE UserName VARCHAR(256) CHARACTER SET UTF8;
BEGIN
  FOR SELECT u.C_ID, u.C_Name FROM T_User u
      WHERE u.C_Active = 1 AND UPPER(u.C_Name) <> CURRENT_USER
      INTO :UserID, :UserName
  DO
    IF (OLD.C_Private = 0 OR OLD.C_Modifier = UserID
        OR NEW.C_Private = 0 OR NEW.C_Modifier = UserID) THEN
      POST_EVENT 'StickyNote-' || UPPER(UserName);
END^

CREATE TRIGGER BDO_Password FOR T_Password ACTIVE BEFORE DELETE POSITION 0 AS
BEGIN
  INSERT INTO T_DeleteLog (C_InfoTypeID, C_InfoGUID, C_DeletedTime)
  VALUES (7, OLD.C_GUID, CURRENT_TIMESTAMP);
  DELETE FROM T_InfoFolder WHERE C_InfoTypeID = 7 AND C_InfoID = OLD.C_ID;
  DELETE FROM T_Attachment WHERE C_InfoTypeID = 7 AND C_InfoID = OLD.C_ID;
  DELETE FROM T_InfoContact WHERE C_InfoTypeID = 7 AND C_InfoID = OLD.C_ID;
END^

CREATE TRIGGER BDO_SoftRegCode FOR T_SoftRegCode ACTIVE BEFORE DELETE POSITION 0 AS
BEGIN
  INSERT INTO T_DeleteLog (C_InfoTypeID, C_InfoGUID, C_DeletedTime)
  VALUES (8, OLD.C_GUID, CURRENT_TIMESTAMP);
  DELETE FROM T_InfoFolder WHERE C_InfoTypeID = 8 AND C_InfoID = OLD.C_ID;
  DELETE FROM T_Attachment WHERE C_InfoTypeID = 8 AND C_InfoID = OLD.C_ID;
  DELETE FROM T_InfoContact WHERE C_InfoTypeID = 8 AND C_InfoID = OLD.C_ID;
END^

CREATE TRIGGER BDO_EmailAccount FOR T_EmailAccount ACTIVE BEFORE DELETE POSITION 0 AS
BEGIN
  INSERT INTO T_DeleteLog (C_InfoTypeID, C_InfoGUID, C_DeletedTime)
  VALUES (9, OLD.C_GUID, CURRENT_TIMESTAMP);
  DELETE FROM T_InfoFolder WHERE C_InfoTypeID = 9 AND C_InfoID = OLD.C_ID;
  DELETE FROM T_Attachment WHERE C_InfoTypeID = 9 AND C_InfoID = OLD.C_ID;
  DELETE FROM T_InfoContact WHERE C_InfoTypeID = 9 AND C_InfoID = OLD.C_ID;
END^

CREATE TRIGGER BDO_FTPAccount FOR T_FTPAccount ACTIVE BEFORE DELETE POSITION 0 AS
BEGIN
  INSERT INTO T_DeleteLog (C_InfoTypeID, C_InfoGUID, C_DeletedTime)
  VALUES (10, OLD.C_GUID, CURRENT_TIMESTAMP);
  DELETE FROM T_InfoFolder WHERE C_InfoTypeID = 10 AND C_InfoID = OLD.C_ID;
  DELETE FROM T_Attachment WHERE C_InfoTypeID = 10 AND C_InfoID = OLD.C_ID;
  DELETE FROM T_InfoContact WHERE C_InfoTypeID = 10 AND C_InfoID = OLD.C_ID;
END^

CREATE TRIGGER BDO_FavoriteURL FOR T_FavoriteURL ACTIVE BEFORE DELETE POSITION 0 AS
BEGIN
  INSERT INTO T_DeleteLog (C_InfoTypeID, C_InfoGUID, C_DeletedTime)
  VALUES (11, OLD.C_GUID, CURRENT_TIMESTAMP);
  DELETE FROM T_InfoFolder WHERE C_InfoTypeID = 11 AND C_InfoID = OLD.C_ID;
  DELETE FROM T_Attachment WHERE C_InfoTypeID = 11 AND C_InfoID = OLD.C_ID;
  DELETE FROM T_InfoContact WHERE C_InfoTypeID = 11 AND C_InfoID = OLD.C_ID;
END^

-- Stored procedures

-- The sticky notes the current user may see, with the user's own desktop
-- state (shown on the desktop, settings, window bounds) where there is one.
CREATE PROCEDURE P_StickyNote
RETURNS (
  C_ID TYPE OF COLUMN T_StickyNote.C_ID,
  C_Creator TYPE OF COLUMN T_StickyNote.C_Creator,
  C_Modifier TYPE OF COLUMN T_StickyNote.C_Modifier,
  C_Private TYPE OF COLUMN T_StickyNote.C_Private,
  C_CreationTime TYPE OF COLUMN T_StickyNote.C_CreationTime,
  C_LastModificationTime TYPE OF COLUMN T_StickyNote.C_LastModificationTime,
  C_GUID TYPE OF COLUMN T_StickyNote.C_GUID,
  C_SyncFlag TYPE OF COLUMN T_StickyNote.C_SyncFlag,
  C_DeletedFlag TYPE OF COLUMN T_StickyNote.C_DeletedFlag,
  C_AttachmentFlag TYPE OF COLUMN T_StickyNote.C_AttachmentFlag,
  C_Priority TYPE OF COLUMN T_StickyNote.C_Priority,
  C_ShowOnDesktop TYPE OF COLUMN T_StickyNote.C_ShowOnDesktop,
  C_Folders TYPE OF COLUMN T_StickyNote.C_Folders,
  C_Categories TYPE OF COLUMN T_StickyNote.C_Categories,
  C_Contacts TYPE OF COLUMN T_StickyNote.C_Contacts,
  C_Attachments TYPE OF COLUMN T_StickyNote.C_Attachments,
  C_Content TYPE OF COLUMN T_StickyNote.C_Content,
  C_Settings TYPE OF COLUMN T_StickyNote.C_Settings,
  C_FormBounds TYPE OF COLUMN T_StickyNote.C_FormBounds)
AS
BEGIN
  FOR SELECT
      n.C_ID,
      n.C_Creator,
      n.C_Modifier,
      n.C_Private,
      n.C_CreationTime,
      n.C_LastModificationTime,
      n.C_GUID,
      n.C_SyncFlag,
      n.C_DeletedFlag,
      n.C_AttachmentFlag,
      n.C_Priority,
      CASE WHEN s.C_ShowOnDesktop IS NULL THEN n.C_ShowOnDesktop ELSE s.C_ShowOnDesktop END,
      n.C_Folders,
      n.C_Categories,
      n.C_Contacts,
      n.C_Attachments,
      n.C_Content,
      CASE WHEN s.C_ShowOnDesktop IS NULL THEN n.C_Settings ELSE s.C_Settings END,
      CASE WHEN s.C_ShowOnDesktop IS NULL THEN n.C_FormBounds ELSE s.C_FormBounds END
    FROM V_StickyNote n
    LEFT JOIN V_UserStickyNote s ON s.C_StickyNoteID = n.C_ID
    INTO
      :C_ID, :C_Creator, :C_Modifier, :C_Private, :C_CreationTime,
      :C_LastModificationTime, :C_GUID, :C_SyncFlag, :C_DeletedFlag, :C_AttachmentFlag,
      :C_Priority, :C_ShowOnDesktop, :C_Folders, :C_Categories, :C_Contacts,
      :C_Attachments, :C_Content, :C_Settings, :C_FormBounds
  DO
    SUSPEND;
END^

-- Posts EventName; or, with AppendUserNameToEventName = 1, EventName + "-" +
-- the name of every active user (the current user only when
-- PostEventToCurrentUser = 1).
CREATE PROCEDURE P_PostEvent (
  EventName VARCHAR(256) CHARACTER SET UTF8,
  AppendUserNameToEventName D_BOOLEAN DEFAULT 0,
  PostEventToCurrentUser D_BOOLEAN DEFAULT 0)
AS
DECLARE VARIABLE UserName VARCHAR(256) CHARACTER SET UTF8;
BEGIN
  IF (COALESCE(AppendUserNameToEventName, 0) = 0) THEN
  BEGIN
    POST_EVENT EventName;
    EXIT;
  END
  FOR SELECT u.C_Name FROM T_User u WHERE u.C_Active = 1 INTO :UserName
  DO
    IF (PostEventToCurrentUser = 1 OR UPPER(UserName) <> CURRENT_USER) THEN
      POST_EVENT EventName || '-' || UPPER(UserName);
END^

SET TERM ; ^

-- Rights of the triggers and procedures on the objects they use (users may
-- have no right on them).

GRANT SELECT ON T_User TO TRIGGER BIO_V_FileOptions;
GRANT USAGE ON EXCEPTION E_OtherUsersRow TO TRIGGER BIO_V_FileOptions;
GRANT SELECT, INSERT ON T_FileOptions TO TRIGGER BIO_V_FileOptions;
GRANT SELECT ON T_User TO TRIGGER BUO_V_FileOptions;
GRANT USAGE ON EXCEPTION E_OtherUsersRow TO TRIGGER BUO_V_FileOptions;
GRANT SELECT, UPDATE ON T_FileOptions TO TRIGGER BUO_V_FileOptions;
GRANT SELECT ON T_User TO TRIGGER BIO_V_ViewSetting;
GRANT USAGE ON EXCEPTION E_OtherUsersRow TO TRIGGER BIO_V_ViewSetting;
GRANT SELECT, INSERT ON T_ViewSetting TO TRIGGER BIO_V_ViewSetting;
GRANT SELECT ON T_User TO TRIGGER BUO_V_ViewSetting;
GRANT USAGE ON EXCEPTION E_OtherUsersRow TO TRIGGER BUO_V_ViewSetting;
GRANT SELECT, UPDATE ON T_ViewSetting TO TRIGGER BUO_V_ViewSetting;
GRANT SELECT ON T_User TO TRIGGER BIO_V_Reminder;
GRANT USAGE ON EXCEPTION E_OtherUsersRow TO TRIGGER BIO_V_Reminder;
GRANT SELECT, INSERT ON T_Reminder TO TRIGGER BIO_V_Reminder;
GRANT SELECT ON T_User TO TRIGGER BUO_V_Reminder;
GRANT USAGE ON EXCEPTION E_OtherUsersRow TO TRIGGER BUO_V_Reminder;
GRANT SELECT, UPDATE ON T_Reminder TO TRIGGER BUO_V_Reminder;
GRANT SELECT ON T_User TO TRIGGER BIO_V_UserStickyNote;
GRANT USAGE ON EXCEPTION E_OtherUsersRow TO TRIGGER BIO_V_UserStickyNote;
GRANT SELECT, INSERT ON T_UserStickyNote TO TRIGGER BIO_V_UserStickyNote;
GRANT SELECT ON T_User TO TRIGGER BUO_V_UserStickyNote;
GRANT USAGE ON EXCEPTION E_OtherUsersRow TO TRIGGER BUO_V_UserStickyNote;
GRANT SELECT, UPDATE ON T_UserStickyNote TO TRIGGER BUO_V_UserStickyNote;
GRANT SELECT ON V_HiddenRecord TO TRIGGER BIO_V_InfoFolder;
GRANT SELECT ON V_HiddenRecord TO TRIGGER BUO_V_InfoFolder;
GRANT USAGE ON EXCEPTION E_PrivateRecord TO TRIGGER BIO_V_InfoFolder;
GRANT USAGE ON EXCEPTION E_PrivateRecord TO TRIGGER BUO_V_InfoFolder;
GRANT SELECT, INSERT ON T_InfoFolder TO TRIGGER BIO_V_InfoFolder;
GRANT SELECT, UPDATE ON T_InfoFolder TO TRIGGER BUO_V_InfoFolder;
GRANT SELECT, DELETE ON T_InfoFolder TO TRIGGER BDO_V_InfoFolder;
GRANT SELECT ON V_HiddenRecord TO TRIGGER BIO_V_Attachment;
GRANT SELECT ON V_HiddenRecord TO TRIGGER BUO_V_Attachment;
GRANT USAGE ON EXCEPTION E_PrivateRecord TO TRIGGER BIO_V_Attachment;
GRANT USAGE ON EXCEPTION E_PrivateRecord TO TRIGGER BUO_V_Attachment;
GRANT SELECT, INSERT ON T_Attachment TO TRIGGER BIO_V_Attachment;
GRANT SELECT, UPDATE ON T_Attachment TO TRIGGER BUO_V_Attachment;
GRANT SELECT, DELETE ON T_Attachment TO TRIGGER BDO_V_Attachment;
GRANT SELECT ON V_HiddenRecord TO TRIGGER BIO_V_ContactPhoto;
GRANT SELECT ON V_HiddenRecord TO TRIGGER BUO_V_ContactPhoto;
GRANT USAGE ON EXCEPTION E_PrivateRecord TO TRIGGER BIO_V_ContactPhoto;
GRANT USAGE ON EXCEPTION E_PrivateRecord TO TRIGGER BUO_V_ContactPhoto;
GRANT SELECT, INSERT ON T_ContactPhoto TO TRIGGER BIO_V_ContactPhoto;
GRANT SELECT, UPDATE ON T_ContactPhoto TO TRIGGER BUO_V_ContactPhoto;
GRANT SELECT, DELETE ON T_ContactPhoto TO TRIGGER BDO_V_ContactPhoto;
GRANT SELECT ON V_HiddenRecord TO TRIGGER BIO_V_InfoContact;
GRANT SELECT ON V_HiddenRecord TO TRIGGER BUO_V_InfoContact;
GRANT USAGE ON EXCEPTION E_PrivateRecord TO TRIGGER BIO_V_InfoContact;
GRANT USAGE ON EXCEPTION E_PrivateRecord TO TRIGGER BUO_V_InfoContact;
GRANT SELECT, INSERT ON T_InfoContact TO TRIGGER BIO_V_InfoContact;
GRANT SELECT, UPDATE ON T_InfoContact TO TRIGGER BUO_V_InfoContact;
GRANT SELECT, DELETE ON T_InfoContact TO TRIGGER BDO_V_InfoContact;
GRANT SELECT ON V_HiddenRecord TO TRIGGER BIO_V_ContactEvent;
GRANT SELECT ON V_HiddenRecord TO TRIGGER BUO_V_ContactEvent;
GRANT USAGE ON EXCEPTION E_PrivateRecord TO TRIGGER BIO_V_ContactEvent;
GRANT USAGE ON EXCEPTION E_PrivateRecord TO TRIGGER BUO_V_ContactEvent;
GRANT SELECT, INSERT ON T_ContactEvent TO TRIGGER BIO_V_ContactEvent;
GRANT SELECT, UPDATE ON T_ContactEvent TO TRIGGER BUO_V_ContactEvent;
GRANT SELECT, DELETE ON T_ContactEvent TO TRIGGER BDO_V_ContactEvent;
GRANT SELECT ON V_HiddenRecord TO TRIGGER BIO_V_EventItem;
GRANT SELECT ON V_HiddenRecord TO TRIGGER BUO_V_EventItem;
GRANT USAGE ON EXCEPTION E_PrivateRecord TO TRIGGER BIO_V_EventItem;
GRANT USAGE ON EXCEPTION E_PrivateRecord TO TRIGGER BUO_V_EventItem;
GRANT SELECT, INSERT ON T_EventItem TO TRIGGER BIO_V_EventItem;
GRANT SELECT, UPDATE ON T_EventItem TO TRIGGER BUO_V_EventItem;
GRANT SELECT, DELETE ON T_EventItem TO TRIGGER BDO_V_EventItem;
GRANT SELECT ON V_HiddenRecord TO TRIGGER BIO_V_Reminder_All;
GRANT SELECT ON V_HiddenRecord TO TRIGGER BUO_V_Reminder_All;
GRANT USAGE ON EXCEPTION E_PrivateRecord TO TRIGGER BIO_V_Reminder_All;
GRANT USAGE ON EXCEPTION E_PrivateRecord TO TRIGGER BUO_V_Reminder_All;
GRANT SELECT, INSERT ON T_Reminder TO TRIGGER BIO_V_Reminder_All;
GRANT SELECT, UPDATE ON T_Reminder TO TRIGGER BUO_V_Reminder_All;
GRANT SELECT, DELETE ON T_Reminder TO TRIGGER BDO_V_Reminder_All;
GRANT SELECT ON T_User TO TRIGGER BIO_V_Reminder_All;
GRANT SELECT ON T_User TO TRIGGER BUO_V_Reminder_All;
GRANT SELECT, INSERT ON T_DeleteLog TO TRIGGER ADO_Folder;
GRANT SELECT, INSERT ON T_DeleteLog TO TRIGGER BDO_Contact;
GRANT SELECT, DELETE ON T_InfoFolder TO TRIGGER BDO_Contact;
GRANT SELECT, DELETE ON T_Attachment TO TRIGGER BDO_Contact;
GRANT SELECT, DELETE ON T_InfoContact TO TRIGGER BDO_Contact;
GRANT SELECT, DELETE ON T_ContactPhoto TO TRIGGER BDO_Contact;
GRANT SELECT, UPDATE ON T_Event TO TRIGGER BUO_EventLabel;
GRANT SELECT, UPDATE ON T_EventItem TO TRIGGER BUO_EventLabel;
GRANT SELECT, INSERT ON T_DeleteLog TO TRIGGER BDO_Event;
GRANT SELECT, DELETE ON T_InfoFolder TO TRIGGER BDO_Event;
GRANT SELECT, DELETE ON T_Attachment TO TRIGGER BDO_Event;
GRANT SELECT, DELETE ON T_InfoContact TO TRIGGER BDO_Event;
GRANT SELECT, DELETE ON T_Reminder TO TRIGGER BDO_Event;
GRANT SELECT ON T_ContactEvent TO TRIGGER BUO_Event;
GRANT SELECT, UPDATE ON T_Contact TO TRIGGER BUO_Event;
GRANT SELECT, INSERT ON T_DeleteLog TO TRIGGER ADO_EventItem;
GRANT SELECT, UPDATE ON T_Task TO TRIGGER BUO_TaskLabel;
GRANT SELECT, INSERT ON T_DeleteLog TO TRIGGER BDO_Task;
GRANT SELECT, DELETE ON T_InfoFolder TO TRIGGER BDO_Task;
GRANT SELECT, DELETE ON T_Attachment TO TRIGGER BDO_Task;
GRANT SELECT, DELETE ON T_InfoContact TO TRIGGER BDO_Task;
GRANT SELECT, DELETE ON T_Reminder TO TRIGGER BDO_Task;
GRANT SELECT, INSERT ON T_DeleteLog TO TRIGGER ADO_Reminder;
GRANT SELECT ON T_User TO TRIGGER ADO_Reminder;
GRANT SELECT ON T_User TO TRIGGER AIO_Reminder;
GRANT SELECT ON T_User TO TRIGGER AUO_Reminder;
GRANT SELECT, INSERT ON T_DeleteLog TO TRIGGER BDO_Diary;
GRANT SELECT, DELETE ON T_InfoFolder TO TRIGGER BDO_Diary;
GRANT SELECT, DELETE ON T_Attachment TO TRIGGER BDO_Diary;
GRANT SELECT, DELETE ON T_InfoContact TO TRIGGER BDO_Diary;
GRANT SELECT, INSERT ON T_DeleteLog TO TRIGGER BDO_Note;
GRANT SELECT, DELETE ON T_InfoFolder TO TRIGGER BDO_Note;
GRANT SELECT, DELETE ON T_Attachment TO TRIGGER BDO_Note;
GRANT SELECT, DELETE ON T_InfoContact TO TRIGGER BDO_Note;
GRANT SELECT, INSERT ON T_DeleteLog TO TRIGGER BDO_StickyNote;
GRANT SELECT, DELETE ON T_InfoFolder TO TRIGGER BDO_StickyNote;
GRANT SELECT, DELETE ON T_Attachment TO TRIGGER BDO_StickyNote;
GRANT SELECT, DELETE ON T_InfoContact TO TRIGGER BDO_StickyNote;
GRANT SELECT ON T_User TO TRIGGER BUO_StickyNote;
GRANT SELECT ON V_UserStickyNote TO TRIGGER BUO_StickyNote;
GRANT SELECT, INSERT, UPDATE ON T_UserStickyNote TO TRIGGER BUO_StickyNote;
GRANT SELECT ON T_User TO TRIGGER ADO_StickyNote;
GRANT SELECT ON T_User TO TRIGGER AIO_StickyNote;
GRANT SELECT ON T_User TO TRIGGER AUO_StickyNote;
GRANT SELECT, INSERT ON T_DeleteLog TO TRIGGER BDO_Password;
GRANT SELECT, DELETE ON T_InfoFolder TO TRIGGER BDO_Password;
GRANT SELECT, DELETE ON T_Attachment TO TRIGGER BDO_Password;
GRANT SELECT, DELETE ON T_InfoContact TO TRIGGER BDO_Password;
GRANT SELECT, INSERT ON T_DeleteLog TO TRIGGER BDO_SoftRegCode;
GRANT SELECT, DELETE ON T_InfoFolder TO TRIGGER BDO_SoftRegCode;
GRANT SELECT, DELETE ON T_Attachment TO TRIGGER BDO_SoftRegCode;
GRANT SELECT, DELETE ON T_InfoContact TO TRIGGER BDO_SoftRegCode;
GRANT SELECT, INSERT ON T_DeleteLog TO TRIGGER BDO_EmailAccount;
GRANT SELECT, DELETE ON T_InfoFolder TO TRIGGER BDO_EmailAccount;
GRANT SELECT, DELETE ON T_Attachment TO TRIGGER BDO_EmailAccount;
GRANT SELECT, DELETE ON T_InfoContact TO TRIGGER BDO_EmailAccount;
GRANT SELECT, INSERT ON T_DeleteLog TO TRIGGER BDO_FTPAccount;
GRANT SELECT, DELETE ON T_InfoFolder TO TRIGGER BDO_FTPAccount;
GRANT SELECT, DELETE ON T_Attachment TO TRIGGER BDO_FTPAccount;
GRANT SELECT, DELETE ON T_InfoContact TO TRIGGER BDO_FTPAccount;
GRANT SELECT, INSERT ON T_DeleteLog TO TRIGGER BDO_FavoriteURL;
GRANT SELECT, DELETE ON T_InfoFolder TO TRIGGER BDO_FavoriteURL;
GRANT SELECT, DELETE ON T_Attachment TO TRIGGER BDO_FavoriteURL;
GRANT SELECT, DELETE ON T_InfoContact TO TRIGGER BDO_FavoriteURL;
GRANT SELECT ON V_StickyNote TO PROCEDURE P_StickyNote;
GRANT SELECT ON V_UserStickyNote TO PROCEDURE P_StickyNote;
GRANT SELECT ON T_User TO PROCEDURE P_PostEvent;
