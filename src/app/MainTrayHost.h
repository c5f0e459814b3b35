// What the tray and the first paint ask of the window: the tray setting.
#pragma once

class TMainTrayHost {
public:
    virtual ~TMainTrayHost() = default;

    // The appearance setting that minimises the window into the tray.
    virtual bool trayWanted() const = 0;
};
