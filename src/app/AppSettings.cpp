// The installation's addresses, read from the program folder's "set.ini" the first time asked.
#include "app/AppSettings.h"

#include "platform/ProgramFolders.h"

namespace AppSettings {

namespace {

TSiteSettings& stored() {
    static TSiteSettings read = TSiteSettings::Read(ProgramFolders::programDir() + QStringLiteral("set.ini"));
    return read;
}

} // namespace

const TSiteSettings& sites() {
    return stored();
}

TSiteSettings replaceSites(TSiteSettings sites) {
    std::swap(stored(), sites);
    return sites;
}

} // namespace AppSettings
