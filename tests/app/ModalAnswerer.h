// Answers the message boxes that the code under test opens modally: records each box's text
// and presses the chosen button, so the modal call returns.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

class ModalAnswerer {
public:
    explicit ModalAnswerer(QMessageBox::StandardButton answer = QMessageBox::Ok)
        : answer_(answer) {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { answerBox(); });
        timer_.start();
    }

    void setAnswer(QMessageBox::StandardButton answer) { answer_ = answer; }
    const QStringList& texts() const { return texts_; }
    const QList<QMessageBox::Icon>& icons() const { return icons_; }

private:
    void answerBox() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) {
            return;
        }
        texts_.append(box->text());
        icons_.append(box->icon());
        QAbstractButton* button = box->button(answer_);
        if (!button) {
            button = box->buttons().value(0);
        }
        button->click();
    }

    QMessageBox::StandardButton answer_;
    QTimer timer_;
    QStringList texts_;
    QList<QMessageBox::Icon> icons_;
};
