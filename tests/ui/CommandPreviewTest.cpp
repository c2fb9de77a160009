// Typing the particle previews the calculator's command in the status bar; the particle's Clear button
// empties the three fields and previews again only when a field actually changed.

#include <QPushButton>

#include "MainWindowFixture.h"
#include "ui/chart/ResultChart.h"

namespace ui_test {
namespace {

TEST_F(MainWindowTest, TypingParticleAPreviewsTheCommandWithTheStartComposition) {
    Type(Ui().ParA, "4");
    // Two blanks after -e and after -z, the start composition, and a blank at the end.
    EXPECT_EQ(Status(), "kelmo -a 4 -e  -z  - c 1,1,1.000 -d ");
    EXPECT_EQ(State().CommandLine, "kelmo -a 4 -e  -z  - c 1,1,1.000 -d ");
}

TEST_F(MainWindowTest, PreviewTakesTextsAsTypedAndTheDensityOnlyAtTheNextParticleChange) {
    Type(Ui().ParA, " 4.7");
    Type(Ui().ParE, "10");
    Type(Ui().TargetDensity, "2.26");
    EXPECT_EQ(Status(), "kelmo -a  4.7 -e 10 -z  - c 1,1,1.000 -d ");
    Type(Ui().ParZ, "2");
    EXPECT_EQ(Status(), "kelmo -a  4.7 -e 10 -z 2 - c 1,1,1.000 -d 2.26");
}

TEST_F(MainWindowTest, TypingInTheTargetGroupPreviewsNothing) {
    Type(Ui().TargetAAA, "12");
    Type(Ui().TargetZZZ, "6");
    Type(Ui().CompShare, "1");
    Type(Ui().TargetDensity, "2.26");
    EXPECT_EQ(Status(), "Ready to start!");
}

TEST_F(MainWindowTest, ParticleClearWithOnlyEnergyPreviewsTheEmptyParticle) {
    Type(Ui().ParE, "10");
    Ui().StatusBar1->showMessage("marker");

    Click(Ui().Button6);

    EXPECT_EQ(Status(), "kelmo -a  -e  -z  - c 1,1,1.000 -d ");
    EXPECT_TRUE(Ui().ParE->text().isEmpty());
}

TEST_F(MainWindowTest, ParticleClearWithEmptyFieldsKeepsTheStatus) {
    Click(Ui().Button6);
    EXPECT_EQ(Status(), "Ready to start!");
}

TEST_F(MainWindowTest, ParticleClearLeavesTheTargetGroupAndTheChartsAlone) {
    TypeValidRequest();
    AddComponent("12", "6", "1");
    Click(Ui().Button2);
    ASSERT_FALSE(Ui().Chart1->Points().Empty());

    Click(Ui().Button6);

    for (QLineEdit* particle : {Ui().ParA, Ui().ParZ, Ui().ParE}) EXPECT_TRUE(particle->text().isEmpty());
    EXPECT_EQ(Ui().TargetAAA->text(), "12");
    EXPECT_EQ(Ui().TargetZZZ->text(), "6");
    EXPECT_EQ(Ui().CompShare->text(), "1");
    EXPECT_EQ(Ui().TargetDensity->text(), "2.26");
    EXPECT_EQ(Ui().ComboBox1->count(), 1);
    EXPECT_EQ(Ui().Label4->text(), "1");
    EXPECT_EQ(Ui().Label7->text(), "1");
    EXPECT_FALSE(Ui().Chart1->Points().Empty());
    // The preview carries the composition of the last run.
    EXPECT_EQ(Status(), "kelmo -a  -e  -z  -c 12,6,1.000000 -d 2.26");
}

}  // namespace
}  // namespace ui_test
