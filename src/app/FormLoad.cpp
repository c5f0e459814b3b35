// The load screen: its controls, the start banners, the working folder and the firm pages.
#include "app/FormLoad.h"

#include "catalog/DataModule.h"
#include "catalog/LangMessages.h"
#include "catalog/ModulePages.h"
#include "catalog/ModuleSession.h"
#include "catalog/PageWindow.h"
#include "map/Plentor.h"
#include "platform/FileNames.h"
#include "platform/ProgramFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMouseEvent>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>

#include <utility>

namespace {

// The visiting orders of the start-banner slots.
constexpr std::array<std::array<int, 4>, 6> kBannerOrders{{
    {1, 2, 3, 4},
    {1, 4, 2, 3},
    {4, 1, 2, 3},
    {2, 4, 1, 3},
    {3, 2, 4, 1},
    {2, 3, 1, 4},
}};

} // namespace

TFormLoad::TFormLoad(TDataModule3& Data, TPlentor& Map, const TLangMessages& Lang, TLoadHost& Host,
                     const TModuleSession& Session, QWidget* parent)
    : QDialog(parent)
    , data_(Data)
    , map_(Map)
    , lang_(Lang)
    , host_(Host)
    , session_(Session)
    , query_(Data.ADOConnection1) {
    setObjectName(QStringLiteral("TFormLoad"));
    setWindowTitle(QStringLiteral("Квелто"));
    auto* layout = new QGridLayout(this);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setMinimumSize(480, 120);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setText(QStringLiteral("<h1>Квелто</h1>"));
    Image1->installEventFilter(this);
    layout->addWidget(Image1, 0, 0, 1, 4);
    for (int i = 0; i < 4; ++i) {
        Baner[std::size_t(i)] = new QLabel(this);
        Baner[std::size_t(i)]->setObjectName(QStringLiteral("Baner%1").arg(i + 1));
        Baner[std::size_t(i)]->setFixedSize(120, 60);
        Baner[std::size_t(i)]->setScaledContents(true);
        Baner[std::size_t(i)]->installEventFilter(this);
        layout->addWidget(Baner[std::size_t(i)], 1, i);
    }
    Label_UpDate = new QLabel(QStringLiteral("Выпуск от "), this);
    Label_UpDate->setObjectName(QStringLiteral("Label_UpDate"));
    layout->addWidget(Label_UpDate, 2, 0, 1, 2, Qt::AlignRight);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    layout->addWidget(Label1, 2, 2, 1, 2);
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setRange(0, 100);
    layout->addWidget(ProgressBar, 3, 0, 1, 4);
    Button_Next = new QPushButton(QStringLiteral("Поехали:-)"), this);
    Button_Next->setObjectName(QStringLiteral("Button_Next"));
    Button_Next->setToolTip(QStringLiteral("Поехали:-)"));
    Button_Next->hide();
    layout->addWidget(Button_Next, 4, 0, 1, 4, Qt::AlignCenter);
    lst = new QListWidget(this);
    lst->setObjectName(QStringLiteral("lst"));
    lst->hide();
    BannerPage = new TPageWindow(static_cast<TPageHost&>(*this), lang_, this);
    connect(Button_Next, &QPushButton::clicked, this, &TFormLoad::Button_NextClick);
    Timer1.setSingleShot(true);
    Timer1.setInterval(0);
    connect(&Timer1, &QTimer::timeout, this, &TFormLoad::Timer1Timer);
}

TFormLoad::~TFormLoad() {
    dropWordIndexBuild();
}

void TFormLoad::FormCreate() {
    folders_ = host_.runFolders();
    // Failures show up later, when working files cannot be written.
    if (!folders_.Temp.isEmpty()) {
        ProgramFolders::makeFolder(folders_.Temp + QStringLiteral("temp/"));
    }
}

void TFormLoad::fitWholeMapShown() {
    FitWholeMap(map_);
    fittedView_ = {map_.Scale(), map_.XWind(), map_.YWind()};
}

bool TFormLoad::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &map_ && event->type() == QEvent::Resize) {
        // The map's size is already the new one here.
        if (fittedView_ == TFittedView{map_.Scale(), map_.XWind(), map_.YWind()}) {
            fitWholeMapShown();
        } else {
            map_.removeEventFilter(this);
        }
        return false;
    }
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == Image1) {
            Image1Click();
            return true;
        }
        for (int i = 0; i < 4; ++i) {
            if (watched == Baner[std::size_t(i)]) {
                BanerClick(i + 1);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool TFormLoad::ShowModal(const QString& name, TModuleKind kind) {
    bool loaded = false;
    const QMetaObject::Connection c = connect(this, &TFormLoad::Finished, this, [&](bool ok) {
        loaded = ok;
        if (!ok) {
            reject();
        }
    });
    chosenName_ = name;
    chosenKind_ = kind;
    // The button of a load before would let a close go on with a module not yet read.
    Button_Next->hide();
    FormShow();
    exec();
    disconnect(c);
    return loaded;
}

void TFormLoad::FormShow() {
    // The load begins once the screen is up, so that the bar shows from the first step.
    Timer1.start();
}

void TFormLoad::Timer1Timer() {
    Timer1.stop();
    StartLoad(chosenName_, chosenKind_);
}

void TFormLoad::StartLoad(const QString& name, TModuleKind kind) {
    folders_ = host_.runFolders();
    // `name` may be the record's own: the new module is made before the record is emptied.
    TOpenModule module = TOpenModule::For(folders_.Program, name, kind);
    loaded_ = TLoadedModule();
    loaded_.Module = std::move(module);
    previousModuleOpen_ = std::exchange(moduleOpen_, false);
    failed_ = false;
    cancelAsked_ = false;
    ProgressBar->setValue(0);
    Button_Next->hide();
    dropWordIndexBuild();
    steps_.clear();
    StepTimes.clear();
    next_ = 0;
    addSteps();
    QTimer::singleShot(0, this, &TFormLoad::runNextStep);
}

void TFormLoad::Button_NextClick() {
    if (!Button_Next->isVisible()) {
        return;
    }
    host_.showMainWindow();
    if (Hooks.StartBannerRotation) {
        Hooks.StartBannerRotation();
    }
    accept();
    if (Hooks.ShowMiniMap) {
        Hooks.ShowMiniMap();
    }
    // The loader fitted the map while the window was hidden and the map had no size of its
    // own yet: fit it again at the size it is shown at, once the window's layout has settled
    // (its kept place, the panels the first page shows).
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    fitWholeMapShown();
    // The window's last adjustments (its frame, the panels of the first page) may still resize
    // the map: it is fitted again at each such size until the user moves it.
    map_.installEventFilter(this);
}

void TFormLoad::Image1Click() {
    if (Button_Next->isVisible()) {
        Button_NextClick();
    }
}

void TFormLoad::BanerClick(int slot) {
    if (slot < 1 || slot > 4) {
        return;
    }
    // A slot without a banner has the id 0; the page is unpacked at its first click.
    if (const int id = loaded_.StartBannerIds[std::size_t(slot)]; id != 0) {
        ShowModulePage(*BannerPage, data_, folders_.Temp, loaded_.Module.Name, TPageKind::Banner, id);
    }
}

void TFormLoad::InitLoadScreen() {
    TOpenModule& module = loaded_.Module;
    // The name is the base name of every file of the module: it must lead nowhere else.
    if (const QString fault = FileNames::fault(module.Name); !fault.isEmpty()) {
        throw std::runtime_error((module.Name + QStringLiteral(": ") + fault).toStdString());
    }
    // Only the run's own folder is emptied: the step before made sure there is one.
    if (folders_.Temp.isEmpty() || !QDir::isAbsolutePath(folders_.Temp)) {
        throw std::runtime_error("no working folder");
    }
    const QString work = folders_.Temp + QStringLiteral("temp");
    for (QLabel* b : Baner) {
        b->clear();
    }
    for (const TCity& c : host_.moduleList()) {
        if (c.Name == module.Name) {
            module.DataDate = c.DataDate;
            module.HasTransport = c.HasTransport;
            module.HasNetworks = c.HasNetworks;
        }
    }
    // Nothing of the previous module stays open once its databases are closed.
    host_.leavePreviousModule();
    if (!data_.ConnectDB(module.Path, module.Kind)) {
        throw TLoadDatabaseError(data_.ErrorString());
    }
    loaded_.StartBannerIds.fill(0);
    Button_Next->hide();
    Label1->setText(lang_.dateText(module.DataDate));
    DeleteDirTree(work);
    ProgramFolders::makeFolder(work);
    for (int i = 0; i < 10; ++i) {
        loaded_.StartBannerOrder = QRandomGenerator::global()->bounded(1, 7);
    }
    const int order = loaded_.StartBannerOrder;
    SqlQuery& q = query_;
    q.setSql(order % 2 == 0 ? QStringLiteral("select ID, Pict from baseMb order by ID desc")
                            : QStringLiteral("select ID, Pict from baseMb order by ID"));
    if (!q.open()) {
        throw TLoadDatabaseError(q.errorString());
    }
    for (int slot = NextBannerSlot(order, 0); slot != 0 && !q.eof(); slot = NextBannerSlot(order, slot)) {
        const int id = q.fieldByName(u"ID").asInteger();
        loaded_.StartBannerIds[std::size_t(slot)] = id;
        QPixmap picture;
        if (picture.loadFromData(q.fieldByName(u"Pict").asBytes())) {
            Baner[std::size_t(slot - 1)]->setPixmap(picture);
        }
        q.next();
    }
    q.close();
}

int TFormLoad::NextBannerSlot(int order, int previous) {
    if (order < 1 || order > 6) {
        return 0;
    }
    const std::array<int, 4>& visits = kBannerOrders[std::size_t(order - 1)];
    if (previous == 0) {
        return visits[0];
    }
    for (std::size_t i = 0; i + 1 < visits.size(); ++i) {
        if (visits[i] == previous) {
            return visits[i + 1];
        }
    }
    return 0;
}

void TFormLoad::DeleteDirTree(const QString& Folder) {
    // Links inside are removed, never followed.
    ProgramFolders::removeTree(Folder);
}

QString TFormLoad::FirmPageFile(int idf, bool network) const {
    // Only a module that loaded has pages to give.
    if (!moduleOpen_) {
        return {};
    }
    const TModulePage page = ModulePageFile(data_, folders_.Temp, loaded_.Module.Name,
                                            network ? TPageKind::Network : TPageKind::Firm, idf);
    return page.Failed ? QString() : page.File;
}
