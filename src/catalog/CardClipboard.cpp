// The list menus' copy of a card to the clipboard.
#include "catalog/CardClipboard.h"

#include "catalog/CardCopy.h"
#include "catalog/CatalogHost.h"
#include "catalog/DataModule.h"
#include "catalog/FirmList.h"
#include "catalog/FirmLists.h"
#include "catalog/ModuleSession.h"

TCardClipboard::TCardClipboard(TCatalogHost& host, const TModuleSession& session, TFirmLists& lists,
                               QClipboard& clipboard)
    : host_(host)
    , session_(session)
    , lists_(lists)
    , clipboard_(clipboard) {}

// A row that is no firm row, such as -1 for no row, is passed over in copyRow with no message.
void TCardClipboard::N_InBoofClick(int CatalogRow) {
    copyRow(*lists_.CatalogTable, CatalogRow);
}

void TCardClipboard::N_InBoofIZClick(int FavouritesRow) {
    copyRow(*lists_.IzbranTable, FavouritesRow);
}

void TCardClipboard::MenuItem2Click(int NetworkId) {
    if (!CopyNetwork(NetworkId)) {
        host_.showMessage(QStringLiteral("Карточку сети не удалось прочитать из каталога."));
    }
}

// The message appears only for a firm row whose card could not be loaded. Any other row copies
// nothing and says nothing.
void TCardClipboard::copyRow(const TFirmList& Table, int Row) {
    if (Table.isFirmRow(Row) && !CopyFirm(Table.row(Row).FirmId)) {
        host_.showMessage(QStringLiteral("Карточку фирмы не удалось прочитать из каталога."));
    }
}

bool TCardClipboard::CopyFirm(int Idf) {
    // With no data module open there is nothing to read from, so the menu reports the card as
    // unreadable.
    TDataModule3* data = session_.Data();
    if (!data) {
        return false;
    }
    // The connection of QueryZametkaMap is handed over as the user database, so the firm's own
    // description can end the copied card.
    const TCatalogData catalogue(data->ADOConnection1, data->QueryZametkaMap.connection());
    // The copied text shows no court, so the court lookup is skipped.
    const std::optional<TFirmCard> card = catalogue.loadCard(Idf, false);
    if (!card) {
        return false;
    }
    CardCopy::PutOnClipboard(
        clipboard_, CardCopy::BuildFirmCardText(*card, CardCopy::loadKinds(data->ADOConnection1, Idf)));
    return true;
}

bool TCardClipboard::CopyNetwork(int Idf) {
    TDataModule3* data = session_.Data();
    if (!data) {
        return false;
    }
    // loadNetwork gives nullopt both for a missing network and for a catalogue without a network
    // table. Either way MenuItem2Click shows its message.
    const std::optional<TNetworkCard> card = CardCopy::loadNetwork(data->ADOConnection1, Idf);
    if (!card) {
        return false;
    }
    CardCopy::PutOnClipboard(clipboard_, CardCopy::BuildNetworkCardText(*card));
    return true;
}
