// The scheme of the interface language files: control texts by section and key, and the
// entries of the message dictionary.
#pragma once

#include <cstdint>
#include <span>

enum class TextRole : std::uint8_t {
    Caption,       // the control's caption or text
    Hint,          // its tooltip
    WindowCaption, // the window's title
    Item,          // one line of its item list
    NotebookWord,  // one of the six words of the business notebook (control = its number 0..5)
    Placeholder,   // the grey text an empty edit box shows
};

struct ControlTextRow {
    const char* section;
    const char* key;
    const char* window;  // object name of the window; empty for the main window
    const char* control; // object name of the control (for a window caption, the window itself)
    TextRole role;
    int item;        // the line of an item list, else -1
    bool readerOnly; // the writer of language files leaves it out
};

struct MessageRow {
    const char* key; // the dictionary key
    const char* section;
    const char* iniKey;
    const char* suffix; // added after the text read
};

std::span<const ControlTextRow> controlTextRows();
std::span<const MessageRow> messageRows();
