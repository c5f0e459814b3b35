// The features' own queries across a module switch: a list built after it holds the new module's
// firms as its database has them, and no query keeps the module before open.
#include "CatalogFeatureFixture.h"
#include "OpenFiles.h"

#include "catalog/Favourites.h"

#include <QComboBox>
#include <QRadioButton>

#include <algorithm>

namespace {

using namespace CatalogFixture;

// Names the three features whose lists come from their own queries; each case of the suite runs
// one of them before and after the module switch.
enum class TFeature { NameSearch, ImportantPhones, Favourites };

// One case: the label names the test instance and prints it, the feature is run, and the SQL is
// run on the catalogue's current connection to give the firms the shown list must hold.
struct SwitchRow {
    const char* label;
    TFeature feature;
    const char* truth; // the firms the list must hold, in the open module
};

// Lets googletest print a failing case by its label.
void PrintTo(const SwitchRow& r, std::ostream* os) {
    *os << r.label;
}

class FeatureQueriesAcrossSwitch : public CatalogFeatures, public ::testing::WithParamInterface<SwitchRow> {
protected:
    void SetUp() override {
        CatalogFeatures::SetUp();
        favourites = std::make_unique<TFavourites>(&window, host, host.Session, *lists);
        // Marks two firms of the first module as important so the important phones list is not
        // empty before the switch.
        exec(module.Data.ADOConnection1, "UPDATE baseFirm SET SpecFirm = 1 WHERE IDF IN (102, 106)");
        // The other city has firms of the same ids and some of its own.
        SqlConnection& o = other.Data.ADOConnection1;
        exec(o, "DELETE FROM baseFirm WHERE IDF = 106");
        exec(o, QString::fromUtf8("INSERT INTO baseFirm (IDF, Name, SpecFirm) VALUES "
                                  "(201, 'Аптека Вторая', 1), (202, 'Аптека Третья', 0)"));
        exec(o, "UPDATE baseFirm SET SpecFirm = 1 WHERE IDF = 103");
        // Closes the other module's own connection and note query before the catalogue's
        // connection is switched onto its file.
        o.close();
        other.Data.QueryZametkaMap.close();
    }

    void run(TFeature feature) {
        switch (feature) {
        case TFeature::NameSearch:
            search->QuickSearch->RadioB_name->setChecked(true);
            search->QuickSearch->ComboBox_poisk_name->setEditText(QString::fromUtf8("Аптека"));
            search->Button_FINDClick();
            break;
        case TFeature::ImportantPhones:
            lists->ListSpecFirms();
            break;
        case TFeature::Favourites:
            // The ids include 201 and 202, which only the other module has; ids missing from the
            // open module are left out of the list, so the list matches the truth query in either
            // module.
            ASSERT_TRUE(favourites->LoadFavourites({kMoika, kBank, kCafe, kPharmacy, 201, 202}));
            break;
        }
    }

    // The favourites case reads the favourites list and the others read the catalogue list;
    // sorting makes the comparison ignore list order.
    std::vector<int> shown(TFeature feature) const {
        std::vector<int> ids =
            (feature == TFeature::Favourites ? lists->IzbranTable : lists->CatalogTable)->firmIds();
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    // Runs the SQL on the catalogue's own connection, so after the switch the same text reads the
    // other module's database.
    std::vector<int> truth(const char* sql) {
        SqlQuery q(module.Data.ADOConnection1);
        q.setSql(QString::fromUtf8(sql));
        EXPECT_TRUE(q.open()) << q.errorString().toStdString();
        std::vector<int> ids;
        for (; !q.eof(); q.next()) {
            ids.push_back(q.fieldAt(0).asInteger());
        }
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    CatalogFixture::Module other{QStringLiteral("Другой")};
    std::unique_ptr<TFavourites> favourites;
};

TEST_P(FeatureQueriesAcrossSwitch, ListTheNewModuleAndLetTheOldOneGo) {
    const SwitchRow& r = GetParam();
    run(r.feature);
    const std::vector<int> before = truth(r.truth);
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(shown(r.feature), before);
    // Shows the first module's data file is held before the switch, so the later check that it is
    // free has meaning.
    ASSERT_TRUE(OpenFiles::ProcessHolds(module.Path() + ".dat"));

    ASSERT_TRUE(module.Data.ConnectDB(other.Path(), TModuleKind::City))
        << module.Data.ErrorString().toStdString();
    // Nothing keeps the catalogue before open: no query of a feature, nor the connection.
    EXPECT_FALSE(OpenFiles::ProcessHolds(module.Path() + ".dat"));
    // The old file is removed, so the second run cannot read the first module's data.
    EXPECT_TRUE(QFile::remove(module.Path() + ".dat"));

    run(r.feature);
    const std::vector<int> after = truth(r.truth);
    // Shows that the switch changes the expected set, so a list still built from the old module
    // would fail the next check.
    EXPECT_NE(after, before);
    EXPECT_EQ(shown(r.feature), after);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Features, FeatureQueriesAcrossSwitch,
    ::testing::Values(SwitchRow{"NameSearch", TFeature::NameSearch,
                                "SELECT IDF FROM baseFirm WHERE Name LIKE '%аптека%'"},
                      SwitchRow{"ImportantPhones", TFeature::ImportantPhones,
                                "SELECT IDF FROM baseFirm WHERE SpecFirm <> 0"},
                      SwitchRow{"Favourites", TFeature::Favourites,
                                "SELECT IDF FROM baseFirm WHERE IDF IN (101, 102, 103, 106, 201, 202)"}),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace
