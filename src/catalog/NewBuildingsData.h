// The catalogue's part of the new-buildings list: the firms of the rubric "Новостройки" (or some
// firms given by id) with the columns the list's rows show, and whether a firm is still there.
#pragma once

#include <QString>

#include <vector>

class SqlConnection;
class SqlQuery;

class TNewBuildingsData {
public:
    explicit TNewBuildingsData(SqlConnection& catalogue);

    // The name of the rubric, matched without regard to case (and with no pattern characters).
    static const QString kRubric;

    // The firms of the rubric: LeadFirm first whatever its name, the others by name.
    void prepareRubric(SqlQuery& query, int LeadFirm) const;
    // The firms with these ids, by name.
    void prepareFirms(SqlQuery& query, const std::vector<int>& Ids) const;
    // Whether the catalogue holds the firm.
    bool firmExists(int Idf) const;

private:
    QString columns() const;

    SqlConnection& catalogue_;
};
