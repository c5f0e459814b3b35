// The quick search of the main window: its page, the checks of the typed text, the search of each
// mode into the catalogue list, and the house found and blinking on the map.
#pragma once

#include "catalog/FeatureQuery.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class QWidget;
class TCatalogHost;
class TFirmLists;
class TFoundOnMap;
class TLangMessages;
class TModuleSession;
class TPlentor;
class TQuickSearchPage;
enum class TQuickSearchMode;

class TQuickSearch : public QObject {
    Q_OBJECT
public:
    // The page is made a child of `window`, which places it in its search group.
    TQuickSearch(QWidget* window, TCatalogHost& host, const TModuleSession& session, TPlentor& map,
                 TFirmLists& lists, TFoundOnMap& found);
    ~TQuickSearch() override;

    TQuickSearchPage* QuickSearch = nullptr;
    // One of the developer phrases was typed into the phone box: 0 the developer command, 1 the
    // rebuild of the aliases. Set by the developer tools.
    std::function<void(int Phrase)> OnDeveloperPhrase;

    void Button_FINDClick();
    // The caption of the street box, as the language file names it.
    QString streetCaption() const;

private:
    using TRestriction = std::optional<std::vector<int>>;
    // Why the typed text cannot be searched, or nothing.
    QString refusal() const;
    QStringList streetsLike(const QString& Text);
    // The searches of the quick search modes.
    void searchAddress(const TRestriction& Restriction);
    void searchName(const TRestriction& Restriction);
    void searchGoods(const TRestriction& Restriction);
    void searchPhone(const TRestriction& Restriction);
    void searchWeb(const TRestriction& Restriction);
    // MaxRows as for TFirmLists::CreateSPFirm.
    void fillCatalogFromQuery(bool Highlight, int MaxRows = -1);
    // A list that found nothing, or that the search limit cut, says so in its last row.
    void noteOutcome(TQuickSearchMode Mode);

    TCatalogHost& host_;
    const TModuleSession& session_;
    const TLangMessages& lang_; // the session's
    TPlentor& map_;
    TFirmLists& lists_;
    TFoundOnMap& found_;
    QPointer<TQuickSearchPage> page_;
    // The firms of the search the list is built from.
    TFeatureQuery query_;
};
