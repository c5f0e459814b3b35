// The list view: rows measured without laying them out come out as tall as laid out, a wrapped
// row's estimate is made exact when painted, links found under the mouse, and the keyboard
// moving through links and opening rows.
#include "catalog/FirmListView.h"
#include "catalog/FirmRowBuilder.h"
#include "catalog/RichDocument.h"

#include <QBuffer>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

TFirmListRow firmRow(int id, const QString& name, bool marks, const QByteArray& banner = QByteArray()) {
    TFirmRecord r;
    r.IDF = id;
    r.Name = name;
    r.HasPage = marks;
    r.HasDopInfo = marks;
    r.Baner = banner;
    return BuildFirmRow(r, id, TFirmRowOptions());
}

QByteArray banner(int width, int height, const char* format) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

TRichContent card(int id) {
    TRichContent c;
    c.addText("Виды деятельности", TRichStyle::Vid);
    c.addText("  ", TRichStyle::Normal, 0);
    c.addLink("Автосервис", TRichStyle::Jump1, TListLink::rubric(id, 3, "Автосервис"));
    c.addImage(TListImage::Address, 0);
    c.addText(" ", TRichStyle::Normal);
    c.addLink("МИРА, 10", TRichStyle::Jump2, TListLink::address(id, "МИРА, 10", "МИРА", "10"));
    c.addImage(TListImage::Email, 0);
    c.addLink("a@b.ru", TRichStyle::Jump2, TListLink::email(id, "a@b.ru"));
    return c;
}

class ListView : public ::testing::Test {
protected:
    ListView() {
        std::vector<TFirmListRow> rows;
        rows.push_back(firmRow(1, "Кафе", true));
        rows.push_back(firmRow(2, "Аптека", false));
        rows.push_back(firmRow(3,
                               "Общество с ограниченной ответственностью «Сибирские строительные материалы и "
                               "конструкции»",
                               true));
        rows.push_back(firmRow(4, "Банк", false));
        list.AppendRows(std::move(rows));
        view.setList(&list);
        view.resize(260, 400);
        view.show();
        view.doItemsLayout();
    }
    int laidOutHeight(int row) const {
        return int(std::ceil(BuildRichDocument(list.row(row).Content, view.delegate()->contentWidth())
                                 ->size()
                                 .height())) +
               1;
    }

    TFirmList list;
    TFirmListView view;
};

TEST_F(ListView, RowsAreAsTallAsTheirLayout) {
    for (int r = 0; r < list.count(); ++r) {
        view.viewport()->grab(); // painting makes every estimate exact
        EXPECT_EQ(view.visualRect(list.index(r)).height(), laidOutHeight(r)) << "row " << r;
    }
    // The long name wraps onto more lines than the others.
    EXPECT_GT(view.visualRect(list.index(2)).height(), view.visualRect(list.index(0)).height() + 10);
    list.InsertCard(0, card(1), clWhite);
    view.doItemsLayout();
    view.viewport()->grab();
    EXPECT_EQ(view.visualRect(list.index(1)).height(), laidOutHeight(1));
}

TEST_F(ListView, RowsAreMeasuredAgainWhenTheWidthChanges) {
    const int wide = view.visualRect(list.index(2)).height();
    view.resize(150, 400);
    QCoreApplication::processEvents();
    view.viewport()->grab();
    for (int r = 0; r < list.count(); ++r) {
        EXPECT_EQ(view.visualRect(list.index(r)).height(), laidOutHeight(r)) << "row " << r;
    }
    EXPECT_GT(view.visualRect(list.index(2)).height(), wide);
}

TEST_F(ListView, OneLineRowsNeedNoLayoutOfTheirOwn) {
    // Rows of one kind of line share the height of the first one laid out.
    EXPECT_EQ(view.delegate()->rowHeight(list.row(0)), laidOutHeight(0));
    EXPECT_EQ(view.delegate()->rowHeight(list.row(1)), laidOutHeight(1));
    EXPECT_EQ(view.delegate()->rowHeight(list.row(3)), laidOutHeight(3));
}

TEST_F(ListView, BannerRowsAreMeasuredAsTallAsTheirLayout) {
    // Rows of one shape share a height; a taller banner, other marks or a picture that cannot be
    // read make shapes of their own.
    const QByteArray small = banner(88, 31, "PNG");
    const QByteArray tall = banner(88, 60, "JPG");
    TFirmListRow rows[] = {
        firmRow(11, "Кафе", true, small),   firmRow(12, "Аптека", true, small),
        firmRow(13, "Банк", false, small),  firmRow(14, "Почта", false, small),
        firmRow(15, "Кино", true, tall),    firmRow(16, "Театр", true, tall),
        firmRow(17, "Сад", true, "broken"), firmRow(18, "Парк", false, "broken"),
    };
    for (TFirmListRow& row : rows) {
        row.Serial = 1000 + std::uint64_t(row.FirmId); // apart from the list's own rows
    }
    for (const TFirmListRow& row : rows) {
        const int laidOut =
            int(std::ceil(BuildRichDocument(row.Content, view.delegate()->contentWidth())->size().height())) +
            1;
        EXPECT_EQ(view.delegate()->rowHeight(row), laidOut) << "firm " << row.FirmId;
    }
    EXPECT_GT(view.delegate()->rowHeight(rows[4]), view.delegate()->rowHeight(rows[0]));
    EXPECT_EQ(RichPictureSize(tall), QSize(88, 60));
    EXPECT_TRUE(RichPictureSize("broken").isEmpty());
}

TEST_F(ListView, MouseFindsTheLinkAndTheRow) {
    list.InsertCard(0, card(1), clWhite);
    view.doItemsLayout();
    QSignalSpy released(&view, &TFirmListView::rowReleased);
    QSignalSpy links(&view, &TFirmListView::linkActivated);
    const QRect address = view.linkRect(1, 1);
    ASSERT_TRUE(address.isValid());
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, address.center());
    ASSERT_EQ(released.count(), 1);
    EXPECT_EQ(released[0][0].toInt(), 1);
    ASSERT_EQ(links.count(), 1);
    const TListLink link = links[0][0].value<TListLink>();
    EXPECT_EQ(link.Action, TLinkAction::Address);
    EXPECT_EQ(link.Street, "МИРА");
    EXPECT_EQ(link.FirmId, 1);
    // Beside the links of a card there is no link.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier,
                      view.visualRect(list.index(1)).topRight() + QPoint(-3, 3));
    EXPECT_EQ(links.count(), 1);
    EXPECT_EQ(released.count(), 2);
}

TEST_F(ListView, RightClickAsksForThePopup) {
    QSignalSpy released(&view, &TFirmListView::rowReleased);
    QSignalSpy popup(&view, &TFirmListView::popupRequested);
    QTest::mouseClick(view.viewport(), Qt::RightButton, Qt::NoModifier,
                      view.visualRect(list.index(3)).center());
    ASSERT_EQ(released.count(), 1);
    EXPECT_EQ(released[0][1].value<Qt::MouseButton>(), Qt::RightButton);
    ASSERT_EQ(popup.count(), 1);
    EXPECT_EQ(popup[0][0].toInt(), 3);
}

TEST_F(ListView, KeyboardOpensRowsAndWalksThroughTheLinks) {
    QSignalSpy released(&view, &TFirmListView::rowReleased);
    QSignalSpy links(&view, &TFirmListView::linkActivated);
    view.setCurrentIndex(list.index(0));
    QTest::keyClick(&view, Qt::Key_Return);
    ASSERT_EQ(released.count(), 1);
    EXPECT_EQ(released[0][0].toInt(), 0);
    EXPECT_EQ(released[0][1].value<Qt::MouseButton>(), Qt::LeftButton);

    list.InsertCard(0, card(1), clWhite);
    view.doItemsLayout();
    EXPECT_TRUE(view.focusNextLink(true));
    EXPECT_EQ(view.focusedLinkRow(), 1);
    EXPECT_EQ(view.focusedLinkIndex(), 0);
    EXPECT_TRUE(view.focusNextLink(true));
    EXPECT_TRUE(view.focusNextLink(true));
    EXPECT_EQ(view.focusedLinkIndex(), 2);
    QTest::keyClick(&view, Qt::Key_Enter);
    ASSERT_EQ(links.count(), 1);
    EXPECT_EQ(links[0][0].value<TListLink>().Action, TLinkAction::Email);
    EXPECT_EQ(released.count(), 1); // a link, not the row
    // No more links after the last: the focus leaves them.
    EXPECT_FALSE(view.focusNextLink(true));
    EXPECT_TRUE(view.focusNextLink(false));
    EXPECT_EQ(view.focusedLinkIndex(), 1);
    // Changing the rows ends the link focus.
    list.RemoveCard(0);
    EXPECT_EQ(view.focusedLinkRow(), -1);
}

} // namespace

TEST_F(ListView, BannerRowsNearTheEdgeAreAsTallAsTheirLayoutOncePainted) {
    // Names of growing length beside one banner: some fit beside it, some wrap under it, and
    // the ones close to the edge must not be cut off.
    const QByteArray picture = banner(160, 40, "PNG");
    std::vector<TFirmListRow> rows;
    QString name = QStringLiteral("МУП");
    for (int k = 0; k < 12; ++k) {
        rows.push_back(firmRow(100 + k, name, k % 2 == 0, picture));
        name += QStringLiteral(" «П»");
    }
    list.StartList();
    list.AppendRows(std::move(rows));
    view.doItemsLayout();
    view.viewport()->grab();
    view.viewport()->grab();
    for (int r = 0; r < list.count(); ++r) {
        EXPECT_EQ(view.visualRect(list.index(r)).height(), laidOutHeight(r)) << "row " << r;
    }
}
