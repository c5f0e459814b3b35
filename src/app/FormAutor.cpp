// The about box: its built-in texts and its two links.
#include "app/FormAutor.h"

#include "app/AppSettings.h"
#include "catalog/LangMessages.h"
#include "platform/ShellOpen.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Mouse tracking makes move events arrive with no button held; the dialog's event filter turns
// them into underlining.
QLabel* link(const char* name, const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, Qt::blue);
    l->setPalette(pal);
    l->setCursor(Qt::PointingHandCursor);
    l->setMouseTracking(true);
    return l;
}

void underline(QLabel* label, bool on) {
    // The font is copied, changed and set back, because setFont replaces the label's font as a
    // whole.
    QFont f = label->font();
    f.setUnderline(on);
    label->setFont(f);
}

} // namespace

TFormAutor::TFormAutor(QWidget* parent, const TLangMessages* lang)
    : QDialog(parent) {
    // A default-made dictionary stands in for a null lang, so each valueOr below falls back to its
    // built-in text.
    const TLangMessages none;
    const TLangMessages& texts = lang ? *lang : none;
    setObjectName(QStringLiteral("TFormAutor"));
    setWindowTitle(texts.valueOr(u"author_f", QStringLiteral("Авторы")));
    auto* box = new QVBoxLayout(this);
    // The dialog takes its layout's size and cannot be resized.
    box->setSizeConstraint(QLayout::SetFixedSize);
    auto* top = new QHBoxLayout;
    auto* icon = new QLabel(this);
    // The application's icon when one is set, else the style's information icon, both at 48 by 48.
    icon->setPixmap(QApplication::windowIcon().isNull()
                        ? style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48)
                        : QApplication::windowIcon().pixmap(48, 48));
    top->addWidget(icon);
    auto* lines = new QVBoxLayout;
    Label9 = new QLabel(
        texts.valueOr(u"author_name", QStringLiteral("Интерактивная Справочная Система Quelto")), this);
    Label9->setObjectName(QStringLiteral("Label9"));
    QFont bold = Label9->font();
    bold.setBold(true);
    Label9->setFont(bold);
    const TSiteSettings& sites = AppSettings::sites();
    Label1 = link("Label1", QString(sites.Site).remove(QStringLiteral("https://")), this);
    Label2 = link("Label2", sites.Mail, this);
    // An address the installation does not name is left out.
    Label1->setVisible(!sites.Site.isEmpty());
    Label2->setVisible(!sites.Mail.isEmpty());
    lines->addWidget(Label9);
    lines->addWidget(Label1);
    lines->addWidget(Label2);
    top->addLayout(lines);
    box->addLayout(top);
    Button1 = new QPushButton(texts.valueOr(u"about_ok", QStringLiteral("Ok")), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    box->addWidget(Button1, 0, Qt::AlignHCenter);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    // The labels send no clicks of their own; the dialog watches their mouse events instead.
    Label1->installEventFilter(this);
    Label2->installEventFilter(this);
}

TFormAutor::~TFormAutor() = default;

void TFormAutor::Label1Click() {
    ShellOpen(QUrl(AppSettings::sites().Site));
}
void TFormAutor::Label2Click() {
    // The address is prefixed with "mailto:" so that the system hands it to the mail program.
    ShellOpen(QUrl(QStringLiteral("mailto:") + AppSettings::sites().Mail));
}
void TFormAutor::Label1MouseMove() {
    underline(Label1, true);
}
void TFormAutor::Label1MouseLeave() {
    underline(Label1, false);
}
void TFormAutor::Label2MouseMove() {
    underline(Label2, true);
}
void TFormAutor::Label2MouseLeave() {
    underline(Label2, false);
}

bool TFormAutor::eventFilter(QObject* watched, QEvent* event) {
    // Decided once; any object other than the two labels passes straight to the base filter.
    const bool site = watched == Label1;
    if (site || watched == Label2) {
        switch (event->type()) {
        case QEvent::MouseButtonRelease:
            // The link opens on release of the left button, not on press.
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                site ? Label1Click() : Label2Click();
            }
            break;
        case QEvent::MouseMove:
        // Enter underlines the label before the first move arrives.
        case QEvent::Enter:
            site ? Label1MouseMove() : Label2MouseMove();
            break;
        case QEvent::Leave:
            site ? Label1MouseLeave() : Label2MouseLeave();
            break;
        default:
            break;
        }
    }
    // Returns the base result for every event, so the labels still handle their own events.
    return QDialog::eventFilter(watched, event);
}
