/*
 * A table browser window: each activation refills the list with the connection's table names, a
 * click on a name opens that table on the window's own SqlTable and hands it to a read-only model
 * behind the grid, and closing detaches the model and closes the table. The model reads cells by
 * moving the table's current record, so the table must stay open while attached. Each switch
 * therefore detaches the model first, before the table is renamed, reopened or closed.
 */
#include "app/TableBrowser.h"

#include "catalog/DataModule.h"

#include <QAbstractTableModel>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

// The records of an open data set for a view, read where they stand; nothing is edited.
class TDataSetModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // The reset around the change makes the view drop every row it holds; a null or inactive set
    // gives an empty model with no columns.
    void setDataSet(SqlDataSet* dataSet) {
        beginResetModel();
        dataSet_ = dataSet;
        names_ = dataSet && dataSet->isActive() ? dataSet->fieldNames() : QStringList();
        // A negative record count becomes zero rows.
        rows_ = dataSet && dataSet->isActive() ? std::max(0, dataSet->recordCount()) : 0;
        endResetModel();
    }
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows_; }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(names_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!dataSet_ || !index.isValid() || role != Qt::DisplayRole) {
            return {};
        }
        // Each cell read moves the set's current record (1-based, so row 0 is record 1), so even a
        // const read changes the set's position.
        dataSet_->setRecNo(index.row() + 1);
        const QVariant value = dataSet_->fieldAt(index.column()).value();
        // A picture or a page is no text to show.
        if (value.typeId() == QMetaType::QByteArray) {
            return QStringLiteral("(BLOB)");
        }
        return value;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        // Only column headers come from the field names; row headers and out-of-range sections get
        // the base class's numbering.
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < names_.size()) {
            return names_[section];
        }
        return QAbstractTableModel::headerData(section, orientation, role);
    }

private:
    SqlDataSet* dataSet_ = nullptr;
    QStringList names_;
    int rows_ = 0;
};

Ttestform::Ttestform(TDataModule3& data, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , tab(data.ADOConnection1)
    , data_(data) {
    setObjectName(QStringLiteral("testform"));
    setWindowTitle(QStringLiteral("testform"));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    model_ = new TDataSetModel(this);
    DBGrid1->setModel(model_);
    row->addWidget(ListBox1, 1);
    // The list takes a quarter of the width and the grid three quarters.
    row->addWidget(DBGrid1, 3);
    layout->addLayout(row);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    layout->addWidget(StatusBar1);
    resize(800, 500);
    // Only a click opens a table; moving the current item with the keyboard does not.
    connect(ListBox1, &QListWidget::itemClicked, this, &Ttestform::ListBox1Click);
}

Ttestform::~Ttestform() {
    // The model is a child and outlives the tab member during destruction, so it is detached here
    // while the table still exists.
    model_->setDataSet(nullptr);
}

bool Ttestform::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        // Each activation rereads the names, so tables added in the meantime appear.
        FormActivate();
    }
    return QWidget::event(event);
}

void Ttestform::closeEvent(QCloseEvent* event) {
    FormClose();
    QWidget::closeEvent(event);
}

void Ttestform::FormActivate() {
    // The chosen name is kept because clear() drops the item; it is selected again if it still
    // exists, but the grid is not reopened.
    const QString chosen = ListBox1->currentItem() ? ListBox1->currentItem()->text() : QString();
    ListBox1->clear();
    ListBox1->addItems(data_.ADOConnection1.tableNames());
    if (const auto found = ListBox1->findItems(chosen, Qt::MatchExactly); !found.isEmpty()) {
        ListBox1->setCurrentItem(found.front());
    }
}

void Ttestform::ListBox1Click() {
    QListWidgetItem* item = ListBox1->currentItem();
    if (!item) {
        return;
    }
    // Detached before the rename, so the view never reads the table while it changes or after a
    // failed open; on failure the grid stays empty and the status bar shows the error.
    model_->setDataSet(nullptr);
    tab.setTableName(item->text());
    if (!tab.open()) {
        StatusBar1->showMessage(tab.errorString());
        return;
    }
    model_->setDataSet(&tab);
    StatusBar1->showMessage(QStringLiteral("Количество записей: ") + QString::number(tab.recordCount()));
}

void Ttestform::FormClose() {
    // Detach first, then close, in the same order as a switch.
    model_->setDataSet(nullptr);
    tab.close();
}
