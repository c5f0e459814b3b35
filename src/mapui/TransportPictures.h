// The pictures of the transport list (a stop, a bus, a trolleybus, a tram), drawn in code.
#pragma once

#include "catalog/TransportRows.h"

#include <QByteArray>
#include <QImage>

const QImage& TransportPicture(TTransportPicture picture);
// The same picture encoded as PNG, as the list's rows carry pictures.
const QByteArray& TransportPictureBytes(TTransportPicture picture);
