// Drawing, measuring and hit-testing the rows of a result list.
#include "catalog/FirmListView.h"

#include "catalog/RichDocument.h"
#include "platform/Pictograms.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <array>
#include <cmath>

namespace {

// Rows laid out in full at a time: more than a screen holds, so scrolling back is cheap.
constexpr std::size_t kDocumentCacheSize = 256;

} // namespace

// ---- Delegate ----

TFirmListDelegate::TFirmListDelegate(TFirmListView* view)
    : QStyledItemDelegate(view)
    , view_(view) {}

TFirmListDelegate::~TFirmListDelegate() = default;

// Each style's font metrics are made on first use and kept for the delegate's life.
const QFontMetricsF& TFirmListDelegate::metrics(TRichStyle style) const {
    auto& m = metrics_[std::size_t(style)];
    if (!m) {
        m.emplace(TRichStyleSheet::font(style));
    }
    return *m;
}

int TFirmListDelegate::contentWidth() const {
    // Never narrower than 60 pixels, so a collapsed viewport still lays rows out at a usable
    // width.
    return std::max(60, view_->viewport()->width());
}

// Called on a model reset and on setList, since every list numbers its serials from 1, and entries
// keyed by serial from another list would be taken for these rows.
void TFirmListDelegate::invalidate() {
    heights_.clear();
    documents_.clear();
    ages_.clear();
}

// A cache of laid-out documents keyed by serial and limited in size. ages_ holds the serials with
// the most recent at the front, and each entry keeps its position in ages_. A hit at the present
// width moves to the front. A hit at another width is dropped and rebuilt. When the cache is full,
// the oldest entries at the back are evicted first, so the 257th distinct row pushes out the least
// recently used.
const QTextDocument& TFirmListDelegate::document(const TFirmListRow& row) const {
    const int width = contentWidth();
    auto it = documents_.find(row.Serial);
    if (it != documents_.end() && it->second.width == width) {
        ages_.splice(ages_.begin(), ages_, it->second.age);
        return *it->second.doc;
    }
    if (it != documents_.end()) {
        ages_.erase(it->second.age);
        documents_.erase(it);
    }
    while (documents_.size() >= kDocumentCacheSize) {
        documents_.erase(ages_.back());
        ages_.pop_back();
    }
    ages_.push_front(row.Serial);
    Document entry{width, BuildRichDocument(row.Content, width), ages_.begin()};
    return *documents_.emplace(row.Serial, std::move(entry)).first->second.doc;
}

// Characters below kCachedAdvances have their advance stored per style, with -1 meaning not yet
// measured; other characters are measured each time. The sum leaves out kerning and shaping
// between characters, so it is an estimate.
qreal TFirmListDelegate::textWidth(TRichStyle style, const QString& text) const {
    // Names are mostly Cyrillic and Latin: summing cached advances skips shaping every name.
    auto& widths = advances_[std::size_t(style)];
    if (widths.empty()) {
        widths.assign(kCachedAdvances, -1);
    }
    qreal sum = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= kCachedAdvances) {
            sum += metrics(style).horizontalAdvance(c);
            continue;
        }
        qreal& w = widths[u];
        if (w < 0) {
            w = metrics(style).horizontalAdvance(c);
        }
        sum += w;
    }
    return sum;
}

TFirmListDelegate::Line TFirmListDelegate::lineOf(const TRichParagraph& para) const {
    Line line;
    // The slack grows with the number of pieces, as each piece's width may round: 4 items give 4
    // pixels.
    line.slack = 2.0 + 0.5 * qreal(para.Items.size());
    for (const TRichItem& item : para.Items) {
        switch (item.ItemKind) {
        case TRichItem::Kind::Picture: {
            const QSize size = RichPictureSize(item.Picture);
            // A picture without a known size makes the line unknown, so measure lays the row out
            // in full.
            if (size.isEmpty()) {
                line.known = false;
                return line;
            }
            line.natural += size.width();
            line.picture = std::max(line.picture, size.height());
            break;
        }
        case TRichItem::Kind::Image:
            line.natural += kListIconSize;
            // Bit 16 marks icons; bits below it mark the text styles used. Rows with equal
            // signatures use the same fonts.
            line.signature |= 1u << 16;
            break;
        case TRichItem::Kind::Text:
        case TRichItem::Kind::Link:
            if (!item.Text.isEmpty()) {
                line.natural += textWidth(item.Style, item.Text);
                line.text = std::max(line.text, metrics(item.Style).height());
                line.signature |= 1u << unsigned(item.Style);
            }
            break;
        }
    }
    return line;
}

TFirmListDelegate::Height TFirmListDelegate::measure(const TFirmListRow& row, int width) const {
    const auto& paragraphs = row.Content.paragraphs();
    // Measured without decoding its pictures (their headers give their sizes): a row with a
    // picture is checked once more when it is painted, in case its picture fails to show.
    std::unique_ptr<QTextDocument> laidOut;
    const auto exact = [&] {
        if (!laidOut) {
            laidOut = BuildRichDocument(row.Content, width, false);
        }
        // The document is built without pictures and at most once per call. The extra pixel is the
        // separator line that paint draws at the row's bottom. The height counts as exact only
        // when the row has no picture.
        return Height{width, int(std::ceil(laidOut->size().height())) + 1, !row.Content.hasPicture()};
    };
    if (paragraphs.empty()) {
        return exact();
    }
    // Room for the rounding of each piece: a line this close to the edge may wrap after all.
    const qreal room = width - 2 * TRichStyleSheet::kMargin;
    // The row's shape: per paragraph its style, its fonts, whether it holds icons, and its
    // tallest picture. Rows of one shape whose paragraphs all fit on a line are equally tall.
    std::uint64_t shape = 14695981039346656037ull;
    // Each value is xored into the 64-bit hash, and the hash is then multiplied, so the order of
    // the paragraphs changes the shape.
    const auto mix = [&shape](std::uint64_t v) { shape = (shape ^ v) * 1099511628211ull; };
    bool oneLine = true;
    int picture = 0;
    Line first;
    for (const TRichParagraph& para : paragraphs) {
        const Line line = lineOf(para);
        if (!line.known) {
            return exact();
        }
        if (&para == &paragraphs.front()) {
            first = line;
        }
        mix(std::uint64_t(para.Style));
        mix(line.signature);
        mix(std::uint64_t(line.picture));
        picture = std::max(picture, line.picture);
        // The fast route needs every paragraph to fit; a single long one rules it out.
        oneLine = oneLine && line.natural + line.slack <= room;
    }
    const auto known = lineHeights_.find(shape);
    if (known == lineHeights_.end()) {
        // The first row of its shape is laid out in full; a row of one-line paragraphs gives the
        // shape's height (unless a picture failed to show).
        const Height h = exact();
        const QTextDocument& doc = *laidOut;
        bool lines = doc.blockCount() == int(paragraphs.size());
        for (QTextBlock b = doc.begin(); lines && b.isValid(); b = b.next()) {
            lines = b.layout()->lineCount() == 1;
        }
        // A shape's height is stored only when every paragraph laid out as one line and the height
        // exceeds the tallest picture.
        if (lines && h.height > picture) {
            lineHeights_.emplace(shape, h.height);
        }
        return h;
    }
    if (oneLine) {
        // Estimated from the widths of the pieces: a line this close may still wrap, so the
        // height is checked when the row is painted.
        return Height{width, known->second, false};
    }
    // Rows with several paragraphs, where one wraps, or with a picture, are laid out in full.
    if (paragraphs.size() != 1 || picture > 0) {
        return exact();
    }
    // A longer name wraps: an estimate, made exact when the row is first painted.
    const int lines = int(std::ceil((first.natural + first.slack) / std::max<qreal>(room, 1)));
    return Height{width, known->second + int(std::ceil((lines - 1) * first.text)), false};
}

int TFirmListDelegate::rowHeight(const TFirmListRow& row) const {
    const int width = contentWidth();
    // Heights are cached by serial and are valid only at the width they were measured at.
    if (const auto it = heights_.find(row.Serial); it != heights_.end() && it->second.width == width) {
        return it->second.height;
    }
    const Height h = measure(row, width);
    heights_[row.Serial] = h;
    return h.height;
}

void TFirmListDelegate::confirmHeight(const TFirmListRow& row, const QModelIndex& index,
                                      const QTextDocument& doc) const {
    // The painted document is laid out at the view's present width anyway: its height is the
    // row's true height, whatever was estimated or measured at another width before.
    const int width = contentWidth();
    auto it = heights_.find(row.Serial);
    // An exact height measured at the present width is final, so painting does not re-emit for it.
    if (it != heights_.end() && it->second.exact && it->second.width == width) {
        return;
    }
    const int height = int(std::ceil(doc.size().height())) + 1;
    const bool changed = it == heights_.end() || it->second.height != height;
    heights_[row.Serial] = Height{width, height, true};
    if (changed) {
        // The view is told only when the height actually changed, to avoid repeated relayouts.
        // paint is const, so the signal needs the cast.
        emit const_cast<TFirmListDelegate*>(this)->sizeHintChanged(index);
    }
}

QSize TFirmListDelegate::sizeHint(const QStyleOptionViewItem& /*option*/, const QModelIndex& index) const {
    TFirmList* list = view_->list();
    if (!list || !list->validRow(index.row())) {
        return QSize();
    }
    return QSize(contentWidth(), rowHeight(list->row(index.row())));
}

void TFirmListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    TFirmList* list = view_->list();
    if (!list || !list->validRow(index.row())) {
        return;
    }
    const TFirmListRow& row = list->row(index.row());
    const QRect r = option.rect;
    // A row whose colour gives an invalid QColor is painted white.
    const QColor background = toQColor(row.Color).isValid() ? toQColor(row.Color) : QColor(Qt::white);
    painter->save();
    painter->fillRect(r, background);
    // A slightly darker line along the bottom separates the rows. The clip below keeps the text
    // off that line.
    painter->setPen(background.darker(118));
    painter->drawLine(r.bottomLeft(), r.bottomRight());

    const QTextDocument& doc = document(row);
    confirmHeight(row, index, doc);
    painter->translate(r.topLeft());
    painter->setClipRect(QRect(0, 0, r.width(), r.height() - 1));
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = option.palette;
    context.palette.setColor(QPalette::Text, Qt::black);
    doc.documentLayout()->draw(painter, context);

    // A focused link is outlined with dots on every rectangle it covers, so a link that wraps
    // shows each of its pieces.
    if (view_->focusedLinkRow() == index.row() && view_->hasFocus()) {
        QPen dotted(option.palette.color(QPalette::Highlight), 1, Qt::DotLine);
        painter->setPen(dotted);
        painter->setBrush(Qt::NoBrush);
        for (const QRectF& link : LinkRects(doc, view_->focusedLinkIndex())) {
            painter->drawRect(link.adjusted(-1, 0, 0, -1));
        }
    }
    painter->restore();

    // The row's focus frame is drawn only when no link has the focus, so only one of the two shows
    // at a time.
    if ((option.state & QStyle::State_HasFocus) && view_->hasFocus() && view_->focusedLinkRow() < 0) {
        painter->save();
        painter->setPen(QPen(option.palette.color(QPalette::Highlight), 1));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(r.adjusted(0, 0, -1, -2));
        painter->restore();
    }
}

// ---- View ----

TFirmListView::TFirmListView(QWidget* parent)
    : QListView(parent)
    , delegate_(new TFirmListDelegate(this)) {
    setItemDelegate(delegate_);
    setUniformItemSizes(false);
    setResizeMode(QListView::Adjust);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Rows wrap to the width: a scroll bar that came and went with the row count would change
    // the width under rows already measured and painted.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Context menu events are not delivered, so the menu opens only through popupRequested on a
    // right-button release or the Menu key.
    setContextMenuPolicy(Qt::PreventContextMenu);
    setSpacing(0);
    setMouseTracking(true);
    setFrameShape(QFrame::StyledPanel);
    verticalScrollBar()->setSingleStep(20);
}

void TFirmListView::setList(TFirmList* list) {
    if (list_) {
        // Only the old list's connections to this view are cut; its other receivers keep theirs.
        disconnect(list_, nullptr, this, nullptr);
    }
    list_ = list;
    setModel(list);
    // Cached documents and heights are keyed by serial, which the new list numbers afresh, so they
    // are dropped.
    delegate_->invalidate();
    if (list_) {
        connect(list_, &QAbstractItemModel::modelReset, this, [this] {
            delegate_->invalidate();
            rowsChanged();
        });
        // Inserted or removed rows shift the indices, so the focused link's row may now be another
        // row; its focus is cleared.
        connect(list_, &QAbstractItemModel::rowsInserted, this, &TFirmListView::rowsChanged);
        connect(list_, &QAbstractItemModel::rowsRemoved, this, &TFirmListView::rowsChanged);
    }
}

void TFirmListView::rowsChanged() {
    clearLinkFocus();
}

int TFirmListView::rowAt(QPoint pos) const {
    const QModelIndex index = indexAt(pos);
    return index.isValid() ? index.row() : -1;
}

std::optional<TListLink> TFirmListView::linkAt(QPoint pos) const {
    const int row = rowAt(pos);
    if (row < 0 || !list_) {
        return std::nullopt;
    }
    const QRect r = visualRect(list_->index(row));
    const QTextDocument& doc = delegate_->document(list_->row(row));
    // The point is made relative to the row, since the row's document is laid out from its own
    // top-left corner.
    const QString href = doc.documentLayout()->anchorAt(QPointF(pos - r.topLeft()));
    return href.isEmpty() ? std::nullopt : TListLink::fromHref(href);
}

QRect TFirmListView::linkRect(int row, int linkIndex) const {
    if (!list_ || !list_->validRow(row)) {
        return QRect();
    }
    const QRect r = visualRect(list_->index(row));
    QRectF out;
    // A link that wraps has several rectangles; their union is moved from the row's own
    // coordinates into the viewport's.
    for (const QRectF& rect : LinkRects(delegate_->document(list_->row(row)), linkIndex)) {
        out = out.united(rect);
    }
    return out.isNull() ? QRect() : out.toAlignedRect().translated(r.topLeft());
}

std::optional<TListLink> TFirmListView::focusedLink() const {
    if (!list_ || !list_->validRow(focusRow_)) {
        return std::nullopt;
    }
    const std::vector<TListLink> links = list_->row(focusRow_).Content.links();
    if (focusLink_ < 0 || focusLink_ >= int(links.size())) {
        return std::nullopt;
    }
    return links[std::size_t(focusLink_)];
}

bool TFirmListView::focusNextLink(bool forward) {
    if (!list_ || list_->count() == 0) {
        return false;
    }
    int row = focusRow_ >= 0 ? focusRow_ : std::max(0, currentIndex().row());
    // Without a focused link, the search starts on the current row at index -1 going forward or at
    // the link count going back, so the first step lands on that row's first or last link.
    int link = focusRow_ >= 0 ? focusLink_ : (forward ? -1 : int(list_->row(row).Content.links().size()));
    while (list_->validRow(row)) {
        const int count = int(list_->row(row).Content.links().size());
        link += forward ? 1 : -1;
        if (link >= 0 && link < count) {
            focusRow_ = row;
            focusLink_ = link;
            setCurrentIndex(list_->index(row));
            scrollTo(list_->index(row));
            const QRect rect = linkRect(row, link);
            // A link that is not fully in view is scrolled to the middle of the viewport, which
            // scrollTo alone does not do for a tall row.
            if (rect.isValid() && !viewport()->rect().contains(rect)) {
                verticalScrollBar()->setValue(verticalScrollBar()->value() + rect.center().y() -
                                              viewport()->height() / 2);
            }
            viewport()->update();
            return true;
        }
        row += forward ? 1 : -1;
        if (list_->validRow(row)) {
            link = forward ? -1 : int(list_->row(row).Content.links().size());
        }
    }
    // Past the last or first row there is no link to focus, so Tab moves the focus to the next
    // widget.
    return false;
}

void TFirmListView::clearLinkFocus() {
    if (focusRow_ >= 0) {
        focusRow_ = -1;
        focusLink_ = -1;
        viewport()->update();
    }
}

void TFirmListView::mouseReleaseEvent(QMouseEvent* event) {
    // The base handler runs first, so the current index is updated before the row signals are
    // emitted.
    QListView::mouseReleaseEvent(event);
    const QPoint pos = event->position().toPoint();
    const int row = rowAt(pos);
    if (row < 0) {
        return;
    }
    // The link is found before the release handler changes the rows.
    const std::optional<TListLink> link =
        event->button() == Qt::LeftButton ? linkAt(pos) : std::optional<TListLink>();
    clearLinkFocus();
    emit rowReleased(row, event->button(), event->modifiers());
    // A right button only opens the menu. A link is taken only from a left-button release.
    if (event->button() == Qt::RightButton) {
        emit popupRequested(row, event->globalPosition().toPoint());
    } else if (link) {
        emit linkActivated(*link, row);
    }
}

void TFirmListView::mouseMoveEvent(QMouseEvent* event) {
    QListView::mouseMoveEvent(event);
    const bool overLink = linkAt(event->position().toPoint()).has_value();
    // The cursor becomes a pointing hand over a link and an arrow anywhere else.
    viewport()->setCursor(overLink ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TFirmListView::leaveEvent(QEvent* event) {
    viewport()->unsetCursor();
    QListView::leaveEvent(event);
}

void TFirmListView::keyPressEvent(QKeyEvent* event) {
    const int row = currentIndex().row();
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Space never activates a link: like Enter without a focused link, it acts as a left
        // release on the current row.
        if (const auto link = focusedLink(); link && event->key() != Qt::Key_Space) {
            emit linkActivated(*link, focusRow_);
        } else if (list_ && list_->validRow(row)) {
            clearLinkFocus();
            emit rowReleased(row, Qt::LeftButton, event->modifiers());
        }
        event->accept();
        return;
    case Qt::Key_Menu:
        if (list_ && list_->validRow(row)) {
            // The Menu key acts like a right click: a right-button release, then the menu at the
            // middle of the current row.
            emit rowReleased(row, Qt::RightButton, event->modifiers());
            emit popupRequested(row, viewport()->mapToGlobal(visualRect(list_->index(row)).center()));
        }
        event->accept();
        return;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Shift with Tab, or Backtab, goes backwards. When no link is left, the key goes on to
        // QListView.
        if (focusNextLink(event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier))) {
            event->accept();
            return;
        }
        clearLinkFocus();
        break;
    default:
        clearLinkFocus();
        break;
    }
    QListView::keyPressEvent(event);
}

bool TFirmListView::focusNextPrevChild(bool next) {
    // Focus-chain moves step through the row links first, and leave the list only when none is
    // left in that direction.
    if (focusNextLink(next)) {
        return true;
    }
    clearLinkFocus();
    return QWidget::focusNextPrevChild(next);
}

void TFirmListView::resizeEvent(QResizeEvent* event) {
    QListView::resizeEvent(event);
}
