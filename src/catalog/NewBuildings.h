// The new-buildings page: the firms of the rubric "Новостройки" in a list of its own, with cards
// of their own. The toolbar button and the loader list the whole rubric, a click on a building
// site the rubric's firms there. The list keeps its own rows and row state and never touches the
// catalogue list, its ids or its count.
#pragma once

#include "catalog/FeatureQuery.h"

#include <QObject>

#include <vector>

class QWidget;
class SqlDataSet;
class TCatalogHost;
class TFirmList;
class TFirmListView;
class TFirmLists;
class TLangMessages;
struct TListLink;
class TModuleSession;

class TNewBuildings : public QObject {
    Q_OBJECT
public:
    // Builds the list into Page (build_page); the catalogue's lists act for the links they share.
    TNewBuildings(QWidget& Page, TCatalogHost& Host, const TModuleSession& Session, TFirmLists& Lists);
    ~TNewBuildings() override;

    TFirmListView* Zastroy_RV = nullptr;
    TFirmList* ZastroyTable = nullptr;

    // The whole rubric, the firm the module names first at the top (the button and the loader).
    void listRubric();
    // These firms, by name (a building site of the map); false when there is none.
    bool listFirms(const std::vector<int>& FirmIds);
    // Appends a row for every record of the query.
    void CreateListZastroy(SqlDataSet& Query);
    // The card of firm Idf under row Row.
    void CreateFirm_Zastroy(int Idf, int Row);
    void Zastroy_RVRVMouseUp(int Row, Qt::MouseButton Button, Qt::KeyboardModifiers Shift);
    void Zastroy_RVJump(const TListLink& Link);
    // Another module: the list goes.
    void Clear();

private:
    TCatalogHost& host_;
    const TModuleSession& session_;
    const TLangMessages& lang_; // the session's
    TFirmLists& lists_;
    // The new buildings listed.
    TFeatureQuery query_;
    bool firmColFound_ = false;
};
