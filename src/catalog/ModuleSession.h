// The open module as every feature reads it: the record of its load, whether it counts as open,
// the favourites the session keeps, the run's data module, interface texts, word index and working
// folder.
#pragma once

#include "catalog/LangMessages.h"
#include "catalog/LoadedModule.h"
#include "catalog/OpenModule.h"

#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <vector>

class SearchEngine;
class TDataModule3;

class TModuleSession {
public:
    TModuleSession();
    ~TModuleSession();
    TModuleSession(const TModuleSession&) = delete;
    TModuleSession& operator=(const TModuleSession&) = delete;

    // ---- The run ----
    // The data module the features run their queries on, whichever module is open; null while the
    // window works without one. The run owns it; the session only hands it on.
    TDataModule3* Data() const { return data_; }
    void UseData(TDataModule3* Data) { data_ = Data; }
    // The private working folder of the run, ending in '/' (empty before start-up set it); the
    // firms' pages are unpacked below its "temp/".
    QString TempDir;
    // The note put before a changed phone number in a firm's card.
    QString PhoneChangeNotice;
    // The word index of the catalogue; null when there is none. The loader refills it per module.
    std::unique_ptr<SearchEngine> WordSearch;

    // ---- The interface language ----
    // The language switch rewrites them; features read them when they write a text, so what they
    // write next speaks the language applied last.
    TLangMessages LangMessages;
    QStringList Memo3;                  // display names of the map kinds, line i naming kind i
    std::array<QString, 6> AfishaWords; // the six words of the business notebook

    // ---- The module ----
    // What the last load gave. Its districts are emptied when a load fails; the rest stays until
    // the next load replaces it.
    TLoadedModule Loaded;
    // The module that counts as open: set only once the window has taken the whole record, and
    // empty from the moment a module is left.
    TOpenModule OpenModule;
    // The name the window shows, set while the record is applied and kept until a load fails.
    QString CurrentModuleName;
    // Firm ids of the favourites list, in its order: the file read at load until the catalogue
    // listed them, then the list's; the shutdown writes them.
    std::vector<qint32> FavouriteFirmIds;
    // What the loads of this run could keep only in memory; the exit lists it with the failures.
    QStringList SessionOnlyChanges;

    // The module being left: nothing of it counts as open.
    void Leave() { OpenModule = TOpenModule(); }
    // The record of a load replaces the one before; what it kept only in memory joins the list.
    void Take(const TLoadedModule& Record);
    // The module of the record counts as open from here on.
    void Open() { OpenModule = Loaded.Module; }
    // A load failed: no module is open, and its name, districts and favourites are gone.
    void Forget();

    const std::vector<TRaion>& Districts() const { return Loaded.Districts; }
    int DistrictCount() const { return Loaded.DistrictCount(); }
    // The name of the district whose map object has this id; empty when none has.
    QString DistrictNameById(int Id) const;
    // The open module shows court districts and has their table.
    bool CourtDistricts() const { return Loaded.CourtDistrictCity && Loaded.CourtTableExists; }

private:
    TDataModule3* data_ = nullptr;
};
