// The special lists of the catalogue list: the firms a module starts with, the firm of a banner
// with its card open, and the important phones.
#include "catalog/FirmLists.h"

#include "catalog/CatalogData.h"
#include "catalog/CatalogHost.h"
#include "catalog/DataModule.h"
#include "catalog/FirmList.h"
#include "catalog/ModuleSession.h"
#include "map/Plentor.h"

#include <QCoreApplication>
#include <QDebug>
#include <QRandomGenerator>

bool TFirmLists::listSpecial(const QString& Where, QComboBox* HighlightBox, const QString& What) {
    TDataModule3* data = session_.Data();
    if (!data) {
        return false;
    }
    SqlQuery& query = query_.on(*data);
    query.setSql(QStringLiteral("SELECT ") + catalogData().firmListColumns(QStringLiteral("f")) +
                 QStringLiteral(" FROM baseFirm f WHERE ") + Where);
    if (!query.open()) {
        // These lists are offered, not asked for: a failure goes to the log only.
        qWarning().noquote() << "database:" << What << "-" << query.errorString();
        return false;
    }
    if (query.eof()) {
        return false;
    }
    CreateSPFirm(*CatalogTable, query, HighlightBox, HighlightBox != nullptr);
    query.close();
    CatalogHistory.RecordCatalogHistory(TResultHistory::kPlainList, QStringLiteral("0"));
    return true;
}

void TFirmLists::ShowTopBanners(QComboBox* NameBox) {
    StartList(*CatalogTable, RichView_Catalog);
    setFirmCount(0);
    // Each module opens its firms in one name order or the other.
    const bool ascending = QRandomGenerator::global()->bounded(2) == 1;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    listSpecial(QStringLiteral("f.Start <> 0 ORDER BY f.Name COLLATE UNOCASE") +
                    (ascending ? QString() : QStringLiteral(" DESC")),
                NameBox, QStringLiteral("the start list"));
    FinishList(*CatalogTable, RichView_Catalog);
}

bool TFirmLists::ListBannerFirm(int Id, Qt::KeyboardModifiers Shift) {
    LastListedObjectId = -1;
    TDataModule3* data = session_.Data();
    if (!data) {
        return false;
    }
    SqlQuery& query = query_.on(*data);
    catalogData().prepareFirms(query, {Id});
    if (!query.open()) {
        qWarning().noquote() << "database: the banner's firm -" << query.errorString();
        return false;
    }
    if (query.eof()) {
        return false;
    }
    SpAdressOnMapCatalog.clear();
    StartList(*CatalogTable, RichView_Catalog);
    CreateSPFirm(*CatalogTable, query, nullptr, false);
    query.close();
    // The card opens as a click on the row opens it: with the firm's page unless Ctrl is held.
    RichView_CatalogRVMouseUp(0, Qt::LeftButton, Shift);
    FinishList(*CatalogTable, RichView_Catalog);
    CatalogHistory.RecordCatalogHistory(TResultHistory::kPlainList, QStringLiteral("0"));
    return true;
}

void TFirmLists::ListSpecFirms() {
    LastListedObjectId = -1;
    host_.showMainPage(PageCatalogPoisk);
    map_.StopBlink();
    StartList(*CatalogTable, RichView_Catalog);
    setFirmCount(0);
    host_.showWaiting(true);
    listSpecial(QStringLiteral("f.SpecFirm <> 0 ORDER BY f.Name COLLATE UNOCASE"), nullptr,
                QStringLiteral("the important phones"));
    host_.showWaiting(false);
    FinishList(*CatalogTable, RichView_Catalog);
}
