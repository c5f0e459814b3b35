// "Копировать в буфер" of the firm lists' menus: the firm (or network) of the row the menu was
// opened on goes to the clipboard as its card.
#pragma once

class QClipboard;
class TCatalogHost;
class TFirmList;
class TFirmLists;
class TModuleSession;

class TCardClipboard {
public:
    TCardClipboard(TCatalogHost& host, const TModuleSession& session, TFirmLists& lists,
                   QClipboard& clipboard);

    // The firm of catalogue row CatalogRow, of favourites row FavouritesRow (-1: none).
    void N_InBoofClick(int CatalogRow);
    void N_InBoofIZClick(int FavouritesRow);
    // The network of that id.
    void MenuItem2Click(int NetworkId);

    // False when the catalogue has no such firm or network (the clipboard is left as it was); the
    // menus then say so.
    bool CopyFirm(int Idf);
    bool CopyNetwork(int Idf);

private:
    void copyRow(const TFirmList& Table, int Row);

    TCatalogHost& host_;
    const TModuleSession& session_;
    TFirmLists& lists_;
    QClipboard& clipboard_;
};
