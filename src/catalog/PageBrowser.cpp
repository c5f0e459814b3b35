// The page window's browser: HTML files from disk, compiled help files through chmlib.
#include "catalog/PageBrowser.h"

#include "platform/ChmFile.h"
#include "platform/Cp1251.h"
#include "platform/ShellOpen.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringConverter>
#include <QStringDecoder>
#include <QTextDocument>
#include <QUrl>

namespace {

// A path with its links and "..", or the cleaned absolute path of a file that does not exist.
QString canonical(const QString& Path) {
    // canonicalFilePath is empty for a file that does not exist, so the fallback cleans the
    // absolute path by its text alone; isInside then still compares paths of one form, e.g. a
    // missing "/m/pages/../x.htm" gives "/m/x.htm".
    const QFileInfo info(Path);
    const QString path = info.canonicalFilePath();
    return path.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : path;
}

// Only http, https and mailto addresses that also parse as valid URLs count here; followLink
// refuses file, ftp and every other scheme through linkRefused.
bool isWebOrMail(const QUrl& Url) {
    const QString scheme = Url.scheme();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
            scheme == QLatin1String("mailto")) &&
           Url.isValid();
}

} // namespace

TPageBrowser::TPageBrowser(QWidget* parent)
    : QTextBrowser(parent) {
    setObjectName(QStringLiteral("TextBrowser_Page"));
    // Links are followed here: the pages of a help file have a scheme of their own.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    // With the browser's own link following turned off, this connection is the only way a click
    // changes the page, so every click passes followLink's checks.
    connect(this, &QTextBrowser::anchorClicked, this, &TPageBrowser::followLink);
}

TPageBrowser::~TPageBrowser() = default;

// Must run after chm_ is set or reset, because ownFile_ depends on it: a help file gets no own
// file, so only its chm pages and the pages folder are inside. clearHistory drops the back and
// forward entries of the previous file.
void TPageBrowser::opened(const QString& File, const QString& PagesFolder) {
    file_ = File;
    // The trailing '/' stops the prefix test in isInside from accepting a sibling folder, e.g.
    // "/m/pages2/a.htm" for the folder "/m/pages".
    pagesFolder_ = PagesFolder.isEmpty() ? QString() : canonical(PagesFolder) + u'/';
    ownFile_ = chm_ ? QString() : canonical(File);
    clearHistory();
}

bool TPageBrowser::isInside(const QUrl& Address) const {
    // Windows spellings of help links are mapped first, so they are judged as chm pages; those are
    // inside only while a help file is open.
    const QUrl url = chmPageUrl(Address);
    if (url.scheme() == kChmScheme) {
        return chm_ != nullptr;
    }
    if (!url.isLocalFile()) {
        return false;
    }
    const QString path = canonical(url.toLocalFile());
    return (!ownFile_.isEmpty() && path == ownFile_) ||
           (!pagesFolder_.isEmpty() && path.startsWith(pagesFolder_));
}

bool TPageBrowser::openHtml(const QString& File, const QString& PagesFolder) {
    // Reset first so that a failure here is not reported with the damaged flag of an earlier
    // attempt.
    lastDamaged_ = false;
    QFile f(File);
    // The file is opened only to check that it can be read; on failure the page and chm_ shown
    // before stay as they were.
    if (!f.open(QIODevice::ReadOnly)) {
        return false;
    }
    // chm_ is dropped before opened() so that ownFile_ is set for this HTML file.
    chm_.reset();
    opened(File, PagesFolder);
    setSource(QUrl::fromLocalFile(File), QTextDocument::HtmlResource);
    return true;
}

bool TPageBrowser::openChm(const QString& File, const QString& PagesFolder) {
    auto chm = std::make_unique<TChmFile>(File);
    lastDamaged_ = chm->isDamaged();
    // lastDamaged_ stays true on this return, which is what makes the page window show its
    // damaged-file message.
    if (lastDamaged_) {
        qWarning().noquote() << "compiled help file" << File << "is damaged:" << chm->problem();
        return false;
    }
    const QString start = chm->isOpen() ? chm->startPage() : QString();
    // The start page must read before chm_ is replaced, so a help file without a readable start
    // page leaves the current document untouched.
    if (start.isEmpty() || !chm->read(start)) {
        return false;
    }
    // chm_ must be in place before setSource, because setSource loads the page through
    // loadResource, which reads from chm_.
    chm_ = std::move(chm);
    opened(File, PagesFolder);
    QUrl url;
    url.setScheme(QString(kChmScheme));
    // A start page "/index.htm" gives the address "chm:/index.htm".
    url.setPath(start);
    setSource(url, QTextDocument::HtmlResource);
    return true;
}

QVariant TPageBrowser::loadResource(int Type, const QUrl& Name) {
    // A relative name is resolved against the current page, e.g. "img/a.png" on "chm:/doc/p.htm"
    // becomes "chm:/doc/img/a.png".
    const QUrl url = chmPageUrl(Name.isRelative() ? source().resolved(Name) : Name);
    // What is refused is answered with nothing rather than no answer: the document would fetch
    // a local file itself when its browser gives none.
    const QVariant nothing = Type == QTextDocument::HtmlResource || Type == QTextDocument::StyleSheetResource
                                 ? QVariant(QString())
                                 : QVariant(QByteArray());
    // A chm address counts as inside only while chm_ exists, which keeps the dereference of chm_
    // below from running without a help file.
    if (!isInside(url)) {
        return nothing;
    }
    QByteArray bytes;
    if (url.scheme() == kChmScheme) {
        const std::optional<QByteArray> entry = chm_->read(url.path());
        if (!entry) {
            return nothing;
        }
        bytes = *entry;
    } else {
        QFile f(url.toLocalFile());
        // A disk file gets the same size cap as a help file's entry; larger files are answered
        // with nothing.
        if (!f.open(QIODevice::ReadOnly) || f.size() > TChmFile::kLargestEntry) {
            return nothing;
        }
        bytes = f.readAll();
    }
    // Pages and style sheets are turned into text by decodePage; pictures and other resources are
    // returned as raw bytes.
    if (Type == QTextDocument::HtmlResource || Type == QTextDocument::StyleSheetResource) {
        return decodePage(bytes);
    }
    return bytes;
}

QUrl TPageBrowser::chmPageUrl(const QUrl& Link) {
    // The scheme is lowered first, so "MS-ITS:" matches too.
    const QString scheme = Link.scheme().toLower();
    if (scheme != QLatin1String("ms-its") && scheme != QLatin1String("mk") &&
        scheme != QLatin1String("its")) {
        return Link;
    }
    const QString text = Link.toString();
    const qsizetype inside = text.indexOf(QLatin1String("::"));
    if (inside < 0) {
        return Link;
    }
    // Everything before "::", the help file's name, is dropped: "ms-its:help.chm::/a/b.htm"
    // becomes "chm:/a/b.htm" and "mk:@MSITStore:x.chm::page.htm" becomes "chm:/page.htm".
    QString path = text.mid(inside + 2);
    if (!path.startsWith(u'/')) {
        path.prepend(u'/');
    }
    QUrl url(QString(kChmScheme) + u':' + path);
    return url;
}

QString TPageBrowser::decodePage(const QByteArray& Bytes) {
    // encodingForHtml reads a byte order mark or the meta charset; a named encoding other than
    // UTF-8 is used as it stands.
    if (const std::optional<QStringConverter::Encoding> named = QStringConverter::encodingForHtml(Bytes);
        named && *named != QStringConverter::Utf8) {
        return QStringDecoder(*named).decode(Bytes);
    }
    QStringDecoder utf8(QStringConverter::Utf8);
    const QString text = utf8.decode(Bytes);
    // hasError after decoding tells whether the bytes were valid UTF-8; any invalid sequence sends
    // the whole page to Windows-1251.
    if (!utf8.hasError()) {
        return text;
    }
    // A page whose meta tag names Windows-1251 falls here too: Qt does not name that encoding.
    return Cp1251::decode(Bytes);
}

void TPageBrowser::followLink(const QUrl& Link) {
    // Resolved and mapped exactly as in loadResource, so the check on a click matches the check on
    // loading.
    const QUrl url = chmPageUrl(Link.isRelative() ? source().resolved(Link) : Link);
    if (isInside(url)) {
        setSource(url, QTextDocument::HtmlResource);
    } else if (isWebOrMail(url)) {
        ShellOpen(url);
    } else {
        // The link is sent as it was clicked, not resolved, so the message shows what the page
        // wrote.
        emit linkRefused(Link);
    }
}
