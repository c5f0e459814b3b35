// The main window over the small module: its data module, its map with the module's houses,
// the Russian language file, and recorders for messages and for what goes to the desktop. The
// window still takes its data module from the program's single one.
#pragma once

#include "CatalogFixture.h"

#include "app/FormMain.h"
#include "catalog/FirmList.h"
#include "catalog/FirmListView.h"
#include "catalog/FirmLists.h"
#include "catalog/FoundOnMap.h"
#include "catalog/QuickSearch.h"
#include "catalog/QuickSearchPage.h"
#include "map/Plentor.h"
#include "platform/ShellOpen.h"

#include <QUrl>

#include <memory>

class CatalogWindow : public ::testing::Test {
protected:
    explicit CatalogWindow(const QString& moduleName = QStringLiteral("Город"))
        : module(moduleName) {}

    void SetUp() override {
        form = std::make_unique<TFormMain>(&module.Data);
        form->ShowMessage = [this](const QString& text) { messages << text; };
        ASSERT_TRUE(form->TranslateQuelto(QStringLiteral(QUELTO_PROGRAM_DIR "/DataA/rus.ini")));
        form->Session.OpenModule = TOpenModule::For(module.ProgramDir(), module.Name(), TModuleKind::City);
        form->Session.TempDir = temp.path() + u'/';
        CatalogFixture::fillMap(*form->Map);
        form->Map->resize(800, 600);
        form->Map->SetScale(100);
        previousShell = SetShellOpenHandler([this](const QUrl& url) { opened << url; });
    }

    void TearDown() override {
        SetShellOpenHandler(previousShell);
        form.reset();
    }

    // Fills the catalogue list with the firms of a list query, as every list builder does.
    void listFirms(const QString& where = QString(), TFirmList* table = nullptr) {
        TFirmList& t = table ? *table : *form->FirmLists().CatalogTable;
        SqlQuery q(module.Data.ADOConnection1);
        q.setSql("SELECT * FROM baseFirm" + (where.isEmpty() ? QString() : " WHERE " + where) +
                 " ORDER BY Name COLLATE UNOCASE");
        ASSERT_TRUE(q.open()) << q.errorString().toStdString();
        form->FirmLists().StartList(t, nullptr);
        form->FirmLists().CreateSPFirm(t, q, nullptr, false);
    }

    int rowOf(int firmId, const TFirmList* table = nullptr) const {
        const TFirmList& t = table ? *table : *form->FirmLists().CatalogTable;
        for (int r = 0; r < t.count(); ++r) {
            if (t.isFirmRow(r) && t.row(r).FirmId == firmId) {
                return r;
            }
        }
        return -1;
    }

    // The map index of the house with that id.
    int houseIndex(int id) const {
        for (int i = 0; i < form->Map->ObjectCount(); ++i) {
            if (form->Map->Objects()[std::size_t(i)].ID == id) {
                return i;
            }
        }
        return -1;
    }

    void click(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        form->RichView_CatalogRVMouseUp(row, Qt::LeftButton, modifiers);
    }

    CatalogFixture::Module module;
    QTemporaryDir temp;
    std::unique_ptr<TFormMain> form;
    QStringList messages;
    QList<QUrl> opened;
    TShellOpenHandler previousShell;
};
