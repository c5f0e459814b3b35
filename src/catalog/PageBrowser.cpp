// The page window's browser: HTML files from disk, compiled help files through chmlib.
#include "catalog/PageBrowser.h"

#include "platform/ChmFile.h"
#include "platform/Cp1251.h"
#include "platform/ShellOpen.h"

#include <QFile>
#include <QStringConverter>
#include <QStringDecoder>
#include <QTextDocument>
#include <QUrl>

namespace {

bool isLocalPage(const QUrl& url) {
    return url.isRelative() || url.scheme() == TPageBrowser::kChmScheme || url.isLocalFile();
}

} // namespace

TPageBrowser::TPageBrowser(QWidget* parent)
    : QTextBrowser(parent) {
    setObjectName(QStringLiteral("TextBrowser_Page"));
    // Links are followed here: the pages of a help file have a scheme of their own.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &TPageBrowser::followLink);
}

TPageBrowser::~TPageBrowser() = default;

bool TPageBrowser::openHtml(const QString& File) {
    QFile f(File);
    if (!f.open(QIODevice::ReadOnly)) {
        return false;
    }
    chm_.reset();
    file_ = File;
    clearHistory();
    setSource(QUrl::fromLocalFile(File), QTextDocument::HtmlResource);
    return true;
}

bool TPageBrowser::openChm(const QString& File) {
    auto chm = std::make_unique<TChmFile>(File);
    const QString start = chm->isOpen() ? chm->startPage() : QString();
    if (start.isEmpty() || !chm->read(start)) {
        return false;
    }
    chm_ = std::move(chm);
    file_ = File;
    clearHistory();
    QUrl url;
    url.setScheme(QString(kChmScheme));
    url.setPath(start);
    setSource(url, QTextDocument::HtmlResource);
    return true;
}

QVariant TPageBrowser::loadResource(int Type, const QUrl& Name) {
    const QUrl url = chmPageUrl(Name);
    QByteArray bytes;
    if (url.scheme() == kChmScheme) {
        if (!chm_) {
            return {};
        }
        const std::optional<QByteArray> entry = chm_->read(url.path());
        if (!entry) {
            return {};
        }
        bytes = *entry;
    } else if (url.isLocalFile()) {
        QFile f(url.toLocalFile());
        if (!f.open(QIODevice::ReadOnly)) {
            return {};
        }
        bytes = f.readAll();
    } else {
        // Nothing is fetched from the network.
        return {};
    }
    if (Type == QTextDocument::HtmlResource || Type == QTextDocument::StyleSheetResource) {
        return decodePage(bytes);
    }
    return bytes;
}

QUrl TPageBrowser::chmPageUrl(const QUrl& Link) {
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
    QString path = text.mid(inside + 2);
    if (!path.startsWith(u'/')) {
        path.prepend(u'/');
    }
    QUrl url(QString(kChmScheme) + u':' + path);
    return url;
}

QString TPageBrowser::decodePage(const QByteArray& Bytes) {
    if (const std::optional<QStringConverter::Encoding> named = QStringConverter::encodingForHtml(Bytes);
        named && *named != QStringConverter::Utf8) {
        return QStringDecoder(*named).decode(Bytes);
    }
    QStringDecoder utf8(QStringConverter::Utf8);
    const QString text = utf8.decode(Bytes);
    if (!utf8.hasError()) {
        return text;
    }
    // A page whose meta tag names Windows-1251 falls here too: Qt does not name that encoding.
    return Cp1251::decode(Bytes);
}

void TPageBrowser::followLink(const QUrl& Link) {
    const QUrl url = chmPageUrl(Link);
    if (isLocalPage(url)) {
        setSource(url, QTextDocument::HtmlResource);
        return;
    }
    ShellOpen(url);
}
