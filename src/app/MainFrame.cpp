// The main window's frame: the top bar, the tool strip, the right column with its toolbar and pages,
// the bottom panel and the panels that float over the map, and the layout kept on every resize.
#include "app/MainFrame.h"

#include "app/MainLayout.h"
#include "map/Plentor.h"
#include "platform/Pictograms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Background of the ordinary panels and pages, used through panel()'s default argument.
// FormColor() later reads it back from the right panel.
const QColor kFormColour(0xe8, 0xec, 0xf0);
// Colour of the top bar. It is the same value FrameIcon draws with by default.
const QColor kBarColour(0x2f, 0x4a, 0x63);

// The client area: it lays the frame out whenever its size changes.
class TFrameClient : public QWidget {
public:
    // The frame is held through a QPointer, which turns null once the frame is destroyed. The
    // frame is an earlier child of the window than the client, so it can go before the client
    // does.
    TFrameClient(TMainFrame* owner, QWidget* parent)
        : QWidget(parent)
        , owner_(owner) {}

protected:
    // Runs the base handler first, then lays every panel out for the new size through WMSize.
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        if (owner_) {
            owner_->WMSize();
        }
    }

private:
    QPointer<TMainFrame> owner_;
};

// The maps follow the right panel when the module menu shows or hides it.
class TShownWatch : public QObject {
public:
    // Parented to the frame, so it lives no longer than the frame and the raw owner pointer never
    // outlives its target.
    TShownWatch(TMainFrame* owner)
        : QObject(owner)
        , owner_(owner) {}

protected:
    // ShowToParent and HideToParent come from an explicit show() or hide() on the watched panel,
    // not from minimising the whole window. Returning false lets the panel handle the event as
    // usual.
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) {
            owner_->WMSize();
        }
        return false;
    }

private:
    TMainFrame* owner_;
};

// The search group keeps its fold button in its top right corner, where the folded strip shows it.
class TSearchGroup : public QGroupBox {
public:
    using QGroupBox::QGroupBox;
    QWidget* FoldButton = nullptr;

protected:
    // Runs after the group box's own resize, so width() is the new one. For example, a 250 px
    // group with a 22 px button puts the button at x = 226, two pixels in from the right edge, at
    // the top.
    void resizeEvent(QResizeEvent* event) override {
        QGroupBox::resizeEvent(event);
        if (FoldButton) {
            FoldButton->move(width() - FoldButton->width() - 2, 0);
        }
    }
};

// Changes only the Window role of a copy of the palette and sets the copy back; the other roles
// stay as inherited.
void setWindowColour(QWidget* w, const QColor& colour) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, colour);
    w->setPalette(pal);
}

// Without auto fill a plain QFrame does not paint its background, so the colour set on the palette
// would not show.
QFrame* panel(const char* name, QWidget* parent, QColor colour = kFormColour) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    frame->setAutoFillBackground(true);
    setWindowColour(frame, colour);
    return frame;
}

// Created without a parent; addTab in buildRightPanel takes it into the tab widget.
QWidget* page(const char* name) {
    auto* w = new QWidget;
    w->setObjectName(QLatin1String(name));
    return w;
}

// With no focus policy, a click on a bar button leaves keyboard focus where it was.
QPushButton* barButton(const char* name, const QString& text, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// Draws the picture with FrameIcon's default colour and passes it to the QIcon overload below,
// which does the sizing.
QToolButton* frameToolButton(const char* name, TFrameIcon icon, const QString& hint, QWidget* parent,
                             int side = 30) {
    return frameToolButton(name, FrameIcon(icon), hint, parent, side);
}

} // namespace

// The icon is ten pixels smaller than the square button: a 30 px button shows a 20 px icon, a 24
// px one 14 px, a 22 px one 12 px.
QToolButton* frameToolButton(const char* name, const QIcon& icon, const QString& hint, QWidget* parent,
                             int side) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setIcon(icon);
    b->setIconSize(QSize(side - 10, side - 10));
    b->setFixedSize(side, side);
    b->setAutoRaise(true);
    b->setToolTip(hint);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// The build order matters. The client must exist before the maps and panels are parented to it,
// and buildRightPanel creates the catalogue page before it lays out the search group inside it.
// Every panel that WMSize places exists once the constructor ends.
TMainFrame::TMainFrame(QMainWindow& window, TPlentor& map, TPlentor& map2, QTreeWidget* rubricTree,
                       const TModuleSession& session)
    : QObject(&window)
    , map_(map)
    , map2_(map2)
    , session_(session) {
    window.setWindowIcon(ProgramIcon());
    Panel_Client = new TFrameClient(this, &window);
    Panel_Client->setObjectName(QStringLiteral("Panel_Client"));
    window.setCentralWidget(Panel_Client);
    // Both maps are reparented into the client, where WMSize sets their geometry. The second map
    // stays hidden until something shows it.
    map_.setParent(Panel_Client);
    map2_.setParent(Panel_Client);
    map2_.hide();

    buildTopBar(window);
    Panel_Instr = panel("Panel_Instr", Panel_Client);
    Panel_Instr->setFrameShape(QFrame::StyledPanel);
    auto* instr = new QVBoxLayout(Panel_Instr);
    instr->setContentsMargins(2, 4, 2, 4);
    instr->setSpacing(2);
    instr->addStretch();

    Panel_GifBaner = panel("Panel_GifBaner", Panel_Client);
    Panel_GifBaner->setFrameShape(QFrame::StyledPanel);
    buildRightPanel();
    // Hidden until the module menu picks a module.
    Panel_Right->hide();
    // Installed only after that hide. WMSize touches Panel_Bottom and the floating panels, which
    // buildBottomPanel and buildFloatingPanels have not yet created at this point.
    Panel_Right->installEventFilter(new TShownWatch(this));
    buildBottomPanel();
    buildFloatingPanels(rubricTree);
    buildDeveloperPanel();
    // Every control of the right panel and the status line stays whole and usable down to here;
    // the map takes what is left.
    window.setMinimumSize(MainFrame::kMinimumWindow);
}

TMainFrame::~TMainFrame() = default;

// Builds the bottom strip: the map's status panes on the left and, at the right, a block of fixed
// width holding the list buttons and the firm count.
void TMainFrame::buildBottomPanel() {
    Panel_Bottom = panel("Panel_Bottom", Panel_Client);
    Panel_Bottom->setFrameShape(QFrame::StyledPanel);
    auto* bottom = new QHBoxLayout(Panel_Bottom);
    bottom->setContentsMargins(4, 0, 0, 0);
    bottom->setSpacing(4);
    bottom->addStretch(); // the status panes of the map go here
    Panel_Bottom1 = panel("Panel_Bottom1", Panel_Bottom);
    Panel_Bottom1->setFixedWidth(MainFrame::kRightWidth);
    auto* b1 = new QHBoxLayout(Panel_Bottom1);
    b1->setContentsMargins(2, 0, 4, 0);
    b1->setSpacing(1);
    Button_Undo =
        frameToolButton("Button_Undo", TFrameIcon::Back, QStringLiteral("Назад"), Panel_Bottom1, 24);
    Button_Redo =
        frameToolButton("Button_Redo", TFrameIcon::Forward, QStringLiteral("Вперед"), Panel_Bottom1, 24);
    // Both start disabled; nothing in the frame enables them.
    Button_Undo->setEnabled(false);
    Button_Redo->setEnabled(false);
    SpeedButton1 = frameToolButton("SpeedButton1", TFrameIcon::Print,
                                   QStringLiteral("Распечатать список фирм"), Panel_Bottom1, 24);
    // The shown list's firms on the map, and every flag off it again.
    Button_SpisShow = frameToolButton("Button_SpisShow", TFrameIcon::FlagsShow,
                                      QStringLiteral("Показать на карте список"), Panel_Bottom1, 24);
    Button_SpisHide = frameToolButton("Button_SpisHide", TFrameIcon::FlagsHide,
                                      QStringLiteral("Убрать флаги"), Panel_Bottom1, 24);
    StatusPane_KolvoFirm = new QLabel(Panel_Bottom1);
    StatusPane_KolvoFirm->setObjectName(QStringLiteral("StatusPane_KolvoFirm"));
    StatusPane_KolvoFirm->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QToolButton* b : {Button_Undo, Button_Redo, SpeedButton1, Button_SpisShow, Button_SpisHide}) {
        b1->addWidget(b);
    }
    // Stretch factor 1 lets the count label take the width the five 24 px buttons leave, and its
    // right alignment keeps the number against the right edge.
    b1->addWidget(StatusPane_KolvoFirm, 1);
    bottom->addWidget(Panel_Bottom1);
}

// The stylesheet reaches every QPushButton and QLabel inside the bar, the title included, giving
// light text on the dark bar colour.
void TMainFrame::buildTopBar(QMainWindow& window) {
    Panel_Top = panel("Panel_Top", &window, kBarColour);
    Panel_Top->setFixedHeight(MainFrame::kTopHeight);
    Panel_Top->setStyleSheet(QStringLiteral("QPushButton { color: #f2f5f8; font-weight: bold; padding: 4px "
                                            "14px; border: none; border-radius: 3px; }"
                                            "QPushButton:hover { background: #41627f; }"
                                            "QPushButton:pressed { background: #1f3446; }"
                                            "QPushButton:disabled { color: #8aa0b3; }"
                                            "QLabel { color: #f2f5f8; }"));
    auto* bar = new QHBoxLayout(Panel_Top);
    bar->setContentsMargins(0, 0, 8, 0);
    bar->setSpacing(2);
    Panel_LeftTop = panel("Panel_LeftTop", Panel_Top, kBarColour);
    // The fixed width of the title block sets where the first bar button, the menu, begins.
    Panel_LeftTop->setFixedWidth(MainFrame::kMenuOffsetX);
    auto* left = new QHBoxLayout(Panel_LeftTop);
    left->setContentsMargins(12, 3, 6, 3);
    auto* title = new QLabel(QStringLiteral("Квелто"), Panel_LeftTop);
    Label_Title = title;
    title->setObjectName(QStringLiteral("Label_Title"));
    QFont titleFont = title->font();
    // One and a half times the inherited point size, so 9 pt becomes 13.5 pt.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    titleFont.setBold(true);
    title->setFont(titleFont);
    left->addWidget(title);
    bar->addWidget(Panel_LeftTop);

    Button_Menu = barButton("Button_Menu", QStringLiteral(" МЕНЮ"), Panel_Top);
    Button_Loadkrai = barButton("Button_Loadkrai", QStringLiteral("ВЫБРАТЬ ГОРОД"), Panel_Top);
    Button_Biz = barButton("Button_Biz", QStringLiteral(" БИЗНЕС БЛОКНОТ"), Panel_Top);
    Button_UpDate = barButton("Button_UpDate", QStringLiteral("ОБНОВЛЕНИЕ"), Panel_Top);
    for (QPushButton* b : {Button_Menu, Button_Loadkrai, Button_Biz, Button_UpDate}) {
        bar->addWidget(b);
    }
    // The stretch after the four buttons keeps them packed to the left.
    bar->addStretch();
    // The loader shows the business notebook's button for city modules.
    Button_Biz->hide();
    // Hidden as well; nothing in the frame shows it.
    Button_UpDate->hide();
    // The window connects the menu, update and module buttons to the parts they open.
    window.setMenuWidget(Panel_Top);
}

// Builds the toolbar, the page stack and the search group. Panel_Top1 is two pixels shorter than
// kCollapsedRightHeight, so with the column's 1 px top and bottom margins the toolbar alone fills
// exactly that height.
void TMainFrame::buildRightPanel() {
    Panel_Right = panel("Panel_Right", Panel_Client);
    Panel_Right->setFrameShape(QFrame::StyledPanel);
    auto* column = new QVBoxLayout(Panel_Right);
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);

    Panel_Top1 = panel("Panel_Top1", Panel_Right);
    Panel_Top1->setFixedHeight(MainFrame::kCollapsedRightHeight - 2);
    auto* tools = new QHBoxLayout(Panel_Top1);
    // Kept for AddPageButton, which inserts the page buttons into this row.
    pageButtonRow_ = tools;
    tools->setContentsMargins(3, 1, 3, 1);
    tools->setSpacing(1);
    Button_Catal =
        frameToolButton("Button_Catal", TFrameIcon::Catalog, QStringLiteral("Каталог"), Panel_Top1);
    Button_Poisk = frameToolButton("Button_Poisk", TFrameIcon::Search, QStringLiteral("Поиск"), Panel_Top1);
    Button_Izbran =
        frameToolButton("Button_Izbran", TFrameIcon::Favourites, QStringLiteral("Избранное"), Panel_Top1);
    Button_Transport =
        frameToolButton("Button_Transport", TFrameIcon::Transport, QStringLiteral("Транспорт"), Panel_Top1);
    Button_LAN =
        frameToolButton("Button_LAN", TFrameIcon::Network, QStringLiteral("Компьютерные сети"), Panel_Top1);
    Button_MFind = frameToolButton("Button_MFind", TFrameIcon::Search, QStringLiteral("Поиск на карте края"),
                                   Panel_Top1);
    Button_MFind->hide(); // the loader shows it for a region
    // The important phones: hidden in every kind of module.
    ButtonSpecFirm = frameToolButton("ButtonSpecFirm", QIcon(QPixmap::fromImage(ListIcon(TListImage::Phone))),
                                     QStringLiteral("Важные телефоны"), Panel_Top1);
    // Added straight to the row rather than through AddPageButton. It is therefore not checkable,
    // not in pageButtons_, and PressPageButton never touches it.
    ButtonSpecFirm->hide();
    tools->addWidget(ButtonSpecFirm);
    tools->addStretch();
    Button_HidePanel = frameToolButton("Button_HidePanel", TFrameIcon::FoldUp,
                                       QStringLiteral("Свернуть\\Развернуть основную панель"), Panel_Top1);
    // Checkable, so each click toggles its checked state.
    Button_HidePanel->setCheckable(true);
    tools->addWidget(Button_HidePanel);
    for (QToolButton* b :
         {Button_Catal, Button_Poisk, Button_Izbran, Button_Transport, Button_LAN, Button_MFind}) {
        AddPageButton(b);
    }
    // The extra page: the stations, the own descriptions and the reserve's objects.
    Button_Dop1 = frameToolButton("Button_Dop1", QIcon(QPixmap::fromImage(ListIcon(TListImage::DopInfo))),
                                  QStringLiteral("Дополнительно"), Panel_Top1);
    AddPageButton(Button_Dop1);
    connect(Button_Dop1, &QToolButton::clicked, this, &TMainFrame::Button_Dop1Click);
    // setChecked emits toggled, not clicked, and the click handlers are connected only afterwards,
    // so marking the search button runs none of them.
    PressPageButton(Button_Poisk); // the search page is the first one shown
    connect(Button_Catal, &QToolButton::clicked, this, &TMainFrame::Button_CatalClick);
    connect(Button_Poisk, &QToolButton::clicked, this, &TMainFrame::Button_PoiskClick);
    connect(Button_Transport, &QToolButton::clicked, this, &TMainFrame::Button_TransportClick);
    connect(Button_Izbran, &QToolButton::clicked, this, &TMainFrame::Button_IzbranClick);
    connect(Button_LAN, &QToolButton::clicked, this, &TMainFrame::Button_LANClick);
    connect(Button_MFind, &QToolButton::clicked, this, &TMainFrame::Button_MFindClick);
    connect(Button_HidePanel, &QToolButton::clicked, this, &TMainFrame::RzBmpButton2Click);
    column->addWidget(Panel_Top1);

    PageControl_Main = new QTabWidget(Panel_Right);
    PageControl_Main->setObjectName(QStringLiteral("PageControl_Main"));
    PageControl_Main->tabBar()->hide(); // the toolbar switches the pages
    PageControl_Main->setDocumentMode(true);
    Tab_catalogPoisk = page("Tab_catalogPoisk");
    Tab_Transport = page("Tab_Transport");
    Tab_izbran = page("Tab_izbran");
    Tab_LAN = page("Tab_LAN");
    Tab_Dop1 = page("Tab_Dop1");
    Tab_MTransport = page("Tab_MTransport");
    Tab_MFind = page("Tab_MFind");
    Tab_Poezd = page("Tab_Poezd");
    Tab_ZametkaMap = page("Tab_ZametkaMap");
    TabSheet1 = page("TabSheet1");
    build_page = page("build_page");
    // Tab indexes follow this order, from Tab_catalogPoisk at 0 to build_page at 10. The object
    // name serves as the tab label, which never shows because the bar is hidden.
    for (QWidget* p : {Tab_catalogPoisk, Tab_Transport, Tab_izbran, Tab_LAN, Tab_Dop1, Tab_MTransport,
                       Tab_MFind, Tab_Poezd, Tab_ZametkaMap, TabSheet1, build_page}) {
        PageControl_Main->addTab(p, p->objectName());
    }
    // Stretch 1 gives the pages all of the column's height below the toolbar.
    column->addWidget(PageControl_Main, 1);

    buildSearchGroup();
}

// Called from buildRightPanel after Tab_catalogPoisk exists, since it lays out that page.
void TMainFrame::buildSearchGroup() {
    // The search group at the top of the catalogue page folds to a strip with its button.
    auto* catalogPage = new QVBoxLayout(Tab_catalogPoisk);
    catalogPage->setContentsMargins(3, 3, 3, 3);
    catalogPage->setSpacing(3);
    auto* searchGroup = new TSearchGroup(QStringLiteral("Поиск"), Tab_catalogPoisk);
    GroupBox_Poisk = searchGroup;
    GroupBox_Poisk->setObjectName(QStringLiteral("GroupBox_Poisk"));
    GroupBox_Poisk->setFixedHeight(MainFrame::kSearchGroupOpen);
    GroupBox_Poisk->setFlat(true);
    Button_findHide = new QToolButton(GroupBox_Poisk);
    Button_findHide->setObjectName(QStringLiteral("Button_findHide"));
    Button_findHide->setArrowType(Qt::UpArrow);
    Button_findHide->setAutoRaise(true);
    // One pixel shorter than the folded group height, so the button fits in the strip that remains
    // when the group folds.
    Button_findHide->setFixedSize(22, MainFrame::kSearchGroupFolded - 1);
    Button_findHide->setToolTip(QStringLiteral("Скрыть поиск"));
    Button_findHide->setFocusPolicy(Qt::NoFocus);
    // TSearchGroup places the button on each of its resizes; until the first one the button sits
    // at 0,0.
    searchGroup->FoldButton = Button_findHide;
    connect(Button_findHide, &QToolButton::clicked, this, &TMainFrame::Button_findHideClick);
    catalogPage->addWidget(GroupBox_Poisk);
    catalogPage->addStretch(1); // the catalogue list goes here
}

// The catalogue, mega search, note text and street info panels lie over the map and start hidden.
// WMSize places them whether or not they are shown.
void TMainFrame::buildFloatingPanels(QTreeWidget* rubricTree) {
    Panel_catalog = panel("Panel_catalog", Panel_Client);
    Panel_catalog->setFrameShape(QFrame::StyledPanel);
    auto* cat = new QVBoxLayout(Panel_catalog);
    cat->setContentsMargins(4, 2, 2, 4);
    cat->setSpacing(3);
    auto* head = new QHBoxLayout;
    Label1 = new QLabel(QStringLiteral("Рубрикатор"), Panel_catalog);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Button_HidePanelCatal = frameToolButton("Button_HidePanelCatal", TFrameIcon::Close,
                                            QStringLiteral("Скрыть панель"), Panel_catalog, 22);
    head->addWidget(Label1, 1);
    head->addWidget(Button_HidePanelCatal);
    cat->addLayout(head);
    ComboBox_catalog = new QComboBox(Panel_catalog);
    ComboBox_catalog->setObjectName(QStringLiteral("ComboBox_catalog"));
    ComboBox_catalog->setEditable(true);
    cat->addWidget(ComboBox_catalog);
    Button_PoiskINCatalog = new QPushButton(QStringLiteral("Поиск по рубрикам"), Panel_catalog);
    Button_PoiskINCatalog->setObjectName(QStringLiteral("Button_PoiskINCatalog"));
    Button_PoiskINCatalog->setIcon(FrameIcon(TFrameIcon::Search));
    cat->addWidget(Button_PoiskINCatalog);
    // A null tree leaves a stretch where the tree would go. A given tree is reparented into the
    // panel and takes all spare height.
    if (rubricTree) {
        rubricTree->setParent(Panel_catalog);
        cat->addWidget(rubricTree, 1); // the rubric tree
    } else {
        cat->addStretch(1);
    }
    connect(Button_HidePanelCatal, &QToolButton::clicked, this, &TMainFrame::Button_HidePanelCatalClick);
    Panel_catalog->hide();

    Panel_MegaPoisk = panel("Panel_MegaPoisk", Panel_Client);
    Panel_MegaPoisk->setFrameShape(QFrame::StyledPanel);
    Panel_MegaPoisk->hide();
    Panel_TextZam = panel("Panel_TextZam", Panel_Client);
    Panel_TextZam->setFrameShape(QFrame::StyledPanel);
    Panel_TextZam->hide();

    Panel_InfoStreet = panel("Panel_InfoStreet", Panel_Client);
    Panel_InfoStreet->setFrameShape(QFrame::StyledPanel);
    auto* info = new QVBoxLayout(Panel_InfoStreet);
    info->setContentsMargins(6, 2, 2, 4);
    auto* infoHead = new QHBoxLayout;
    Check_InfoStreet =
        new QCheckBox(QStringLiteral("Не показывать это окно при работе с картой"), Panel_InfoStreet);
    Check_InfoStreet->setObjectName(QStringLiteral("Check_InfoStreet"));
    Button_HideInfoStreet = frameToolButton("Button_HideInfoStreet", TFrameIcon::Close,
                                            QStringLiteral("Закрыть это окно"), Panel_InfoStreet, 22);
    infoHead->addStretch(1);
    infoHead->addWidget(Button_HideInfoStreet);
    info->addLayout(infoHead);
    info->addStretch(1); // the street information goes here
    info->addWidget(Check_InfoStreet);
    connect(Button_HideInfoStreet, &QToolButton::clicked, this, &TMainFrame::Button_HideInfoStreetClick);
    Panel_InfoStreet->hide();
}

// Builds a row of five buttons in a hidden panel; only Button14 is connected here.
void TMainFrame::buildDeveloperPanel() {
    Panel1 = panel("Panel1", Panel_Client);
    auto* dev = new QHBoxLayout(Panel1);
    dev->setContentsMargins(4, 2, 4, 2);
    Button14 = new QPushButton(QStringLiteral("Generate !useindex map"), Panel1);
    Button14->setObjectName(QStringLiteral("Button14"));
    Button15 = new QPushButton(QStringLiteral("WriteTranslatedMap"), Panel1);
    Button15->setObjectName(QStringLiteral("Button15"));
    TranslateToUkr = new QPushButton(QStringLiteral("TranslateToUkr"), Panel1);
    TranslateToUkr->setObjectName(QStringLiteral("TranslateToUkr"));
    TranslateToRus = new QPushButton(QStringLiteral("TranslateToRus"), Panel1);
    TranslateToRus->setObjectName(QStringLiteral("TranslateToRus"));
    Button9 = new QPushButton(QStringLiteral("Load trees"), Panel1);
    Button9->setObjectName(QStringLiteral("Button9"));
    for (QPushButton* b : {Button14, Button15, TranslateToUkr, TranslateToRus, Button9}) {
        dev->addWidget(b);
    }
    dev->addStretch();
    connect(Button14, &QPushButton::clicked, this, &TMainFrame::Button14Click);
    Panel1->hide();
}

// Makes the button checkable and records it, so PressPageButton can uncheck it when another page
// is chosen.
void TMainFrame::AddPageButton(QToolButton* button) {
    button->setCheckable(true);
    // Before the stretch and the fold button.
    pageButtonRow_->insertWidget(int(pageButtons_.size()), button);
    pageButtons_.append(button);
}

// Checks the given button and unchecks every other page button. A button not in the list, or null,
// leaves them all unchecked.
void TMainFrame::PressPageButton(QToolButton* button) {
    for (QToolButton* b : pageButtons_) {
        b->setChecked(b == button);
    }
}

// Lays out every panel from ComputeMainLayout. The guard covers a resize that arrives before the
// client and the right panel exist.
void TMainFrame::WMSize() {
    if (!Panel_Client || !Panel_Right) {
        return;
    }
    TMainLayoutInput in;
    in.Client = Panel_Client->size();
    // Any nonzero Button_HidePanelTag counts as folded.
    in.Collapsed = Button_HidePanelTag != 0;
    // isHidden reads the explicit hide state, so the value is right even before the window itself
    // is shown, when isVisible would be false.
    in.RightPanelShown = !Panel_Right->isHidden();
    // The right panel's present height is passed for the folded layout.
    in.CollapsedRightHeight = Panel_Right->height();
    const TMainLayout l = ComputeMainLayout(in);
    map_.setGeometry(l.Map);
    map2_.setGeometry(l.Map2);
    Panel_Instr->setGeometry(l.Panel_Instr);
    Panel_GifBaner->setGeometry(l.Panel_GifBaner);
    Panel_Right->setGeometry(l.Panel_Right);
    Panel_Bottom->setGeometry(l.Panel_Bottom);
    Panel_catalog->setGeometry(l.Panel_catalog);
    Panel_MegaPoisk->setGeometry(l.Panel_MegaPoisk);
    Panel_TextZam->setGeometry(l.Panel_TextZam);
    Panel_InfoStreet->setGeometry(l.Panel_InfoStreet);
    Panel1->setGeometry(l.Panel1);
    // The floating panels lie over the map and the right column.
    for (QWidget* w : {static_cast<QWidget*>(Panel_Right), static_cast<QWidget*>(Panel_catalog),
                       static_cast<QWidget*>(Panel_MegaPoisk), static_cast<QWidget*>(Panel_TextZam),
                       static_cast<QWidget*>(Panel_InfoStreet), static_cast<QWidget*>(Panel1)}) {
        // Each raise puts its widget above the siblings raised before it. Panel1 ends on top and
        // the right panel lowest of the six, all of them above the maps.
        w->raise();
    }
}

QColor TMainFrame::FormColor() const {
    // Reads the Window colour that panel() gave the right panel, which is kFormColour unless
    // something changed it since.
    return Panel_Right->palette().color(QPalette::Window);
}
