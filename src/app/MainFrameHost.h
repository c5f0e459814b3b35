// What the main window's frame asks of the window: ending the advanced search's region capture.
#pragma once

class TMainFrameHost {
public:
    virtual ~TMainFrameHost() = default;

    // The region capture of the advanced search ends with the pick tool.
    virtual void selectPickTool() = 0;
};
