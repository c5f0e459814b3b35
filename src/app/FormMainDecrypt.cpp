// The main window: the enciphered map and rubric trees of a module.
#include "app/FormMain.h"

#include "app/AppDialogs.h"
#include "app/AppSettings.h"
#include "app/TreeText.h"
#include "catalog/RubricTree.h"
#include "map/Plentor.h"
#include "platform/Cp1251.h"

#include <QTreeWidget>

// Deciphers the module file under the module phrase and size limit, reports 40 once the deciphered
// bytes are in hand, then unzips them; an unreadable file yields nullopt before any progress is
// reported.
std::optional<QByteArray> TFormMain::readMapFile(const QString& FileName,
                                                 const std::function<void(int)>& Progress) {
    const std::optional<QByteArray> archive =
        ReadEncipheredFile(FileName, AppSettings::kModuleFilePhrase, AppSettings::kMaxModuleFileSize);
    if (!archive) {
        return std::nullopt;
    }
    if (Progress) {
        Progress(40);
    }
    return UnZipMapStream(*archive);
}

// A read failure shows the error box and returns ReadError, while a stream that will not parse
// returns FormatError without a box; both clear the map first.
TModuleFileResult TFormMain::DecryptMap(const QString& FileName, const std::function<void(int)>& Progress) {
    const std::optional<QByteArray> mapFile = readMapFile(FileName, Progress);
    // Whatever fails, the previous module's map must not stay in the control.
    if (!mapFile) {
        Map->ClearMap();
        ShowErrorBox(nullptr, ReadErrorText(FileName));
        return TModuleFileResult::ReadError;
    }
    // With no ReadMapStream set, the map counts as badly formed.
    if (!ReadMapStream || !ReadMapStream(*mapFile)) {
        Map->ClearMap();
        return TModuleFileResult::FormatError;
    }
    return TModuleFileResult::Loaded;
}

TModuleFileResult TFormMain::DecryptSuperTree1(const QString& FileName) {
    // Only the first tree resets BoldNode before it is refilled.
    rubricTree_->BoldNode = 0;
    return decryptTree(*TreeView1, FileName);
}

TModuleFileResult TFormMain::DecryptSuperTree2(const QString& FileName) {
    return decryptTree(*TreeView2, FileName);
}

// The trees use the same phrase and size limit as the map, and their text is decoded from CP1251
// before it is parsed into the view.
TModuleFileResult TFormMain::decryptTree(QTreeWidget& view, const QString& FileName) {
    const std::optional<QByteArray> text =
        ReadEncipheredFile(FileName, AppSettings::kModuleFilePhrase, AppSettings::kMaxModuleFileSize);
    if (!text) {
        ShowErrorBox(nullptr, ReadErrorText(FileName));
        return TModuleFileResult::ReadError;
    }
    if (!LoadTreeFromText(view, Cp1251::decode(*text))) {
        return TModuleFileResult::FormatError;
    }
    return TModuleFileResult::Loaded;
}
