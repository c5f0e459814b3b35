// A data source: the link between a data set and the views bound to it.
#pragma once

class SqlDataSet;

class SqlDataSource {
public:
    explicit SqlDataSource(SqlDataSet* dataSet = nullptr)
        : dataSet_(dataSet) {}

    SqlDataSet* dataSet() const { return dataSet_; }
    void setDataSet(SqlDataSet* dataSet) { dataSet_ = dataSet; }

private:
    SqlDataSet* dataSet_;
};
