// What a click on the map asks of the catalogue list it fills: the map object whose firms it
// listed last, the list's history and the flags of its addresses.
#pragma once

#include <QString>

#include <cstdint>

class SqlDataSet;

class TMapListing {
public:
    virtual ~TMapListing() = default;

    // The map object whose firms were listed last; -1 lists them again on the next click.
    virtual int lastListedObjectId() const = 0;
    virtual void setLastListedObjectId(int Id) = 0;
    // A map was read with Count objects: the flags the lists put on it are the objects beyond.
    virtual void setLoadedObjectCount(int Count) = 0;
    virtual void recordCatalogHistory(std::uint8_t Kind, const QString& Param) = 0;
    // The flags of the catalogue list's addresses belong to the list before.
    virtual void clearCatalogFlags() = 0;
    // Empties the catalogue list and its firm count.
    virtual void startCatalogList() = 0;
    // Appends a row per record of Query, the caller's open query of firms, from its current
    // record on.
    virtual void appendCatalogFirms(SqlDataSet& Query) = 0;
    virtual void finishCatalogList() = 0;
    // As a left click on the row: a firm's card opens.
    virtual void openCatalogRow(int Row) = 0;
};
