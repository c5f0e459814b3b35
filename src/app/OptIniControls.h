// The controls "Opt.ini" keeps: the record is put on them at a read, and follows them as the user
// changes them, so that what is written at a close is what the window shows.
#pragma once

#include <QObject>

class QAction;
class QCheckBox;
class QTreeWidget;
class QWidget;
class TPlentor;
struct TOptIni;

class TOptIniControls : public QObject {
    Q_OBJECT
public:
    struct TControls {
        QTreeWidget* Tree = nullptr; // "TrH": the rubric tree's height
        QAction* N_3dView = nullptr;
        QAction* N_minimap = nullptr;
        QAction* N_Sglag = nullptr;
        QCheckBox* StreetInfoBox = nullptr;       // "VwInsSt"
        QWidget* MiniMapWindow = nullptr;         // "FSmL", "FSmT", "FSmW", "FSmH"
        QCheckBox* TipsAtStartBox = nullptr;      // "PodS", of the tips window
        QCheckBox* SignUpBox = nullptr;           // "rr", of the sign-up form
        QCheckBox* NoUpdateReminderBox = nullptr; // "upd", of the update reminder
    };
    // Both maps draw as the view switches say.
    TOptIniControls(TOptIni& Record, const TControls& Controls, TPlentor& Map, TPlentor& Map2,
                    QObject* parent = nullptr);

    // The record onto the controls and the maps.
    void apply();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyToMaps();

    TOptIni& record_;
    TControls controls_;
    TPlentor& map_;
    TPlentor& map2_;
};
