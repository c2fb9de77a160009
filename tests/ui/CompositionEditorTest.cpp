// The Target group: Add, picking an item, Del Element, Clear and Clear All keep the component list, its two
// counters and the composition in step.

#include <QAbstractItemView>
#include <QPushButton>
#include <QScrollBar>

#include "MainWindowFixture.h"
#include "calc/Composition.h"

namespace ui_test {
namespace {

QStringList Items(const QComboBox& list) {
    QStringList items;
    for (int i = 0; i < list.count(); ++i) items << list.itemText(i);
    return items;
}

TEST_F(MainWindowTest, AddShowsTheComponentSelectedAndCountsIt) {
    AddComponent("12", "6", "1");

    EXPECT_EQ(Items(*Ui().ComboBox1), QStringList{"A= 12  Z= 6  W= 1"});
    EXPECT_EQ(Ui().ComboBox1->currentIndex(), 0);
    EXPECT_EQ(Ui().Label4->text(), "1");
    EXPECT_EQ(Ui().Label7->text(), "1");
    EXPECT_EQ(Ui().TargetAAA->text(), "12");
    EXPECT_EQ(Ui().TargetZZZ->text(), "6");
    EXPECT_EQ(Ui().CompShare->text(), "1");
    ASSERT_EQ(State().CompositionList.size(), 1u);
    EXPECT_EQ(State().CompositionList[0].A, 12);
    // Success writes nothing into the status bar.
    EXPECT_EQ(Status(), "Ready to start!");
}

TEST_F(MainWindowTest, AddRefusedShowsTheLastFailedCheckAndChangesNothing) {
    struct Case {
        const char* a;
        const char* z;
        const char* w;
        std::string_view message;
    };
    for (const Case& c : {Case{"0", "6", "0", calc::kBadComponentW}, Case{"0", "-1", "1", calc::kBadComponentZ},
                          Case{"x", "6", "1", calc::kBadComponentA}}) {
        AddComponent(c.a, c.z, c.w);
        EXPECT_EQ(Status().toStdString(), c.message) << c.a << " " << c.z << " " << c.w;
        EXPECT_EQ(Ui().ComboBox1->count(), 0);
        EXPECT_EQ(Ui().Label4->text(), "0");
        EXPECT_EQ(Ui().Label7->text(), "0");
        EXPECT_TRUE(State().CompositionList.empty());
        EXPECT_EQ(Ui().TargetAAA->text(), c.a);
    }
}

TEST_F(MainWindowTest, PickingAnItemShowsItsPositionAndDelElementRemovesIt) {
    AddComponent("12", "6", "1");
    AddComponent("16", "8", "2");
    AddComponent("1", "1", "3");

    PickComponent(0);
    EXPECT_EQ(Ui().Label7->text(), "1");

    Click(Ui().Button4);
    EXPECT_EQ(Items(*Ui().ComboBox1), (QStringList{"A= 16  Z= 8  W= 2", "A= 1  Z= 1  W= 3"}));
    EXPECT_EQ(Ui().ComboBox1->currentIndex(), 1);
    EXPECT_EQ(Ui().Label4->text(), "2");
    EXPECT_EQ(Ui().Label7->text(), "2");
    ASSERT_EQ(State().CompositionList.size(), 2u);
    EXPECT_EQ(State().CompositionList[0].A, 16);
    EXPECT_EQ(State().CompositionList[1].A, 1);
}

TEST_F(MainWindowTest, DelElementOfTheOnlyItemLeavesAnEmptyList) {
    AddComponent("12", "6", "1");
    Click(Ui().Button4);

    EXPECT_EQ(Ui().ComboBox1->count(), 0);
    EXPECT_TRUE(Ui().ComboBox1->currentText().isEmpty());
    EXPECT_EQ(Ui().Label4->text(), "0");
    EXPECT_EQ(Ui().Label7->text(), "0");
    EXPECT_TRUE(State().CompositionList.empty());

    // Once more on the empty list: nothing to delete, nothing breaks.
    Click(Ui().Button4);
    EXPECT_EQ(Ui().ComboBox1->count(), 0);
    EXPECT_EQ(Ui().Label7->text(), "0");
}

TEST_F(MainWindowTest, DelElementWithNothingSelectedAfterARefusedRunDeletesNothing) {
    AddComponent("12", "6", "1");
    AddComponent("1", "1", "3");
    Click(Ui().Button2);  // the particle is empty: refused, and the rebuilt list has no selection
    ASSERT_EQ(Status(), "Wrong density of target!");
    ASSERT_EQ(Ui().ComboBox1->currentIndex(), -1);

    Click(Ui().Button4);

    EXPECT_EQ(Ui().ComboBox1->count(), 2);
    EXPECT_EQ(State().CompositionList.size(), 2u);
    EXPECT_EQ(Ui().Label4->text(), "2");
    EXPECT_EQ(Ui().Label7->text(), "0");
}

TEST_F(MainWindowTest, TargetClearSelectsTheLastItemButLeavesCurrentComponentStale) {
    AddComponent("12", "6", "1");
    AddComponent("16", "8", "2");
    AddComponent("1", "1", "3");
    Type(Ui().TargetDensity, "2.26");
    PickComponent(0);

    Click(Ui().Button3);

    for (QLineEdit* field : {Ui().TargetAAA, Ui().TargetZZZ, Ui().CompShare}) {
        EXPECT_TRUE(field->text().isEmpty());
    }
    EXPECT_EQ(Ui().TargetDensity->text(), "2.26");
    EXPECT_EQ(Ui().ComboBox1->currentIndex(), 2);
    EXPECT_EQ(Ui().Label4->text(), "3");
    EXPECT_EQ(Ui().Label7->text(), "1");
    EXPECT_EQ(State().CompositionList.size(), 3u);
}

TEST_F(MainWindowTest, ClearAllEmptiesTheTargetGroupButNotTheParticle) {
    Type(Ui().ParA, "4");
    AddComponent("12", "6", "1");
    AddComponent("1", "1", "3");
    Type(Ui().TargetDensity, "2.26");
    const QString status = Status();

    Click(Ui().Button5);

    for (QLineEdit* field : {Ui().TargetDensity, Ui().TargetAAA, Ui().TargetZZZ, Ui().CompShare}) {
        EXPECT_TRUE(field->text().isEmpty());
    }
    EXPECT_EQ(Ui().ComboBox1->count(), 0);
    EXPECT_EQ(Ui().Label4->text(), "0");
    EXPECT_EQ(Ui().Label7->text(), "0");
    EXPECT_TRUE(State().CompositionList.empty());
    EXPECT_EQ(Ui().ParA->text(), "4");
    EXPECT_EQ(Status(), status);
}

TEST_F(MainWindowTest, RunShowsTheNormalisedSharesAndSelectsTheLastComponent) {
    AddComponent("12", "6", "1");
    AddComponent("1", "1", "3");
    PickComponent(0);
    TypeValidRequest();

    Click(Ui().Button2);

    EXPECT_EQ(Items(*Ui().ComboBox1), (QStringList{"A= 12  Z= 6  W= 0.250000", "A= 1  Z= 1  W= 0.750000"}));
    EXPECT_EQ(Ui().ComboBox1->currentIndex(), 1);
    EXPECT_EQ(Ui().Label4->text(), "2");
    EXPECT_EQ(Ui().Label7->text(), "2");
}

// The list is a view of the composition: after every kind of change it shows the composition's lines,
// in its order, and nothing else.
TEST_F(MainWindowTest, TheListShowsTheCompositionsLinesAfterEveryChange) {
    const auto lines = [this] {
        QStringList shown;
        for (const calc::TTargetComponent& component : State().CompositionList) {
            shown << QString::fromStdString(component.itemText);
        }
        return shown;
    };
    const std::vector<std::pair<const char*, std::function<void()>>> steps{
        {"add", [this] { AddComponent("12.7", "6", " 2"); }},
        {"add two more",
         [this] {
             AddComponent("1", "1", "3");
             AddComponent("16", "8", "1");
         }},
        {"a refused add", [this] { AddComponent("0", "1", "1"); }},
        {"delete the middle one",
         [this] {
             PickComponent(1);
             Click(Ui().Button4);
         }},
        {"run",
         [this] {
             TypeValidRequest();
             Click(Ui().Button2);
         }},
        {"add after the run", [this] { AddComponent("7", "3", "1"); }},
        {"clear all", [this] { Click(Ui().Button5); }},
    };
    for (const auto& [what, step] : steps) {
        step();
        EXPECT_EQ(Items(*Ui().ComboBox1), lines()) << what;
        EXPECT_EQ(Ui().Label4->text(), QString::number(State().CompositionList.size())) << what;
    }
    EXPECT_TRUE(State().CompositionList.empty());
}

TEST_F(MainWindowTest, CountersWidenForNumbersOfSeveralDigits) {
    for (int i = 0; i < 12; ++i) AddComponent("1", "1", "1");
    EXPECT_EQ(Ui().Label4->text(), "12");
    EXPECT_GE(Ui().Label4->width(), Ui().Label4->sizeHint().width());
    EXPECT_GE(Ui().Label7->width(), Ui().Label7->sizeHint().width());
}

// With more components than it shows at a time, the open list hangs below the box with five rows of 13
// pixels and scrolls to the others; a click on a row picks that component as before.
TEST_F(MainWindowTest, TheOpenListShowsFiveRowsOfThirteenPixelsAndScrollsToTheRest) {
    ShowAndActivate();
    for (int a = 1; a <= 8; ++a) AddComponent(QString::number(a), "1", "1");
    QComboBox* list = Ui().ComboBox1;

    list->showPopup();
    QAbstractItemView* view = list->view();
    ASSERT_TRUE(QTest::qWaitFor([view] { return view->isVisible(); }, 5000));
    for (int row = 0; row < list->count(); ++row) {
        EXPECT_EQ(view->visualRect(list->model()->index(row, 0)).height(), 13) << "row " << row;
    }
    EXPECT_EQ(view->viewport()->height(), 5 * 13);
    EXPECT_GT(view->verticalScrollBar()->maximum(), 0) << "the rows beyond five cannot be reached";
    EXPECT_GE(view->window()->geometry().top(), list->mapToGlobal(QPoint(0, list->height())).y() - 1)
        << "the list does not hang below the box";

    const QModelIndex third = list->model()->index(2, 0);
    view->scrollTo(third);
    QTest::mouseMove(view->viewport(), view->visualRect(third).center());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(third).center());
    ASSERT_TRUE(QTest::qWaitFor([view] { return !view->isVisible(); }, 5000));
    EXPECT_EQ(list->currentIndex(), 2);
    EXPECT_EQ(Ui().Label7->text(), "3");
}

}  // namespace
}  // namespace ui_test
