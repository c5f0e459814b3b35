// Message boxes.
#include "app/AppDialogs.h"

#include "platform/ProgramTitle.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>

namespace {

// Boxes without an owner sit over the window the user is working in.
QWidget* owner(QWidget* parent) {
    // With no parent and no active window this is null, and the box then opens with no owner.
    return parent ? parent : QApplication::activeWindow();
}

} // namespace

// The fixed message, a space, then the path in the platform's form, so "C:/a/b.edf" shows as
// "C:\a\b.edf" on Windows.
QString ReadErrorText(const QString& file) {
    return kReadErrorText + QLatin1Char(' ') + QDir::toNativeSeparators(file);
}

QString WriteErrorText(const QString& file) {
    return kWriteErrorText + QLatin1Char(' ') + QDir::toNativeSeparators(file);
}

// Each box is titled with ProgramTitle() and has only an OK button.
void ShowErrorBox(QWidget* parent, const QString& text) {
    QMessageBox::critical(owner(parent), ProgramTitle(), text, QMessageBox::Ok);
}

void ShowInfoBox(QWidget* parent, const QString& text) {
    QMessageBox::information(owner(parent), ProgramTitle(), text, QMessageBox::Ok);
}

// Yes is the default button; any answer other than Yes counts as no.
bool AskYesNo(QWidget* parent, const QString& text) {
    return QMessageBox::question(owner(parent), ProgramTitle(), text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::Yes) == QMessageBox::Yes;
}
