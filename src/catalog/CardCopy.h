// The firm and network cards copied to the clipboard: their lines, read from the catalogue, and
// the one clipboard entry that carries them as plain text, HTML and RTF together.
#pragma once

#include "catalog/CatalogData.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class QClipboard;
class QMimeData;
class SqlConnection;

// A kind of activity of a firm as its copied card lists it: the level of the firm's own link to
// the kind decides the indentation.
struct TCardKind {
    QString Vid;
    int Level = 0;
};

// A computer network as its card shows it.
struct TNetworkCard {
    int IDF = 0;
    QString Name;
    QString Ulica;
    QString Dom;
    QString Office;
    QString Phone;
    QString Faks;
    QString Email;
    QString Http;
    QString DopInfo;
};

namespace CardCopy {

// The kinds of the firm by the level of their link, then in stored order; empty on failure.
std::vector<TCardKind> loadKinds(SqlConnection& catalogue, int idf);
// The network of that id; nullopt when the catalogue has none (or no network table).
std::optional<TNetworkCard> loadNetwork(SqlConnection& catalogue, int idf);

// The lines of a firm card: name, more information, the kinds (level 0 in upper case, level 1
// after 5 blanks, deeper after 10), an empty line, each address with its phone, fax and notes,
// e-mail, web and the own description. Empty fields give no line.
QStringList BuildFirmCardText(const TFirmCard& Card, const std::vector<TCardKind>& Kinds);
// The lines of a network card; its more information ends it even when empty.
QStringList BuildNetworkCardText(const TNetworkCard& Card);

// The card in every form: text/plain (lines joined by the platform's line end), text/html and
// text/rtf, both rich forms set in Times New Roman 12 pt with the Cyrillic character set.
std::unique_ptr<QMimeData> CardMimeData(const QStringList& Lines);
QString CardHtml(const QStringList& Lines);
QByteArray CardRtf(const QStringList& Lines);

// Puts the card on the clipboard in one step: it then holds the card, or stays as it was.
void PutOnClipboard(QClipboard& Clipboard, const QStringList& Lines);

} // namespace CardCopy
