// The desktop open call behind a replaceable handler.
#include "platform/ShellOpen.h"

#include <QDesktopServices>

#include <utility>

namespace {

TShellOpenHandler& handler() {
    static TShellOpenHandler current;
    return current;
}

} // namespace

void ShellOpen(const QUrl& Address) {
    if (handler()) {
        handler()(Address);
        return;
    }
    QDesktopServices::openUrl(Address);
}

TShellOpenHandler SetShellOpenHandler(TShellOpenHandler Handler) {
    return std::exchange(handler(), std::move(Handler));
}
