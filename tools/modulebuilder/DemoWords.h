// Word lists of the demo modules: real Russian street, district, firm and place names, the rubric
// tree with the goods and services of each rubric, and the texts of tips and the notebook.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace Demo::Words {

// Genitive forms that follow a street type: "улица Ленина", "проспект Мира".
const QStringList& streetNames();
// Street types; the first is the common one.
const QStringList& streetTypes();
const QStringList& districtNames();
// Names given to landmarks: squares, parks, stop hubs, metro stations.
const QStringList& squareNames();
const QStringList& parkNames();
const QStringList& hubNames();
const QStringList& metroNames();
const QStringList& stationNames();
const QStringList& monumentNames();

// Brand words of firm names ("«Вектор»") and their Latin spellings for web addresses.
const QStringList& brandWords();
QString latin(const QString& russian);
const QStringList& legalForms();
const QStringList& surnames();
const QStringList& initials();
const QStringList& firstNames();

// One rubric of the tree. A rubric without children holds firms: `Noun` starts their names and
// `Keywords` are the goods and services the word search finds them by.
struct RubricEntry {
    QString Name;
    QString Noun;
    QStringList Keywords;
    std::vector<RubricEntry> Children;
};
const std::vector<RubricEntry>& rubricTree();
// The rubric whose firms are the new buildings, found by its name.
inline const char* const kNewBuildingsRubric = "Новостройки";
// The rubric of the courts that own court districts.
inline const char* const kCourtsRubric = "Суды";
// The rubric of the internet providers that serve computer networks.
inline const char* const kProvidersRubric = "Интернет-провайдеры";

// Sentences of the firms' additional information, "%1" a keyword of the firm.
const QStringList& infoSentences();
const QStringList& officeWords();

struct Tip {
    QString Title;
    QString Text;
};
const std::vector<Tip>& tips();

const QStringList& theatres();
const QStringList& performances();
const QStringList& eventNames();
const QStringList& eventPlaces();
struct Holiday {
    int month;
    int day;
    QString name;
};
const std::vector<Holiday>& holidays();
const QStringList& seminarNames();

// Settlements and districts of the region.
const QStringList& settlementNames();
const QStringList& regionDistrictNames();
const QStringList& regionStationNames();
const QStringList& regionFirmNouns();

} // namespace Demo::Words
