// The rotating banner of the main window: the pictures of the banner table one after another,
// the table's current record being the one shown.
#pragma once

#include <QObject>
#include <QTimer>

class QByteArray;
class QLabel;
class QWidget;
class SqlDataSet;

class TBannerRotation : public QObject {
    Q_OBJECT
public:
    static constexpr int kInterval = 9500; // milliseconds between banners

    // The picture box goes into `panel`; `banners` is the banner table, open or not (none: no banners).
    TBannerRotation(QWidget& panel, SqlDataSet* banners);

    QLabel* ImageView = nullptr;
    QTimer Timer2;

    // The next banner; a failure stops the rotation with the box empty.
    void Timer2Timer();
    // Shows the picture the loader chose; an empty or unreadable one leaves the box empty.
    bool ShowPicture(const QByteArray& Gif);
    // While a module loads the table is not its own: ticks wait for the next.
    void SetLoading(bool Loading) { loading_ = Loading; }
    bool Loading() const { return loading_; }

signals:
    void clicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SqlDataSet* banners_;
    bool loading_ = false;
};
