// The fixed banner of the main window's top bar: the picture of the advertised firm, in place of
// the program's title while there is one.
#pragma once

#include <QObject>

class QByteArray;
class QLabel;
class QWidget;

class TBannerPanel : public QObject {
    Q_OBJECT
public:
    // The banner goes into `panel`'s layout beside `title`.
    TBannerPanel(QWidget& panel, QLabel& title);

    QLabel* Baner_Panel = nullptr;

    // Shows the picture, or the title again when there is none or it cannot be read.
    bool ShowPicture(const QByteArray& Gif);

signals:
    void clicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel& title_;
};
