// Drawing and editing options of a map control. Setters of the notifying kind tell the owning
// control, which re-renders; the others only store.
#pragma once

#include <QString>

#include <functional>

class tQobMapOptions {
public:
    tQobMapOptions();

    // Called by notifying setters while notifications are on.
    std::function<void()> OnChange;
    void SetNotify(bool on) { notify_ = on; }
    bool Notify() const { return notify_; }

    bool mpEdit() const { return mpEdit_; }
    void SetmpEdit(bool v) { setNotifying(mpEdit_, v); }
    bool mpLocked() const { return mpLocked_; }
    void SetmpLocked(bool v) { mpLocked_ = v; }
    int UndoLevels() const { return undoLevels_; }
    void SetUndoLevels(int v) { undoLevels_ = v; }
    QString FontSystem() const { return fontSystem_; }
    void SetFontSystem(const QString& v) { setNotifying(fontSystem_, v); }
    QString FontSystem1() const { return fontSystem1_; }
    void SetFontSystem1(const QString& v) { setNotifying(fontSystem1_, v); }

private:
    template <typename T>
    void setNotifying(T& field, const T& value) {
        field = value;
        if (notify_ && OnChange) {
            OnChange();
        }
    }

    bool notify_ = false;
    bool mpEdit_ = true;
    bool mpLocked_ = false;
    int undoLevels_ = 20;
    QString fontSystem_ = QStringLiteral("Arial Cyr");
    QString fontSystem1_ = QStringLiteral("Times New Roman Cyr");
};
