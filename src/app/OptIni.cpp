// "Opt.ini" keys read into and written from the record.
#include "app/OptIni.h"

#include "platform/IniFile.h"

#include <algorithm>

// All keys are read and written under the section "Opt".
const QString TOptIni::kSection = QStringLiteral("Opt");

void TOptIni::Read(const IniFile& ini) {
    // Each key is read with the field's current value as its default, so a missing key leaves the
    // field as it was.
    TreeHeight = ini.readInteger(kSection, u"TrH", TreeHeight);
    MiniMapHeight = ini.readInteger(kSection, u"FSmH", MiniMapHeight);
    MiniMapWidth = ini.readInteger(kSection, u"FSmW", MiniMapWidth);
    MiniMapTop = ini.readInteger(kSection, u"FSmT", MiniMapTop);
    MiniMapLeft = ini.readInteger(kSection, u"FSmL", MiniMapLeft);
    View3D = ini.readBool(kSection, u"3d", View3D);
    HideStreetInfo = ini.readBool(kSection, u"VwInsSt", HideStreetInfo);
    MiniMap = ini.readBool(kSection, u"minm", MiniMap);
    Smoothing = ini.readBool(kSection, u"sgl", Smoothing);
    // A missing key reads as 1, as the loader reads it.
    HidePanelTag = ini.readInteger(kSection, u"BHP", 1) != 0 ? 0 : 1;
    TipsAtStart = ini.readBool(kSection, u"PodS", TipsAtStart);
    SignUpChecked = ini.readBool(kSection, u"rr", SignUpChecked);
    NoUpdateReminder = ini.readBool(kSection, u"upd", NoUpdateReminder);
    BoldHouseNumbers = ini.readBool(kSection, u"bolddom", BoldHouseNumbers);
    // The spin edit takes 7..20.
    HouseNumberFontSize = std::clamp(ini.readInteger(kSection, u"fontsizedom", HouseNumberFontSize), 7, 20);
    // These five keys are read as stored; `TMainWindowPlace::Stored` treats a non-positive width
    // or height as no place at all.
    MainLeft = ini.readInteger(kSection, u"MainL", MainLeft);
    MainTop = ini.readInteger(kSection, u"MainT", MainTop);
    MainWidth = ini.readInteger(kSection, u"MainW", MainWidth);
    MainHeight = ini.readInteger(kSection, u"MainH", MainHeight);
    MainMaximized = ini.readBool(kSection, u"MainMax", MainMaximized);
}

void TOptIni::Write(IniFile& ini) const {
    // Every key except the window place is written unconditionally.
    ini.writeInteger(kSection, u"TrH", TreeHeight);
    ini.writeInteger(kSection, u"FSmH", MiniMapHeight);
    ini.writeInteger(kSection, u"FSmW", MiniMapWidth);
    ini.writeInteger(kSection, u"FSmT", MiniMapTop);
    ini.writeInteger(kSection, u"FSmL", MiniMapLeft);
    ini.writeBool(kSection, u"3d", View3D);
    ini.writeBool(kSection, u"VwInsSt", HideStreetInfo);
    ini.writeBool(kSection, u"minm", MiniMap);
    ini.writeBool(kSection, u"sgl", Smoothing);
    ini.writeInteger(kSection, u"BHP", HidePanelTag);
    ini.writeBool(kSection, u"PodS", TipsAtStart);
    ini.writeBool(kSection, u"rr", SignUpChecked);
    ini.writeBool(kSection, u"upd", NoUpdateReminder);
    ini.writeBool(kSection, u"bolddom", BoldHouseNumbers);
    ini.writeInteger(kSection, u"fontsizedom", HouseNumberFontSize);
    // A run whose window never showed has no place to keep; the one kept before stays.
    if (MainWidth > 0 && MainHeight > 0) {
        // The five place keys are written together, so a left and top are never paired with a size
        // kept by a different run.
        ini.writeInteger(kSection, u"MainL", MainLeft);
        ini.writeInteger(kSection, u"MainT", MainTop);
        ini.writeInteger(kSection, u"MainW", MainWidth);
        ini.writeInteger(kSection, u"MainH", MainHeight);
        ini.writeBool(kSection, u"MainMax", MainMaximized);
    }
}
