// Street and town names of the map core: adding and looking up names, and an object's address.
#include "map/PlentorCore.h"

#include "platform/Cp1251.h"

int TPlentorCore::AddStreet(const QString& Name) {
    const int before = document_->Streets.size();
    const int id = document_->Streets.add(Name);
    if (document_->Streets.size() != before) {
        SyncLinkedMaps();
    }
    return id;
}

int TPlentorCore::AddTown(const QString& Name) {
    const int before = document_->Towns.size();
    const int id = document_->Towns.add(Name);
    if (document_->Towns.size() != before) {
        SyncLinkedMaps();
    }
    return id;
}

QString TPlentorCore::StreetName(int Id) const {
    return document_->Streets.name(Id);
}
QString TPlentorCore::TownName(int Id) const {
    return document_->Towns.name(Id);
}
int TPlentorCore::FindStreet(const QString& Name) const {
    return document_->Streets.find(Name);
}
int TPlentorCore::FindTown(const QString& Name) const {
    return document_->Towns.find(Name);
}

void TPlentorCore::GetObjectAddress(const TQOBMapObjectMem& Object, TAdres& Address) const {
    Address = TAdres();
    const TAddressBlock* block = Object.address();
    if (!block) {
        return;
    }
    Address.Town = TownName(block->TownId);
    Address.Street = StreetName(block->StreetId);
    Address.House = Cp1251::decode(block->House.view());
    Address.Street1 = StreetName(block->Street1Id);
    Address.House1 = Cp1251::decode(block->House1.view());
}
