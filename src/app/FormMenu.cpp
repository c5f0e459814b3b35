// The module menu: layout and handlers.
#include "app/FormMenu.h"

#include "app/AppDialogs.h"
#include "app/AppSettings.h"
#include "app/CityTree.h"
#include "app/FormLoad.h"
#include "catalog/LangMessages.h"
#include "platform/FileNames.h"
#include "platform/ShellOpen.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Download codes of the maker's site by module name.
QString downloadCode(const QString& name) {
    // Module names must match exactly, in full; each maps to the code that offerDownload appends
    // to the download request.
    static const std::pair<const char16_t*, const char*> kCodes[] = {
        {u"Красноярский край", "kkpc2d"}, {u"Красноярск", "kraspc2d"},  {u"Канск", "kanskpc2d"},
        {u"Абакан", "abakanpc2d"},        {u"Норильск", "norilskpc2d"}, {u"Ачинск", "achinskpc2d"},
    };
    // The scan converts each UTF-16 literal and compares it, and the first matching entry wins.
    for (const auto& [module, code] : kCodes) {
        if (name == QString::fromUtf16(module)) {
            return QString::fromLatin1(code);
        }
    }
    // A name not in the table yields an empty code, so the request ends right after "action=".
    return QString();
}

// Places the memo names beside a module: the towns its data also cover.
QStringList coveredPlaces(const QString& name) {
    // Only these three exact names have extra places; memoLines puts these lines right after the
    // module's name.
    if (name == QStringLiteral("Красноярск")) {
        return {QStringLiteral("Железногорск"), QStringLiteral("Дивногорск"), QStringLiteral("Сосновоборск"),
                QStringLiteral("Емельяново"), QStringLiteral("Солонцы")};
    }
    if (name == QStringLiteral("Красноярский край")) {
        return {QStringLiteral("Республика Хакасия")};
    }
    if (name == QStringLiteral("Абакан")) {
        return {QStringLiteral("Минусинск")};
    }
    // Any other name adds no lines, so its memo starts with its name and goes straight to the
    // version lines.
    return {};
}

} // namespace

// The layout is built first because every connection below needs the widgets it creates.
TFormMenu::TFormMenu(TMenuHost& Host, const TLangMessages& Lang, QWidget* parent)
    : QDialog(parent)
    , host_(Host)
    , lang_(Lang) {
    buildLayout();
    // The timer repeats by default; Timer1Timer stops it on its first tick, so each start gives
    // one auto-open attempt 250 ms later.
    Timer1.setInterval(250);
    connect(&Timer1, &QTimer::timeout, this, &TFormMenu::Timer1Timer);
    // Selection changes update the memo and the module state; a double click and both open buttons
    // all go through TreeView1DblClick.
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this] { TreeView1Change(); });
    connect(TreeView1, &QTreeWidget::itemDoubleClicked, this, [this] { TreeView1DblClick(); });
    connect(Button1, &QPushButton::clicked, this, &TFormMenu::TreeView1DblClick);
    connect(RzBmpButton2, &QPushButton::clicked, this, &TFormMenu::TreeView1DblClick);
    // Both exit buttons share one handler, as do both open buttons above.
    connect(Button2, &QPushButton::clicked, this, &TFormMenu::Button2Click);
    connect(RzBmpButton3, &QPushButton::clicked, this, &TFormMenu::Button2Click);
    connect(RzBmpButton1, &QPushButton::clicked, this, &TFormMenu::RzBmpButton1Click);
    connect(RzBmpButton4, &QPushButton::clicked, this, &TFormMenu::RzBmpButton4Click);
    connect(RzCheckBox1, &QCheckBox::clicked, this, &TFormMenu::RzCheckBox1Click);
}

TFormMenu::~TFormMenu() = default;

void TFormMenu::UseLoadScreen(TFormLoad& load) {
    // The load screen is captured by reference, so it must outlive every later open. LoadFailed is
    // the negation of its result, and openModule reads it right after this call.
    ShowLoadScreen = [this, &load] { LoadFailed = !load.ShowModal(ChosenModule, ChosenKind); };
    // The load screen reports whether a module is open, and that decides whether "Вернуться" is
    // visible.
    connect(&load, &TFormLoad::moduleOpenChanged, this, &TFormMenu::setModuleOpen);
}

void TFormMenu::setModuleOpen(bool open) {
    RzBmpButton4->setVisible(open);
}

void TFormMenu::buildLayout() {
    // Object names are how the language files find the window and its controls.
    setObjectName(QStringLiteral("TFormMenu"));
    setWindowTitle(AppSettings::kApplicationTitle);
    // No close box: the menu is left by opening a module, going back to the open one, or "Выход".
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(600, 420);

    Label1 = new QLabel(QStringLiteral("Выберите город или регион:"), this);
    TreeView1 = new QTreeWidget(this);
    TreeView1->setHeaderHidden(true);
    TreeView1->setIconSize(QSize(32, 16));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    ListNotice = new QLabel(this);
    ListNotice->setWordWrap(true);
    ListNotice->setTextFormat(Qt::PlainText);
    // The notice stays hidden until showListNotice has at least one line for it.
    ListNotice->hide();

    RzCheckBox1 = new QCheckBox(QStringLiteral("Запомнить"), this);
    RzCheckBox1->setToolTip(
        QStringLiteral("Запам'ятати вибраний модуль та наступного разу завантажити його автоматично"));

    const auto button = [this](const QString& text, QStyle::StandardPixmap icon) {
        auto* b = new QPushButton(style()->standardIcon(icon), text, this);
        // With autoDefault off, Enter does not press a push button just because it has focus.
        b->setAutoDefault(false);
        return b;
    };
    Button1 = button(QStringLiteral("Открыть"), QStyle::SP_DialogOpenButton);
    Button1->hide();
    Button2 = button(QStringLiteral("Выход"), QStyle::SP_DialogCloseButton);
    RzBmpButton1 = button(QStringLiteral("Наш сайт"), QStyle::SP_DriveNetIcon);

    RzBmpButton2 = button(QStringLiteral("Открыть"), QStyle::SP_DialogOpenButton);
    RzBmpButton3 = button(QStringLiteral("Выход"), QStyle::SP_DialogCloseButton);
    RzBmpButton3->hide();
    RzBmpButton4 = button(QStringLiteral("Вернуться"), QStyle::SP_ArrowBack);
    RzBmpButton4->hide();

    auto* lists = new QHBoxLayout;
    lists->addWidget(TreeView1, 3);
    lists->addWidget(Memo1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(RzCheckBox1);
    buttons->addStretch(1);
    // This is the order of the buttons in the row; hidden buttons take no room.
    for (QPushButton* b : {RzBmpButton1, RzBmpButton4, Button1, RzBmpButton2, RzBmpButton3, Button2}) {
        buttons->addWidget(b);
    }
    // Every control the language files address needs the matching name, set here once the controls
    // exist.
    const std::pair<QWidget*, const char*> names[] = {
        {Label1, "Label1"},
        {TreeView1, "TreeView1"},
        {Memo1, "Memo1"},
        {ListNotice, "ListNotice"},
        {RzCheckBox1, "RzCheckBox1"},
        {Button1, "Button1"},
        {Button2, "Button2"},
        {RzBmpButton1, "RzBmpButton1"},
        {RzBmpButton2, "RzBmpButton2"},
        {RzBmpButton3, "RzBmpButton3"},
        {RzBmpButton4, "RzBmpButton4"},
    };
    for (const auto& [widget, name] : names) {
        widget->setObjectName(QString::fromLatin1(name));
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(lists, 1);
    layout->addWidget(ListNotice);
    layout->addLayout(buttons);
}

// FormShow runs before the window appears, because filling the tree can end with the host
// terminated, and then the menu is never shown.
int TFormMenu::ShowModal() {
    FormShow();
    if (host_.isTerminated()) {
        return QDialog::Rejected;
    }
    show();
    raise();
    activateWindow();
    // If FormShow started Timer1, its tick comes inside this loop. openModule ends the loop with
    // Accepted, and "Вернуться" ends it with Rejected.
    return exec();
}

void TFormMenu::FormCreate() {
    KeepRememberedCity = false;
}

void TFormMenu::updateSiteButton() {
    // "Наш сайт" only where the installation names its site.
    RzBmpButton1->setEnabled(!AppSettings::sites().Site.isEmpty());
    RzBmpButton1->setToolTip(
        RzBmpButton1->isEnabled() ? QString() : lang_.valueOr(u"no_address", AppSettings::kNoAddressHint));
}

// TreeBuilt is false while the tree is filled, so the selection changes the fill causes only set
// the memo. They do not mark, save or touch the host's panels.
void TFormMenu::FormShow() {
    updateSiteButton();
    TreeBuilt = false;
    // loadModuleList returns its notes on the list file; showListNotice adds the not-installed
    // line if it applies.
    showListNotice(host_.loadModuleList());
    FillCityTree(*TreeView1, host_.moduleList(), host_.now());
    TreeView1->expandToDepth(0);
    host_.loadStartSettings();
    RzCheckBox1->setChecked(host_.rememberModule());
    if (QTreeWidgetItem* node = TreeView1->currentItem()) {
        TreeView1->scrollToItem(node);
        // The texts of the interface language arrive after the tree selected its node.
        Memo1->setPlainText(memoLines(node).join(QLatin1Char('\n')));
    }
    TreeBuilt = true;
    // The auto-open starts only when "Запомнить" is on and no module is open yet, so a later
    // return to the menu does not reopen the module by itself.
    if (RzCheckBox1->isChecked() && RzBmpButton4->isHidden()) {
        Timer1.start();
    }
}

// notes is taken by value so that a line can be added to it here.
void TFormMenu::showListNotice(QStringList notes) {
    const std::vector<TCity>& cities = host_.moduleList();
    // none_of is true on an empty list, so an empty module list also gets the "none installed"
    // line.
    if (std::none_of(cities.begin(), cities.end(), [](const TCity& c) { return c.Installed; })) {
        notes << QStringLiteral("Не установлено ни одного модуля.");
    }
    ListNotice->setText(notes.join(QLatin1Char('\n')));
    ListNotice->setVisible(!notes.isEmpty());
}

bool TFormMenu::canOpen(const QString& name) {
    // An empty fault means the name is usable as the module's file names.
    const QString fault = FileNames::fault(name);
    if (fault.isEmpty()) {
        return true;
    }
    ShowErrorBox(this, QStringLiteral("Модуль «%1» нельзя открыть: %2.").arg(name, fault));
    return false;
}

const TCity* TFormMenu::recordOf(const QTreeWidgetItem* node) const {
    const std::vector<TCity>& cities = host_.moduleList();
    const TCity* found = nullptr;
    // There is no break, so the last record with that name wins. For records named A, B, A, node A
    // resolves to the third.
    for (const TCity& c : cities) {
        if (c.Name == node->text(0)) {
            found = &c;
        }
    }
    // A node that matches no record falls back to the first record; the result is null only when
    // the list is empty.
    if (!found && !cities.empty()) {
        found = &cities.front();
    }
    return found;
}

QStringList TFormMenu::memoLines(const QTreeWidgetItem* node) const {
    const QString name = node->text(0);
    const TCity* record = recordOf(node);
    // With no record the date is empty, and the version line then ends in a bare space.
    const QString date = record ? lang_.dateText(record->DataDate) : QString();
    QStringList lines{name};
    lines += coveredPlaces(name);
    // An old module gets its date and the access line, a current one gets only its date, a
    // not-installed one gets the load prompt, and any other state adds nothing.
    switch (NodeStateIndex(node)) {
    case kCityStateOld:
        lines << lang_.value(u"version_from") + QLatin1Char(' ') + date << lang_.value(u"version_access");
        break;
    case kCityStateNotInstalled:
        lines << lang_.value(u"load_module");
        break;
    case kCityStateCurrent:
        lines << lang_.value(u"version_from") + QLatin1Char(' ') + date;
        break;
    default:
        break;
    }
    // A region whose own data is old says once more that a newer one can be had.
    if (TreeBuilt && node->childCount() > 0 && NodeImageIndex(node) != kImageTopNode &&
        NodeStateIndex(node) == kCityStateOld) {
        lines << lang_.value(u"version_access");
    }
    return lines;
}

void TFormMenu::Retranslate() {
    updateSiteButton();
    if (const QTreeWidgetItem* node = TreeView1->currentItem()) {
        Memo1->setPlainText(memoLines(node).join(QLatin1Char('\n')));
    }
}

// The memo lines are taken before the host calls, so the memo shows the node as it was selected.
void TFormMenu::TreeView1Change() {
    QTreeWidgetItem* node = TreeView1->currentItem();
    if (!node) {
        return;
    }
    const QStringList lines = memoLines(node);
    const int state = NodeStateIndex(node);
    // Only nodes with children that are not top nodes apply a state. Selecting a leaf city, or any
    // node while the tree is being built, only rewrites the memo.
    if (TreeBuilt && node->childCount() > 0 && NodeImageIndex(node) != kImageTopNode) {
        if (state == kCityStateOld) {
            host_.showUpdateButton(true);
        } else if (state == kCityStateCurrent) {
            host_.showUpdateButton(false);
        }
        if (state == kCityStateOld || state == kCityStateCurrent) {
            host_.showRightPanel();
            markRemembered(node->text(0));
            // The remembered mark is saved right away, on selection alone, before any module is
            // opened.
            host_.saveModuleList();
        }
    }
    Memo1->setPlainText(lines.join(QLatin1Char('\n')));
}

void TFormMenu::TreeView1DblClick() {
    QTreeWidgetItem* node = TreeView1->currentItem();
    if (!node) {
        return;
    }
    const QString name = node->text(0);
    // Only a node with the region image opens as a region; every other node opens as a city.
    const TModuleKind kind = NodeImageIndex(node) == kImageRegion ? TModuleKind::Region : TModuleKind::City;
    const int state = NodeStateIndex(node);
    // Only installed modules are checked against their file names; a not-installed one goes
    // straight to the download offer.
    if ((state == kCityStateOld || state == kCityStateCurrent) && !canOpen(name)) {
        return;
    }
    switch (state) {
    case kCityStateOld:
        host_.showRightPanel();
        host_.showUpdateButton(true);
        markRemembered(name);
        host_.saveModuleList();
        // openModule is the last step, after the mark is saved, so the saved list names this
        // module even if loading then fails.
        openModule(name, kind);
        break;
    case kCityStateCurrent:
        host_.showUpdateButton(false);
        host_.showRightPanel();
        markRemembered(name);
        host_.saveModuleList();
        openModule(name, kind);
        break;
    case kCityStateNotInstalled:
        offerDownload(name);
        break;
    default:
        break;
    }
}

// While KeepRememberedCity is set, nothing changes. Otherwise every record with this name is
// marked and every other record is cleared, so duplicate names are all marked.
void TFormMenu::markRemembered(const QString& name) {
    if (KeepRememberedCity) {
        return;
    }
    for (TCity& c : host_.moduleList()) {
        c.Remembered = c.Name == name;
    }
}

void TFormMenu::openModule(const QString& name, TModuleKind kind) {
    ChosenModule = name;
    ChosenKind = kind;
    // LoadFailed is cleared first. Without a load screen it stays false, and the menu then accepts
    // without loading anything.
    LoadFailed = false;
    if (ShowLoadScreen) {
        ShowLoadScreen();
    }
    if (LoadFailed) {
        return;
    }
    // Accepting ends exec, so ShowModal returns Accepted only after a successful load.
    done(QDialog::Accepted);
}

void TFormMenu::offerDownload(const QString& name) {
    // This one module is never offered for download. Its message names the second site only when
    // one is configured.
    if (name == QStringLiteral("Киевская область")) {
        ShowInfoBox(this, AppSettings::sites().SiteUa.isEmpty()
                              ? QStringLiteral("На даний час цей модуль поки що не доступний.")
                              : QStringLiteral(
                                    "На даний час цей модуль поки що не доступний – слідкуйте за новинами на "
                                    "сайті ") +
                                    AppSettings::sites().SiteUa);
        return;
    }
    if (AppSettings::sites().Site.isEmpty()) {
        // No download page is configured: only the first half of the question is said.
        const QString notInstalled = lang_.value(u"module_not_instaled").section(u'.', 0, 0);
        ShowInfoBox(this,
                    lang_.value(u"city") + QLatin1Char(' ') + name + QLatin1Char(' ') + notInstalled + u'.');
        return;
    }
    // The question names the module twice, once before and once after the not-installed message.
    const QString question = lang_.value(u"city") + QLatin1Char(' ') + name + QLatin1Char(' ') +
                             lang_.value(u"module_not_instaled") + QLatin1Char(' ') + name + QLatin1Char('?');
    if (!AskYesNo(this, question)) {
        return;
    }
    // The download request is the configured site, then /get.php?action=, then the module's code,
    // opened through the shell. The close_app message is shown afterwards.
    ShellOpen(QUrl(AppSettings::sites().Site + QStringLiteral("/get.php?action=") + downloadCode(name)));
    ShowInfoBox(this, lang_.value(u"close_app"));
}

void TFormMenu::Button2Click() {
    // Only the host is told to end; the dialog itself is not closed here.
    host_.terminate();
}

void TFormMenu::RzBmpButton1Click() {
    if (!AppSettings::sites().Site.isEmpty()) {
        ShellOpen(QUrl(AppSettings::sites().Site));
    }
}

void TFormMenu::RzBmpButton4Click() {
    // A Rejected result leaves the open module in place; the "Вернуться" button is only visible
    // while a module is open.
    done(QDialog::Rejected);
}

void TFormMenu::RzCheckBox1Click() {
    // Clearing the keep flag means the next opened module takes the remembered mark again.
    KeepRememberedCity = false;
    // If storing fails, an error is shown, but the checkbox keeps its new state.
    if (!host_.setRememberModule(RzCheckBox1->isChecked())) {
        ShowErrorBox(this, kWriteErrorText);
    }
}

void TFormMenu::Timer1Timer() {
    // Stopping first turns the repeating timer into a single auto-open attempt.
    Timer1.stop();
    // Only an installed module opens by itself, with the same state actions as a double click.
    const int state = NodeStateIndex(TreeView1->currentItem());
    if (state == kCityStateOld || state == kCityStateCurrent) {
        TreeView1DblClick();
    }
}

void TFormMenu::keyPressEvent(QKeyEvent* event) {
    // Alt+F4 is swallowed here; every other key goes on to QDialog.
    if (event->key() == Qt::Key_F4 && (event->modifiers() & Qt::AltModifier)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFormMenu::closeEvent(QCloseEvent* event) {
    // Every close request is ignored, not only the ones from the window frame.
    event->ignore();
}
