// The open module as every feature reads it: taking a load's record, opening and forgetting it.
#include "catalog/ModuleSession.h"

#include "catalog/MorfSearch.h"

TModuleSession::TModuleSession() = default;
TModuleSession::~TModuleSession() = default;

void TModuleSession::Take(const TLoadedModule& Record) {
    Loaded = Record;
    FavouriteFirmIds = Record.FavouriteFirmIds;
    for (const QString& kept : Record.SessionOnly) {
        if (!SessionOnlyChanges.contains(kept)) {
            SessionOnlyChanges << kept;
        }
    }
}

void TModuleSession::Forget() {
    Leave();
    CurrentModuleName.clear();
    Loaded.Districts.clear();
    FavouriteFirmIds.clear();
}

QString TModuleSession::DistrictNameById(int Id) const {
    for (const TRaion& d : Loaded.Districts) {
        if (d.MapId == Id) {
            return d.Name;
        }
    }
    return QString();
}
