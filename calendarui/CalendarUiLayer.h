#pragma once

// Registers the views of this layer with the frameworks that find them by
// record class (the contact's details frame, the diary's list page), the
// diary's navigator pane with the navigator factory and the reminder
// window's creator with the program's start-up. The program calls Register
// while it starts.
void RegisterCalendarUiLayer();
