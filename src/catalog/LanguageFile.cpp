// Language files: the scheme's rows applied to controls by object name.
#include "catalog/LanguageFile.h"

#include "catalog/LanguageTable.h"
#include "platform/IniFile.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolBox>

#include <algorithm>

namespace {

// Another window parented to this one (a dialog, a tool window) has its own section: its controls
// are not this window's, even where their names are alike. Popup menus belong to their window.
bool belongsToWindow(const QObject* o, const QWidget* window) {
    // Climbs from the object's parent up to the window. Any top-level widget on the way other than
    // a popup means the object sits in another window.
    for (const QObject* p = o->parent(); p && p != window; p = p->parent()) {
        const auto* w = qobject_cast<const QWidget*>(p);
        if (w && w->isWindow() && w->windowType() != Qt::Popup) {
            return false;
        }
    }
    return true;
}

} // namespace

QObject* findLanguageTarget(QWidget* window, const QString& name) {
    if (window->objectName() == name) {
        return window;
    }
    // findChildren searches all descendants, and the first in its order that belongs to this
    // window is taken. A same-named control of a child dialog is therefore passed over.
    const QList<QObject*> found = window->findChildren<QObject*>(name);
    const auto it = std::find_if(found.begin(), found.end(),
                                 [window](const QObject* o) { return belongsToWindow(o, window); });
    return it == found.end() ? nullptr : *it;
}

namespace {

QObject* findTarget(const LanguageTargets& targets, const ControlTextRow& row) {
    // An unset window callback or an unknown window name leaves the row without a target, and
    // callers skip it.
    QWidget* window = targets.window ? targets.window(QString::fromLatin1(row.window)) : nullptr;
    return window ? findLanguageTarget(window, QString::fromLatin1(row.control)) : nullptr;
}

// A page of a tab widget: its tab carries the caption.
QTabWidget* tabOwner(QWidget* page, int& index) {
    // A tab widget that does not hold this widget as a page gives -1 from indexOf, and the climb
    // goes on to the next ancestor.
    for (QWidget* w = page->parentWidget(); w; w = w->parentWidget()) {
        if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            index = tabs->indexOf(page);
            if (index >= 0) {
                return tabs;
            }
        }
    }
    return nullptr;
}

QList<QRadioButton*> radioItems(QGroupBox* box) {
    // Radio buttons are numbered in findChildren order over all descendants, and item indexes them
    // the same way in both directions.
    return box->findChildren<QRadioButton*>();
}

} // namespace

QString controlText(QObject* control, int role, int item) {
    auto* widget = qobject_cast<QWidget*>(control);
    switch (TextRole(role)) {
    case TextRole::Hint:
        if (auto* action = qobject_cast<QAction*>(control)) {
            return action->toolTip();
        }
        return widget ? widget->toolTip() : QString();
    case TextRole::WindowCaption:
        return widget ? widget->windowTitle() : QString();
    case TextRole::Placeholder:
        if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            return edit->placeholderText();
        }
        return {};
    case TextRole::Item:
        if (auto* combo = qobject_cast<QComboBox*>(control)) {
            // Out-of-range items give an empty text. A control of none of these three kinds has no
            // items.
            return item < combo->count() ? combo->itemText(item) : QString();
        }
        if (auto* box = qobject_cast<QGroupBox*>(control)) {
            const auto items = radioItems(box);
            return item < items.size() ? items[item]->text() : QString();
        }
        if (auto* groups = qobject_cast<QToolBox*>(control)) {
            return groups->itemText(item);
        }
        return {};
    default:
        break;
    }
    // The order of these casts decides the text for a control that matches several. A widget of
    // none of these kinds gives its tab caption when it is a tab page, otherwise its window title.
    if (auto* action = qobject_cast<QAction*>(control)) {
        return action->text();
    }
    if (auto* menu = qobject_cast<QMenu*>(control)) {
        return menu->title();
    }
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        return button->text();
    }
    if (auto* label = qobject_cast<QLabel*>(control)) {
        return label->text();
    }
    if (auto* box = qobject_cast<QGroupBox*>(control)) {
        return box->title();
    }
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        return edit->text();
    }
    if (widget) {
        int index = -1;
        if (QTabWidget* tabs = tabOwner(widget, index)) {
            return tabs->tabText(index);
        }
        return widget->windowTitle();
    }
    return {};
}

void setControlText(QObject* control, int role, int item, const QString& text) {
    auto* widget = qobject_cast<QWidget*>(control);
    switch (TextRole(role)) {
    case TextRole::Hint:
        if (auto* action = qobject_cast<QAction*>(control)) {
            action->setToolTip(text);
        } else if (widget) {
            widget->setToolTip(text);
        }
        return;
    case TextRole::WindowCaption:
        if (widget) {
            widget->setWindowTitle(text);
        }
        return;
    case TextRole::Placeholder:
        if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            edit->setPlaceholderText(text);
        }
        return;
    case TextRole::Item:
        // A combo box whose item is past its count falls through the other branches and is left
        // unchanged.
        if (auto* combo = qobject_cast<QComboBox*>(control); combo && item < combo->count()) {
            combo->setItemText(item, text);
        } else if (auto* box = qobject_cast<QGroupBox*>(control)) {
            const auto items = radioItems(box);
            if (item < items.size()) {
                items[item]->setText(text);
            }
        } else if (auto* groups = qobject_cast<QToolBox*>(control)) {
            groups->setItemText(item, text);
        }
        return;
    default:
        break;
    }
    if (auto* action = qobject_cast<QAction*>(control)) {
        action->setText(text);
    } else if (auto* menu = qobject_cast<QMenu*>(control)) {
        menu->setTitle(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->setText(text);
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(text);
    } else if (auto* box = qobject_cast<QGroupBox*>(control)) {
        box->setTitle(text);
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->setText(text);
        // A caption in a box is read from its beginning, also when it is longer than the box.
        edit->home(false);
    } else if (widget) {
        // Mirrors controlText's fallback, so a tab page's caption goes to its tab rather than to
        // the page.
        int index = -1;
        if (QTabWidget* tabs = tabOwner(widget, index)) {
            tabs->setTabText(index, text);
        } else {
            widget->setWindowTitle(text);
        }
    }
}

bool applyLanguageFile(const QString& path, const LanguageTargets& targets) {
    // A missing file would empty every caption and message; it is refused like an unreadable one.
    if (!QFileInfo(path).isFile()) {
        return false;
    }
    const IniFile ini(path);
    if (!ini.readable()) {
        return false;
    }
    // Every row is applied even when its key is absent, since readString then returns the empty
    // default. A partial file therefore blanks the captions it omits.
    for (const ControlTextRow& row : controlTextRows()) {
        const QString text =
            ini.readString(QString::fromLatin1(row.section), QString::fromLatin1(row.key), QString());
        // A notebook-word row stores the array index as digits in its control field rather than an
        // object name.
        if (row.role == TextRole::NotebookWord) {
            if (targets.notebookWords) {
                (*targets.notebookWords)[size_t(QByteArrayView(row.control).toInt())] = text;
            }
            continue;
        }
        if (QObject* target = findTarget(targets, row)) {
            setControlText(target, int(row.role), row.item, text);
        }
    }
    if (targets.kindNames) {
        // The caller sizes kindNames. Entries t0, t1, ... of section Types are read for as many
        // names as it already holds.
        for (qsizetype i = 0; i < targets.kindNames->size(); ++i) {
            (*targets.kindNames)[i] = ini.readString(u"Types", QStringLiteral("t%1").arg(i), QString());
        }
    }
    if (targets.messages) {
        // The dictionary is rebuilt from the scheme's rows. Each row's suffix is appended even to
        // an empty text, so with a non-empty suffix valueOr never falls back for that key.
        targets.messages->clear();
        for (const MessageRow& row : messageRows()) {
            const QString text =
                ini.readString(QString::fromLatin1(row.section), QString::fromLatin1(row.iniKey), QString());
            targets.messages->add(QLatin1String(row.key), text + QLatin1String(row.suffix));
        }
    }
    return true;
}

bool writeLanguageFile(const QString& path, const LanguageTargets& targets, QString* error) {
    IniFile ini(path);
    // An existing file that cannot be read is refused before anything is written.
    if (!ini.readable()) {
        if (error) {
            *error = ini.errorString();
        }
        return false;
    }
    for (const ControlTextRow& row : controlTextRows()) {
        // Rows marked readerOnly are read by applyLanguageFile but never written.
        if (row.readerOnly) {
            continue;
        }
        QString text;
        if (row.role == TextRole::NotebookWord) {
            if (!targets.notebookWords) {
                continue;
            }
            text = (*targets.notebookWords)[size_t(QByteArrayView(row.control).toInt())];
        } else if (QObject* target = findTarget(targets, row)) {
            text = controlText(target, int(row.role), row.item);
        } else {
            // A control that cannot be found writes nothing for its key.
            continue;
        }
        ini.writeString(QString::fromLatin1(row.section), QString::fromLatin1(row.key), text);
    }
    if (targets.kindNames) {
        for (qsizetype i = 0; i < targets.kindNames->size(); ++i) {
            ini.writeString(u"Types", QStringLiteral("t%1").arg(i), targets.kindNames->at(i));
        }
    }
    if (targets.messages) {
        for (const QString& line : targets.messages->lines()) {
            // Every dictionary line comes from add and holds '='. Each is written to the Messages
            // section under its dictionary key, split at the first '=' as value() reads it.
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            ini.writeString(u"Messages", line.left(eq), line.mid(eq + 1));
        }
    }
    // Nothing reaches the file until updateFile, and its failure is reported through error like a
    // failed read.
    if (!ini.updateFile()) {
        if (error) {
            *error = ini.errorString();
        }
        return false;
    }
    return true;
}
