// The stops and routes of the open module as an XML file for the people who prepare module data:
// every stop with its place on the map, every direction with its map nodes and its stops.
#pragma once

#include <QByteArray>
#include <QLocale>
#include <QString>

class TPlentorCore;
class TransportData;
class SqlConnection;

namespace MarshXml {

// A value as an attribute holds it: "&", "<", ">" and '"' escaped.
QString EscapeValue(const QString& value);

// The document, a line per element. Stops that are no object of the map are left out; numbers are
// written in `locale`'s decimal notation. An empty text when a query fails (`error` says why).
QString Text(SqlConnection& catalogue, TransportData& transport, TPlentorCore& map, const QString& cityName,
             const QLocale& locale, QString& error);

// The text in Windows-1251 as the declaration says; a character the code page lacks becomes a
// character reference.
QByteArray Encode(const QString& text);

} // namespace MarshXml
