// The catalogue's features over the small module without the main window: the data module, a map
// with the module's houses, the Russian messages, the blink timer, a fake window, and a recorder
// for what goes to the desktop.
#pragma once

#include "CatalogFixture.h"
#include "FakeCatalogHost.h"

#include "catalog/FirmList.h"
#include "catalog/FirmListView.h"
#include "catalog/FirmLists.h"
#include "catalog/FoundOnMap.h"
#include "catalog/LangMessages.h"
#include "catalog/LanguageFile.h"
#include "catalog/QuickSearch.h"
#include "catalog/QuickSearchPage.h"
#include "map/Plentor.h"
#include "platform/ShellOpen.h"

#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <memory>

class CatalogFeatures : public ::testing::Test {
protected:
    explicit CatalogFeatures(const QString& moduleName = QStringLiteral("Город"))
        : module(moduleName) {}

    void SetUp() override {
        LanguageTargets language;
        language.messages = &lang;
        ASSERT_TRUE(applyLanguageFile(QStringLiteral(QUELTO_PROGRAM_DIR "/DataA/rus.ini"), language));
        host.Session.OpenModule = TOpenModule::For(module.ProgramDir(), module.Name(), TModuleKind::City);
        host.Session.UseData(&module.Data);
        host.Session.TempDir = temp.path() + u'/';
        CatalogFixture::fillMap(map);
        map.resize(800, 600);
        map.SetScale(100);
        blinkTimer.setSingleShot(true);
        blinkTimer.setInterval(host.BlinkTime * 1000);
        found = std::make_unique<TFoundOnMap>(map, blinkTimer, host);
        lists = std::make_unique<TFirmLists>(&window, host, host.Session, map, *found);
        search = std::make_unique<TQuickSearch>(&window, host, host.Session, map, *lists, *found);
        lists->ShowCourtDistrict = [this](int Idf) { courts.push_back(Idf); };
        search->OnDeveloperPhrase = [this](int Phrase) { phrases.push_back(Phrase); };
        QObject::connect(lists.get(), &TFirmLists::firmFlagsShown,
                         [this](bool Shown) { flagsShown = Shown ? flagsShown + 1 : 0; });
        previousShell = SetShellOpenHandler([this](const QUrl& url) { opened << url; });
    }

    void TearDown() override { SetShellOpenHandler(previousShell); }

    // Fills the catalogue list with the firms of a list query, as every list builder does.
    void listFirms(const QString& where = QString(), TFirmList* table = nullptr) {
        TFirmList& t = table ? *table : *lists->CatalogTable;
        SqlQuery q(module.Data.ADOConnection1);
        q.setSql("SELECT * FROM baseFirm" + (where.isEmpty() ? QString() : " WHERE " + where) +
                 " ORDER BY Name COLLATE UNOCASE");
        ASSERT_TRUE(q.open()) << q.errorString().toStdString();
        lists->StartList(t, nullptr);
        lists->CreateSPFirm(t, q, nullptr, false);
    }

    int rowOf(int firmId, const TFirmList* table = nullptr) const {
        const TFirmList& t = table ? *table : *lists->CatalogTable;
        for (int r = 0; r < t.count(); ++r) {
            if (t.isFirmRow(r) && t.row(r).FirmId == firmId) {
                return r;
            }
        }
        return -1;
    }

    // The map index of the house with that id.
    int houseIndex(int id) const {
        for (int i = 0; i < map.ObjectCount(); ++i) {
            if (map.Objects()[std::size_t(i)].ID == id) {
                return i;
            }
        }
        return -1;
    }

    void click(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        lists->RichView_CatalogRVMouseUp(row, Qt::LeftButton, modifiers);
    }

    CatalogFixture::Module module;
    QTemporaryDir temp;
    QWidget window; // the parent of the features' widgets, never shown
    TPlentor map;
    QTimer blinkTimer;
    TFakeCatalogHost host;
    TLangMessages& lang = host.Session.LangMessages;
    QStringList& messages = host.Messages;
    std::unique_ptr<TFoundOnMap> found;
    std::unique_ptr<TFirmLists> lists;
    std::unique_ptr<TQuickSearch> search;
    QList<QUrl> opened;
    std::vector<int> courts;  // the firms whose court district the lists asked the map for
    std::vector<int> phrases; // the developer phrases the quick search handed on
    int flagsShown = 0;       // flag placements since the flags were last taken away
    TShellOpenHandler previousShell;
};
