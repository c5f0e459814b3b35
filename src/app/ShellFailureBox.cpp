// The message of an address no program could open.
#include "app/ShellFailureBox.h"

#include "app/AppSettings.h"
#include "catalog/LangMessages.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>

namespace {

// The language file's text, or the program's own Russian where the file has none.
QString text(const TLangMessages& lang, QStringView key, const QString& russian) {
    // A blank entry in the language file falls back to the Russian the same way a missing key
    // does, since only emptiness is tested.
    const QString t = lang.value(key);
    return t.isEmpty() ? russian : t;
}

QString failureText(const TLangMessages& lang, const QUrl& address) {
    // The wording is chosen in the same order as CopyableAddress (mailto, then local file, else
    // any other scheme as a web page), so the text after the colon is the matching thing to copy.
    if (address.scheme() == u"mailto") {
        return text(lang, u"shell_no_mail",
                    QStringLiteral("Не удалось запустить почтовую программу. Напишите письмо по адресу:"));
    }
    if (address.isLocalFile()) {
        return text(lang, u"shell_no_file",
                    QStringLiteral("Не удалось открыть файл: нет программы для него."));
    }
    return text(lang, u"shell_no_browser",
                QStringLiteral("Не удалось запустить браузер. Откройте адрес сами:"));
}

} // namespace

QString CopyableAddress(const QUrl& Address) {
    if (Address.scheme() == u"mailto") {
        // The path of a mailto URL is the mail address alone, without the scheme; it is fully
        // decoded so escapes read as characters.
        return Address.path(QUrl::FullyDecoded);
    }
    if (Address.isLocalFile()) {
        // Native separators, so on Windows the path shows the backslashes the user would type.
        return QDir::toNativeSeparators(Address.toLocalFile());
    }
    // The display string is decoded for reading and leaves out any password.
    return Address.toDisplayString();
}

QMessageBox* ShowShellFailure(QWidget* Parent, const TLangMessages& Lang, const QUrl& Address) {
    const QString copyable = CopyableAddress(Address);
    auto* box = new QMessageBox(QMessageBox::Warning, AppSettings::kApplicationTitle,
                                failureText(Lang, Address) + u'\n' + copyable, QMessageBox::Ok,
                                Parent ? Parent : QApplication::activeWindow());
    box->setObjectName(QStringLiteral("ShellFailureBox"));
    // Shown without exec and deleted on close, so the returned pointer is only good until the user
    // closes the box.
    box->setAttribute(Qt::WA_DeleteOnClose);
    // The address can be selected and copied by hand too.
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QPushButton* copy = box->addButton(text(Lang, u"shell_copy", QStringLiteral("Копировать адрес")),
                                       QMessageBox::ActionRole);
    copy->setObjectName(QStringLiteral("Button_CopyAddress"));
    QObject::connect(copy, &QPushButton::clicked, box,
                     [copyable] { QGuiApplication::clipboard()->setText(copyable); });
    // Modal while returning at once: other windows take no input until the box closes.
    box->setModal(true);
    box->show();
    return box;
}

TShellFailureBox::TShellFailureBox(const TLangMessages& Lang)
    : previous_(SetShellFailureHandler(
          [&Lang](const QUrl& Address) { ShowShellFailure(nullptr, Lang, Address); })) {}

TShellFailureBox::~TShellFailureBox() {
    // Restores what was there before, so nested objects unwind in reverse order.
    SetShellFailureHandler(previous_);
}
