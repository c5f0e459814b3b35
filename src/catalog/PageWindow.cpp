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
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace {

// The language file's text, or the program's own Russian where the file has none.
QString text(const TLangMessages& lang, QStringView key, const QString& russian) {
    const QString t = lang.value(key);
    return t.isEmpty() ? russian : t;
}

} // namespace

TPageWindow::TPageWindow(TPageHost& Host, const TLangMessages& Lang, QWidget* parent)
    // A dialog's kind of window, so that window managers keep it above the window it was opened
    // from; with the buttons of an ordinary window.
    : QWidget(parent, Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)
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
    bringUp();
    return true;
}

void TPageWindow::bringUp() {
    QWidget* over = parentWidget() ? parentWidget()->window() : nullptr;
    if (!isVisible() && over && over->isVisible()) {
        // Over the middle of the window it belongs to, whole on that window's screen.
        QRect place(QPoint(0, 0), size());
        place.moveCenter(over->geometry().center());
        if (const QScreen* screen = over->screen()) {
            const QRect room = screen->availableGeometry();
            place.setSize(place.size().boundedTo(room.size()));
            place.moveLeft(std::clamp(place.left(), room.left(), room.right() - place.width() + 1));
            place.moveTop(std::clamp(place.top(), room.top(), room.bottom() - place.height() + 1));
        }
        setGeometry(place);
    }
    // The window it was opened from may have got its own native window after this one did.
    create();
    if (over && over->windowHandle() && windowHandle()) {
        windowHandle()->setTransientParent(over->windowHandle());
    }
    showNormal();
    raise();
    activateWindow();
}

void TPageWindow::TellCannotShow(const QString& File) {
    host_.showMessage(text(lang_, u"page_no_show", QStringLiteral("Страницу не удалось открыть:")) + u'\n' +
                      QDir::toNativeSeparators(File));
}

QString TPageWindow::ShownFile() const {
    return TextBrowser_Page->file();
}
