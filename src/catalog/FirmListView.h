// The view of a result list: every row drawn from its rich content, with the link under the mouse
// or under the keyboard focus found in the row's own layout. Rows are measured cheaply (a row that
// fits on one line takes the height of its kind of line), so that lists of many thousands of
// firms lay out at once; only rows on screen are laid out in full.
#pragma once

#include "catalog/FirmList.h"

#include <QFontMetricsF>
#include <QListView>
#include <QStyledItemDelegate>

#include <array>
#include <list>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class QTextDocument;

class TFirmListView;

class TFirmListDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TFirmListDelegate(TFirmListView* view);
    ~TFirmListDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The laid-out content of a row at the current width (kept for the rows on screen).
    const QTextDocument& document(const TFirmListRow& row) const;
    int rowHeight(const TFirmListRow& row) const;
    // The width rows are laid out for.
    int contentWidth() const;
    void invalidate();

private:
    struct Height {
        int width;
        int height;
        bool exact; // an estimate until the row is laid out in full
    };
    // What measuring a paragraph as one line gives.
    struct Line {
        bool known = true;           // false for a picture whose size cannot be read
        qreal natural = 0;           // width on one line
        qreal slack = 0;             // room for the rounding of its pieces
        qreal text = 0;              // height of its tallest font
        int picture = 0;             // height of its tallest picture
        std::uint32_t signature = 0; // its text styles, and whether it holds icons
    };
    Line lineOf(const TRichParagraph& para) const;
    Height measure(const TFirmListRow& row, int width) const;
    // A painted row's laid-out height replaces its estimate.
    void confirmHeight(const TFirmListRow& row, const QModelIndex& index, const QTextDocument& doc) const;
    const QFontMetricsF& metrics(TRichStyle style) const;
    qreal textWidth(TRichStyle style, const QString& text) const;

    TFirmListView* view_;
    mutable std::array<std::optional<QFontMetricsF>, 11> metrics_;
    // Advances of the characters below Armenian (Latin, Greek, Cyrillic), by style; -1 not yet known.
    static constexpr char16_t kCachedAdvances = 0x530;
    mutable std::array<std::vector<qreal>, 11> advances_;
    mutable std::unordered_map<std::uint64_t, Height> heights_;
    // Height of a row of one-line paragraphs by its shape (see measure()).
    mutable std::unordered_map<std::uint64_t, int> lineHeights_;
    struct Document {
        int width;
        std::unique_ptr<QTextDocument> doc;
        std::list<std::uint64_t>::iterator age;
    };
    mutable std::unordered_map<std::uint64_t, Document> documents_;
    mutable std::list<std::uint64_t> ages_; // most recent first
};

class TFirmListView : public QListView {
    Q_OBJECT
public:
    explicit TFirmListView(QWidget* parent = nullptr);

    void setList(TFirmList* list);
    TFirmList* list() const { return list_; }
    TFirmListDelegate* delegate() const { return delegate_; }

    // The row under a viewport point, -1 when none.
    int rowAt(QPoint pos) const;
    // The link under a viewport point.
    std::optional<TListLink> linkAt(QPoint pos) const;
    // Where a link is drawn, in viewport coordinates (empty when it is not on screen).
    QRect linkRect(int row, int linkIndex) const;

    // The link that has the keyboard focus: its row and its number in the row.
    int focusedLinkRow() const { return focusRow_; }
    int focusedLinkIndex() const { return focusLink_; }
    std::optional<TListLink> focusedLink() const;
    // Moves the keyboard focus to the next (or previous) link; false at the end of the links.
    bool focusNextLink(bool forward);
    void clearLinkFocus();

signals:
    // A mouse button went up over a row (Enter and Space give a left release on the current row,
    // the menu key a right one).
    void rowReleased(int row, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    // A link was clicked, or Enter pressed on the focused one.
    void linkActivated(const TListLink& link, int row);
    // The popup menu of a row was asked for.
    void popupRequested(int row, QPoint globalPos);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void resizeEvent(QResizeEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void rowsChanged();

    TFirmList* list_ = nullptr;
    TFirmListDelegate* delegate_ = nullptr;
    int focusRow_ = -1;
    int focusLink_ = -1;
};
