#pragma once

class QComboBox;
class QString;

// Helpers over the program's edit controls.
class TcxUtils
{
public:
    TcxUtils() = delete;

    // Sets the text of a recently-used edit and appends it to the edit's
    // items when no item equals it (letter case ignored). An empty text is
    // set but not added. Nothing happens for nullptr.
    static void SetTextForMRUEdit(QComboBox *AEdit, const QString &AText);
};
