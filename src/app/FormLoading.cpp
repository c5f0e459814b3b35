// The waiting window, frameless and on top of the others.
#include "app/FormLoading.h"

#include "platform/Pictograms.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>

// The null parent lets the window float on its own, and the Tool flag with the stay-on-top hint
// keeps it above the main window.
TFormLoading::TFormLoading()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("TFormLoading"));
    // Lets only the panel's rounded corners show; the rest of the window stays transparent.
    setAttribute(Qt::WA_TranslucentBackground);
    // The main window keeps focus while the waiting window is up.
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setStyleSheet(QStringLiteral("#Panel1 { background: white; border: 1px solid #9aa7b4; "
                                        "border-radius: 12px; }"));
    outer->addWidget(panel);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(16, 12, 20, 12);
    auto* picture = new QLabel(panel);
    picture->setPixmap(ProgramIcon().pixmap(32, 32));
    row->addWidget(picture);
    Label1 =
        new QLabel(QStringLiteral("Идет обработка информации,\r\n                    подождите..."), panel);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setStyleSheet(QStringLiteral("color: #d00000; font-weight: bold;"));
    row->addWidget(Label1);
}

TFormLoading::~TFormLoading() = default;

void TFormLoading::ShowOver(const QWidget& Over) {
    // Sizing first gives rect() its final size for centring: a 300×60 window has a centre of
    // (149,29), so over a centre of (512,360) it moves to (363,331).
    adjustSize();
    move(Over.geometry().center() - rect().center());
    show();
    raise();
    // Paints now rather than on the next event pass, which the long query would hold up.
    repaint();
}
