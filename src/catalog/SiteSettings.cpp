// Reading the installation's web addresses from "set.ini".
#include "catalog/SiteSettings.h"

#include "platform/IniFile.h"

// Each value is trimmed, so a key holding only spaces gives an empty address, just like a missing
// key.
TSiteSettings TSiteSettings::Read(const QString& setIniFile) {
    const IniFile ini(setIniFile);
    const auto key = [&ini](const char16_t* name) {
        return ini.readString(u"sites", name, QString()).trimmed();
    };
    return {key(u"site"), key(u"site_ua"), key(u"redirect"), key(u"mail"), key(u"feedback")};
}
