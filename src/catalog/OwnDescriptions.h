// The user's own firm descriptions in the main window: the editor panel opened from the lists'
// menus, the lists of firms by their own texts, and the ".ops" exchange file. The editor keeps the
// id of the firm it edits, so whatever happens to the lists while it is open, saving changes only
// that firm's rows.
#pragma once

#include "catalog/FeatureQuery.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QWidget;
class TCatalogHost;
class TFirmList;
class TFirmLists;
class TLangMessages;
class TModuleSession;
class TOwnDescriptionStore;

class TOwnDescriptions : public QObject {
    Q_OBJECT
public:
    // The editor's controls go into `panel`; the search row of the advanced search into `search`.
    TOwnDescriptions(QFrame* panel, QWidget* search, TCatalogHost& host, const TModuleSession& session,
                     TFirmLists& lists);
    ~TOwnDescriptions() override;

    // ---- The editor ----
    QFrame* Panel_TextZam = nullptr;
    QLabel* Label16 = nullptr; // the firm's name
    QLabel* Label15 = nullptr;
    int Label15Tag = 0; // the firm being edited
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* Button3 = nullptr; // "Ok"
    QPushButton* Button4 = nullptr; // "Удалить описание"
    QPushButton* Button5 = nullptr; // "Отмена"
    QToolButton* RzBmpButton1 = nullptr;
    QLineEdit* Edit_FindSob2 = nullptr;
    QToolButton* SpeedButton3 = nullptr;
    QPushButton* Button_AllFirmOpis = nullptr;
    // ---- On the advanced search ----
    QLineEdit* Edit_FindSob = nullptr;
    QPushButton* Button6 = nullptr;  // "Найти"
    QPushButton* Button12 = nullptr; // "Все фирмы с описанием"
    // 'C' when the editor was opened from the catalogue list, 'I' from the favourites.
    QChar OwnDescriptionSource = u'C';

    // The file dialogs; tests answer them. An empty name is a cancel.
    std::function<QString()> SaveDialog_Export2;
    std::function<QString()> OpenDialog_Import2;

    // The editor for the firm of that row of the catalogue list or the favourites.
    void N_textZamClick(int CatalogRow);
    void N_textZam2Click(int FavouritesRow);
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void RzBmpButton1Click() { Button5Click(); }

    // Lists of firms by their own texts in the catalogue list.
    void Button_AllFirmOpisClick();
    void Button8Click();
    void N20Click() { Button8Click(); }
    void Button6Click();
    void SpeedButton3Click();

    // The exchange file.
    void N16Click();
    void N17Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void openEditor(QChar Source, TFirmList& Table, int Row);
    void buildEditor();
    void buildSearch(QWidget* search);
    TOwnDescriptionStore store() const;
    // The firms of those ids in the catalogue list, by name; a record when one was found.
    // An empty list (not a failed read) says so with the text of `NoneKey`.
    void listFirms(const std::optional<std::vector<int>>& Ids, QStringView NoneKey);
    bool Memo1KeyPress(QChar Key);

    TCatalogHost& host_;
    const TModuleSession& session_;
    const TLangMessages& lang_; // the session's
    TFirmLists& lists_;
    // The firms of the lists built here.
    TFeatureQuery query_;
};
