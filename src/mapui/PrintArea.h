// The selection of a map fragment to print, which the main menu starts on both maps: the maps'
// handlers ask whether it runs and end it, with a fragment or without.
#pragma once

class QString;

class TPrintArea {
public:
    virtual ~TPrintArea() = default;

    // Set while a map fragment for printing is being selected; the release ends it.
    virtual bool printAreaMode() const = 0;
    // The release ended it with the fragment of `Which` ("map1" or "map2"), which is printed.
    virtual void printAreaSelected(const QString& Which) = 0;
    // Esc or a right click left the selection without a fragment.
    virtual void printAreaCancelled() = 0;
};
