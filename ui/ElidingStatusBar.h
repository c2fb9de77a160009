#pragma once
// A status bar whose single text, when it is wider than the bar, is cut with "..." where it no longer
// fits, and is shown whole in the bar's tooltip. The text itself (currentMessage) stays as it was given.

#include <QStatusBar>

class QFontMetrics;

namespace ui {

// The longest beginning of text that fits into width_px together with "...", followed by "..."; text
// itself when it fits whole.
QString ElideWithDots(const QString& text, const QFontMetrics& metrics, int width_px);

class ElidingStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit ElidingStatusBar(QWidget* parent = nullptr);

    // The text as the bar draws it.
    QString ShownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QRect TextArea() const;
    void UpdateToolTip();
};

}  // namespace ui
