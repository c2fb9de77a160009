// The status bar's single text: cut with "..." where it no longer fits, whole in the bar's tooltip, and
// itself never changed.

#include <QFontMetrics>
#include <QTextDocument>

#include "MainWindowFixture.h"
#include "ui/ElidingStatusBar.h"
#include "ui/WindowFonts.h"

namespace ui_test {
namespace {

QString PlainText(const QString& toolTip) {
    QTextDocument document;
    document.setHtml(toolTip);
    return document.toPlainText();
}

TEST(ElideWithDots, CutsWhereTheTextNoLongerFitsAndNeverInsideACharacter) {
    const QFontMetrics metrics(ui::WindowFont(ui::kWindowFontHeight_px));
    const QString text = QStringLiteral("Saved to /home/user/beam time/alpha in graphite.dat.");
    const int whole_px = metrics.horizontalAdvance(text);

    EXPECT_EQ(ui::ElideWithDots(text, metrics, whole_px), text);
    for (int width_px : {whole_px - 1, whole_px / 2, metrics.horizontalAdvance("Saved...")}) {
        const QString cut = ui::ElideWithDots(text, metrics, width_px);
        ASSERT_TRUE(cut.endsWith("...")) << width_px;
        const QString kept = cut.chopped(3);
        EXPECT_TRUE(text.startsWith(kept)) << width_px;
        EXPECT_LE(metrics.horizontalAdvance(cut), width_px);
        // Not one character more would have fitted.
        EXPECT_GT(metrics.horizontalAdvance(text.left(kept.size() + 1) + "..."), width_px);
    }
    EXPECT_EQ(ui::ElideWithDots(text, metrics, 0), "...");

    // A character beyond the first 65536 is two code units; a cut keeps both or neither.
    const QString emoji = QString::fromUtf8("ab\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80 end");
    for (int width_px = 0; width_px < metrics.horizontalAdvance(emoji); ++width_px) {
        const QString kept = ui::ElideWithDots(emoji, metrics, width_px).chopped(3);
        EXPECT_FALSE(!kept.isEmpty() && kept.back().isHighSurrogate()) << width_px;
    }
}

// kelmo's first line of error output can be long, and the end of the message tells what became of the
// charts. The bar shows what fits, ending in "...", and the tooltip the whole text, markup shown as typed.
TEST_F(MainWindowTest, ALongStatusTextIsCutWithDotsAndWholeInTheTooltip) {
    ShowAndActivate();
    auto* bar = qobject_cast<ui::ElidingStatusBar*>(Ui().StatusBar1);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->ShownText(), "Ready to start!");
    EXPECT_TRUE(bar->toolTip().isEmpty());

    Fake().Behave(
        "echo 'kelmo: error: -e: 100000000 MeV is above the upper limit of 10000 MeV per nucleon of the model "
        "<b>for A = 1</b>' >&2; exit 7");
    TypeValidRequest();
    AddComponent("12", "6", "1");
    Click(Ui().Button2);

    const QString message = Status();
    EXPECT_EQ(message,
              "kelmo failed (exit status 7): kelmo: error: -e: 100000000 MeV is above the upper limit of 10000 MeV "
              "per nucleon of the model <b>for A = 1</b>; the charts keep the previous result.");
    const QString shown = bar->ShownText();
    ASSERT_TRUE(shown.endsWith("...")) << shown.toStdString();
    EXPECT_TRUE(message.startsWith(shown.chopped(3)));
    EXPECT_LT(bar->fontMetrics().horizontalAdvance(shown), bar->width());
    EXPECT_EQ(PlainText(bar->toolTip()), message);

    // A text that fits again is shown whole, and the tooltip goes.
    Type(Ui().ParA, "0");
    EXPECT_EQ(bar->ShownText(), Status());
    EXPECT_EQ(Status(), "kelmo -a 40 -e 10 -z 2 -c 12,6,1.000000 -d 2.26");
    EXPECT_TRUE(bar->toolTip().isEmpty());
}

}  // namespace
}  // namespace ui_test
