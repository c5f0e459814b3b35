// The pages of the main window's right panel, by index: features ask the window for one by it.
#pragma once

// Pages of PageControl_Main, by index.
enum TMainPage : int {
    PageCatalogPoisk = 0, // Tab_catalogPoisk: catalogue and search
    PageTransport = 1,    // Tab_Transport
    PageIzbran = 2,       // Tab_izbran: favourites
    PageLAN = 3,          // Tab_LAN: computer networks
    PageDop1 = 4,         // Tab_Dop1: stations and reserve objects
    PageMTransport = 5,   // Tab_MTransport: intercity buses
    PageMFind = 6,        // Tab_MFind: region search
    PagePoezd = 7,        // Tab_Poezd: suburban trains
    PageZametkaMap = 8,   // Tab_ZametkaMap: notes
    PageReklama = 9,      // TabSheet1: outdoor advertising
    PageBuild = 10,       // build_page: new buildings
    MainPageCount = 11,
};
