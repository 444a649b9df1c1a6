#pragma once

// Registers the views of this layer with the frameworks that find them by
// record class (the contact's details frame). The program calls Register
// while it starts.
void RegisterCalendarUiLayer();
