// The options window over the main window: live changes and their undoing, storing, the defaults,
// the colour swatches, the form colour and the settings other parts read through it.
#include "app/FormOptions.h"
#include "app/ColorSwatch.h"
#include "app/FormColour.h"
#include "app/FormMain.h"
#include "app/MainFrame.h"
#include "app/MainMenu.h"
#include "catalog/FormPrintSp.h"
#include "catalog/FoundOnMap.h"
#include "map/Plentor.h"
#include "mapui/MapHandlers.h"
#include "mapui/MapHighlights.h"
#include "platform/IniFile.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace {

// Each test gets a fresh main form whose program and user data folder is one temporary directory.
// Messages go to a list instead of boxes. ChooseColor is replaced by a hook that records the
// initial colour and returns answer, where nullopt stands for a cancelled colour dialog.
class OptionsWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        w = std::make_unique<TFormMain>();
        w->ProgramDir = dir.path() + QLatin1Char('/');
        w->UserDataDir = w->ProgramDir;
        w->TerminateHandler = [] {};
        w->ShowMessage = [this](const QString& text) { messages << text; };
        w->show();
        // No record anywhere: the defaults, applied as a load applies them.
        w->LoadMapObr();
        // FormCreate reads its stored settings from the main form's set.ini path.
        o().FormCreate(w->SetIniFile());
        o().ChooseColor = [this](TColor initial) {
            asked << initial;
            return answer;
        };
    }

    TFormOptions& o() { return w->options(); }
    void open() {
        // The window is opened through the main menu's action, as a user opens it.
        w->mainMenu().N_Options->trigger();
        ASSERT_TRUE(o().isVisible());
    }
    static void press(QWidget* control) { QTest::mouseClick(control, Qt::LeftButton); }
    void apply() { press(o().Button_Ok); }
    void cancel() { press(o().Button_Cancel); }
    // Reads the colour a widget's palette uses for its background.
    QColor windowColour(QWidget* widget) const { return widget->palette().color(QPalette::Window); }

    QTemporaryDir dir;
    std::unique_ptr<TFormMain> w;
    std::optional<TColor> answer;
    QList<TColor> asked;
    QStringList messages;
};

// One live control: change moves it, and observe renders the affected map or form value as text,
// so every case compares the same way.
struct LiveCase {
    const char* name;
    std::function<void(TFormOptions&)> change;
    std::function<QString(TFormMain&)> observe;
};

QString n(double v) {
    return QString::number(v);
}

// Each change moves a control to an end or one step, or clicks a swatch that takes answer as its
// new colour.
const LiveCase kLiveCases[] = {
    {"detail", [](TFormOptions& o) { QTest::keyClick(o.TrackBar_Detal, Qt::Key_Home); },
     [](TFormMain& w) { return n(w.Map->Options().ObjectView()); }},
    {"3D angle", [](TFormOptions& o) { QTest::keyClick(o.TrackBar_3DAngle, Qt::Key_PageUp); },
     [](TFormMain& w) { return n(w.Map->Options().View3DAngle()); }},
    {"smoothing", [](TFormOptions& o) { QTest::keyClick(o.ComboBox_sglag, Qt::Key_Down); },
     [](TFormMain& w) { return n(w.Map->Options().AntiAliasing()); }},
    {"found scale", [](TFormOptions& o) { QTest::keyClick(o.TrackBar_scalefind, Qt::Key_End); },
     [](TFormMain& w) { return n(w.Map->ScaleFind()); }},
    {"background", [](TFormOptions& o) { QTest::mouseClick(o.BG_color, Qt::LeftButton); },
     [](TFormMain& w) { return n(w.Map->BackgroundColor()); }},
    {"list colour 1", [](TFormOptions& o) { QTest::mouseClick(o.Color_in_sp, Qt::LeftButton); },
     [](TFormMain& w) { return n(w.ListColor1); }},
};

TEST_F(OptionsWindow, ALiveControlChangesTheMapAtOnceAndCancelBringsTheStoredValueBack) {
    answer = clYellow;
    // For each case, Appearance is saved first. The change must alter the observed value at once,
    // and Cancel must restore both the value and Appearance.
    for (const LiveCase& c : kLiveCases) {
        SCOPED_TRACE(c.name);
        const TAppearance stored = w->Appearance;
        open();
        const QString before = c.observe(*w);
        c.change(o());
        EXPECT_NE(c.observe(*w), before);
        cancel();
        EXPECT_FALSE(o().isVisible());
        EXPECT_EQ(c.observe(*w), before);
        EXPECT_EQ(w->Appearance, stored);
    }
}

// All six changes together, then Apply, must keep every one in the map and in Appearance.
TEST_F(OptionsWindow, ApplyKeepsTheLiveChanges) {
    answer = clYellow;
    open();
    for (const LiveCase& c : kLiveCases) {
        c.change(o());
    }
    apply();
    // Detail moved to Home is stored as 0 in Appearance, and the map's ObjectView reads 10.
    EXPECT_EQ(w->Map->Options().ObjectView(), 10);
    EXPECT_EQ(w->Appearance.Detail, 0);
    EXPECT_EQ(w->Appearance.Angle3D, o().TrackBar_3DAngle->value());
    EXPECT_EQ(w->Map->Options().View3DAngle(), w->Appearance.Angle3D);
    EXPECT_EQ(w->Appearance.Smoothing, 2);
    EXPECT_EQ(w->Map->Options().AntiAliasing(), qobSmoothingModeAntiAlias);
    // The found-object scale at its end is 200, and Label15 shows the same number.
    EXPECT_EQ(w->Map->ScaleFind(), 200);
    EXPECT_EQ(w->Map->BackgroundColor(), clYellow);
    EXPECT_EQ(w->ListColor1, clYellow);
    EXPECT_EQ(w->Appearance.ListColor1, clYellow);
    EXPECT_EQ(o().Label15->text(), QStringLiteral("200"));
}

TEST_F(OptionsWindow, SmoothingIndexGivesTheAntiAliasingAndAnyOtherLeavesIt) {
    struct Case {
        int index;
        qobSmothing mode;
    };
    for (const Case c : {Case{0, qobSmoothingModeHighSpeed}, Case{1, qobSmoothingModeHighQuality},
                         Case{2, qobSmoothingModeAntiAlias}, Case{-1, qobSmoothingModeNone}}) {
        SCOPED_TRACE(c.index);
        // A different index is set first, so setting c.index really changes the selection and
        // fires the handler. The map is reset to None, so the -1 case can show that nothing was
        // applied.
        o().ComboBox_sglag->setCurrentIndex(c.index == 0 ? 1 : 0);
        w->Map->Options().SetAntiAliasing(qobSmoothingModeNone);
        o().ComboBox_sglag->setCurrentIndex(c.index);
        EXPECT_EQ(w->Map->Options().AntiAliasing(), c.mode);
    }
    // An index past the three entries maps to no mode.
    EXPECT_EQ(AntiAliasingForIndex(3), std::nullopt);
}

TEST_F(OptionsWindow, BlinkLabelAndABlinkTimeOfZeroNeverStartsTheBlinkEnd) {
    struct Case {
        int seconds;
        const char* text;
    };
    open();
    for (const Case c : {Case{0, "Не мигать"}, Case{21, "Не ограничено"}, Case{6, "6 сек."}}) {
        // The value is first set to something else, so setting c.seconds always fires the change
        // and relabels.
        o().TrackBar_Timeblink->setValue(c.seconds == 6 ? 7 : 6);
        o().TrackBar_Timeblink->setValue(c.seconds);
        EXPECT_EQ(o().Label_displtimeblink->text(), QString::fromUtf8(c.text));
    }
    o().TrackBar_Timeblink->setValue(0);
    apply();
    // Appends and posts one object, so index 0 exists for BlinkFoundObjects.
    w->Map->AppendObject();
    w->Map->PostObject();
    w->FoundOnMap().BlinkFoundObjects({0});
    EXPECT_FALSE(w->TimerBlink->isActive());
    EXPECT_TRUE(w->Map->BlinkObjects().empty());
    open();
    o().TrackBar_Timeblink->setValue(5);
    apply();
    w->FoundOnMap().BlinkFoundObjects({0});
    EXPECT_TRUE(w->TimerBlink->isActive());
    // A blink time of 5 s gives a 5000 ms timer interval.
    EXPECT_EQ(w->TimerBlink->interval(), 5000);
}

// Non-default values are applied first, and MinScaleAddress is set to 50 directly, so the defaults
// have something to replace.
TEST_F(OptionsWindow, DefaultsStayAfterCancelAndTheHouseNumberFontWaitsForApply) {
    answer = clYellow;
    open();
    press(o().Color_findobj);
    press(o().BG_color);
    QTest::keyClick(o().TrackBar_Detal, Qt::Key_End);
    QTest::keyClick(o().TrackBar_scrol, Qt::Key_End);
    o().Check_Expand->setChecked(true);
    o().FontSizeNumberDom->setValue(12);
    o().CheckedFontDomBold->setChecked(false);
    apply();
    ASSERT_EQ(w->Map->Options().mpNumberDomSizeFont(), 12);
    ASSERT_FALSE(w->Map->Options().mpNumberDomBold());
    w->AppearanceAsRead.MinScaleAddress = 50;
    w->Appearance.MinScaleAddress = 50;

    open();
    press(o().Button_defualt);
    // The defaults button resets the house-number font controls to size 8 and bold, but the map
    // keeps 12 until Apply.
    EXPECT_EQ(o().FontSizeNumberDom->value(), 8);
    EXPECT_TRUE(o().CheckedFontDomBold->isChecked());
    EXPECT_EQ(w->Map->Options().mpNumberDomSizeFont(), 12);
    cancel();
    TAppearance expected = TAppearance::Defaults();
    expected.BoldNumbers = false;
    // After Cancel, Appearance equals the defaults except BoldNumbers, which keeps the applied
    // false.
    EXPECT_EQ(w->Appearance, expected);
    EXPECT_EQ(w->Map->BackgroundColor(), clSilver);
    EXPECT_EQ(w->Map->Options().ObjectView(), 4);
    EXPECT_EQ(w->Map->Options().MinScaleAddress(), 35);
    EXPECT_EQ(o().FoundColor(), clBlue);
    EXPECT_EQ(o().ScrollStep(), 0);
    EXPECT_FALSE(o().OneCard());
    EXPECT_EQ(w->Map->Options().mpNumberDomSizeFont(), 12);
    EXPECT_FALSE(w->Map->Options().mpNumberDomBold());
    EXPECT_EQ(o().FontSizeNumberDom->value(), 12);
    ASSERT_TRUE(w->SaveMapObr());
    QFile record(w->MapObrFile());
    ASSERT_TRUE(record.open(QIODevice::ReadOnly));
    // SaveMapObr writes exactly the bytes of that appearance.
    EXPECT_EQ(record.readAll(), expected.ToBytes());

    open();
    press(o().Button_defualt);
    // Defaults followed by Apply reach the map's house-number font and OptIni.
    apply();
    EXPECT_EQ(w->Map->Options().mpNumberDomSizeFont(), 8);
    EXPECT_TRUE(w->Map->Options().mpNumberDomBold());
    EXPECT_EQ(w->OptIni.HouseNumberFontSize, 8);
}

TEST_F(OptionsWindow, ClickedAndFoundColoursWaitForApplyAndTheNextBlinkUsesTheNewOne) {
    const TColor clicked = w->ClickedObjectColor;
    answer = clLime;
    open();
    // Only the swatches change while the window is open; the clicked and found colours take effect
    // only with Apply.
    press(o().Color_clickobj);
    press(o().Color_findobj);
    EXPECT_EQ(o().Color_findobj->Color(), clLime);
    // Only the swatches change while the window is open.
    EXPECT_EQ(w->ClickedObjectColor, clicked);
    cancel();
    EXPECT_EQ(w->ClickedObjectColor, clicked);
    EXPECT_EQ(o().FoundColor(), clBlue);
    EXPECT_EQ(w->Appearance.FoundColor, clBlue);

    open();
    press(o().Color_clickobj);
    press(o().Color_findobj);
    apply();
    EXPECT_EQ(w->ClickedObjectColor, clLime);
    TQOBMapObjectMem object;
    TQOBMapPen pen;
    TQOBMapBrush brush;
    // After Apply, highlighting an object paints both its pen and brush in the new colour.
    w->mapHighlights().MapBlinkObject(object, pen, brush);
    EXPECT_EQ(pen.Color, clLime);
    EXPECT_EQ(brush.Color, clLime);
}

TEST_F(OptionsWindow, ACancelledColourDialogChangesNothing) {
    // A cancelled colour dialog is simulated by returning no colour.
    answer = std::nullopt;
    open();
    const TColor background = w->Map->BackgroundColor();
    press(o().BG_color);
    ASSERT_EQ(asked.size(), 1);
    // The dialog is asked once, starting from the swatch's current colour.
    EXPECT_EQ(asked.front(), o().BG_color->Color());
    EXPECT_EQ(w->Map->BackgroundColor(), background);
    EXPECT_EQ(o().BG_color->Color(), background);
    cancel();
}

TEST_F(OptionsWindow, TheWheelStepAppliedSurvivesTheCloseAndCancelledItDoesNot) {
    open();
    QTest::keyClick(o().TrackBar_scrol, Qt::Key_End);
    o().Check_scrolinvert->setChecked(true);
    apply();
    EXPECT_EQ(w->Appearance.ScrollStep, 8);
    EXPECT_EQ(o().ScrollStep(), 8);
    EXPECT_TRUE(o().InvertWheel());
    // A nonzero wheel count lets the test see a close reset it.
    w->mapHandlers().WheelZoom.Counter = 3;
    open();
    QTest::keyClick(o().TrackBar_scrol, Qt::Key_Home);
    o().Check_scrolinvert->setChecked(false);
    cancel();
    // Cancel restores the applied step of 8 and the inverted wheel.
    EXPECT_EQ(o().ScrollStep(), 8);
    EXPECT_TRUE(o().InvertWheel());
    EXPECT_EQ(w->Appearance.ScrollStep, 8);
    // Every close starts the wheel's count anew.
    EXPECT_EQ(w->mapHandlers().WheelZoom.Counter, 0);
}

TEST_F(OptionsWindow, FormColourShownWhileChosenStaysOnlyWithApply) {
    QWidget* instr = w->frame().Panel_Instr;
    QWidget* right = w->frame().Panel_Right;
    const QColor before = windowColour(instr);
    const QColor chosen = toQColor(0x00336699);
    answer = 0x00336699;
    open();
    press(o().Color_Form);
    // While chosen, the form colour already paints the tool panel and the options window.
    EXPECT_EQ(windowColour(instr), chosen);
    EXPECT_EQ(windowColour(&o()), chosen);
    cancel();
    // Cancel restores the earlier colour and leaves Appearance.FormColor at its default.
    EXPECT_EQ(windowColour(instr), before);
    EXPECT_EQ(w->Appearance.FormColor, TAppearance().FormColor);

    open();
    press(o().Color_Form);
    apply();
    EXPECT_EQ(w->Appearance.FormColor, 0x00336699);
    // After Apply, all four main panels and the frame report the chosen colour.
    for (QWidget* panel : {instr, right, static_cast<QWidget*>(w->frame().Panel_catalog),
                           static_cast<QWidget*>(w->frame().Panel_Bottom)}) {
        EXPECT_EQ(windowColour(panel), chosen) << panel->objectName().toStdString();
    }
    EXPECT_EQ(w->frame().FormColor(), chosen);
}

TEST_F(OptionsWindow, EveryWayOfClosingUndoesWhatWasNotApplied) {
    const int view = w->Map->Options().ObjectView();
    // Both Escape and close() must undo the unapplied detail change.
    for (const std::function<void(TFormOptions&)>& close :
         std::initializer_list<std::function<void(TFormOptions&)>>{
             [](TFormOptions& d) { QTest::keyClick(&d, Qt::Key_Escape); },
             [](TFormOptions& d) { d.close(); }}) {
        open();
        QTest::keyClick(o().TrackBar_Detal, Qt::Key_Home);
        ASSERT_NE(w->Map->Options().ObjectView(), view);
        close(o());
        EXPECT_FALSE(o().isVisible());
        EXPECT_EQ(w->Map->Options().ObjectView(), view);
    }
}

TEST_F(OptionsWindow, TheTwoMonitorBoxIsReadFromSetIniAndWrittenByApply) {
    {
        IniFile ini(w->SetIniFile());
        ini.writeBool(u"opt", u"monitors", true);
        ASSERT_TRUE(ini.updateFile());
    }
    // FormCreate is run again so that it reads the monitors value just stored.
    o().FormCreate(w->SetIniFile());
    EXPECT_TRUE(o().monitors->isChecked());
    open();
    o().monitors->setChecked(false);
    o().tray_check->setChecked(true);
    apply();
    EXPECT_FALSE(IniFile(w->SetIniFile()).readBool(u"opt", u"monitors", true));
    EXPECT_TRUE(w->Appearance.Tray);
    // Applying the window shows no messages.
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(OptionsWindow, TheWindowIsCentredOnTheMainWindow) {
    open();
    // The window's centre must lie within 8 px (Manhattan distance) of the main window's centre.
    EXPECT_LE((o().geometry().center() - w->geometry().center()).manhattanLength(), 8);
    EXPECT_TRUE(o().isModal());
    cancel();
}

} // namespace

namespace {

// How many pixels of a check box's text stand out from `ground` as legible text does.
int legibleTextPixels(QCheckBox* box, const QColor& ground) {
    // Only the text area the style reports for the check box is grabbed. Each pixel whose contrast
    // with ground reaches 3.0 counts, so pixels of the ground colour itself never count.
    QStyleOptionButton option;
    option.initFrom(box);
    const QRect text = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
    const QImage image = box->grab(text).toImage();
    int legible = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            legible += ColourContrast(image.pixelColor(x, y), ground) >= 3.0;
        }
    }
    return legible;
}

} // namespace

// The two boxes of the firm-list print dialog that are always checked are drawn disabled: their
// text reads on every form colour, the default silver included.
TEST_F(OptionsWindow, DisabledTextStaysLegibleOnTheFormColour) {
    TFormPrintSp& print = w->printDialog();
    print.show();
    // The default colour, white, dark blue-red, grey, black and a light grey.
    for (const TColor colour : {TAppearance().FormColor, TColor(0x00FFFFFF), TColor(0x00800000),
                                TColor(0x00808080), TColor(0x00000000), TColor(0x00C8D0D4)}) {
        SCOPED_TRACE(QString::number(colour, 16).toStdString());
        // The colour is set directly; the test expects opening and cancelling the window to
        // repaint the other dialogs with it.
        w->Appearance.FormColor = colour;
        open();
        cancel();
        for (QCheckBox* box : {print.Check_NameFirm, print.Check_AdresFirm}) {
            ASSERT_FALSE(box->isEnabled());
            const QPalette& p = box->palette();
            const QColor panel = p.color(QPalette::Disabled, QPalette::Window);
            EXPECT_EQ(panel, toQColor(colour));
            // Disabled text must reach a contrast of 3.5 against the panel, and against the base
            // colour for the text part.
            EXPECT_GE(ColourContrast(p.color(QPalette::Disabled, QPalette::WindowText), panel), 3.5);
            EXPECT_GE(ColourContrast(p.color(QPalette::Disabled, QPalette::Text),
                                     p.color(QPalette::Disabled, QPalette::Base)),
                      3.5);
            // The letters on the screen, not only the palette.
            EXPECT_GT(legibleTextPixels(box, panel), 60) << box->text().toStdString();
        }
    }
}

// Every tab's caption shows whole, in both languages, and the window keeps its width from tab to
// tab and from one opening to the next.
TEST_F(OptionsWindow, ShowsAllItsTabsAtItsWidthAndKeepsIt) {
    // An empty name keeps the built-in texts. Each later language file is loaded on top of the one
    // before, from the DataA folder of QUELTO_PROGRAM_DIR.
    for (const char* language : {"", "rus", "ukr"}) {
        if (*language) {
            ASSERT_TRUE(w->TranslateQuelto(QStringLiteral(QUELTO_PROGRAM_DIR "/DataA/") +
                                           QLatin1String(language) + QStringLiteral(".ini")));
        }
        open();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&o()));
        QTabWidget* tabs = o().PageControl1;
        const QTabBar* bar = tabs->tabBar();
        // The window has four tabs.
        ASSERT_EQ(tabs->count(), 4);
        const int width = o().width();
        for (int i = 0; i < tabs->count(); ++i) {
            const QRect tab = bar->tabRect(i);
            // Each tab must end inside the bar, and be at least as wide as its caption's advance
            // in the bar's font.
            EXPECT_LE(tab.right(), bar->width() - 1) << language << " " << tabs->tabText(i).toStdString();
            // The caption fits its tab: nothing elided.
            EXPECT_GE(tab.width(), bar->fontMetrics().horizontalAdvance(tabs->tabText(i))) << language;
            // Switching tabs must not change the window width once events are processed.
            tabs->setCurrentIndex(i);
            QCoreApplication::processEvents();
            EXPECT_EQ(o().width(), width) << language << " tab " << i;
        }
        // The bar's right edge must lie inside the window.
        EXPECT_LE(bar->mapTo(&o(), QPoint(bar->width(), 0)).x(), o().width()) << language;
        cancel();
        open();
        // Reopening in the same language gives the same width.
        EXPECT_EQ(o().width(), width) << language;
        cancel();
    }
}
