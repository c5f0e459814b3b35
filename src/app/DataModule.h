// The data module: the catalogue and user database connections of the open module and the
// queries over them. One instance lives for the whole run.
#pragma once

#include <QObject>

class TDataModule3 : public QObject {
    Q_OBJECT
public:
    explicit TDataModule3(QObject* parent = nullptr);
};

// The single data module of the program.
extern TDataModule3* DataModule3;
