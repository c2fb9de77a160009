#include "ElidingStatusBar.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyleOption>
#include <QTextDocument>

namespace ui {

namespace {

const QString kDots = QStringLiteral("...");

// Room that Qt's status bar leaves before and after its text.
constexpr int kLeftMargin_px = 6;
constexpr int kRightMargin_px = 12;

}  // namespace

QString ElideWithDots(const QString& text, const QFontMetrics& metrics, int width_px) {
    if (metrics.horizontalAdvance(text) <= width_px) return text;
    // The longest beginning that fits, found by halving: widths grow with every character added.
    qsizetype fits = 0;
    qsizetype tooLong = text.size();
    while (tooLong - fits > 1) {
        const qsizetype middle = (fits + tooLong) / 2;
        if (metrics.horizontalAdvance(text.left(middle) + kDots) <= width_px) {
            fits = middle;
        } else {
            tooLong = middle;
        }
    }
    // Never cut a character that is written with two code units in two.
    if (fits > 0 && text.at(fits - 1).isHighSurrogate()) --fits;
    return text.left(fits) + kDots;
}

ElidingStatusBar::ElidingStatusBar(QWidget* parent) : QStatusBar(parent) {
    connect(this, &QStatusBar::messageChanged, this, &ElidingStatusBar::UpdateToolTip);
}

QRect ElidingStatusBar::TextArea() const {
    return QRect(kLeftMargin_px, 0, width() - kLeftMargin_px - kRightMargin_px, height());
}

QString ElidingStatusBar::ShownText() const {
    return ElideWithDots(currentMessage(), fontMetrics(), TextArea().width());
}

// Drawn as Qt's status bar draws its text, only cut to the bar's width. The bar holds no widgets of its
// own, so the text is all there is to draw on the panel.
void ElidingStatusBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_PanelStatusBar, &option, &painter, this);
    const QString shown = ShownText();
    if (shown.isEmpty()) return;
    painter.setPen(palette().windowText().color());
    painter.drawText(TextArea(), Qt::AlignLeading | Qt::AlignVCenter | Qt::TextSingleLine, shown);
}

void ElidingStatusBar::resizeEvent(QResizeEvent* event) {
    QStatusBar::resizeEvent(event);
    UpdateToolTip();
}

// The tooltip gives the whole text only when the bar cannot; a text that fits needs none. The text is
// handed over escaped: a typed "<b>" is shown as typed, never taken for markup.
void ElidingStatusBar::UpdateToolTip() {
    const QString message = currentMessage();
    setToolTip(ShownText() == message ? QString() : Qt::convertFromPlainText(message, Qt::WhiteSpaceNormal));
}

}  // namespace ui
