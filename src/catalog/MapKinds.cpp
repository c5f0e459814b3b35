// The kind codes' behaviour sets and the guarded kind name lookup.
#include "catalog/MapKinds.h"

bool MapKind::IsListKind(int kind) {
    switch (kind) {
    case Stop:
    case StreetLine:
    case PrivateHouse:
    case LogoAlways:
    case LogoAboveScale:
    case Note:
    case FirmFlag:
    case Zoo:
        return true;
    default:
        return kind >= FirmsFrom;
    }
}

QString MapKindName(const QStringList& names, int kind) {
    return kind >= 0 && kind < names.size() ? names.at(kind) : QString();
}
