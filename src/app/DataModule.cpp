// The data module.
#include "app/DataModule.h"

TDataModule3* DataModule3 = nullptr;

TDataModule3::TDataModule3(QObject* parent)
    : QObject(parent) {}
