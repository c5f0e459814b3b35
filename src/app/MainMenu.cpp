// The main menu and what it opens: the questionnaire and update pages, the letters to the
// developers, the help file, and the entry points of map and firm-list printing.
#include "app/MainMenu.h"

#include "app/FormAutor.h"

#include "app/AppSettings.h"
#include "app/MainFrame.h"
#include "app/MainLayout.h"
#include "app/MainLinks.h"
#include "app/MainMenuHost.h"
#include "catalog/LangMessages.h"
#include "catalog/ModuleSession.h"
#include "catalog/PageWindow.h"
#include "map/Plentor.h"
#include "platform/ShellOpen.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Each action gets an object name so it can be found by name. Actions are enabled by default.
QAction* item(QMenu* menu, const char* name, const QString& text, bool enabled = true) {
    QAction* a = menu->addAction(text);
    a->setObjectName(QLatin1String(name));
    a->setEnabled(enabled);
    return a;
}

QMenu* subMenu(QMenu* menu, const char* name, const QString& text) {
    QMenu* m = menu->addMenu(text);
    m->setObjectName(QLatin1String(name));
    return m;
}

} // namespace

// The window is the QObject parent of both this object and the popup menu, so both go with the
// window. lang_ is taken from the session once, here.
TMainMenu::TMainMenu(QWidget& window, TPlentor& map, TPlentor& map2, TMainFrame& frame, TMainMenuHost& host,
                     const TModuleSession& session)
    : QObject(&window)
    , window_(window)
    , map_(map)
    , map2_(map2)
    , frame_(frame)
    , host_(host)
    , session_(session)
    , lang_(session.LangMessages) {
    PopupMainMenu = new QMenu(&window);
    PopupMainMenu->setObjectName(QStringLiteral("PopupMainMenu"));
    QMenu* m = PopupMainMenu;
    // Items that lead to windows and commands still to come stay disabled until those exist.
    N4 = item(m, "N4", QStringLiteral("Анкета организаций"));
    N12 = item(m, "N12", QStringLiteral("Регистрация пользователя"));
    N12->setVisible(false);
    N10 = subMenu(m, "N10", QStringLiteral("Файл"));
    N_SavePic = item(N10, "N_SavePic", QStringLiteral("Сохранить текущий фрагмент карты"), false);
    N26 = item(N10, "N26", QStringLiteral("Печать текущего фрагмента карты"), false);
    N10->addSeparator();
    N_PrintMap = item(N10, "N_PrintMap", QStringLiteral("Печать фрагмента карты"), false);
    N_PrintFirm = item(N10, "N_PrintFirm", QStringLiteral("Печать список фирм выбранной вкладки"), false);
    N10->addSeparator();
    N8 = item(N10, "N8", QStringLiteral("Экспорт заметок"), false);
    N9 = item(N10, "N9", QStringLiteral("Импорт заметок"), false);
    N10->addSeparator();
    N16 = item(N10, "N16", QStringLiteral("Экспорт собственного описания"), false);
    N17 = item(N10, "N17", QStringLiteral("Импорт собственного описания"), false);
    N3 = subMenu(m, "N3", QStringLiteral("Вид"));
    N_minimap = item(N3, "N_minimap", QStringLiteral("Миникарта"), false);
    N_3dView = item(N3, "N_3dView", QStringLiteral("3D вид домов"), false);
    N_Sglag = item(N3, "N_Sglag", QStringLiteral("Сглаживание"), false);
    N_MapGuidLine = item(N3, "N_MapGuidLine", QStringLiteral("Координатная сетка"), false);
    // The four view items are checkable even while they stay disabled.
    for (QAction* a : {N_minimap, N_3dView, N_Sglag, N_MapGuidLine}) {
        a->setCheckable(true);
    }
    N3->addSeparator();
    N_InfoPanel = item(N3, "N_InfoPanel", QStringLiteral("Информирующее окно"));
    N21 = subMenu(m, "N21", QStringLiteral("Локализация"));
    N22 = item(N21, "N22", QStringLiteral("Русский язык"));
    N24 = item(N21, "N24", QStringLiteral("Українська мова"));
    N7 = subMenu(m, "N7", QStringLiteral("Помощь"));
    N_Podskaz = item(N7, "N_Podskaz", QStringLiteral("Подсказки"));
    N_Help_program = item(N7, "N_Help_program", QStringLiteral("О программе"));
    N_Help_about = item(N7, "N_Help_about", QStringLiteral("Об авторах"));
    m->addSeparator();
    N20 = item(m, "N20", QStringLiteral("Найти все фирмы с собственным описанием"), false);
    N_Options = item(m, "N_Options", QStringLiteral("Настройки"));
    N_letter = subMenu(m, "N_letter", QStringLiteral("Написать письмо разработчикам"));
    N_letter_map = item(N_letter, "N_letter_map", QStringLiteral("Ошибка на карте"));
    N_letter_base = item(N_letter, "N_letter_base", QStringLiteral("Ошибка в базе данных"));
    N_letter_prog = item(N_letter, "N_letter_prog", QStringLiteral("Ошибка в программе"));
    N_letter_predlog = item(N_letter, "N_letter_predlog", QStringLiteral("Пожелания и предложения"));
    m->addSeparator();
    N_Close = item(m, "N_Close", QStringLiteral("Выход"));
    N13 = subMenu(m, "N13", QStringLiteral("Город"));
    // The city submenu is hidden through its menu action, so neither the item nor its three cities
    // appear.
    N13->menuAction()->setVisible(false);
    N14 = item(N13, "N14", QStringLiteral("Красноярск"));
    N15 = item(N13, "N15", QStringLiteral("Канск"));
    N18 = item(N13, "N18", QStringLiteral("Абакан"));

    connect(N4, &QAction::triggered, this, &TMainMenu::N4Click);
    // Actions whose address the installation or the module does not name are disabled with a hint.
    for (QMenu* menu : {m, N_letter}) {
        menu->setToolTipsVisible(true);
    }
    // Enabled states and hints are recomputed each time the menu opens. Addresses from settings or
    // a newly loaded module are therefore picked up without rebuilding the menu. The single call
    // at the end of the constructor sets Button9 before the menu is ever shown.
    connect(m, &QMenu::aboutToShow, this, &TMainMenu::updateAddressItems);
    connect(N_PrintMap, &QAction::triggered, this, &TMainMenu::N_PrintMapClick);
    connect(N_PrintFirm, &QAction::triggered, this, &TMainMenu::N_PrintFirmClick);
    connect(N_InfoPanel, &QAction::triggered, this, &TMainMenu::N_InfoPanelClick);
    connect(N_Help_program, &QAction::triggered, this, &TMainMenu::N_Help_programClick);
    connect(N_Help_about, &QAction::triggered, this, &TMainMenu::N_Help_aboutClick);
    connect(N_letter_map, &QAction::triggered, this, &TMainMenu::N_letter_mapClick);
    connect(N_letter_base, &QAction::triggered, this, &TMainMenu::N_letter_baseClick);
    connect(N_letter_prog, &QAction::triggered, this, &TMainMenu::N_letter_progClick);
    connect(N_letter_predlog, &QAction::triggered, this, &TMainMenu::N_letter_predlogClick);
    // The window connects the language and close items to its own handlers.
    updateSiteItems();
}

TMainMenu::~TMainMenu() = default;

// On Wayland, window_.pos() does not give the real position, so the menu drops just below the menu
// button in global coordinates. Elsewhere, MainMenuPoint offsets the window corner by (250, 38).
QPoint TMainMenu::MainMenuDropPoint() const {
    // Where the platform keeps window positions to itself, the menu drops under its button.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        return frame_.Button_Menu->mapToGlobal(QPoint(0, frame_.Button_Menu->height()));
    }
    return MainMenuPoint(window_.pos()); // the window's outer corner
}

void TMainMenu::Button_MenuClick() {
    PopupMainMenu->popup(MainMenuDropPoint());
}

// An empty maker site opens nothing. updateSiteItems also disables the button in that case.
void TMainMenu::Button9Click() {
    if (!AppSettings::sites().Site.isEmpty()) {
        ShellOpen(UpdateServicesUrl(AppSettings::sites().Site));
    }
}

// Both validity and a non-empty host are checked. QuestionnaireUrl builds a hostless address when
// the chosen site is empty, for example when only the other site is set.
void TMainMenu::N4Click() {
    const QUrl url =
        QuestionnaireUrl(session_.OpenModule.Name, AppSettings::sites().Site, AppSettings::sites().SiteUa);
    if (url.isValid() && !url.host().isEmpty()) {
        ShellOpen(url);
    } else {
        host_.showMessage(lang_.valueOr(u"no_address", AppSettings::kNoAddressHint));
    }
}

// N4 is enabled when either site is set, even though QuestionnaireUrl uses only one of them for a
// given module. N4Click's message covers the case where the chosen site is empty.
void TMainMenu::updateSiteItems() {
    const TSiteSettings& sites = AppSettings::sites();
    N4->setEnabled(!sites.Site.isEmpty() || !sites.SiteUa.isEmpty());
    N4->setToolTip(N4->isEnabled() ? QString() : lang_.valueOr(u"no_address", AppSettings::kNoAddressHint));
    // The toolbar's update button is left out instead (TFormMain::showUpdateButton).
    frame_.Button9->setEnabled(!sites.Site.isEmpty());
    frame_.Button9->setToolTip(
        frame_.Button9->isEnabled() ? QString() : lang_.valueOr(u"no_address", AppSettings::kNoAddressHint));
}

// A letter item is enabled only when its topic's line has a non-blank value. A line like
// "map_error=" or no line at all disables the map item and shows the no-address hint.
void TMainMenu::updateAddressItems() {
    updateSiteItems();
    const std::pair<QAction*, TLetterTopic> letters[] = {{N_letter_map, TLetterTopic::Map},
                                                         {N_letter_base, TLetterTopic::Base},
                                                         {N_letter_prog, TLetterTopic::Program},
                                                         {N_letter_predlog, TLetterTopic::Wishes}};
    for (const auto& [item, topic] : letters) {
        const bool known =
            !LineValue(session_.Loaded.FeedbackAddresses, LetterAddressKey(topic)).trimmed().isEmpty();
        item->setEnabled(known);
        item->setToolTip(known ? QString() : lang_.valueOr(u"no_address", AppSettings::kNoAddressHint));
    }
}

void TMainMenu::N_Help_aboutClick() {
    // A new box for each showing, in the interface language; it goes when it is closed.
    auto* box = new TFormAutor(&window_, &lang_);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(true);
    box->show();
}

void TMainMenu::N_Help_programClick() {
    // A help file that is missing or cannot be read is told by the page window.
    host_.pageWindow().ShowPage(HelpPageFile(host_.programDir()));
}

// The topic arrives as an int and is cast back to TLetterTopic. The address is looked up again on
// each click rather than taken from the menu's last refresh.
void TMainMenu::openLetter(int topic) {
    const auto t = TLetterTopic(topic);
    // The open module's own record, not whatever the module menu shows at the moment.
    ShellOpen(LetterUrl(lang_, LineValue(session_.Loaded.FeedbackAddresses, LetterAddressKey(t)), t,
                        session_.OpenModule.Name, ShortDateText(session_.OpenModule.DataDate)));
}

void TMainMenu::N_letter_mapClick() {
    openLetter(int(TLetterTopic::Map));
}
void TMainMenu::N_letter_baseClick() {
    openLetter(int(TLetterTopic::Base));
}
void TMainMenu::N_letter_progClick() {
    openLetter(int(TLetterTopic::Program));
}
void TMainMenu::N_letter_predlogClick() {
    openLetter(int(TLetterTopic::Wishes));
}

// The previous mode is read before being set, so a second click while already selecting does not
// push another override cursor onto Qt's cursor stack. Both maps switch to rectangle selection.
void TMainMenu::N_PrintMapClick() {
    const bool selecting = PrintAreaMode;
    PrintAreaMode = true;
    map_.SetInstrument(iRegionRect);
    map2_.SetInstrument(iRegionRect);
    host_.showMessage(QStringLiteral("Выделите курсором мыши фрагмент карты."));
    // Until the fragment is selected: the map's release handler restores the cursor, once.
    if (!selecting) {
        QApplication::setOverrideCursor(Qt::CrossCursor);
    }
}

// The selection mode ends before printFragmentSelected passes on which map the fragment came from.
void TMainMenu::printAreaSelected(const QString& Which) {
    PrintAreaMode = false;
    emit printFragmentSelected(Which);
}

// Only map2_ is switched back to the pick tool here.
void TMainMenu::printAreaCancelled() {
    PrintAreaMode = false;
    map2_.SetInstrument(iPick);
}

// ShowPrintSp may be empty, and then nothing happens. The current tab index goes through
// PrintListChoice with its default last item of 1.
void TMainMenu::N_PrintFirmClick() {
    try {
        if (ShowPrintSp) {
            ShowPrintSp(PrintListChoice(frame_.PageControl_Main->currentIndex()));
        }
    } catch (...) {
        // Errors of the print dialog are ignored.
    }
}

// raise() puts the panel above its siblings, such as the maps, after it is shown.
void TMainMenu::N_InfoPanelClick() {
    frame_.Panel_InfoStreet->show();
    frame_.Panel_InfoStreet->raise();
}

// The button runs the firm-list print only while the menu item is enabled, so the button and the
// item act alike.
void TMainMenu::SpeedButton1Click() {
    try {
        if (N_PrintFirm->isEnabled()) {
            N_PrintFirmClick();
        }
    } catch (...) {
        host_.showMessage(QStringLiteral("Ошибка печати"));
    }
}
