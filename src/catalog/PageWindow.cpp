// The page window: which reader a file needs, the window's title and the messages of a page that
// cannot be shown.
#include "catalog/PageWindow.h"

#include "catalog/LangMessages.h"
#include "catalog/PageBrowser.h"
#include "catalog/PageHost.h"
#include "platform/ChmFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QVBoxLayout>

namespace {

// The language file's text, or the program's own Russian where the file has none.
QString text(const TLangMessages& lang, QStringView key, const QString& russian) {
    const QString t = lang.value(key);
    return t.isEmpty() ? russian : t;
}

} // namespace

TPageWindow::TPageWindow(TPageHost& Host, const TLangMessages& Lang, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , TextBrowser_Page(new TPageBrowser(this))
    , host_(Host)
    , lang_(Lang) {
    setObjectName(QStringLiteral("FormPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(TextBrowser_Page);
    resize(800, 600);
    connect(TextBrowser_Page, &QTextBrowser::sourceChanged, this, [this] {
        const QString title = TextBrowser_Page->documentTitle();
        setWindowTitle(title.isEmpty() ? lang_.value(u"iss") : title);
    });
    connect(TextBrowser_Page, &TPageBrowser::linkRefused, this, [this](const QUrl& Link) {
        host_.showMessage(text(lang_, u"page_link_refused",
                               QStringLiteral("Эта ссылка ведет за пределы справочника и не открывается:")) +
                          u'\n' + Link.toDisplayString());
    });
}

TPageWindow::~TPageWindow() = default;

bool TPageWindow::ShowPage(const QString& File, const QString& PagesFolder) {
    if (File.isEmpty() || !QFileInfo(File).isFile()) {
        host_.showMessage(text(lang_, u"page_no_file", QStringLiteral("Файл страницы не найден:")) + u'\n' +
                          QDir::toNativeSeparators(File));
        return false;
    }
    QFile f(File);
    const bool compiled = f.open(QIODevice::ReadOnly) && TChmFile::isCompiledHelp(f.read(4));
    f.close();
    if (!(compiled ? TextBrowser_Page->openChm(File, PagesFolder)
                   : TextBrowser_Page->openHtml(File, PagesFolder))) {
        if (TextBrowser_Page->lastFileDamaged()) {
            host_.showMessage(text(lang_, u"page_damaged", QStringLiteral("Файл страницы поврежден:")) +
                              u'\n' + QDir::toNativeSeparators(File));
        } else {
            TellCannotShow(File);
        }
        return false;
    }
    showNormal();
    raise();
    activateWindow();
    return true;
}

void TPageWindow::TellCannotShow(const QString& File) {
    host_.showMessage(text(lang_, u"page_no_show", QStringLiteral("Страницу не удалось открыть:")) + u'\n' +
                      QDir::toNativeSeparators(File));
}

QString TPageWindow::ShownFile() const {
    return TextBrowser_Page->file();
}
