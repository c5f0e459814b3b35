// What the windows show, gathered for the language tests: every caption, title, hint, placeholder,
// tab, item and header text, by the object and the role that shows it.
#pragma once

#include "platform/Cp1251.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QSet>
#include <QTabBar>
#include <QTableWidget>
#include <QTextDocumentFragment>
#include <QTreeWidget>

#include <algorithm>
#include <map>
#include <utility>

// One shown text: Where names it as window/object.role, using the class name when an object has no
// name, so a report can point to it; Text is the plain, trimmed text.
struct TShownText {
    QString Where;
    QString Text;
};
using TShownTexts = std::map<std::pair<const QObject*, QString>, TShownText>;

// True if any character lies in U+0400 to U+052F, the Cyrillic and Cyrillic Supplement blocks, so
// one such letter is enough: "OK Так" counts.
inline bool hasCyrillic(const QString& text) {
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() >= 0x400 && c.unicode() < 0x530; });
}

// Text that Qt::mightBeRichText flags is reduced to its plain text, so "<b>Файл</b>" compares as
// "Файл"; any other text is returned unchanged.
inline QString shownPlain(const QString& text) {
    return Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
}

// Adds what `root` and every object under it show; objects under `skip` are left out.
inline void collectShownTexts(QWidget* root, TShownTexts& out, const QSet<const QWidget*>& skip = {}) {
    const QString window = root->objectName().isEmpty() ? QString::fromLatin1(root->metaObject()->className())
                                                        : root->objectName();
    // Only texts with at least one letter are kept, so "", "  " and "12:30" are dropped. Because
    // the key is the object and the role, a second add for the same pair overwrites the first.
    const auto add = [&](const QObject* o, const QString& role, const QString& text) {
        const QString plain = shownPlain(text).trimmed();
        if (plain.isEmpty() ||
            !std::any_of(plain.begin(), plain.end(), [](QChar c) { return c.isLetter(); })) {
            return;
        }
        const QString name =
            o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className()) : o->objectName();
        // For example, an unnamed QLabel in window FormOptions gives "FormOptions/QLabel.text".
        out[{o, role}] = {window + u'/' + name + u'.' + role, plain};
    };
    QList<QObject*> objects = root->findChildren<QObject*>();
    // findChildren searches all depths but leaves out root itself, so root is prepended to have
    // its own title and hint read too.
    objects.prepend(root);
    for (const QObject* o : objects) {
        const auto* w = qobject_cast<const QWidget*>(o);
        // The direct-parent test catches non-widget children of a skipped widget, such as its
        // actions, which isAncestorOf cannot test because it takes only widgets.
        if (std::any_of(skip.begin(), skip.end(), [o, w](const QWidget* s) {
                return o == s || (w && s->isAncestorOf(w)) || o->parent() == s;
            })) {
            continue;
        }
        if (w) {
            // Only top-level windows show a title; every widget may have a tooltip.
            if (w->isWindow()) {
                add(o, QStringLiteral("title"), w->windowTitle());
            }
            add(o, QStringLiteral("hint"), w->toolTip());
        }
        // The chain stops at the first class that matches, so each object gives the texts of one
        // kind only.
        if (auto* b = qobject_cast<const QAbstractButton*>(o)) {
            add(o, QStringLiteral("text"), b->text());
        } else if (auto* l = qobject_cast<const QLabel*>(o)) {
            add(o, QStringLiteral("text"), l->text());
        } else if (auto* g = qobject_cast<const QGroupBox*>(o)) {
            add(o, QStringLiteral("title"), g->title());
        } else if (auto* e = qobject_cast<const QLineEdit*>(o)) {
            add(o, QStringLiteral("placeholder"), e->placeholderText());
            add(o, QStringLiteral("text"), e->text());
        } else if (auto* c = qobject_cast<const QComboBox*>(o)) {
            for (int i = 0; i < c->count(); ++i) {
                add(o, QStringLiteral("item%1").arg(i), c->itemText(i));
            }
        } else if (auto* t = qobject_cast<const QTabBar*>(o)) {
            for (int i = 0; i < t->count(); ++i) {
                add(o, QStringLiteral("tab%1").arg(i), t->tabText(i));
                add(o, QStringLiteral("tabhint%1").arg(i), t->tabToolTip(i));
            }
        } else if (auto* m = qobject_cast<const QMenu*>(o)) {
            add(o, QStringLiteral("title"), m->title());
        } else if (auto* a = qobject_cast<const QAction*>(o)) {
            if (!a->isSeparator()) {
                add(o, QStringLiteral("text"), a->text());
            }
        } else if (auto* tree = qobject_cast<const QTreeWidget*>(o)) {
            // A tree whose header is hidden shows no column names, so none are taken.
            if (!tree->isHeaderHidden()) {
                for (int i = 0; i < tree->columnCount(); ++i) {
                    add(o, QStringLiteral("column%1").arg(i), tree->headerItem()->text(i));
                }
            }
        } else if (auto* table = qobject_cast<const QTableWidget*>(o)) {
            for (int i = 0; i < table->columnCount(); ++i) {
                // Columns that have no header item are skipped.
                if (const QTableWidgetItem* item = table->horizontalHeaderItem(i)) {
                    add(o, QStringLiteral("column%1").arg(i), item->text());
                }
            }
        }
    }
}

// Every value of a language file, trimmed and unquoted: the texts that have a key.
inline QSet<QString> languageFileTexts(const QString& path) {
    QFile file(path);
    QSet<QString> texts;
    // A file that cannot be opened gives an empty set, so every unchanged Cyrillic text is then
    // reported.
    if (!file.open(QIODevice::ReadOnly)) {
        return texts;
    }
    for (const QString& line :
         Cp1251::decode(file.readAll()).split(QRegularExpression(QStringLiteral("[\r\n]+")))) {
        const qsizetype eq = line.indexOf(u'=');
        // eq > 0 drops lines that have no '=' or that start with one, and a line starting with '['
        // is a section header. For example, `rf_choose = "Оберіть"` gives Оберіть.
        if (eq > 0 && !line.trimmed().startsWith(u'[')) {
            QString value = line.mid(eq + 1).trimmed();
            // Only one enclosing pair of quotes is removed; a lone `"` is kept.
            if (value.size() >= 2 && value.front() == u'"' && value.back() == u'"') {
                value = value.mid(1, value.size() - 2);
            }
            texts.insert(value.trimmed());
        }
    }
    return texts;
}

// Texts shown in the Ukrainian pass that stayed as the Russian pass showed them and have no key in
// the Ukrainian file, or that are written with letters Ukrainian has not.
inline QStringList textsLeftInRussian(const TShownTexts& russian, const TShownTexts& ukrainian,
                                      const QSet<QString>& ukrainianTexts) {
    // These letters belong to the Russian alphabet but not to the Ukrainian one.
    static const QRegularExpression russianLetters(QStringLiteral("[ыэъёЫЭЪЁ]"));
    QStringList left;
    for (const auto& [key, shown] : ukrainian) {
        if (!hasCyrillic(shown.Text)) {
            continue;
        }
        const auto before = russian.find(key);
        // A text is unchanged if the same object and role showed the same text in the Russian pass
        // and the text is not a value of the Ukrainian file. A word spelled alike in both
        // languages therefore passes when the Ukrainian file holds it.
        const bool unchanged = before != russian.end() && before->second.Text == shown.Text &&
                               !ukrainianTexts.contains(shown.Text);
        if (unchanged || shown.Text.contains(russianLetters)) {
            left << shown.Where + QStringLiteral(" \"") + shown.Text + u'"';
        }
    }
    // Sorting keeps the report stable, since the map is ordered by object pointers.
    left.sort();
    return left;
}

// Texts of Qt's own dialogs still in its built-in English: words of Latin letters and no Cyrillic.
inline QStringList textsLeftInEnglish(const TShownTexts& shown) {
    // A word is two or more ASCII letters, so "A" or "x2" alone is not reported.
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
    // Names that stay as they are in every language, Qt's catalogues included.
    static const QSet<QString> sameEverywhere{QStringLiteral("HTML:"), QStringLiteral("&HTML:"),
                                              QStringLiteral("OK")};
    static const QRegularExpression colourValue(QStringLiteral("^#[0-9a-fA-F]{6}$"));
    QStringList left;
    for (const auto& [key, s] : shown) {
        // A text is reported only if every condition holds. Hex colours such as "#ff0000" are
        // skipped, and so is any text with '/' or '*', such as the filter "*.zam".
        if (!hasCyrillic(s.Text) && s.Text.contains(word) && !sameEverywhere.contains(s.Text) &&
            !s.Text.contains(colourValue) && !s.Text.contains(u'/') && !s.Text.contains(u'*')) {
            left << s.Where + QStringLiteral(" \"") + s.Text + u'"';
        }
    }
    left.sort();
    return left;
}
