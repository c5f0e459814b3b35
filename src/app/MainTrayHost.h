// What the tray and the first paint ask of the window: the tray setting and whether a module is open.
#pragma once

class TMainTrayHost {
public:
    virtual ~TMainTrayHost() = default;

    // The appearance setting that minimises the window into the tray.
    virtual bool trayWanted() const = 0;
    virtual bool moduleOpen() const = 0;
};
