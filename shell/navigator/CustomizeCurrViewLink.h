#pragma once

class QPushButton;
class QWidget;

// The "Customize Current View..." link of the navigator panes: a flat blue
// button with a hand cursor, placed into APanel's layout.
QPushButton *NewCustomizeCurrViewLink(QWidget *APanel);
