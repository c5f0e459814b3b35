// What the main window's frame asks of the window: the kind of the open module and ending the
// advanced search's region capture.
#pragma once

class TMainFrameHost {
public:
    virtual ~TMainFrameHost() = default;

    // True for a city module, false for a region module or while none is open.
    virtual bool isCityModule() const = 0;
    // The region capture of the advanced search ends with the pick tool.
    virtual void selectPickTool() = 0;
};
