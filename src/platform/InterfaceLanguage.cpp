// The interface language: the default locale and Qt's own translation catalogue.
#include "platform/InterfaceLanguage.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLibraryInfo>

#include <utility>

QLocale InterfaceLocale() {
    return QLocale();
}

namespace {

void tellLocaleChanged() {
    // Widgets keep the locale they were made with until told; the calendar then renames its months
    // and days.
    if (QCoreApplication* app = QCoreApplication::instance()) {
        QEvent changed(QEvent::LocaleChange);
        QCoreApplication::sendEvent(app, &changed);
    }
}

} // namespace

QString TInterfaceLanguage::TOwnTexts::translate(const char* /*context*/, const char* source,
                                                 const char* /*disambiguation*/, int /*n*/) const {
    return Texts.value(QString::fromUtf8(source));
}

TInterfaceLanguage::~TInterfaceLanguage() {
    if (ownInstalled_) {
        QCoreApplication::removeTranslator(&own_);
    }
    if (installed_) {
        QCoreApplication::removeTranslator(&qt_);
    }
    // Widgets made later take it; those alive are going with the window that owns this.
    if (before_) {
        QLocale::setDefault(*before_);
    }
}

bool TInterfaceLanguage::apply(QLocale::Language language, const QString& folder,
                               const QHash<QString, QString>& ownTexts) {
    const QLocale locale(language, language == QLocale::Ukrainian ? QLocale::Ukraine : QLocale::Russia);
    language_ = language;
    if (!before_) {
        before_ = QLocale();
    }
    QLocale::setDefault(locale);
    tellLocaleChanged();
    for (const auto& [translator, installed] : {std::pair<QTranslator*, bool*>{&own_, &ownInstalled_},
                                                std::pair<QTranslator*, bool*>{&qt_, &installed_}}) {
        if (*installed) {
            QCoreApplication::removeTranslator(translator);
            *installed = false;
        }
    }
    const QString from = folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
    // Installing tells every widget the language changed: open dialogs rename their buttons.
    if (qt_.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), from)) {
        installed_ = QCoreApplication::installTranslator(&qt_);
    }
    // Installed last, so asked first.
    own_.Texts = ownTexts;
    if (!own_.Texts.isEmpty()) {
        ownInstalled_ = QCoreApplication::installTranslator(&own_);
    }
    return installed_;
}
