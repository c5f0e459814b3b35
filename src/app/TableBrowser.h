// The data preparers' table browser: the catalogue's tables in a list, the chosen one read-only in
// a grid, and its record count in the status bar.
#pragma once

#include "platform/SqlTable.h"

#include <QWidget>

class QListWidget;
class QStatusBar;
class QTableView;
class TDataModule3;
class TDataSetModel;

class Ttestform : public QWidget {
    Q_OBJECT
public:
    explicit Ttestform(TDataModule3& data, QWidget* parent = nullptr);
    ~Ttestform() override;

    QListWidget* ListBox1 = nullptr;
    QTableView* DBGrid1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    // The table chosen, on the catalogue connection.
    SqlTable tab;

    // Lists the catalogue's tables.
    void FormActivate();
    // Shows the table of the chosen name.
    void ListBox1Click();
    // Closes the table.
    void FormClose();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    TDataModule3& data_;
    TDataSetModel* model_ = nullptr;
};
