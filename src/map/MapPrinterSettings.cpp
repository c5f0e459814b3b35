// Print settings: starting values.
#include "map/MapPrinterSettings.h"

tQobMapPrinterSettings::tQobMapPrinterSettings() {
    TitleFont = QFont(QStringLiteral("Arial Cyr"));
    TitleFont.setPointSize(13);
    MashtabFont = QFont(QStringLiteral("Arial Cyr"));
    MashtabFont.setPointSize(11);
}

void tQobMapPrinterSettings::SetCustomMashtab(int v) {
    // Storing the same value again leaves MashtabPrint as it is, so a scale chosen since stays
    // chosen.
    if (v >= 0 && v != customMashtab_) {
        customMashtab_ = v;
        MashtabPrint = S_Custom;
    }
}
