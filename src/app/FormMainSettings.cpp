// The main window's settings files: "set.ini", "Opt.ini" and the appearance record, read into
// the settings, applied to the map, and written back; and the database password's scrambler.
#include "app/FormColour.h"
#include "app/FormMain.h"
#include "app/FormOptions.h"
#include "app/MainFrame.h"
#include "app/MainWindowPlace.h"
#include "app/OptIniControls.h"

#include "catalog/MapKinds.h"
#include "map/Plentor.h"
#include "mapui/MapLayerSwitches.h"
#include "platform/AtomicFile.h"
#include "platform/Cp1251.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimer>

namespace {

const QString kOpt = QStringLiteral("opt");

// A language name becomes part of a file name: letters, digits and "_" only.
bool isLanguageName(const QString& name) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_]+$"));
    return re.match(name).hasMatch();
}

} // namespace

QString TFormMain::SettingsFile(const QString& Relative, TSettingsPlace::TSeed Seed) const {
    // The start and the tests set the folders after the window is made: other folders, another place.
    if (!settingsPlace_ || settingsPlace_->programDir() != ProgramDir ||
        settingsPlace_->userDataDir() != UserDataDir) {
        // Through the member, which tests may replace after the first use.
        settingsPlace_.emplace(ProgramDir, UserDataDir, [this](const QString& Folder) {
            return !CanWriteFolder || CanWriteFolder(Folder);
        });
    }
    const QString file = settingsPlace_->File(Relative, Seed);
    if (settingsPlace_->TakeFirstUse()) {
        const QString said = Session.LangMessages.value(u"readonly_folder");
        const QString text =
            (said.isEmpty()
                 ? QStringLiteral("Папка программы %1 доступна только для чтения. Настройки, избранное "
                                  "и выбор модуля хранятся в папке %2.")
                 : said)
                .arg(QDir::toNativeSeparators(ProgramDir),
                     QDir::toNativeSeparators(settingsPlace_->InstallFolder()));
        // Told once the message loop runs: the first use may come while the windows are made.
        QTimer::singleShot(0, this, [this, text] {
            if (ShowMessage) {
                ShowMessage(text);
            }
        });
    }
    return file;
}

void TFormMain::LoadSetIni() {
    const IniFile ini(SetIniFile());
    RememberModule = ini.readBool(kOpt, u"autoload", false);
    Language = ini.readString(u"language", u"language", QStringLiteral("none"));
    const bool chosen = Language.compare(u"none", Qt::CaseInsensitive) != 0 && isLanguageName(Language);
    if (chosen &&
        TranslateQuelto(ProgramDir + QStringLiteral("DataA/") + Language + QStringLiteral(".ini"))) {
        return;
    }
    // Without a language file every message would be empty: the Russian one stands in for a
    // "set.ini" that is missing or unreadable, names no language or one that cannot be applied.
    const QString russian = ProgramDir + QStringLiteral("DataA/rus.ini");
    if (Language.compare(u"rus", Qt::CaseInsensitive) != 0 && QFileInfo::exists(russian)) {
        TranslateQuelto(russian);
    }
}

namespace {

// The appearance record's bytes; anything larger than a record is no record, so one byte more
// is read to tell.
QByteArray readRecordFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(TAppearance::kRecordSize + 1) : QByteArray();
}

// One key of "set.ini" written; false with `error` when the file cannot be written.
bool writeSetIniBool(const QString& file, QStringView key, bool value, QString& error) {
    IniFile ini(file);
    ini.writeBool(kOpt, key, value);
    if (ini.updateFile()) {
        return true;
    }
    error = file + QStringLiteral(": ") + ini.errorString();
    return false;
}

} // namespace

bool TFormMain::SaveAutoload() {
    return writeSetIniBool(SetIniFile(), u"autoload", RememberModule, lastSaveError_);
}

void TFormMain::LoadInetDlgOption() {
    ShowInetDialog = IniFile(SetIniFile()).readBool(kOpt, u"ShowInetDlg", true);
}

bool TFormMain::SaveInetDlgOption() {
    return writeSetIniBool(SetIniFile(), u"ShowInetDlg", ShowInetDialog, lastSaveError_);
}

void TFormMain::LoadNapravOption() {
    mapLayers_->LoadNapravOption(IniFile(SetIniFile()).readBool(kOpt, u"ShowNaprav", false));
}

bool TFormMain::SaveNapravOption() {
    return writeSetIniBool(SetIniFile(), u"ShowNaprav", mapLayers_->ArrowsShown, lastSaveError_);
}

void TFormMain::LoadOptIni() {
    // A missing or unreadable file leaves every value as it is.
    OptIni.Read(IniFile(OptIniFile()));
    Appearance.BoldNumbers = OptIni.BoldHouseNumbers;
    applyOptIni();
}

void TFormMain::applyOptIni() {
    // Every key read reaches its control; the map follows the view switches.
    optIniControls_->apply();
    options_->LoadControls(Appearance, OptIni.HouseNumberFontSize);
}

bool TFormMain::SaveOptIni() {
    // "BHP" is the right panel's state as it is now (1 collapsed), never the value last read: a
    // read negates it, so writing that back turned the setting over at every close.
    OptIni.HidePanelTag = frame().Button_HidePanelTag;
    windowPlace_->Keep();
    IniFile ini(OptIniFile());
    OptIni.Write(ini);
    if (ini.updateFile()) {
        return true;
    }
    lastSaveError_ = OptIniFile() + QStringLiteral(": ") + ini.errorString();
    return false;
}

void TFormMain::LoadMapObr() {
    const QString user = MapObrFile();
    QByteArray bytes;
    if (QFileInfo::exists(user)) {
        bytes = readRecordFile(user);
    } else {
        // Copied whole or not at all: a cut copy would be read as no record at every start. When
        // the copy fails, this run still starts from the program folder's record.
        bytes = readRecordFile(ProgramDir + QStringLiteral("mapobr.qel"));
        QDir().mkpath(QFileInfo(user).absolutePath());
        if (!bytes.isEmpty()) {
            writeFileAtomically(user, bytes);
        }
    }
    Appearance = TAppearance::FromBytes(bytes).value_or(TAppearance::Defaults());
    AppearanceAsRead = Appearance;
    OptIni.BoldHouseNumbers = Appearance.BoldNumbers;
    options_->LoadControls(Appearance, OptIni.HouseNumberFontSize);
    applyAppearance();
}

void TFormMain::applyAppearance() {
    // Blink time 0 leaves the interval 0: the blink-end timer is then never started.
    const TAppearance& a = Appearance;
    ListColor1 = a.ListColor1;
    ListColor2 = a.ListColor2;
    TimerBlink->setInterval(a.BlinkTime * 1000);
    // The timetable's map looks as the main map does.
    for (TPlentor* map : {Map, Map2}) {
        map->SetBackgroundColor(a.BackgroundColor);
        tQobMapOptions& o = map->Options();
        o.SetObjectView(10 - a.Detail);
        o.SetView3DAngle(a.Angle3D);
        o.SetmpNumberDomBold(OptIni.BoldHouseNumbers);
        o.SetAntiAliasing(a.AntiAliasingMode());
        o.SetMinScaleAddress(a.MinScaleAddress);
        o.SetMinScale3D(float(a.MinScale3D));
        map->SetScaleFind(a.ScaleFind);
    }
    PaintFormColour(formColourWidgets(TFormColourSet::Closing), toQColor(a.FormColor));
    ClickedObjectColor = a.ClickedColor;
}

bool TFormMain::SaveMapObr() {
    TAppearance record = Appearance;
    record.BoldNumbers = OptIni.BoldHouseNumbers;
    // No control edits these: they keep what the last load read.
    record.MinScaleAddress = AppearanceAsRead.MinScaleAddress;
    record.MinScale3D = AppearanceAsRead.MinScale3D;
    record.DropDown = AppearanceAsRead.DropDown;
    record.Reserved = AppearanceAsRead.Reserved;
    const QString path = MapObrFile();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QString error;
    if (writeFileAtomically(path, record.ToBytes(), &error)) {
        return true;
    }
    lastSaveError_ = path + QStringLiteral(": ") + error;
    return false;
}
